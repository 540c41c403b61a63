// The device link's windows under the offscreen platform: the port monitor, the wait windows, the
// search window, the synchronisation dialog, the power-on window and the interface settings dialogs.
#include "comport_fixture.h"

#include "conelink/ComForm.h"
#include "conelink/widgets/ClockSyncWindow.h"
#include "conelink/widgets/ComFormWindow.h"
#include "conelink/widgets/ConeSearchWindow.h"
#include "conelink/widgets/DelayFormWindows.h"
#include "conelink/widgets/InterfaceSettingsDialogs.h"
#include "conelink/widgets/PowerOnWindow.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <optional>

namespace conelink {
namespace {

using simcone::DeviceKind;

class WindowsTest : public testing::ComFormFixture {
protected:
};

// The Con button is enabled only while disconnected and Disconnect only while connected, and each
// click updates the status label before it returns, since the label is read straight after the
// click.
TEST_F(WindowsTest, PortMonitorConnectsAndDisconnects) {
    // A simulated cone on port 2 gives the Con click a port to connect to.
    plug(2);
    ComFormWindow w(*form);
    w.show();
    EXPECT_EQ(w.windowTitle(), "COM Port Monitor");
    EXPECT_EQ(w.status->text(), "Disconnected");
    EXPECT_EQ(w.connectButton->text(), "&Con");
    EXPECT_TRUE(w.connectButton->isEnabled());
    EXPECT_FALSE(w.disconnectButton->isEnabled());
    w.connectButton->click();
    EXPECT_EQ(w.status->text(), "Connected");
    EXPECT_FALSE(w.connectButton->isEnabled());
    EXPECT_TRUE(w.disconnectButton->isEnabled());
    w.disconnectButton->click();
    EXPECT_EQ(w.status->text(), "Disconnected");
    // Disconnect must also drop the driver's connection, not only relabel the window.
    EXPECT_FALSE(form->CommPortDriver.Connected());
    w.quitButton->click();
    // Quit hides the window; the object itself lives on until the end of the test.
    EXPECT_FALSE(w.isVisible());
}

TEST_F(WindowsTest, EachCommandLayerShowsItsWaitsInTheWindowsItWasGiven) {
    plug(2);
    QWidget main;
    // Held in an optional so that reset() can destroy the program's windows while the QPointer
    // below watches the search window.
    std::optional<DeviceLinkWindows> program(std::in_place, &main);
    // presenters() hands out interface pointers; the dynamic_casts check that each one is the
    // expected widget type.
    const DeviceLinkPresenters windows = program->presenters();
    auto* programWaits = dynamic_cast<WidgetWaitPresenter*>(windows.waits);
    ASSERT_TRUE(programWaits);
    EXPECT_TRUE(dynamic_cast<PowerOnWindow*>(windows.powerOn));
    EXPECT_TRUE(dynamic_cast<ClockSyncWindow*>(windows.clock));
    // A QPointer turns null when its object is deleted, which the end of the test relies on.
    QPointer<ConeSearchWindow> search = dynamic_cast<ConeSearchWindow*>(windows.search);
    ASSERT_TRUE(search);

    // A second command layer with windows of its own, while the program's windows exist: its wait
    // shows in its own window only.
    WidgetWaitPresenter own(&main);
    // The second command layer shares the fixture's state() but gets its own wait presenter, so
    // its waits must not reach programWaits.
    TCOMForm com(state(), &own);
    com.CommPortDriver.setPollingDelay(5);
    com.CommPortDriver.setPort(2);
    ASSERT_TRUE(com.OpenPort());
    bool ownVisible = false;
    bool programVisible = true;
    // A zero-delay timer fires only once an event loop runs, here the one SendCommandWait turns
    // while it waits; closing the delay form then ends that wait so the call returns.
    QTimer::singleShot(0, &main, [&] {
        ownVisible = own.delayWindow()->isVisible();
        programVisible = programWaits->delayWindow()->isVisible();
        com.Delay.CloseDelayForm();
    });
    com.SendCommandWait("SCANG", true);
    EXPECT_TRUE(ownVisible);
    EXPECT_FALSE(programVisible);
    // Once the wait ends, its window is hidden again.
    EXPECT_FALSE(own.delayWindow()->isVisible());
    com.ClosePort();

    // The search window has no parent: it goes with the object.
    program.reset();
    EXPECT_TRUE(search.isNull());
}

TEST_F(WindowsTest, WaitWindowShowsWhileTheWaitRunsAndTheCountDownFillsItsBar) {
    QWidget main;
    WidgetWaitPresenter waits(&main);
    TDelayForm delay;
    bool visibleDuring = false;
    QString textDuring;
    // Runs inside ShowDelayForm's wait: it records what the window shows, then closes the form so
    // that ShowDelayForm returns true long before its 60000 ms run out.
    QTimer::singleShot(0, &main, [&] {
        visibleDuring = waits.delayWindow()->isVisible();
        textDuring = waits.delayWindow()->label->text();
        delay.CloseDelayForm();
    });
    EXPECT_TRUE(delay.ShowDelayForm(&waits, "Please wait for test result...", 60000, true));
    EXPECT_TRUE(visibleDuring);
    EXPECT_EQ(textDuring, "Please wait for test result...");
    EXPECT_FALSE(waits.delayWindow()->isVisible());
    EXPECT_EQ(waits.delayWindow()->windowTitle(), "Wait");

    // Without a border the window has no width.
    QTimer::singleShot(0, &main, [&] {
        visibleDuring = waits.delayWindow()->maximumWidth() == 0;
        delay.CloseDelayForm();
    });
    EXPECT_TRUE(delay.ShowDelayForm(&waits, "x", 60000, false));
    EXPECT_TRUE(visibleDuring);

    int valueDuring = -1;
    // This timer does not close the countdown, so ShowCountDown returns only when its own 10000 ms
    // have passed; the timer only records that the window was shown meanwhile.
    QTimer::singleShot(0, &main, [&] { valueDuring = waits.countDownWindow()->isVisible() ? 1 : 0; });
    ShowCountDown(&waits, 10000, "Cone is starting", 0x808000);
    EXPECT_EQ(valueDuring, 1);
    // When the countdown finishes, the bar is full at 100.
    EXPECT_EQ(waits.countDownWindow()->Pr->value(), 100);
    // The colour 0x808000 has its low byte read as red: 0x00 red, 0x80 green, 0x80 blue, giving
    // QColor(0, 0x80, 0x80).
    EXPECT_EQ(waits.countDownWindow()->TEd->palette().color(QPalette::WindowText), QColor(0, 0x80, 0x80));
    EXPECT_EQ(waits.countDownWindow()->windowTitle(), "Countdown status");
    EXPECT_FALSE(waits.countDownWindow()->isVisible());
}

TEST_F(WindowsTest, SearchWindowShowsTheScanAndItsProgress) {
    // A memory cone on port 3, with the scan set to cover 4 ports.
    simcone::SimCone& cone = plug(3, DeviceKind::UsbMemoryCone);
    state().ComPortScanCount = 4;
    ConeSearchWindow w;
    bool visibleDuring = false;
    // The hook sees every command the cone receives; returning false leaves the command to the
    // cone's usual answer, while VER is used as the moment to check that the window is up.
    cone.onCommand = [&](const std::string& cmd) {
        if (cmd == "VER") visibleDuring = w.isVisible();
        return false;
    };
    EXPECT_TRUE(ScanForMemoryCone(state(), &w));
    EXPECT_TRUE(visibleDuring);
    EXPECT_EQ(w.label->text(), "Scanning for cone");
    EXPECT_EQ(w.pg1->maximum(), 255);
    // The bar's maximum stays 255, and its value ends at 3, the port the cone sits on.
    EXPECT_EQ(w.pg1->value(), 3);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(WindowsTest, SynchronisationDialogSetsTheClockOrEndsOnAbort) {
    simcone::SimCone& cone = plug(1, DeviceKind::UsbMemoryCone);
    // A fixed clock that stepMs 0 keeps from moving: 2024-03-10 09:05:07 must reach the cone as
    // DATE 240310 and TIME 090507.
    clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(9, 5, 7)));
    clock.stepMs = 0;
    ClockSyncWindow w;
    {
        TfrmSynchro d(state(), &w);
        d.CommPortDriver1.setPort(1);
        ASSERT_TRUE(d.CommPortDriver1.Connect());
        // A 10 ms timer lets the dialog synchronise and end with Ok on its own; the second case
        // uses 60000 ms so that only the abort can end it.
        d.Timer1Interval = 10;
        EXPECT_EQ(d.ShowModal(), TfrmSynchro::ModalResult::Ok);
        EXPECT_TRUE(d.Synchronized);
        // Once ShowModal returns, the window no longer holds a dialog.
        EXPECT_EQ(w.dialog(), nullptr);
    }
    // pump() delivers what was sent, so received() holds the commands in the order they were sent.
    cone.pump();
    EXPECT_EQ(cone.received(), "DATE 240310\rTIME 090507\r");
    cone.clearReceived();
    {
        TfrmSynchro d(state(), &w);
        d.CommPortDriver1.setPort(1);
        ASSERT_TRUE(d.CommPortDriver1.Connect());
        d.Timer1Interval = 60000;
        QString title;
        QPoint centre, screenCentre;
        // Runs inside the modal loop 20 ms in: it reads the title and position of the open dialog
        // and then aborts it.
        QTimer::singleShot(20, [&] {
            title = w.dialog()->windowTitle();
            centre = w.dialog()->frameGeometry().center();
            screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
            w.abortButton()->click();
        });
        EXPECT_EQ(d.ShowModal(), TfrmSynchro::ModalResult::Abort);
        EXPECT_EQ(title, "Synchronization");
        // Centred on the screen.
        EXPECT_LE((centre - screenCentre).manhattanLength(), 8);
        EXPECT_FALSE(d.Synchronized);
    }
    cone.pump();
    // An aborted synchronisation sends nothing to the cone.
    EXPECT_EQ(cone.received(), "");
}

TEST_F(WindowsTest, PowerOnWindowClosesOnTheSerialAndRefusesOtherClosing) {
    simcone::SimCone& cone = plug(2);
    ASSERT_TRUE(form->OpenPort());
    PowerOnWindow w;
    {
        // The queued power-on lines carry the serial that the dialog must report when it ends with
        // Ok.
        cone.queuePowerOn("87654321", 11, 6);
        TPowerOnFrm f(*form, &w);
        EXPECT_EQ(f.ShowModal(), TPowerOnFrm::ModalResult::Ok);
        EXPECT_EQ(f.serial(), "87654321");
    }
    {
        // A stream without power-on lines: Escape is refused, Abort ends it.
        TPowerOnFrm f(*form, &w);
        bool stillOpen = false;
        QString label;
        QTimer::singleShot(30, [&] {
            label = w.dialog()->findChild<QLabel*>()->text();
            // reject() stands for Escape; the dialog must stay open until Abort is clicked.
            w.dialog()->reject();
            stillOpen = w.dialog() != nullptr && w.dialog()->isVisible();
            w.abortButton()->click();
        });
        EXPECT_EQ(f.ShowModal(), TPowerOnFrm::ModalResult::Abort);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(label, "Connect the probe with transmitter\nand press firmly against microphone.");
    }
}

TEST_F(WindowsTest, RodLengthDialogEnablesTheEditForUserLengthsAndStaysOpenOnFailure) {
    simcone::SimCone& cone = plug(2);
    ASSERT_TRUE(form->OpenPort());
    TfrmRodLength f;
    // The rod length is stored in tenths of a millimetre: 10000 is 1000 mm, which selects the
    // one-metre button.
    state().RodLengthValue = 10000;
    f.SetRL(state());
    RodLengthWindow w(*form, f);
    w.show();
    EXPECT_TRUE(w.oneMeter->isChecked());
    EXPECT_FALSE(w.edRodLength->isEnabled());
    w.userDefined->setChecked(true);
    EXPECT_TRUE(w.edRodLength->isEnabled());
    EXPECT_TRUE(w.unitLabel->isEnabled());
    // Typing 1500 mm stores 15000 tenths.
    w.edRodLength->setText("1500");
    w.okButton->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(state().RodLengthValue, 15000);

    // Without a rod length set, the cone answers STRDL with the hook's reply instead, and the
    // window must stay open and show the failure text.
    cone.rodLength.reset();
    cone.onCommand = [&cone](const std::string& cmd) {
        // rfind with position 0 matches only at the start, so this is a prefix test for STRDL
        // commands.
        if (cmd.rfind("STRDL ", 0) != 0) return false;
        cone.sendRaw("M\r\n>");
        return true;
    };
    RodLengthWindow again(*form, f);
    again.show();
    again.okButton->click();
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(shownTexts(), QStringList{"Cannot set rod length."});
}

// A user-defined rod length is read as typed, a comma its decimal point, or refused with the words
// that name the field and what it takes: no character is dropped so that the digits around it join
// ("1000,5" is never 10005 mm), and a group separator is never read as a point rounded away.
TEST_F(WindowsTest, ATypedRodLengthIsReadAsMeantOrRefusedByName) {
    plug(2);
    ASSERT_TRUE(form->OpenPort());
    const QString takes = QStringLiteral("\" is not taken.");
    const QString field = QStringLiteral(
        "User defined rod length [mm] takes millimetres from 1 to 64000 with one digit after the decimal "
        "point at most: \"");
    const struct {
        const char* typed;
        std::optional<int32_t> tenths;  // stored; nothing: refused, the window stays
    } cases[] = {
        {"1000,5", 10005},       {"1000.5", 10005},       {"1500", 15000},         {"1.500", std::nullopt},
        {"1,500", std::nullopt}, {"1,5,5", std::nullopt}, {"1500x", std::nullopt}, {"0,5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case, so that shownTexts holds only that case's message.
        prompter.shown.clear();
        // Reset for each case, so that a refused input can be seen to leave 10000 unchanged.
        state().RodLengthValue = 10000;
        TfrmRodLength f;
        f.SetRL(state());
        RodLengthWindow w(*form, f);
        w.show();
        w.userDefined->setChecked(true);
        w.edRodLength->setFocus();
        w.edRodLength->clear();
        // keyClicks types through the editor, so any input filter on it takes part, unlike
        // setText.
        QTest::keyClicks(w.edRodLength, QString::fromLatin1(c.typed));
        EXPECT_EQ(w.edRodLength->text(), QString::fromLatin1(c.typed));  // as typed, nothing dropped
        w.okButton->click();
        if (c.tenths) {
            EXPECT_EQ(w.result(), QDialog::Accepted);
            EXPECT_EQ(state().RodLengthValue, *c.tenths);
            EXPECT_TRUE(shownTexts().isEmpty());
        } else {
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(state().RodLengthValue, 10000);
            EXPECT_EQ(shownTexts(), QStringList{field + QString::fromLatin1(c.typed) + takes});
        }
    }
}

TEST_F(WindowsTest, TotalForceAndPulseDialogsKeepTheirEditsAndRefusals) {
    QDir().mkpath(QString::fromStdString(dataFolder()));
    TfrmTotalForce tf(state());
    TotalForceWindow t(tf);
    t.show();
    EXPECT_FALSE(t.enable->isChecked());
    EXPECT_FALSE(t.edTotalForceScalling->isEnabled());
    EXPECT_EQ(t.edTotalForceScalling->text(), "1.00000");
    t.enable->setChecked(true);
    EXPECT_TRUE(t.edTotalForceScalling->isEnabled());
    // Zero is refused with one message, and the window stays open.
    t.edTotalForceScalling->setText("0");
    t.okButton->click();
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(prompter.shown.size(), 1u);
    t.edTotalForceScalling->setText("1,5,5");  // no one reading: refused
    t.okButton->click();
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(prompter.shown.size(), 2u);
    t.edTotalForceScalling->clear();
    QTest::keyClicks(t.edTotalForceScalling, QStringLiteral("2,5"));  // a comma is the decimal point
    t.okButton->click();
    // The accepted reading closes the window and stores both the enable flag and the scaling.
    EXPECT_FALSE(t.isVisible());
    EXPECT_TRUE(state().TotalForceEnabled);
    EXPECT_DOUBLE_EQ(state().TotalForceScaling, 2.5);

    prompter.shown.clear();
    TfrmPulseValue pf(*form);
    PulseValueWindow p(pf);
    p.show();
    p.edPulseValue->setText("0");
    p.okButton->click();
    EXPECT_TRUE(p.isVisible());
    // A value below 1 is refused with its own message, before the whole-number check.
    EXPECT_EQ(shownTexts(), QStringList{"Pulse value cannot be lower than 1"});
    p.edPulseValue->setText("20,5");  // no whole number: refused by name before anything is sent
    p.okButton->click();
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(shownTexts().last(), QStringLiteral("Pulse value takes a whole number: \"20,5\" is not taken."));
    // Cancel hides the window even while a refused value is still in the edit.
    p.cancelButton->click();
    EXPECT_FALSE(p.isVisible());
}

}  // namespace
}  // namespace conelink
