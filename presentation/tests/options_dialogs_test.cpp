// The graph option dialogs, offscreen: values in, OK writes the settings the dialog owns, a refused OK
// and Cancel write nothing.
#include "PresentationTestSupport.h"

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
#include <QTimer>

#include <functional>

namespace presentation {
namespace {

using testing::PresentationTest;

// Everything a dialog may write, to compare before and after.
struct Snapshot {
    std::string cfg;
    PageLook look;
    ProgramOptions options;
    std::string top, z;
    bool reference, topIsGround;
    std::vector<float> qc;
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
        state->Settings.GraphChannelFlags[1][ChannelQc] = 1;
        state->Settings.GraphChannelFlags[5][ChannelFs] = 1;
        state->Settings.GraphChannelFlags[6][ChannelFs] = 1;
    }
    Snapshot snapshot() const {
        const TDaneSondowania& s = state->CurrentSounding;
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
    EXPECT_EQ(TGrafChannelDlg::GetString(*state, 11), QStringLiteral("[11] qt"));
    TGrafChannelDlg d(*state, look);
    EXPECT_EQ(items(d.clbPic[0]), (QStringList{"[1] qc", "[2] fs", "[11] qt"}));
    EXPECT_EQ(d.clbPic[0]->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(d.clbPic[1]->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(d.edTopLevel->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(d.rbtMeter->isChecked());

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
    look.ColumnLayout = true;
    ASSERT_TRUE(d.apply());

    const auto& flags = state->Settings.GraphChannelFlags;
    EXPECT_EQ(flags[1][ChannelQc], 0);
    EXPECT_EQ(flags[2][ChannelQt], 1);
    EXPECT_EQ(flags[4][ChannelFs], 1);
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
    const QString levelFormat = QStringLiteral("Incorect level value format");
    const QString levelOrder = QStringLiteral("Top level can not be lower then ground level!");
    const QString channels = QStringLiteral("      Please choose channels...  ");
    const QString range = QStringLiteral("       Please choose a depth range...  ");
    const QString error = QStringLiteral(" ERROR");
    for (const Case& c : {Case{"x", "1", true, 0, 5, levelFormat, {}}, Case{"1", "1,5", true, 0, 5, levelFormat, {}},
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
        EXPECT_EQ(prompts.beeps, 1);
        EXPECT_TRUE(snapshot() == before);
    }
    // Top level equal to ground level is accepted.
    TGrafChannelDlg d(*state, look);
    d.edTopLevel->setText(QStringLiteral("2"));
    EXPECT_TRUE(d.apply());
}

TEST_F(OptionDialogs, GraphDialogFollowsUnitAndKeptScale) {
    look.UserScale = true;
    look.PageScale = 200;
    TGrafChannelDlg d(*state, look);
    EXPECT_FALSE(d.FEditDo->isEnabled());
    EXPECT_FALSE(d.lblDo->isEnabled());
    d.FEditOd->SetValue(2);
    // 2 + 2340 * 200 / 10000: an A4 page's graph column is 2970 - 80 - 80 - 470 high
    EXPECT_DOUBLE_EQ(d.FEditDo->Value(), 48.8);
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
    EXPECT_EQ(d.grid->RowCount(), 21);
    EXPECT_EQ(d.grid->Cells(0, 20), QStringLiteral("20"));
    EXPECT_FALSE(d.btnSave->isVisibleTo(&d));
    d.grid->SetCells(2, 1, QStringLiteral("4"));
    d.grid->SetCells(3, 1, QStringLiteral("-1.5"));
    d.grid->SetCells(4, 1, QStringLiteral("30"));
    d.grid->SetCells(5, 1, QStringLiteral("12345678901234"));
    // Text in the Minimum column of row 3 stops OK with the row's number and stores nothing.
    d.grid->SetCells(3, 3, QStringLiteral("abc"));
    const Snapshot before = snapshot();
    EXPECT_FALSE(d.apply());
    EXPECT_EQ(prompts.shownTexts(), QStringList{QStringLiteral("Data error in row 3")});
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

TEST_F(OptionDialogs, RangeDialogWithAutoScaleComputesTheRanges) {
    TZakresDialog d(*state);
    d.cbxAutoScale->setChecked(true);
    d.grid->SetCells(4, 1, QStringLiteral("1000"));
    ASSERT_TRUE(d.apply());
    PresentationSettings expected = state->Settings;
    CalcChannelRanges(state->CurrentSounding, expected);
    EXPECT_EQ(state->Settings.Maxima[1], expected.Maxima[1]);
    EXPECT_NE(state->Settings.Maxima[1], 1000);
    EXPECT_TRUE(state->Options.AutoScale);
}

TEST_F(OptionDialogs, RangeGridTakesOnlyNumberKeys) {
    for (char16_t c : {u'0', u'9', u'+', u'-', u'.', char16_t(8), char16_t(0x16), char16_t(0x18), u'\r'})
        EXPECT_TRUE(TZakresDialog::gridKeyAllowed(QChar(c))) << int(c);
    for (char16_t c : {u'a', u',', u' ', u'e', char16_t(0x03)}) EXPECT_FALSE(TZakresDialog::gridKeyAllowed(QChar(c)));

    TZakresDialog d(*state);
    auto press = [&](Qt::Key key, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(d.grid, &e);
    };
    press(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(prompts.beeps, 1);
    press(Qt::Key_5, QStringLiteral("5"));
    press(Qt::Key_Down, QString());
    EXPECT_EQ(prompts.beeps, 1);
}

TEST_F(OptionDialogs, NormalizationMovesChannelsByWholeSamples) {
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
    EXPECT_EQ(ApplyNormalizationShifts(*state, shifts), 1);
    const auto channel = [&](int c) { return std::vector<float>(s.channel(c), s.channel(c) + s.Count); };
    EXPECT_EQ(channel(ChannelQc), (std::vector<float>{6, 7, 8, 9, 9999, 9999}));
    EXPECT_EQ(channel(ChannelFs), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    // The runs of missing values follow the shift; the ratio is computed again.
    EXPECT_EQ(state->MissingRuns.Starts[ChannelQc], (std::vector<int>{0, 5}));
    EXPECT_EQ(state->MissingRuns.Ends[ChannelQc], (std::vector<int>{0, 6}));
    EXPECT_TRUE(s.has(ChannelRfQc));

    // The dialog's button takes the shift column (a bad cell is skipped) and tells the page.
    TZakresDialog d(*state);
    EXPECT_TRUE(d.btnNormalization->isEnabled());
    d.grid->SetCells(2, 1, QStringLiteral("bad"));
    d.grid->SetCells(2, 2, QStringLiteral("2"));
    QSignalSpy done(&d, &TZakresDialog::normalized);
    d.btnNormalization->click();
    EXPECT_EQ(channel(ChannelQc), (std::vector<float>{6, 7, 8, 9, 9999, 9999}));
    EXPECT_EQ(channel(ChannelFs), (std::vector<float>{2, 3, 4, 5, 6, 9999}));
    EXPECT_EQ(done.count(), 1);

    state->CurrentSounding = TDaneSondowania();
    TZakresDialog closed(*state);
    EXPECT_FALSE(closed.btnNormalization->isEnabled());
}

TEST_F(OptionDialogs, ScaleDialogStoresAPositiveScale) {
    TScaleDlg d(*state, look);
    EXPECT_EQ(d.edScale->Value(), 100);
    d.edScale->SetValue(0);
    d.cbKeepScale->setChecked(true);
    EXPECT_FALSE(d.apply());
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_EQ(look.PageScale, 100);
    EXPECT_FALSE(look.UserScale);
    d.edScale->SetValue(250);
    ASSERT_TRUE(d.apply());
    EXPECT_EQ(look.PageScale, 250);
    EXPECT_TRUE(look.UserScale);
}

TEST_F(OptionDialogs, ColourDialogKeepsBothGroupsUntilOk) {
    TKoloryCPTDlg d(*state, look);
    EXPECT_EQ(d.Label[0]->text(), QStringLiteral("1)  qc"));
    EXPECT_EQ(d.ColorComboBox[0]->colour(), 255u);  // red, the first default colour
    d.ColorComboBox[0]->setColour(0x111111);
    d.PenStyleCombo[1]->SetStyleValue(controls::TPenStyle::psDot);
    d.colourGroupHigh->setChecked(true);
    d.styleGroupHigh->setChecked(true);
    EXPECT_EQ(d.Label[0]->text(), QStringLiteral("11)  qt"));
    d.ColorComboBox[0]->setColour(0x222222);
    d.PenStyleCombo[0]->SetStyleValue(controls::TPenStyle::psDash);
    d.colourGroupLow->setChecked(true);
    EXPECT_EQ(d.ColorComboBox[0]->colour(), 0x111111u);  // the group left was kept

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
    EXPECT_EQ(items(d.ChanSel), (QStringList{"[1] qc", "[2] fs"}));
    EXPECT_EQ(d.LRedPom->Value(), 5);
    d.ChanSel->item(0)->setCheckState(Qt::Checked);
    d.ch1->SetValue(0.5);
    d.LRedPom->SetValue(3);
    d.OKBtn->click();
    EXPECT_EQ(state->Options.QcReduced, 0.5);
    EXPECT_EQ(d.MaxSpikeLength, 3);
    const float* qc = state->CurrentSounding.channel(ChannelQc);
    EXPECT_EQ(std::vector<float>(qc, qc + 6), (std::vector<float>{5, 5.5f, 6, 7, 8, 9}));

    // Without cone resistance the only item is the friction, reduced with its own level.
    state->CurrentSounding = TDaneSondowania();
    state->CurrentSounding.Count = 3;
    float* fs = state->CurrentSounding.NeedChannel(ChannelFs);
    fs[0] = 0.1f;
    fs[1] = 0.01f;
    fs[2] = 0.3f;
    d.prepare();
    EXPECT_EQ(items(d.ChanSel), QStringList{"[2] fs"});
    d.ChanSel->item(0)->setCheckState(Qt::Checked);
    d.ch2->SetValue(0.02);
    d.apply();
    EXPECT_FLOAT_EQ(fs[1], 0.2f);
    EXPECT_EQ(state->CurrentSounding.channel(ChannelQc), nullptr);
}

TEST_F(OptionDialogs, FlagFormListsFlagsAndSetsTheViewMode) {
    state->TestFlags = {{"3", 1.5, "Rod added"}, {"12", 3.048, "Tilt alarm"}};
    look.FlagViewMode = 2;
    TFlagForm d(*state, look);
    EXPECT_EQ(d.grid->RowCount(), 3);
    EXPECT_EQ(d.grid->Cells(1, 0), QStringLiteral("Depth"));
    EXPECT_EQ(d.grid->Cells(1, 1), QStringLiteral("1.500"));
    EXPECT_EQ(d.grid->Cells(2, 2), QStringLiteral("12"));
    EXPECT_EQ(d.grid->Cells(3, 2), QStringLiteral("Tilt alarm"));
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
