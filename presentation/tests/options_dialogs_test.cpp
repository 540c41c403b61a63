// The graph option dialogs, offscreen: values in, OK writes the settings the dialog owns, a refused OK
// and Cancel write nothing.
#include "PresentationTestSupport.h"
#include "TypingSupport.h"

#include <presentation/widgets/options/TFlagForm.h>
#include <presentation/widgets/options/GraphChannelsDlg.h>
#include <presentation/widgets/options/GraphColorsDlg.h>
#include <presentation/widgets/options/TScaleDlg.h>
#include <presentation/widgets/options/ValueRangeDlg.h>
#include <presentation/widgets/options/TZeroReduction.h>
#include "presentation/model/DerivedChannels.h"
#include "presentation/options/Normalization.h"

#include <controls/NumEdit.h>
#include <controls/PenStyleCombo.h>
#include <controls/XStrGrid.h>
#include <drawing/dialogs/DialogWidgets.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace presentation {
namespace {

using testing::PresentationTest;
using testing::typeInto;

// Everything a dialog may write, to compare before and after.
struct Snapshot {
    // Snapshot keeps the settings as file bytes, the page look, the program options, the test's
    // levels and its qc values.
    std::string cfg;
    PageLook look;
    ProgramOptions options;
    std::string top, z;
    bool reference, topIsGround;
    std::vector<float> qc;
    // Only the fields listed here are compared, so a change a dialog makes elsewhere in PageLook
    // or ProgramOptions is not seen.
    bool operator==(const Snapshot& o) const {
        return cfg == o.cfg && look.PageScale == o.look.PageScale && look.UserScale == o.look.UserScale &&
               look.DepthInFeet == o.look.DepthInFeet && look.ColumnLayout == o.look.ColumnLayout &&
               look.ColourPrinting == o.look.ColourPrinting && look.LineStyles == o.look.LineStyles &&
               look.ChannelLineStyles == o.look.ChannelLineStyles && look.FlagViewMode == o.look.FlagViewMode &&
               options.Colours == o.options.Colours && options.AutoScale == o.options.AutoScale &&
               options.VisibleWater == o.options.VisibleWater && options.SavePalette == o.options.SavePalette &&
               options.BackColour == o.options.BackColour && options.LineWidth == o.options.LineWidth &&
               options.QcReduced == o.options.QcReduced && options.FsReduced == o.options.FsReduced && top == o.top &&
               z == o.z && reference == o.reference && topIsGround == o.topIsGround && qc == o.qc;
    }
};

template <class D>
void whenShown(std::function<void(D&)> act) {
    // A timer of 0 fires once the event loop runs, which is inside the modal dialog's own loop.
    // act then reaches the dialog that is open, and a failed ASSERT only leaves this lambda.
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(*d);
    });
}

class OptionDialogs : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        state->Settings.applyChannelDefaults(state->Texts, true);
        TDaneSondowania& s = state->CurrentSounding;
        // Six samples 2 cm apart, with DepthStep 0.02 in metres. qc has a zero at sample 1, and fs
        // and qt exist without values set.
        s.Count = 6;
        s.DepthStep = 0.02;
        const float qc[] = {5, 0, 6, 7, 8, 9};
        std::copy(std::begin(qc), std::end(qc), s.NeedChannel(ChannelQc));
        s.NeedChannel(ChannelFs);
        s.NeedChannel(ChannelQt);
        for (int i = 0; i < s.Count; ++i) s.Depth()[i] = 0.02f * static_cast<float>(i);
        s.TopLevel = "2.5";
        s.Z = "2";
        state->Settings.PageWindowStart = 0;
        state->Settings.PageWindowEnd = 10;
        // qc is in graph 1, and fs is in graphs 5 and 6.
        state->Settings.GraphChannelFlags[1][ChannelQc] = 1;
        state->Settings.GraphChannelFlags[5][ChannelFs] = 1;
        state->Settings.GraphChannelFlags[6][ChannelFs] = 1;
    }
    Snapshot snapshot() const {
        const TDaneSondowania& s = state->CurrentSounding;
        // cfgFileBytes turns the settings into the bytes that would be stored, so any stored
        // change shows.
        return Snapshot{cfgFileBytes(state->Settings),
                        look,
                        state->Options,
                        s.TopLevel,
                        s.Z,
                        s.DepthToReference,
                        s.TopIsGround,
                        std::vector<float>(s.channel(1), s.channel(1) + s.Count)};
    }
    static QStringList items(const QListWidget* list) {
        QStringList t;
        for (int i = 0; i < list->count(); ++i) t << list->item(i)->text();
        return t;
    }
    PageLook look;
};

TEST_F(OptionDialogs, GraphDialogListsChannelsWithDataAndStoresTheChoice) {
    // GetString writes a channel as its number in brackets followed by its name.
    EXPECT_EQ(TGrafChannelDlg::GetString(*state, 11), QStringLiteral("[11] qt"));
    TGrafChannelDlg d(*state, look);
    // Only channels that exist in the test are listed: qc, fs and qt, not u.
    EXPECT_EQ(items(d.clbPic[0]), (QStringList{"[1] qc", "[2] fs", "[11] qt"}));
    EXPECT_EQ(d.clbPic[0]->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(d.clbPic[1]->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(d.edTopLevel->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(d.rbtMeter->isChecked());

    // tick(graph, channel[, state]) sets a channel's tick in that graph's list; ticking without a
    // state turns it on.
    ASSERT_TRUE(d.tick(2, ChannelQt));
    ASSERT_TRUE(d.tick(1, ChannelQc, false));
    ASSERT_TRUE(d.tick(4, ChannelFs));
    d.FEditOd->SetValue(1);
    d.FEditDo->SetValue(6.5);
    d.rbToReference->setChecked(true);
    d.cbTopIsGround->setChecked(true);
    d.rbtFeet->setChecked(true);
    d.cbWodaWidoczna->setChecked(false);
    d.edTopLevel->setText(QStringLiteral("3"));
    // ColumnLayout is set outside the dialog; apply clears it, as the check below shows.
    look.ColumnLayout = true;
    ASSERT_TRUE(d.apply());

    const auto& flags = state->Settings.GraphChannelFlags;
    EXPECT_EQ(flags[1][ChannelQc], 0);
    EXPECT_EQ(flags[2][ChannelQt], 1);
    EXPECT_EQ(flags[4][ChannelFs], 1);
    // apply rewrites the flags of every graph the dialog shows, so graph 5, unticked here, loses
    // fs.
    EXPECT_EQ(flags[5][ChannelFs], 0);  // graph 5 is emptied
    EXPECT_EQ(flags[6][ChannelFs], 1);  // graphs beyond it are not this dialog's
    EXPECT_EQ(state->Settings.PageWindowStart, 1);
    EXPECT_EQ(state->Settings.PageWindowEnd, 6.5);
    EXPECT_EQ(state->CurrentSounding.TopLevel, "3");
    EXPECT_TRUE(state->CurrentSounding.DepthToReference);
    EXPECT_TRUE(state->CurrentSounding.TopIsGround);
    EXPECT_TRUE(look.DepthInFeet);
    EXPECT_FALSE(look.ColumnLayout);
    EXPECT_FALSE(state->Options.VisibleWater);
}

TEST_F(OptionDialogs, GraphDialogRefusesBadLevelsChannelsAndRanges) {
    struct Case {
        const char* top;
        const char* z;
        bool anyChannel;
        double from, to;
        QString message;
        QString title;
    };
    // The level not taken is named with what it takes.
    const auto levelFormat = [](const char* field, const char* typed) {
        return QStringLiteral("Incorect level value format\n") + QString::fromLatin1(field) +
               QStringLiteral(" takes a number of metres with one decimal point at most (\".\" or \",\"): \"") +
               QString::fromLatin1(typed) + QStringLiteral("\" is not taken.");
    };
    const QString levelOrder = QStringLiteral("Top level can not be lower then ground level!");
    const QString channels = QStringLiteral("      Please choose channels...  ");
    const QString range = QStringLiteral("       Please choose a depth range...  ");
    const QString error = QStringLiteral(" ERROR");
    // Cases in order: top level not a number, ground level "1,2,3", top 1 below ground 1.5 (the
    // comma read as a point), top 1.5 below ground 2, no channel ticked, and a range with from
    // equal to or above to. Only the last three carry the " ERROR" title.
    for (const Case& c : {Case{"x", "1", true, 0, 5, levelFormat("Top level", "x"), {}},
                          Case{"1", "1,2,3", true, 0, 5, levelFormat("Ground level", "1,2,3"), {}},
                          Case{"1", "1,5", true, 0, 5, levelOrder, {}},
                          Case{"1.5", "2", true, 0, 5, levelOrder, {}}, Case{"2", "2", false, 0, 5, channels, error},
                          Case{"", "2", true, 3, 3, range, error}, Case{"2", "", true, 4, 3, range, error}}) {
        SCOPED_TRACE(c.message.toStdString() + " " + c.top);
        prompts.shown.clear();
        prompts.beeps = 0;
        const Snapshot before = snapshot();
        TGrafChannelDlg d(*state, look);
        d.edTopLevel->setText(QString::fromLatin1(c.top));
        d.edZ->setText(QString::fromLatin1(c.z));
        if (!c.anyChannel) d.tick(1, ChannelQc, false);
        d.FEditOd->SetValue(c.from);
        d.FEditDo->SetValue(c.to);
        d.OKBtn->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, c.message);
        EXPECT_EQ(prompts.shown[0].title, c.title);
        // Each refusal shows one message and one beep, and stores nothing.
        EXPECT_EQ(prompts.beeps, 1);
        EXPECT_TRUE(snapshot() == before);
    }
    // Top level equal to ground level is accepted.
    TGrafChannelDlg d(*state, look);
    d.edTopLevel->setText(QStringLiteral("2"));
    EXPECT_TRUE(d.apply());
}

// Levels and the depth range typed key by key: read as meant (a comma is the decimal point), or refused
// naming the field with the dialog open and nothing stored.
TEST_F(OptionDialogs, GraphDialogReadsTypedNumbersAsMeant) {
    const QString metres =
        QStringLiteral(" takes a number of metres with one decimal point at most (\".\" or \",\"): \"");
    const struct {
        const char* field;
        const char* typed;
        std::function<bool()> stored;  // nullptr: refused
        QString refusal;
    } cases[] = {
        {"top", "20,5", [this] { return state->CurrentSounding.TopLevel == "20.5"; }, {}},
        {"z", "1,5", [this] { return state->CurrentSounding.Z == "1.5"; }, {}},
        {"from", "2,5", [this] { return state->Settings.PageWindowStart == 2.5; }, {}},
        {"to", "9,75", [this] { return state->Settings.PageWindowEnd == 9.75; }, {}},
        {"top", "1,2,3", nullptr, "Incorect level value format\nTop level" + metres + "1,2,3\" is not taken."},
        {"from", "1,2,3", nullptr, "From" + metres + "1.2,3\" is not taken."},
        {"to", "9.5.", nullptr, "To" + metres + "9.5.\" is not taken."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        prompts.shown.clear();
        const Snapshot before = snapshot();
        const double start = state->Settings.PageWindowStart, end = state->Settings.PageWindowEnd;
        TGrafChannelDlg d(*state, look);
        const std::string field = c.field;
        // The level fields are line edits; from and to are numeric edits, so a pointer to either
        // kind serves for typing.
        QLineEdit* edit = field == "top" ? d.edTopLevel : field == "z" ? d.edZ : nullptr;
        if (!edit) edit = field == "from" ? d.FEditOd : d.FEditDo;
        typeInto(edit, QString::fromLatin1(c.typed));
        d.OKBtn->click();
        if (c.stored) {
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_TRUE(c.stored());
            EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join(u'\n').toStdString();
        } else {
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_TRUE(d.isVisible());
            // A numeric edit turns the first comma into a point as it is typed, so from "1,2,3" is
            // shown as "1.2,3"; the top level keeps the text as typed.
            EXPECT_EQ(prompts.shownTexts(), QStringList{c.refusal});
            // The refused field gets the focus.
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_TRUE(snapshot() == before);
            EXPECT_EQ(state->Settings.PageWindowStart, start);
            EXPECT_EQ(state->Settings.PageWindowEnd, end);
        }
        // Accepted cases store values, so the start values are put back before the next case.
        state->CurrentSounding.TopLevel = "2.5";
        state->CurrentSounding.Z = "2";
        state->Settings.PageWindowStart = 0;
        state->Settings.PageWindowEnd = 10;
    }
}

TEST_F(OptionDialogs, GraphDialogFollowsUnitAndKeptScale) {
    look.UserScale = true;
    look.PageScale = 200;
    TGrafChannelDlg d(*state, look);
    // With a kept scale, To is computed and cannot be typed.
    EXPECT_FALSE(d.FEditDo->isEnabled());
    EXPECT_FALSE(d.lblDo->isEnabled());
    d.FEditOd->SetValue(2);
    // 2 + 2340 * 200 / 10000: an A4 page's graph column is 2970 - 80 - 80 - 470 high
    EXPECT_DOUBLE_EQ(d.FEditDo->Value(), 48.8);
    // The depth unit changes the radio texts as soon as it is switched.
    d.rbtFeet->setChecked(true);
    EXPECT_EQ(d.rbBelowGround->text(), QStringLiteral("Depth in ft below ground level"));
    EXPECT_EQ(d.rbToReference->text(), QStringLiteral("Depth in ft to Reference"));
    d.rbtMeter->setChecked(true);
    EXPECT_EQ(d.rbToReference->text(), QStringLiteral("Depth in m to Reference"));
}

TEST_F(OptionDialogs, CancelWritesNothingInAnyDialog) {
    const Snapshot before = snapshot();
    whenShown<TGrafChannelDlg>([](TGrafChannelDlg& d) {
        d.tick(3, ChannelQt);
        d.rbtFeet->setChecked(true);
        d.CancelBtn->click();
    });
    // The Run functions return false when the dialog is cancelled.
    EXPECT_FALSE(RunGraphDialog(*state, look, nullptr));
    whenShown<TZakresDialog>([](TZakresDialog& d) {
        d.grid->SetCells(4, 1, QStringLiteral("99"));
        d.cbxAutoScale->setChecked(false);
        d.CancelBtn->click();
    });
    EXPECT_FALSE(RunRangeDialog(*state, nullptr));
    whenShown<TScaleDlg>([](TScaleDlg& d) {
        d.edScale->SetValue(500);
        d.CancelBtn->click();
    });
    EXPECT_FALSE(RunScaleDialog(*state, look, nullptr));
    whenShown<TKoloryCPTDlg>([](TKoloryCPTDlg& d) {
        d.ColorComboBox[0]->setColour(0x123456);
        d.colourGroupHigh->setChecked(true);  // the group left is kept in the dialog only
        d.CheckBoxColor->setChecked(false);
        d.CancelBtn->click();
    });
    EXPECT_FALSE(RunColourDialog(*state, look, nullptr));
    // The zero-reduction and flag dialogs are built directly, and Cancel is clicked without
    // opening them.
    TZeroReduction zero(*state);
    zero.ChanSel->item(0)->setCheckState(Qt::Checked);
    zero.ch1->SetValue(7);
    zero.CancelBtn->click();
    TFlagForm flags(*state, look);
    flags.rgFlagView[3]->setChecked(true);
    flags.CancelBtn->click();
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(OptionDialogs, RangeDialogStoresEveryRowOrNone) {
    state->Options.AutoScale = false;
    TZakresDialog d(*state);
    // 21 rows: a heading row and channels 1 to 20; column 0 holds the channel number.
    EXPECT_EQ(d.grid->RowCount(), 21);
    EXPECT_EQ(d.grid->Cells(0, 20), QStringLiteral("20"));
    EXPECT_FALSE(d.btnSave->isVisibleTo(&d));
    // SetCells takes (column, row). Column 2 is the shift, 3 the minimum, 4 the maximum and 5 the
    // grid step.
    d.grid->SetCells(2, 1, QStringLiteral("4"));
    d.grid->SetCells(3, 1, QStringLiteral("-1.5"));
    d.grid->SetCells(4, 1, QStringLiteral("30"));
    // The step keeps only its first 10 characters, as the check on AxisSteps shows.
    d.grid->SetCells(5, 1, QStringLiteral("12345678901234"));
    // Text in the Minimum column of row 3 stops OK with the row's number and stores nothing.
    d.grid->SetCells(3, 3, QStringLiteral("abc"));
    const Snapshot before = snapshot();
    // One bad cell refuses the whole grid, so rows 1 to 5 stay unstored even though their cells
    // are good.
    EXPECT_FALSE(d.apply());
    EXPECT_EQ(prompts.shownTexts(),
              QStringList{QStringLiteral("Data error in row 3: Minimum takes a number with one decimal point at most "
                                         "(\".\" or \",\"): \"abc\" is not taken.")});
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_TRUE(snapshot() == before);

    d.grid->SetCells(3, 3, QStringLiteral("0"));
    ASSERT_TRUE(d.apply());
    EXPECT_EQ(state->Settings.NormShifts[1], 4);
    EXPECT_EQ(state->Settings.Minima[1], -1.5);
    EXPECT_EQ(state->Settings.Maxima[1], 30);
    EXPECT_EQ(state->Settings.AxisSteps[1], "1234567890");
    EXPECT_EQ(state->Settings.Minima[3], 0);
}

// Cells typed key by key: a comma is the decimal point (the step kept as text with a point); a cell that
// is no number is refused naming its row and column, and no row is stored.
TEST_F(OptionDialogs, RangeGridReadsTypedNumbersAsMeant) {
    state->Options.AutoScale = false;
    const QString takes = QStringLiteral(" takes a number with one decimal point at most (\".\" or \",\"): \"");
    const struct {
        int column, row;
        const char* typed;
        std::function<bool(const PresentationSettings&)> stored;  // nullptr: refused
        QString refusal;
    } cases[] = {
        {4, 1, "20,5", [](const PresentationSettings& st) { return st.Maxima[1] == 20.5; }, {}},
        {4, 3, "20.5", [](const PresentationSettings& st) { return st.Maxima[3] == 20.5; }, {}},
        {3, 2, "-1,5", [](const PresentationSettings& st) { return st.Minima[2] == -1.5; }, {}},
        {2, 1, "1,5", [](const PresentationSettings& st) { return st.NormShifts[1] == 1.5; }, {}},
        {5, 1, "2,5", [](const PresentationSettings& st) { return st.AxisSteps[1] == "2.5"; }, {}},
        {4, 3, "1,2,3", nullptr, "Data error in row 3: Maximum" + takes + "1,2,3\" is not taken."},
        {5, 2, "2,5,", nullptr, "Data error in row 2: Vert. grid step" + takes + "2,5,\" is not taken."},
        {2, 4, "1.5,", nullptr, "Data error in row 4: Normalization shift [cm]" + takes + "1.5,\" is not taken."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.shown.clear();
        const Snapshot before = snapshot();
        TZakresDialog d(*state);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        // index takes (row, column), the reverse of SetCells and Cells.
        const QModelIndex cell = d.grid->model()->index(c.row, c.column);
        d.grid->setCurrentIndex(cell);
        d.grid->edit(cell);
        auto* editor = d.grid->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        typeInto(editor, QString::fromLatin1(c.typed));
        // Return closes the editor and commits the text as typed; the comma is turned into a point
        // only when stored.
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(d.grid->Cells(c.column, c.row), QString::fromLatin1(c.typed));
        d.OKBtn->click();
        if (c.stored) {
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_TRUE(c.stored(state->Settings));
            EXPECT_TRUE(prompts.shown.empty());
        } else {
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(prompts.shownTexts(), QStringList{c.refusal});
            // A refusal leaves the refused cell current.
            EXPECT_EQ(d.grid->currentIndex(), cell);
            EXPECT_TRUE(snapshot() == before);
        }
    }
}

TEST_F(OptionDialogs, RangeDialogWithAutoScaleComputesTheRanges) {
    TZakresDialog d(*state);
    d.cbxAutoScale->setChecked(true);
    d.grid->SetCells(4, 1, QStringLiteral("1000"));
    ASSERT_TRUE(d.apply());
    // The expected ranges are computed on a copy from the same test, so the check does not depend
    // on the numbers CalcChannelRanges gives.
    PresentationSettings expected = state->Settings;
    CalcChannelRanges(state->CurrentSounding, expected);
    EXPECT_EQ(state->Settings.Maxima[1], expected.Maxima[1]);
    // With auto scale, the typed maximum of 1000 is replaced.
    EXPECT_NE(state->Settings.Maxima[1], 1000);
    EXPECT_TRUE(state->Options.AutoScale);
}

TEST_F(OptionDialogs, RangeGridTakesOnlyNumberKeys) {
    // A comma is a decimal point as typed; the editing keys (copy among them) pass before the filter.
    for (char16_t c : {u'0', u'9', u'+', u'-', u'.', u',', char16_t(8), char16_t(0x16), char16_t(0x18), u'\r'})
        EXPECT_TRUE(TZakresDialog::gridKeyAllowed(QChar(c))) << int(c);
    // Character 3 is refused by gridKeyAllowed itself.
    for (char16_t c : {u'a', u' ', u'e', char16_t(0x03)}) EXPECT_FALSE(TZakresDialog::gridKeyAllowed(QChar(c)));

    TZakresDialog d(*state);
    auto press = [&](Qt::Key key, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(d.grid, &e);
    };
    // A refused key beeps once; an allowed digit, and a key with no text such as Down, add no
    // beep.
    press(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(prompts.beeps, 1);
    press(Qt::Key_5, QStringLiteral("5"));
    press(Qt::Key_Down, QString());
    EXPECT_EQ(prompts.beeps, 1);
}

TEST_F(OptionDialogs, NormalizationMovesChannelsByWholeSamples) {
    // ShiftInSamples divides the shift in cm by the step in cm and rounds half to even: 4 / 2 = 2,
    // 3 / 2 = 1.5 rounds to 2, and 1 / 2 = 0.5 rounds to 0. A step of 0 gives 0.
    EXPECT_EQ(ShiftInSamples(4, 0.02), 2);
    EXPECT_EQ(ShiftInSamples(3, 0.02), 2);  // 1.5 samples: halves to even
    EXPECT_EQ(ShiftInSamples(1, 0.02), 0);  // 0.5 samples
    EXPECT_EQ(ShiftInSamples(4, 0), 0);     // a test without a depth step

    TDaneSondowania& s = state->CurrentSounding;
    const float fs[] = {1, 2, 3, 4, 5, 6};
    std::copy(std::begin(fs), std::end(fs), s.channel(ChannelFs));
    std::array<std::optional<double>, 21> shifts{};
    shifts[ChannelQc] = 4;    // two samples of 2 cm
    shifts[ChannelFs] = -2;   // against the design: left alone
    shifts[ChannelU] = 10;    // no such channel in the test
    shifts[ChannelQt] = 0.5;  // less than half a sample
    // The return is 1 because only qc moves. Negative fs is left alone, u does not exist, and 0.5
    // cm on qt rounds to no samples.
    EXPECT_EQ(ApplyNormalizationShifts(*state, shifts), 1);
    const auto channel = [&](int c) { return std::vector<float>(s.channel(c), s.channel(c) + s.Count); };
    // qc {5, 0, 6, 7, 8, 9} moved two samples up gives {6, 7, 8, 9}, and the two freed samples at
    // the end are filled with 9999.
    EXPECT_EQ(channel(ChannelQc), (std::vector<float>{6, 7, 8, 9, 9999, 9999}));
    EXPECT_EQ(channel(ChannelFs), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    // The runs of missing values follow the shift; the ratio is computed again.
    EXPECT_EQ(state->MissingRuns.Starts[ChannelQc], (std::vector<int>{0, 5}));
    EXPECT_EQ(state->MissingRuns.Ends[ChannelQc], (std::vector<int>{0, 6}));
    EXPECT_TRUE(s.has(ChannelRfQc));

    // The dialog's button takes the shift column (a bad cell is skipped) and tells the page.
    TZakresDialog d(*state);
    EXPECT_TRUE(d.btnNormalization->isEnabled());
    // Row 1's shift "bad" is skipped, so qc stays as moved before. Row 2's "2,0" moves fs by one
    // sample: {2, 3, 4, 5, 6, 9999}.
    d.grid->SetCells(2, 1, QStringLiteral("bad"));
    d.grid->SetCells(2, 2, QStringLiteral("2,0"));  // a comma as the decimal point
    QSignalSpy done(&d, &TZakresDialog::normalized);
    d.btnNormalization->click();
    EXPECT_EQ(channel(ChannelQc), (std::vector<float>{6, 7, 8, 9, 9999, 9999}));
    EXPECT_EQ(channel(ChannelFs), (std::vector<float>{2, 3, 4, 5, 6, 9999}));
    EXPECT_EQ(done.count(), 1);

    // A test with no samples leaves the normalization button disabled.
    state->CurrentSounding = TDaneSondowania();
    TZakresDialog closed(*state);
    EXPECT_FALSE(closed.btnNormalization->isEnabled());
}

TEST_F(OptionDialogs, ScaleDialogStoresAPositiveScale) {
    TScaleDlg d(*state, look);
    EXPECT_EQ(d.edScale->Value(), 100);
    d.edScale->SetValue(0);
    d.cbKeepScale->setChecked(true);
    // Scale 0 is refused, and the ticked keep-scale is not stored either.
    EXPECT_FALSE(d.apply());
    EXPECT_EQ(prompts.shownTexts(),
              QStringList{QStringLiteral("Scale takes a whole number from 1 to 32000: \"0\" is not taken.")});
    EXPECT_EQ(look.PageScale, 100);
    EXPECT_FALSE(look.UserScale);
    d.edScale->SetValue(250);
    ASSERT_TRUE(d.apply());
    EXPECT_EQ(look.PageScale, 250);
    EXPECT_TRUE(look.UserScale);
}

// The scale and the zero-spike fields typed key by key: a whole number where one is taken, a comma as the
// decimal point of a level; anything else refused naming the field, the dialog open and nothing stored.
TEST_F(OptionDialogs, ScaleAndZeroSpikeFieldsReadTypedNumbersAsMeant) {
    const QString whole = QStringLiteral(" takes a whole number from ");
    const QString decimal = QStringLiteral(" takes a number with one decimal point at most (\".\" or \",\"): ");
    struct Case {
        const char* typed;
        std::function<bool()> stored;  // nullptr: refused
        QString refusal;
    };
    const Case scales[] = {
        {"250", [this] { return look.PageScale == 250; }, {}},
        {"20,5", nullptr, "Scale takes a whole number: \"20,5\" is not taken."},
        {"20.5", nullptr, "Scale takes a whole number: \"20.5\" is not taken."},
        {"0", nullptr, "Scale" + whole + "1 to 32000: \"0\" is not taken."},
    };
    for (const Case& c : scales) {
        SCOPED_TRACE(c.typed);
        prompts.shown.clear();
        look.PageScale = 100;
        TScaleDlg d(*state, look);
        typeInto(d.edScale, QString::fromLatin1(c.typed));
        d.OKBtn->click();
        // A case is accepted exactly when it has a stored check.
        EXPECT_EQ(d.result() == QDialog::Accepted, c.stored != nullptr);
        if (c.stored) {
            EXPECT_TRUE(c.stored());
        } else {
            EXPECT_EQ(look.PageScale, 100);
            EXPECT_EQ(prompts.shownTexts(), QStringList{c.refusal});
        }
    }

    // The spike length: a whole number of samples from 1 to 99.
    TZeroReduction d(*state);
    // "2,5" is refused as not a whole number. "100" is refused with the range 1 to 99 named.
    // MaxSpikeLength keeps 5 both times.
    for (const char* typed : {"2,5", "100"}) {
        typeInto(d.LRedPom, QString::fromLatin1(typed));
        prompts.shown.clear();
        d.OKBtn->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.MaxSpikeLength, 5);
        EXPECT_EQ(prompts.shownTexts(),
                  QStringList{QStringLiteral("Number of measurements to reduce takes a whole number") +
                              (typed[0] == '1' ? QStringLiteral(" from 1 to 99") : QString()) + ": \"" + typed +
                              "\" is not taken."});
    }
    // The levels: "0,25" is 0.25; "1,2,3" is refused naming the level.
    const double qcLevel = state->Options.QcReduced;
    typeInto(d.LRedPom, QStringLiteral("3"));
    typeInto(d.ch1, QStringLiteral("0,25"));
    typeInto(d.ch2, QStringLiteral("1,2,3"));
    prompts.shown.clear();
    d.OKBtn->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    // The numeric edit shows "1,2,3" as "1.2,3". The good level 1 is not stored while level 2 is
    // refused.
    EXPECT_EQ(prompts.shownTexts(), QStringList{"Reduction level 2" + decimal + "\"1.2,3\" is not taken."});
    EXPECT_EQ(state->Options.QcReduced, qcLevel);
    typeInto(d.ch2, QStringLiteral("0,05"));
    d.OKBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.MaxSpikeLength, 3);
    EXPECT_EQ(state->Options.QcReduced, 0.25);
    EXPECT_EQ(state->Options.FsReduced, 0.05);
}

TEST_F(OptionDialogs, ColourDialogKeepsBothGroupsUntilOk) {
    TKoloryCPTDlg d(*state, look);
    // Label 0 shows the first channel of the group shown: qc in the low group, qt in the high one.
    EXPECT_EQ(d.Label[0]->text(), QStringLiteral("1)  qc"));
    EXPECT_EQ(d.ColorComboBox[0]->colour(), 255u);  // red, the first default colour
    // Pen style row 1 of the low group is channel 2, whose line style becomes Dot.
    d.ColorComboBox[0]->setColour(0x111111);
    d.PenStyleCombo[1]->SetStyleValue(controls::TPenStyle::psDot);
    d.colourGroupHigh->setChecked(true);
    d.styleGroupHigh->setChecked(true);
    EXPECT_EQ(d.Label[0]->text(), QStringLiteral("11)  qt"));
    d.ColorComboBox[0]->setColour(0x222222);
    d.PenStyleCombo[0]->SetStyleValue(controls::TPenStyle::psDash);
    d.colourGroupLow->setChecked(true);
    // Each group keeps its own edits while the other is shown; both groups are stored on OK.
    EXPECT_EQ(d.ColorComboBox[0]->colour(), 0x111111u);  // the group left was kept

    // The line-style check box is usable only when colour printing is off.
    EXPECT_FALSE(d.CheckBoxLine->isEnabled());  // colour printing is on
    d.CheckBoxColor->setChecked(false);
    EXPECT_TRUE(d.CheckBoxLine->isEnabled());
    d.CheckBoxLine->setChecked(true);
    d.LineWidthE->setValue(3);
    d.BackColor->setColour(0xFFFFFF);
    d.cbZachPalete->setChecked(true);
    d.OKBtn->click();
    EXPECT_EQ(state->Options.Colours[1], 0x111111u);
    EXPECT_EQ(state->Options.Colours[11], 0x222222u);
    EXPECT_EQ(look.ChannelLineStyles[2], static_cast<uint8_t>(drawing::PenStyle::Dot));
    EXPECT_EQ(look.ChannelLineStyles[11], static_cast<uint8_t>(drawing::PenStyle::Dash));
    EXPECT_FALSE(look.ColourPrinting);
    EXPECT_TRUE(look.LineStyles);
    EXPECT_EQ(state->Options.LineWidth, 3);
    EXPECT_EQ(state->Options.BackColour, 0xFFFFFFu);
    EXPECT_TRUE(state->Options.SavePalette);
}

TEST_F(OptionDialogs, ZeroReductionReducesTheTickedChannelsWithTheirLevels) {
    TZeroReduction d(*state);
    // qt exists but is not listed; qc and fs are.
    EXPECT_EQ(items(d.ChanSel), (QStringList{"[1] qc", "[2] fs"}));
    EXPECT_EQ(d.LRedPom->Value(), 5);
    d.ChanSel->item(0)->setCheckState(Qt::Checked);
    d.ch1->SetValue(0.5);
    d.LRedPom->SetValue(3);
    d.OKBtn->click();
    EXPECT_EQ(state->Options.QcReduced, 0.5);
    EXPECT_EQ(d.MaxSpikeLength, 3);
    const float* qc = state->CurrentSounding.channel(ChannelQc);
    // Worked example: qc sample 1, which is 0, falls below the level 0.5 and becomes 5.5, the mean
    // of its neighbours 5 and 6.
    EXPECT_EQ(std::vector<float>(qc, qc + 6), (std::vector<float>{5, 5.5f, 6, 7, 8, 9}));

    // Without cone resistance the only item is the friction, reduced with its own level.
    state->CurrentSounding = TDaneSondowania();
    state->CurrentSounding.Count = 3;
    float* fs = state->CurrentSounding.NeedChannel(ChannelFs);
    fs[0] = 0.1f;
    fs[1] = 0.01f;
    fs[2] = 0.3f;
    // prepare reads the new test again before the next apply.
    d.prepare();
    EXPECT_EQ(items(d.ChanSel), QStringList{"[2] fs"});
    d.ChanSel->item(0)->setCheckState(Qt::Checked);
    d.ch2->SetValue(0.02);
    d.apply();
    // fs sample 1 (0.01) is below the level 0.02 and becomes (0.1 + 0.3) / 2 = 0.2.
    EXPECT_FLOAT_EQ(fs[1], 0.2f);
    // The reduction does not create a qc channel.
    EXPECT_EQ(state->CurrentSounding.channel(ChannelQc), nullptr);
}

TEST_F(OptionDialogs, FlagFormListsFlagsAndSetsTheViewMode) {
    state->TestFlags = {{"3", 1.5, "Rod added"}, {"12", 3.048, "Tilt alarm"}};
    look.FlagViewMode = 2;
    TFlagForm d(*state, look);
    // A heading row plus one row for each flag; Cells takes (column, row).
    EXPECT_EQ(d.grid->RowCount(), 3);
    EXPECT_EQ(d.grid->Cells(1, 0), QStringLiteral("Depth"));
    // Depths are shown with three decimals; in feet, 3.048 m is shown as 10.000 after prepare.
    EXPECT_EQ(d.grid->Cells(1, 1), QStringLiteral("1.500"));
    EXPECT_EQ(d.grid->Cells(2, 2), QStringLiteral("12"));
    EXPECT_EQ(d.grid->Cells(3, 2), QStringLiteral("Tilt alarm"));
    // Column 4 gives the kind, so flag "3" is a user flag and flag "12" a system flag.
    EXPECT_EQ(d.grid->Cells(4, 1), QStringLiteral("User"));
    EXPECT_EQ(d.grid->Cells(4, 2), QStringLiteral("System"));
    EXPECT_TRUE(d.rgFlagView[2]->isChecked());

    look.DepthInFeet = true;
    d.prepare();
    EXPECT_EQ(d.grid->Cells(1, 2), QStringLiteral("10.000"));
    d.rgFlagView[3]->setChecked(true);
    d.OKBtn->click();
    EXPECT_EQ(look.FlagViewMode, 3);
}

}  // namespace
}  // namespace presentation
