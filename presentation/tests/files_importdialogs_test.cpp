// The import dialogs of the GeoMil, Hogentogler and v.d. Berg readers, driven as a user would while
// the reader waits on them: what they show, that the choices reach the reader, and cancel.
#include <presentation/widgets/files/FormImpGME.h>
#include <presentation/widgets/files/HeaderForm.h>
#include <presentation/widgets/files/HeaderHogenForm.h>
#include "PresentationTestSupport.h"

#include <controls/NumEdit.h>
#include <controls/SelEdit.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace presentation {
namespace {

using testing::fixture;
using testing::writeBytes;

// Runs `act` on the modal dialog as soon as one is shown; a dialog that `act` left open (a failed
// check) is closed, so that the reader waiting on it comes back.
void whenModal(std::function<void(QWidget*)> act) {
    // The timer has no parent, so it outlives this call. It polls every 5 ms because the dialog
    // only becomes the active modal widget once the code under test shows it, and that happens
    // after whenModal has returned.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopped before `act` runs, so the timer cannot fire again for the same dialog even
            // if `act` processes events. deleteLater frees it once control is back in the event
            // loop.
            timer->stop();
            timer->deleteLater();
            act(w);
            // Rejecting a dialog that is still visible ends its modal wait with a rejection. The
            // read under test then returns, as a cancel, instead of blocking the test for good. A
            // dialog that `act` already closed with OK or cancel is left as it is.
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
        }
    });
    timer->start(5);
}

// Gives the item texts in row order, so a whole header listing can be compared in one expectation.
QStringList items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// `staged` is the sounding each reader fills. `choices` is what the Hogen header dialog's answers
// are stored into by the reader built from it.
class ImportDialogTest : public testing::PresentationTest {
protected:
    TDaneSondowania staged;
    HogenImportChoices choices;
};

// The dialog is built before the read so its fixed captions can be checked while it is hidden.
// What it shows during the read is copied inside the callback, because the reader fills it only
// when it asks.
TEST_F(ImportDialogTest, GmeDialogShowsTheHeaderAndItsConstantsReachTheReader) {
    writeBytes(path("T1.001"), "ConeNumber: C15CF.2\r\nConeType: C\r\nCal Factor. 1: 1\r\n");
    writeBytes(path("T1.101"), "100|20|30|45\r\n");
    TFormImpGME dialog;
    EXPECT_EQ(dialog.windowTitle(), "Import GME");
    EXPECT_EQ(dialog.feCTA()->parentWidget()->property("title").toString(), "Probe characteristics");
    QStringList labels;
    for (const QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text();
    for (const char* text : {"Header", "Area factor a", "Area factor b", "Cone tip area [cm^2]", "Sleeve area [cm^2]"})
        EXPECT_TRUE(labels.contains(text)) << text;

    QStringList shown;
    QString tipArea, sleeveArea, factorA;
    whenModal([&](QWidget*) {
        shown = items(dialog.ListBox());
        factorA = dialog.feA()->text();
        tipArea = dialog.feCTA()->text();
        sleeveArea = dialog.feCSA()->text();
        // New factors are entered before OK so the test can tell that the dialog's values, not the
        // shown defaults (1.000 for a), reach staged.A and staged.B.
        dialog.feA()->SetValue(0.9);
        dialog.feB()->SetValue(0.05);
        dialog.okButton()->click();
    });
    ASSERT_EQ(ReadGme(*state, staged, path("T1.001"), true, dialog, gmeTextsFromLanguage()), ReadOutcome::Read);
    // The third header line, the calibration factor, is not among the listed lines: only two of
    // the three lines are shown.
    EXPECT_EQ(shown, (QStringList{"ConeNumber: C15CF.2", "ConeType: C"}));
    EXPECT_EQ(factorA, "1.000");
    EXPECT_EQ(tipArea, "15.0");
    EXPECT_EQ(sleeveArea, "225.0");
    EXPECT_DOUBLE_EQ(staged.A, 0.9);
    EXPECT_DOUBLE_EQ(staged.B, 0.05);
    // The areas the dialog showed (15.0 and 225.0) come back unchanged in AT and AS, so OK hands
    // the shown values to the reader as they stand.
    EXPECT_DOUBLE_EQ(staged.AT, 15);
    EXPECT_DOUBLE_EQ(staged.AS, 225);
    EXPECT_EQ(staged.Count, 1);
    // A successful import raises no message box.
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ImportDialogTest, GmeDialogRefusesMissingConstantsAndCancels) {
    writeBytes(path("T1.001"), "ConeNumber: C10CF.2\r\n");
    writeBytes(path("T1.101"), "100|20|30|45\r\n");
    TFormImpGME dialog;
    bool stayedOpen = false;
    whenModal([&](QWidget*) {
        // A sleeve area of 0 counts as a missing constant, so the OK below must be refused.
        dialog.feCSA()->SetValue(0);
        dialog.okButton()->click();
        // Read straight after the OK click: a refused OK has to leave the dialog on screen, with
        // one beep and one message.
        stayedOpen = dialog.isVisible();
        dialog.cancelButton()->click();
    });
    // Set before the read so the test can see that a cancelled read clears the current file name.
    state->CurrentFileName = path("T1.001");
    ASSERT_EQ(ReadGme(*state, staged, path("T1.001"), true, dialog, gmeTextsFromLanguage()), ReadOutcome::Cancelled);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_EQ(prompts.shownTexts(), QStringList{"Enter probe characteristics"});
    EXPECT_EQ(staged.Count, 0);
    EXPECT_TRUE(state->CurrentFileName.empty());

    // The next question starts again from the defaults.
    whenModal([&](QWidget*) {
        // 150.0 and 0.000 are the values the dialog shows with this header. The zero typed into
        // the sleeve area in the cancelled question is not kept.
        EXPECT_EQ(dialog.feCSA()->text(), "150.0");
        EXPECT_EQ(dialog.feB()->text(), "0.000");
        dialog.okButton()->click();
    });
    ASSERT_EQ(ReadGme(*state, staged, path("T1.001"), true, dialog, gmeTextsFromLanguage()), ReadOutcome::Read);
    EXPECT_EQ(staged.Count, 1);
}

// Autoscale is on before the read, and the dialog opens with feet ticked. Choosing metres and
// clicking autoscale must reach the stored choices and the options.
TEST_F(ImportDialogTest, HogenDialogChoosesMetresAndAutoScale) {
    writeBytes(path("T12.CPD"), fixture("hogen/T12.CPD"));
    state->Options.AutoScale = true;
    // No parent is given, so the dialog is found through activeModalWidget and cast, rather than
    // by a child lookup.
    HogenHeaderDialogPrompt prompt(nullptr);
    QString title, unitsCaption, metresCaption, feetCaption, autoCaption;
    QStringList shown;
    // Each flag starts at the opposite of what is expected, so a callback that never ran fails the
    // checks below.
    bool feetTicked = false, autoTicked = false, correlationVisible = true;
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<THeaderHogenForm*>(w);
        ASSERT_NE(d, nullptr);
        title = d->windowTitle();
        unitsCaption = d->rgImportDepthUnits()->title();
        metresCaption = d->metresButton()->text();
        feetCaption = d->feetButton()->text();
        autoCaption = d->cbAutocalib()->text();
        shown = items(d->ListBox1());
        feetTicked = d->feetButton()->isChecked();
        autoTicked = d->cbAutocalib()->isChecked();
        correlationVisible = d->cbCorelation()->isVisible();
        d->metresButton()->click();
        // A click toggles the box. Autoscale was ticked from the options set above, so it ends
        // unticked, and that must come back as Options.AutoScale false.
        d->cbAutocalib()->click();
        d->okButton()->click();
    });
    ASSERT_EQ(hogenFormatReader(prompt, choices, hogenTextsFromLanguage())(*state, staged, path("T12.CPD"), true),
              ReadOutcome::Read);
    EXPECT_EQ(title, "CPT-file Header");
    EXPECT_EQ(unitsCaption, "Import depth");
    EXPECT_EQ(metresCaption, "Import depth in m");
    EXPECT_EQ(feetCaption, "Import depth in ft");
    EXPECT_EQ(autoCaption, "Autoscale");
    EXPECT_EQ(shown.size(), 6);
    EXPECT_EQ(shown.value(0), "File: T12");
    EXPECT_TRUE(feetTicked);
    EXPECT_TRUE(autoTicked);
    EXPECT_FALSE(correlationVisible);
    EXPECT_EQ(choices.ImportDepthInFeet, 0);
    // The correlation box was hidden, so the read leaves CorrelateToPhysical false.
    EXPECT_FALSE(state->CorrelateToPhysical);
    EXPECT_FALSE(state->Options.AutoScale);
    ASSERT_EQ(staged.Count, 2);
    EXPECT_FLOAT_EQ(staged.Depth()[0], 10.0f);
    EXPECT_EQ(staged.WaterTable, "5.00");

    // A second question on the same `choices`: metres, accepted last time, is now preselected.
    // Switching to feet and then cancelling must not store feet.
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<THeaderHogenForm*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->metresButton()->isChecked());
        d->feetButton()->click();
        d->cancelButton()->click();
    });
    // Set so the cancelled read can be seen to clear it.
    state->CurrentFileName = path("T12.CPD");
    ASSERT_EQ(hogenFormatReader(prompt, choices, hogenTextsFromLanguage())(*state, staged, path("T12.CPD"), true),
              ReadOutcome::Cancelled);
    EXPECT_EQ(choices.ImportDepthInFeet, 0);  // nothing stored on cancel
    EXPECT_TRUE(state->CurrentFileName.empty());
}

TEST_F(ImportDialogTest, BergDialogHidesCoordinatesAndPassesThem) {
    writeBytes(path("RUN.001"), fixture("vdberg/RUN.001"));
    state->Options.AutoScale = false;
    // The coordinates are put in the staged sounding before the read. The dialog's X entry shows
    // them although their group box is hidden, and Y ends in state->SoilColumn.
    staged.X = "155000.5", staged.Y = "463000", staged.Z = "-1.2";
    BergHeaderDialogPrompt prompt(nullptr);
    QString title, coordinatesCaption;
    QStringList shown;
    // Initialised opposite to the expected values, so a callback that never ran fails the checks.
    bool coordinatesVisible = true, autoTicked = true;
    QString x;
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<THeaderForm*>(w);
        ASSERT_NE(d, nullptr);
        title = d->windowTitle();
        coordinatesCaption = d->gbxCoordinates()->title();
        coordinatesVisible = d->gbxCoordinates()->isVisible();
        autoTicked = d->cbAutocalib()->isChecked();
        shown = items(d->ListBox1());
        x = d->edWspX()->text();
        // Autoscale is off in the options, so this click ticks it, and the accepted read turns
        // Options.AutoScale on.
        d->cbAutocalib()->click();
        d->okButton()->click();
    });
    ASSERT_EQ(bergFormatReader(prompt, bergTextsFromLanguage())(*state, staged, path("RUN.001"), true),
              ReadOutcome::Read);
    EXPECT_EQ(title, "CPT-file Header");
    EXPECT_EQ(coordinatesCaption, "Coordinates");
    EXPECT_FALSE(coordinatesVisible);
    EXPECT_FALSE(autoTicked);
    EXPECT_EQ(shown.value(0), "Date = 14-06-2019 0");
    EXPECT_EQ(x, "155000.5");
    EXPECT_TRUE(state->Options.AutoScale);
    EXPECT_EQ(state->SoilColumn.Y, "463000");
    EXPECT_EQ(staged.Count, 2);

    // Only cancel is clicked. The AutoScale that the first read turned on must stay on, because a
    // cancel stores nothing.
    whenModal([&](QWidget* w) { qobject_cast<THeaderForm*>(w)->cancelButton()->click(); });
    state->CurrentFileName = path("RUN.001");
    ASSERT_EQ(bergFormatReader(prompt, bergTextsFromLanguage())(*state, staged, path("RUN.001"), true),
              ReadOutcome::Cancelled);
    EXPECT_TRUE(state->CurrentFileName.empty());
    EXPECT_TRUE(state->Options.AutoScale);
}

}  // namespace
}  // namespace presentation
