// The page windows: Dutch options, the dissipation test choice, the copies dialog and the print wait.
#include "PresentationTestSupport.h"

#include <presentation/widgets/options/DutchOpt.h>
#include <presentation/widgets/print/FormPrnCopies.h>
#include <presentation/widgets/print/WaitForPrint.h>
#include <presentation/widgets/view/SelectDissGraph.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>

using namespace presentation;

namespace {

// SetUp gives the sounding channels 1, 2, 4 and 15 with three readings each, after the channel
// defaults are applied, and every test below reads its lists and indexes against exactly this set.
class PageWindowsTest : public presentation::testing::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        state->Settings.applyChannelDefaults(state->Texts, true);
        for (int c : {1, 2, 4, 15}) state->CurrentSounding.NeedChannel(c);
        state->CurrentSounding.Count = 3;
    }
    // Default page texts, handed to each dialog built here.
    PageTexts texts;
};

// The stored channels 2 and 1 have data, so their boxes select them, while the right box cannot
// keep 9.
TEST_F(PageWindowsTest, DutchOptionsListChannelsWithDataAndRefuseAChannelChosenTwice) {
    state->Options.DutchLeft1 = 2;
    state->Options.DutchLeft2 = 1;
    state->Options.DutchRight = 9;  // holds no data: the right graph's usual channel instead
    TDutchOpt dialog(*state, texts);
    dialog.FillChannels();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dutch standard options"));
    // One item per channel with data, in channel order, so index 3 is channel 15 and index 2 is
    // channel 4.
    ASSERT_EQ(dialog.Left1Sel()->count(), 4);
    EXPECT_EQ(dialog.Left1Sel()->itemText(3), QStringLiteral("[15] DPPR"));
    EXPECT_EQ(dialog.Left1Sel()->currentText(), QStringLiteral("[2] fs"));
    EXPECT_EQ(dialog.Left2Sel()->currentText(), QStringLiteral("[1] qc"));
    EXPECT_EQ(dialog.Right1Sel()->currentText(), QStringLiteral("[15] DPPR"));

    // A channel chosen twice: the box says why and stays open.
    dialog.Right1Sel()->setCurrentIndex(0);  // qc again
    // With Right1 on channel 1, as Left2 is, OK shows one prompt, leaves the result at 0 and
    // writes no option, so DutchRight still reads 9.
    dialog.OkBtnClick();
    EXPECT_EQ(prompts.shownTexts(), QStringList{"Choose a different channel for each of the three graphs."});
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(state->Options.DutchRight, 9);
    dialog.Right1Sel()->setCurrentIndex(2);
    // Index 2 is channel 4 in the list 1, 2, 4, 15, so accepting stores DutchRight = 4 and keeps
    // both left choices.
    dialog.OkBtnClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(state->Options.DutchLeft1, 2);
    EXPECT_EQ(state->Options.DutchLeft2, 1);
    EXPECT_EQ(state->Options.DutchRight, 4);

    // A test without the stored channels nor the usual ones: each box shows another of its channels, and
    // OK takes them.
    state->Options.DutchLeft1 = 30;
    state->Options.DutchLeft2 = 31;
    state->Options.DutchRight = 32;
    // A fresh sounding with channels 3, 4 and 5 holds none of 30, 31 or 32, and FillChannels is
    // called again so the boxes are rebuilt from it.
    state->CurrentSounding = TDaneSondowania();
    for (int c : {3, 4, 5}) state->CurrentSounding.NeedChannel(c);
    state->CurrentSounding.Count = 3;
    dialog.FillChannels();
    // Prompts are cleared here so the empty check covers only this OK and not the earlier refusal.
    prompts.shown.clear();
    dialog.OkBtnClick();
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(state->Options.DutchLeft1, 3);
    EXPECT_EQ(state->Options.DutchLeft2, 4);
    EXPECT_EQ(state->Options.DutchRight, 5);
}

// Two runs at depths 2.5 and 7.25 give items numbered from 1; Chosen reads 0 until a click, then
// the 1-based number of the clicked item.
TEST_F(PageWindowsTest, DissipationChoiceShowsTheDepthOfTheClickedTest) {
    for (double depth : {2.5, 7.25}) {
        DissipationRun run;
        run.Depth = depth;
        state->DissipationTests.Runs.push_back(run);
    }
    TSelectDissGraph dialog(*state, texts);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select depth of dissipation test"));
    ASSERT_EQ(dialog.List()->count(), 2);
    EXPECT_EQ(dialog.List()->item(1)->text(), QStringLiteral("2. Depth = 7.25 m"));
    EXPECT_EQ(dialog.Chosen(), 0);
    // Shown first so visualItemRect returns real geometry and the click lands on the second item
    // in the viewport.
    dialog.show();
    const QRect second = dialog.List()->visualItemRect(dialog.List()->item(1));
    QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(dialog.Chosen(), 2);
    EXPECT_TRUE(dialog.Label1()->isVisible());
    EXPECT_EQ(dialog.Label1()->text(), QStringLiteral("Draw dissipation graph for depth 7.25 m"));
}

// The spin box starts at 1 and clamps: 0 reads back as 1 and 250 as 100.
TEST_F(PageWindowsTest, CopiesStayWithinOneToAHundred) {
    TFormPrnCopies dialog(texts);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print"));
    QSpinBox* copies = dialog.Copies();
    EXPECT_EQ(copies->value(), 1);
    copies->setValue(0);
    EXPECT_EQ(copies->value(), 1);
    copies->setValue(250);
    EXPECT_EQ(copies->value(), 100);
}

// Show builds the window; the QPointer goes null once that window is deleted, which is how the
// test sees Hide free it.
TEST_F(PageWindowsTest, PrintWaitBlinksAndIsFreedOnHide) {
    QWidget owner;
    TWaitForPrint wait(&owner);
    wait.Show(QStringLiteral("Printing"), QStringLiteral("Please wait..."));
    QPointer<TWaitForPrintFrm> window = wait.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Line2()->text(), QStringLiteral("Please wait..."));
    EXPECT_TRUE(window->Line1()->styleSheet().contains(QStringLiteral("red")));
    // Line1 starts red, reads black after three ticks with the gauge at 3, and red again after a
    // fourth.
    for (int i = 0; i < 3; ++i) window->Tick();
    EXPECT_EQ(window->Gauge()->Progress(), 3);
    EXPECT_TRUE(window->Line1()->styleSheet().contains(QStringLiteral("black")));
    window->Tick();
    EXPECT_TRUE(window->Line1()->styleSheet().contains(QStringLiteral("red")));
    wait.Hide();
    EXPECT_TRUE(window.isNull());
    wait.Hide();  // twice is harmless
}

}  // namespace
