#include "presentation/model/PhysicalUnits.h"

#include <presentation/widgets/options/ParametersDlg.h>
#include "PresentationTestSupport.h"

#include <controls/XStrGrid.h>

#include <QPushButton>

using namespace presentation;
using presentation::testing::writeBytes;

namespace {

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
    float qc(int i) const { return state->CurrentSounding.channel(ChannelQc)[i]; }
};

}  // namespace

TEST_F(ParametersTest, RowsAreCopiedUpToTheFirstBadDecimals) {
    ParameterTable table = parameterTable(state->Settings);
    EXPECT_EQ(table[1][1], "Point resistance");
    EXPECT_EQ(table[7][4], "1");
    for (std::size_t r = 1; r <= 20; ++r) table[r][2] = QString("S%1").arg(r);
    table[3][1] = QString(50, 'n');
    table[7][4] = "abc";
    EXPECT_EQ(applyParameterTable(table, state->Settings), 7);
    EXPECT_EQ(state->Settings.Symbols[6], "S6");
    EXPECT_EQ(state->Settings.Names[3].size(), 40u);
    EXPECT_EQ(state->Settings.Symbols[7], "Vp");
    EXPECT_EQ(state->Settings.Symbols[20], "");
}

TEST_F(ParametersTest, CoefficientsMultiplyOnlyTheirChannelAndKeepMissingValues) {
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
    EXPECT_FALSE(ConvertToPhysicalUnits(*state));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "Please load a file...");
    EXPECT_EQ(prompts.shown[0].title, "Error");

    state->CurrentFileName = path("test.CPT");
    prompts.shown.clear();
    prompts.answers = {platform::Answer::No};
    EXPECT_FALSE(ConvertToPhysicalUnits(*state));
    EXPECT_FLOAT_EQ(qc(0), 1.0f);
    EXPECT_EQ(state->CurrentFileName, path("test.CPT"));

    state->Settings.UnitFactors[ChannelQc] = 1000.0;
    prompts.shown.clear();
    prompts.answers = {platform::Answer::Yes};
    EXPECT_TRUE(ConvertToPhysicalUnits(*state));
    EXPECT_FLOAT_EQ(qc(1), 2000.0f);
    EXPECT_FLOAT_EQ(qc(2), kMissing);
    EXPECT_FLOAT_EQ(state->CurrentSounding.channel(ChannelFs)[0], 2.0f);  // factor 1
    EXPECT_EQ(state->CurrentFileName, path("test.PHI"));
    EXPECT_EQ(prompts.shownTexts(), (QStringList{"New physical value ?", "Ready"}));
    EXPECT_EQ(prompts.shown[0].buttons, platform::Buttons::YesNoCancel);
}

TEST_F(ParametersTest, DialogShowsTheChannelsAndTakesThemBack) {
    TJednFizDlg dlg(*state);
    controls::TXStrGrid* g = dlg.grid();
    EXPECT_EQ(dlg.windowTitle(), "Parameters");
    EXPECT_EQ(g->RowCount(), 21);
    EXPECT_EQ(g->Cells(1, 0), "Parameter");
    EXPECT_EQ(g->Cells(0, 16), "16");
    EXPECT_EQ(g->Cells(2, 16), "Rf(NEN)");
    g->SetCells(1, 2, "Sleeve friction");
    g->SetCells(4, 7, "abc");
    dlg.acceptRows();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(state->Settings.Names[2], "Sleeve friction");
    EXPECT_EQ(prompts.shownTexts(), QStringList{"Coefficient data error!"});
    EXPECT_EQ(prompts.beeps, 1);
}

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
    dlg.calculateButton()->click();
    EXPECT_FLOAT_EQ(state->CurrentSounding.channel(ChannelFs)[1], 1.5f);
    EXPECT_FLOAT_EQ(qc(1), 4.0f);
}

TEST_F(ParametersTest, ValFilesAndTheDefaultTable) {
    TJednFizDlg dlg(*state);
    controls::TXStrGrid* g = dlg.grid();
    dlg.useDefaultButton()->click();  // no default.val: nothing changes
    EXPECT_EQ(g->Cells(1, 1), "Point resistance");

    g->SetCells(1, 1, "Cone resistance");
    dlg.chooseFile = [this](bool) { return QString::fromStdString(path("mine.VAL")); };
    dlg.saveAsButton()->click();
    g->SetCells(1, 1, "changed");
    dlg.loadButton()->click();
    EXPECT_EQ(g->Cells(1, 1), "Cone resistance");

    writeBytes(path("default.val"), "5;21\r\n1;1;Default name\r\n");
    dlg.useDefaultButton()->click();
    EXPECT_EQ(g->Cells(1, 1), "Default name");
    EXPECT_EQ(g->Cells(1, 2), "");
    EXPECT_TRUE(prompts.shown.empty());
}
