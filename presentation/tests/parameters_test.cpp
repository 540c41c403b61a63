/*
 * Tests the channel parameter table and the physical unit conversion against a sounding of three
 * readings in the qc, fs and u channels, with one qc reading missing. The free functions are
 * checked first: typedDecimals reads a decimals cell, applyParameterTable copies a whole table
 * into the settings or nothing, and multiplyByCoefficients and ConvertToPhysicalUnits scale
 * channel data. TJednFizDlg is then driven through its grid and buttons, where OK, Calculate,
 * load, save and the default table reuse the same reading rules. Prompts are recorded and their
 * answers scripted, so each test checks both the texts shown and the effect on settings and data.
 */
#include "presentation/model/PhysicalUnits.h"

#include <presentation/widgets/options/ParametersDlg.h>
#include "PresentationTestSupport.h"

#include <controls/XStrGrid.h>

#include <QPushButton>

using namespace presentation;
using presentation::testing::writeBytes;

namespace {

// Each channel c is filled with c, c+1 and c+2, so qc reads 1, 2, missing and fs reads 2, 3, 4,
// values the expectations below rely on.
class ParametersTest : public presentation::testing::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        state->Settings.applyChannelDefaults(state->Texts, true);
        TDaneSondowania& s = state->CurrentSounding;
        s.Count = 3;
        for (int c : {ChannelQc, ChannelFs, ChannelU}) {
            float* v = s.NeedChannel(c);
            for (int i = 0; i < 3; ++i) v[i] = static_cast<float>(c + i);
        }
        s.channel(ChannelQc)[2] = kMissing;
    }
    // Reads the live channel, so it shows each multiplication straight away.
    float qc(int i) const { return state->CurrentSounding.channel(ChannelQc)[i]; }
};

}  // namespace

// The decimals are a whole number from 0 to 255 as typed ("2,0" is 2); while one row's is not, no row is
// copied and that row is named.
TEST_F(ParametersTest, RowsAreCopiedOnlyWhenEveryDecimalsCellReads) {
    // The cell is trimmed and a comma decimal with a zero fraction is taken; fractions, negatives,
    // values above 255, symbols and empty cells are refused.
    const struct {
        const char* cell;
        std::optional<int> decimals;
    } cells[] = {{"3", 3}, {" 2 ", 2}, {"2,0", 2}, {"0", 0}, {"255", 255}, {"2,5", {}}, {"2.5", {}},
                 {"1,2,3", {}}, {"-1", {}}, {"256", {}}, {"$10", {}}, {"abc", {}}, {"", {}}};
    for (const auto& c : cells) EXPECT_EQ(typedDecimals(QString::fromLatin1(c.cell)), c.decimals) << c.cell;

    // The table is indexed [row][column]: column 1 is the name, 2 the symbol and 4 the decimals,
    // and rows 1 to 20 are channels.
    ParameterTable table = parameterTable(state->Settings);
    EXPECT_EQ(table[1][1], "Point resistance");
    EXPECT_EQ(table[7][4], "1");
    for (std::size_t r = 1; r <= 20; ++r) table[r][2] = QString("S%1").arg(r);
    table[3][1] = QString(50, 'n');
    table[7][4] = "2,5";
    const std::string before = cfgFileBytes(state->Settings);
    // Row 7's "2,5" makes the call return 7, and the settings file bytes stay equal, so no row
    // before or after it was copied.
    EXPECT_EQ(applyParameterTable(table, *state), 7);
    EXPECT_EQ(cfgFileBytes(state->Settings), before);

    table[7][4] = "2,0";
    // A return of 0 means every row was taken; the 50-character name in row 3 comes back cut to
    // 40.
    EXPECT_EQ(applyParameterTable(table, *state), 0);
    EXPECT_EQ(state->Settings.Symbols[6], "S6");
    EXPECT_EQ(state->Settings.Names[3].size(), 40u);
    EXPECT_EQ(state->Settings.Symbols[7], "S7");
    EXPECT_EQ(state->Settings.Decimals[7], 2);
    EXPECT_EQ(state->Settings.Symbols[20], "S20");
}

TEST_F(ParametersTest, CoefficientsMultiplyOnlyTheirChannelAndKeepMissingValues) {
    // Indexed by channel number; "abc" leaves fs unscaled, 1 leaves u as it was, and channel 50
    // has no data to scale.
    std::array<QString, kChannelCount + 1> k;
    k[ChannelQc] = "2";
    k[ChannelFs] = "abc";
    k[ChannelU] = "1";
    k[50] = "3";  // not present
    multiplyByCoefficients(state->CurrentSounding, k);
    EXPECT_FLOAT_EQ(qc(0), 2.0f);
    EXPECT_FLOAT_EQ(qc(1), 4.0f);
    EXPECT_FLOAT_EQ(qc(2), kMissing);
    EXPECT_FLOAT_EQ(state->CurrentSounding.channel(ChannelFs)[0], 2.0f);
    EXPECT_FLOAT_EQ(state->CurrentSounding.channel(ChannelU)[1], 4.0f);
}

TEST_F(ParametersTest, ConversionToPhysicalUnits) {
    // No file loaded: one error prompt and false, before anything is asked.
    EXPECT_FALSE(ConvertToPhysicalUnits(*state));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "Please load a file...");
    EXPECT_EQ(prompts.shown[0].title, "Error");

    state->CurrentFileName = path("test.CPT");
    prompts.shown.clear();
    prompts.answers = {platform::Answer::No};
    // Answering No keeps both the data and the file name.
    EXPECT_FALSE(ConvertToPhysicalUnits(*state));
    EXPECT_FLOAT_EQ(qc(0), 1.0f);
    EXPECT_EQ(state->CurrentFileName, path("test.CPT"));

    state->Settings.UnitFactors[ChannelQc] = 1000.0;
    prompts.shown.clear();
    prompts.answers = {platform::Answer::Yes};
    // Only qc has a factor other than 1, so qc(1) goes from 2 to 2000, its missing reading stays
    // missing, and the file takes the PHI extension.
    EXPECT_TRUE(ConvertToPhysicalUnits(*state));
    EXPECT_FLOAT_EQ(qc(1), 2000.0f);
    EXPECT_FLOAT_EQ(qc(2), kMissing);
    EXPECT_FLOAT_EQ(state->CurrentSounding.channel(ChannelFs)[0], 2.0f);  // factor 1
    EXPECT_EQ(state->CurrentFileName, path("test.PHI"));
    EXPECT_EQ(prompts.shownTexts(), (QStringList{"New physical value ?", "Ready"}));
    EXPECT_EQ(prompts.shown[0].buttons, platform::Buttons::YesNoCancel);
}

TEST_F(ParametersTest, DialogShowsTheChannelsAndTakesThemBack) {
    // The grid has a header row and one row per channel, and Cells and SetCells take the column
    // first and the row second.
    TJednFizDlg dlg(*state);
    controls::TXStrGrid* g = dlg.grid();
    EXPECT_EQ(dlg.windowTitle(), "Parameters");
    EXPECT_EQ(g->RowCount(), 21);
    EXPECT_EQ(g->Cells(1, 0), "Parameter");
    EXPECT_EQ(g->Cells(0, 16), "16");
    EXPECT_EQ(g->Cells(2, 16), "Rf(NEN)");
    g->SetCells(1, 2, "Sleeve friction");
    g->SetCells(4, 7, "abc");
    const std::string before = cfgFileBytes(state->Settings);
    // Bad decimals in row 7 refuse the whole table: one message naming the row, one beep, the
    // cursor on that cell and unchanged settings.
    dlg.okButton()->click();
    // Refused by name; the dialog stays open and nothing is taken.
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(cfgFileBytes(state->Settings), before);
    EXPECT_EQ(prompts.shownTexts(), QStringList{"Coefficient data error!\nDecimal in row 7 takes a whole number from 0 "
                                                "to 255: \"abc\" is not taken."});
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_EQ(g->currentIndex().row(), 7);
    EXPECT_EQ(g->currentIndex().column(), 4);

    g->SetCells(4, 7, "3");
    dlg.okButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(state->Settings.Names[2], "Sleeve friction");
    EXPECT_EQ(state->Settings.Decimals[7], 3);
}

// Answering No keeps the data and the coefficient column; Yes doubles qc from 2 to 4, leaves fs at
// 3 and resets every coefficient to 1.00.
TEST_F(ParametersTest, CalculateMultipliesAfterConfirmationAndResetsTheColumn) {
    TJednFizDlg dlg(*state);
    controls::TXStrGrid* g = dlg.grid();
    g->SetCells(4, 1, "2");
    prompts.answers = {platform::Answer::No};
    dlg.calculateButton()->click();
    EXPECT_FLOAT_EQ(qc(1), 2.0f);
    EXPECT_EQ(g->Cells(4, 1), "2");
    prompts.answers = {platform::Answer::Yes};
    dlg.calculateButton()->click();
    EXPECT_EQ(prompts.shown.back().text, "Multiplying data by coefficient?");
    EXPECT_FLOAT_EQ(qc(1), 4.0f);
    EXPECT_FLOAT_EQ(state->CurrentSounding.channel(ChannelFs)[1], 3.0f);  // still its decimals: no coefficient
    for (int r = 1; r <= 20; ++r) EXPECT_EQ(g->Cells(4, r), "1.00") << r;
    // After a calculation every cell that is not 1.00 is a coefficient.
    g->SetCells(4, 2, "0.5");
    // Only row 2 differs from 1.00 now, so fs goes from 3 to 1.5 and qc is not multiplied again.
    dlg.calculateButton()->click();
    EXPECT_FLOAT_EQ(state->CurrentSounding.channel(ChannelFs)[1], 1.5f);
    EXPECT_FLOAT_EQ(qc(1), 4.0f);
}

TEST_F(ParametersTest, ValFilesAndTheDefaultTable) {
    TJednFizDlg dlg(*state);
    controls::TXStrGrid* g = dlg.grid();
    // The chooseFile hook stands in for the file dialog, so save and load go to mine.VAL without
    // asking.
    dlg.useDefaultButton()->click();  // no default.val: nothing changes
    EXPECT_EQ(g->Cells(1, 1), "Point resistance");

    g->SetCells(1, 1, "Cone resistance");
    dlg.chooseFile = [this](bool) { return QString::fromStdString(path("mine.VAL")); };
    dlg.saveAsButton()->click();
    g->SetCells(1, 1, "changed");
    dlg.loadButton()->click();
    EXPECT_EQ(g->Cells(1, 1), "Cone resistance");

    writeBytes(path("default.val"), "5;21\r\n1;1;Default name\r\n");
    // The default table replaces the whole grid: row 1 takes its one name, row 2's name comes back
    // empty, and nothing is prompted.
    dlg.useDefaultButton()->click();
    EXPECT_EQ(g->Cells(1, 1), "Default name");
    EXPECT_EQ(g->Cells(1, 2), "");
    EXPECT_TRUE(prompts.shown.empty());
}

// A coefficient is read as typed ("2,5" is 2.5); one that is no number is refused naming its cell before
// anything is asked or multiplied.
TEST_F(ParametersTest, CalculateReadsCoefficientsAsTypedAndRefusesOthersByName) {
    TJednFizDlg dlg(*state);
    controls::TXStrGrid* g = dlg.grid();
    g->SetCells(4, 1, "2,5");
    g->SetCells(4, 2, "1,2,3");
    // Row 2's "1,2,3" is refused before the question, so qc keeps 2 and row 1 keeps its typed
    // "2,5".
    dlg.calculateButton()->click();
    EXPECT_EQ(prompts.shownTexts(), QStringList{"Coefficient data error!\nDecimal in row 2 takes a number with one "
                                                "decimal point at most (\".\" or \",\"): \"1,2,3\" is not taken."});
    EXPECT_FLOAT_EQ(qc(1), 2.0f);
    EXPECT_EQ(g->Cells(4, 1), "2,5");

    g->SetCells(4, 2, "");  // no coefficient
    prompts.shown.clear();
    prompts.answers = {platform::Answer::Yes};
    // An empty cell counts as no coefficient, so qc becomes 2 × 2.5 = 5 while fs stays 3.
    dlg.calculateButton()->click();
    EXPECT_EQ(prompts.shownTexts(), QStringList{"Multiplying data by coefficient?"});
    EXPECT_FLOAT_EQ(qc(1), 5.0f);
    EXPECT_FLOAT_EQ(state->CurrentSounding.channel(ChannelFs)[1], 3.0f);
}
