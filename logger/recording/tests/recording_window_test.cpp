// The recording window "VARDEX - Penetration" offscreen: a test recorded from the simulated cone by
// pressing the window's buttons gives the same test and dissipation files as the logic alone (the
// golden files), and the window shows the state of the test.
#include "RecordingE2eSupport.h"

#include "conelink/CommLog.h"
#include "lang/Text.h"
#include "platform/IniFile.h"
#include "recording/DptWriter.h"
#include "recording/PendingTests.h"
#include "recording/SampleBuffers.h"
#include "recording/Settings.h"
#include "recording/widgets/AlarmDlg.h"
#include "recording/widgets/DisplayOptionsDlgs.h"
#include "recording/widgets/NavButtonsWidget.h"
#include "recording/widgets/RecordingWindow.h"
#include "recording/widgets/TestOptionsDlg.h"

#include "controls/SelEdit.h"
#include "TypeKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace recording;
using namespace recording::testing;
using simcone::DeviceKind;
using simcone::RecordForm;
using simcone::StreamRecord;

namespace {

// A USB cone whose tilt ramps through the alarm limit: readings of cone resistance with tilt (C) and
// pore pressure with friction (F). The cone resistance grows by one step per reading, so that every
// reading can be told apart in the test file. The tilt stands still for ten readings; then its change
// per reading grows until its change per metre is half as much again as the limit of 10 degrees per
// metre, and stays there: every reading from then on passes the limit.
std::vector<StreamRecord> tiltRamp(int readings) {
    std::vector<StreamRecord> records;
    long tilt = 160;
    for (int i = 0; i < readings; ++i) {
        if (i >= 10) tilt += 8L * std::min(i - 10, 12);
        records.push_back({'C', 3200 + 32L * i, tilt, 0, 0, 0});
        records.push_back({'F', 6400 + 16L * i, 9600 + 8L * i, 0, 0, 0});
    }
    return records;
}

int dataLineCount(const QString& path) {
    int n = 0;
    for (const QByteArray& l : readAll(path).split('\n'))
        if (l.startsWith("D=")) ++n;
    return n;
}

// The alarm windows shown on the screen.
QList<TMaxTiltDlg*> shownAlarmWindows(QWidget& form) {
    QList<TMaxTiltDlg*> shown;
    for (TMaxTiltDlg* w : form.findChildren<TMaxTiltDlg*>())
        if (w->isVisible()) shown << w;
    return shown;
}

// Counts how often an alarm window was put on the screen.
class AlarmWindowCounter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<TMaxTiltDlg*>(o)) ++shown;
        return false;
    }
    int shown = 0;
};

// Runs the program's event loop until `done` holds. Gives up after 30 s, or once the whole test has
// run for 90 s; from then on an alarm window that waits in a loop of its own is closed whenever one is
// seen, so that a window that stops the program ends the test as a failure instead of hanging it.
class EventLoopRunner {
public:
    explicit EventLoopRunner(QWidget& form) : form_(form) {
        test_.start();
        guard_.setInterval(10);
        QObject::connect(&guard_, &QTimer::timeout, [this] {
            if (test_.elapsed() > 90000)
                for (TMaxTiltDlg* w : shownAlarmWindows(form_)) w->reject();
        });
        guard_.start();
    }
    bool runUntil(const std::function<bool()>& done) {
        if (done()) return true;
        QEventLoop loop;
        QElapsedTimer since;
        since.start();
        bool met = false;
        QTimer check;
        check.setInterval(5);
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (done())
                met = true;
            else if (since.elapsed() < 30000 && test_.elapsed() < 90000)
                return;
            loop.quit();
        });
        check.start();
        loop.exec();
        return met;
    }
    qint64 elapsedMs() const { return test_.elapsed(); }

private:
    QWidget& form_;
    QElapsedTimer test_;
    QTimer guard_;
};

// New's "Test info" filled in by the operator in the real dialog, key by key: the operator's name and
// the borehole number typed, the rest as the scripted engineer answers; the words the two fields
// showed for refused keys are kept.
class TestInfoTypedInTheDialog : public ScriptedDialogs {
public:
    TestInfoTypedInTheDialog(LoggerState& s, ConeDbConnection& dm) : ScriptedDialogs(s, dm), s_(s) {}

    QString operatorKeys, boreholeKeys;
    QStringList words;

    bool testOptions(bool newTest) override {
        FixedFileChooser chooser{testFile};
        TOptionsDlg dlg(s_.test, s_.channels, s_.alarms, s_.folders, s_.session, newTest, conePR, 0);
        dlg.setFileChooser(&chooser);
        dlg.show();
        const auto fill = [&](const char* name, const QString& keys) {
            auto* e = dlg.findChild<controls::TSelEdit*>(QLatin1String(name));
            if (!e) return;
            e->setFocus();
            e->selectAll();
            testsupport::typeKeys(e, keys);
            words << e->ShownRefusal();
        };
        fill("EditOperator", operatorKeys);
        fill("EditBereholeNo", boreholeKeys);
        for (QPushButton* b : dlg.findChildren<QPushButton*>())
            if (QString(b->text()).remove(QLatin1Char('&')) == QStringLiteral("OK")) b->click();
        return dlg.result() == QDialog::Accepted;
    }

private:
    LoggerState& s_;
};

}  // namespace

class RecordingWindowTest : public RecordingE2eFixture {
protected:
    // The controller a window takes, over the fixture's state.
    std::unique_ptr<RecordingController> windowController() {
        return std::make_unique<RecordingController>(state(), dm(), nullptr);
    }
    std::unique_ptr<TRejForm> startRecordingTest(const QString& fileName, QByteArray& before);
    // A cable cone in the database and on the simulated port (its stream starts swallowed), the test
    // file `fileName` in the data folder; the cone's id.
    int useCableCone(const QString& fileName) {
        const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
        startSimOnly(DeviceKind::Interface);
        swallowStreamStarts();
        dialogs->coneId = coneId;
        dialogs->testFile = dataDir + QLatin1Char('/') + fileName;
        return coneId;
    }
    // The window shown over its controller, and New pressed while the cone sends its zero readings.
    void pressNew(TRejForm& form) {
        useController(form.controller());
        form.show();
        dialogs->zero.beforeTick = [this] { sendLines(zeroLines()); };
        thawClock();
        QTest::mouseClick(form.BtnNew, Qt::LeftButton);
    }
    void expectEndedKeeping(const QByteArray& before);
    void endOnASilentInterface(bool frozen);
};

// The program as it runs in the field: its own timers and event loop, the system clock and a USB cone
// that streams on its own while its tilt passes the alarm limit. The alarm window stays open for many
// display ticks while the test file grows line by line; F3 in it pauses the test; Start with alarm
// records still queued shows one window and records on. Every data line carries a reading of its own.
TEST_F(RecordingWindowTest, TheAlarmWindowNeverStopsTheRecording) {
    ASSERT_NO_FATAL_FAILURE(useUsbMemoryCone(QStringLiteral("ORVA-9"), 23458, QStringLiteral("TILT.cpt"), false));
    const QString& file = dialogs->testFile;
    LoggerState& s = state();
    TRejForm form(windowController(), dm(), nullptr, dialogs.get());
    useController(form.controller());
    form.show();
    const auto usb = [](char l, long a, long b) { return simcone::formatRecord({l, a, b, 0, 0, 0}, RecordForm::Usb); };
    dialogs->zero.beforeTick = [this, usb] { sendLines({usb('C', 3200, 160), usb('F', 6400, 9600)}); };
    QTest::mouseClick(form.BtnNew, Qt::LeftButton);
    ASSERT_TRUE(form.controller().testPrepared()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(s.session.ConeSearchResult.UsbCone);

    // From here on nothing is called by the test but the window's keys and buttons.
    platform::setClock(nullptr);
    RecordingController& c = form.controller();
    c.setTimersEnabled(true);
    sim->onCommand = nullptr;
    sim->records = tiltRamp(3000);
    sim->streamIntervalMs = 50;
    // What the program had reached when no alarm window came.
    const auto noAlarmWindow = [&] {
        return QStringLiteral(
                   "no alarm window: %1 display ticks, %2 data lines, depth %3 mm, tilt change %4, "
                   "%5 lines queued, status \"%6\"")
            .arg(c.displayTicks())
            .arg(dataLineCount(file))
            .arg(s.measurements.CurrentDepth)
            .arg(c.decoder().tiltDerivative())
            .arg(c.com().LineQueue.size())
            .arg(form.PanelSatus->text())
            .toStdString();
    };
    AlarmWindowCounter windows;
    qApp->installEventFilter(&windows);
    prompter.beeps = 0;  // those of the zero test
    EventLoopRunner run(form);
    const auto staysOpenWhileRecording = [&](const char* phase) {
        const int ticks = c.displayTicks();
        const int lines = dataLineCount(file);
        EXPECT_TRUE(run.runUntil([&] { return c.displayTicks() >= ticks + 10 && dataLineCount(file) >= lines + 3; }))
            << phase << ": " << c.displayTicks() - ticks << " display ticks, " << dataLineCount(file) - lines
            << " new lines while the alarm window was open";
        EXPECT_EQ(shownAlarmWindows(form).size(), 1) << phase;
    };

    QTest::mouseClick(form.BtnStart, Qt::LeftButton);
    EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("CPT-SOUNDING"));
    ASSERT_TRUE(run.runUntil([&] { return !shownAlarmWindows(form).isEmpty(); })) << noAlarmWindow();
    staysOpenWhileRecording("first alarm");
    EXPECT_EQ(windows.shown, 1) << "a new alarm updates the open window";

    // F3 in the window while readings that pass the limit wait in the queue: the test pauses and they
    // stay queued.
    const auto alarmQueued = [&] {
        const auto& q = c.com().LineQueue;
        return std::count_if(q.begin(), q.end(), [](const std::string& l) { return l.rfind("C,", 0) == 0; }) > 0;
    };
    ASSERT_TRUE(run.runUntil(alarmQueued));
    QList<TMaxTiltDlg*> open = shownAlarmWindows(form);
    ASSERT_EQ(open.size(), 1);
    QTest::keyClick(open.front(), Qt::Key_F3);
    const auto paused = [&] { return form.PanelSatus->text() == QStringLiteral("CPT-PAUSE"); };
    ASSERT_TRUE(run.runUntil(paused));
    EXPECT_TRUE(form.BtnStart->isEnabled());
    EXPECT_TRUE(shownAlarmWindows(form).isEmpty());
    EXPECT_TRUE(alarmQueued());

    // Start decodes them: one window, and the test goes on.
    const int shownBefore = windows.shown;
    QTest::mouseClick(form.BtnStart, Qt::LeftButton);
    EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("CPT-SOUNDING"));
    ASSERT_TRUE(run.runUntil([&] { return !shownAlarmWindows(form).isEmpty(); })) << noAlarmWindow();
    staysOpenWhileRecording("start after the pause");
    EXPECT_EQ(windows.shown - shownBefore, 1);
    // However many readings passed the limit, the bell rang at most about once a second.
    EXPECT_LE(sim->alarms(), run.elapsedMs() / 1000 + 2);
    EXPECT_LE(prompter.beeps, run.elapsedMs() / 1000 + 2);
    EXPECT_GT(sim->alarms(), 0);

    open = shownAlarmWindows(form);
    ASSERT_EQ(open.size(), 1);
    QTest::keyClick(open.front(), Qt::Key_F3);
    ASSERT_TRUE(run.runUntil(paused));
    qApp->removeEventFilter(&windows);
    prompter.answers = {platform::Answer::No};  // "End test is selected. Do you confirm?"
    form.close();

    // Every data line carries its own reading: the cone resistance and the time stamp grow line by line.
    std::vector<double> qc;
    std::vector<QByteArray> stamps;
    for (const QByteArray& l : readAll(file).split('\n')) {
        if (!l.startsWith("D=")) continue;
        const int q = l.indexOf(",QC=");
        const int p = l.indexOf(",%");
        ASSERT_TRUE(q > 0 && p > 0) << l.toStdString();
        qc.push_back(l.mid(q + 4, l.indexOf(',', q + 4) - q - 4).toDouble());
        stamps.push_back(l.mid(p + 2, 17));
    }
    ASSERT_GE(qc.size(), 8u);
    for (std::size_t i = 1; i < qc.size(); ++i) {
        EXPECT_GT(qc[i], qc[i - 1]) << "line " << i;
        EXPECT_GT(stamps[i], stamps[i - 1]) << "line " << i;
    }
}

// An alarm that comes after the operator closed the alarm window, but before Qt has deleted that
// window, opens a new window: the closed one is never taken for the open one.
TEST_F(RecordingWindowTest, AnAlarmAfterTheWindowClosedOpensANewOne) {
    ASSERT_NO_FATAL_FAILURE(useUsbMemoryCone(QStringLiteral("ORVA-9"), 23458, QStringLiteral("TILT.cpt"), false));
    TRejForm form(windowController(), dm(), nullptr, dialogs.get());
    useController(form.controller());
    form.show();
    RecordingController& c = form.controller();
    c.alarm(QStringLiteral("first"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlarmWindows(form).size() == 1; }, 5000));
    QPointer<TMaxTiltDlg> first = shownAlarmWindows(form).front();
    first->reject();
    ASSERT_FALSE(first.isNull()) << "the closed window is deleted later, from the event loop";
    c.alarm(QStringLiteral("second"));
    // The alarm is shown before the closed window's deletion comes round.
    QCoreApplication::sendPostedEvents(&c, QEvent::MetaCall);
    ASSERT_FALSE(first.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlarmWindows(form).size() == 1; }, 5000));
    EXPECT_NE(shownAlarmWindows(form).front(), first.data());
    EXPECT_TRUE(c.alarmWindowOpen());
    shownAlarmWindows(form).front()->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.alarmWindowOpen() && shownAlarmWindows(form).isEmpty(); }, 5000));
}

TEST_F(RecordingWindowTest, ATestRecordedThroughTheWindowGivesTheGoldenFiles) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    startSimOnly(DeviceKind::Interface);
    swallowStreamStarts();
    dialogs->coneId = coneId;
    dialogs->testFile = dataDir + QStringLiteral("/B1.cpt");
    LoggerState& s = state();
    {
        TRejForm form(windowController(), dm(), nullptr, dialogs.get());
        useController(form.controller());
        form.show();
        EXPECT_FALSE(form.BtnStart->isEnabled());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("VARDEX - Penetration"));

        dialogs->zero.beforeTick = [this] { sendLines(zeroLines()); };
        thawClock();
        QTest::mouseClick(form.BtnNew, Qt::LeftButton);
        ASSERT_TRUE(form.controller().testPrepared()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("PRESS START TO SOUNDING"));
        EXPECT_TRUE(form.BtnStart->isEnabled());
        EXPECT_FALSE(form.BtnNew->isEnabled());
        // The zero test was confirmed with OK of "OK, Abort".
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_EQ(prompter.shown.back().buttons, platform::Buttons::OkAbort);

        QTest::mouseClick(form.BtnStart, Qt::LeftButton);
        EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("CPT-SOUNDING"));
        EXPECT_FALSE(form.BtnExit->isEnabled());
        freezeAt(200000);
        s.session.TimeStampReferenceTick = 200000;
        for (int k = 0; k < 10; ++k) stepLines(250, depthLines(k));
        EXPECT_EQ(form.PanelDepth->text(), QStringLiteral("1.413"));
        EXPECT_GT(form.graph().drawnCount(1), 0);
        // Stray keys during the test: Space with a button focused is the sibling key, not a click,
        // and Escape neither pauses nor closes the window.
        form.activateWindow();
        form.BtnPause->setFocus();
        QTest::keyClick(form.BtnPause, Qt::Key_Space);
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("CPT-SOUNDING"));
        EXPECT_TRUE(form.isVisible());

        QTest::mouseClick(form.BtnDissipation, Qt::LeftButton);
        EXPECT_EQ(form.BtnDissipation->text(), QStringLiteral("F10 - Stop"));
        for (int i = 0; i < 6; ++i) stepLines(1000, {rec('F', 32 * (900 - 60 * i), 32 * 340, 183)});
        thawClock();
        QTest::mouseClick(form.BtnDissipation, Qt::LeftButton);
        EXPECT_EQ(form.BtnDissipation->text(), QStringLiteral("F10 - Start"));

        QTest::mouseClick(form.BtnStart, Qt::LeftButton);
        freezeAt(300000);
        for (int k = 10; k < 16; ++k) stepLines(250, depthLines(k));
        thawClock();
        QTest::mouseClick(form.BtnPause, Qt::LeftButton);
        EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("CPT-PAUSE"));
        dialogs->zero.beforeTick = [this] { sendLines(zeroLines(2)); };
        QTest::mouseClick(form.BtnEnd, Qt::LeftButton);
        EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("END OF CPT-SOUNDING"));
        EXPECT_TRUE(form.BtnNew->isEnabled());
        EXPECT_TRUE(form.BtnEnd->isDown());  // End shows itself pressed until the next New
        form.close();                        // the test has ended: closing asks nothing more
    }
    expectGolden(dialogs->testFile, "recording_cable.cpt");
    expectGolden(QString::fromStdString(DptWriter::dptFileName(dialogs->testFile.toStdString())),
                 "recording_cable.dpt");
    EXPECT_EQ(dm().db().tests(coneId).size(), 1u);
}

// What the communication log `log` says was sent from the event `event` on, without the events (its
// section of sent data).
std::vector<std::string> sentInLogSince(const QString& log, const QByteArray& event) {
    std::vector<std::string> sent;
    bool after = false;
    for (QByteArray line : readAll(log).split('\n')) {
        line = line.trimmed();
        if (line == "<Received Data>") break;
        if (line.startsWith('<' + event + ' ')) after = true;
        if (after && !line.isEmpty() && !line.startsWith('<')) sent.push_back(line.toStdString());
    }
    return sent;
}

// A cable cone's test running in the window on its own timers, with the communication log: New and
// Start pressed, eight depth steps recorded into the test file `fileName` (its text then in `before`).
std::unique_ptr<TRejForm> RecordingWindowTest::startRecordingTest(const QString& fileName, QByteArray& before) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    startSimOnly(DeviceKind::Interface);
    swallowStreamStarts();
    dialogs->coneId = coneId;
    dialogs->testFile = dataDir + QLatin1Char('/') + fileName;
    state().session.CommLogEnabled = true;
    auto form = std::make_unique<TRejForm>(windowController(), dm(), nullptr, dialogs.get());
    useController(form->controller());
    RecordingController& c = form->controller();
    c.setTimersEnabled(true);
    form->show();
    dialogs->zero.beforeTick = [this] { sendLines(zeroLines()); };
    QTest::mouseClick(form->BtnNew, Qt::LeftButton);
    EXPECT_TRUE(c.testPrepared()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    QTest::mouseClick(form->BtnStart, Qt::LeftButton);
    EXPECT_EQ(form->PanelSatus->text(), QStringLiteral("CPT-SOUNDING"));
    freezeAt(200000);
    for (int k = 0; k < 8; ++k) stepLines(250, depthLines(k));
    before = readAll(dialogs->testFile);
    EXPECT_GE(before.count("\r\nD="), 5) << before.toStdString();
    return form;
}

// The file of a test ended after its interface was lost: everything recorded before, then the end
// line and the trailer.
void RecordingWindowTest::expectEndedKeeping(const QByteArray& before) {
    const QByteArray after = readAll(dialogs->testFile);
    EXPECT_TRUE(after.startsWith(before));
    EXPECT_TRUE(after.contains("\r\n#$\r\n0:")) << after.toStdString();
    EXPECT_TRUE(after.contains(",F=15,K=92,T=")) << after.toStdString();
    EXPECT_FALSE(rc->hasUnwritten());
}

// The cable is cut in the middle of a test while the window runs on its own timers. Pause and End,
// pressed in the window, reach the closed test file without waiting on the dead port: each command
// goes out once and fails at once with its message, and the end zero test fails at once instead of
// opening a window that can get no reading. Every line recorded before the cut is in the file.
TEST_F(RecordingWindowTest, ACutCableEndsTheTestWithoutWaitingOnTheDeadPort) {
    QByteArray before;
    const std::unique_ptr<TRejForm> window = startRecordingTest(QStringLiteral("CUT.cpt"), before);
    ASSERT_FALSE(HasFailure());
    TRejForm& form = *window;
    RecordingController& c = form.controller();

    sim->unplug();
    // The window goes on painting and ticking on its timers.
    thawClock();
    EventLoopRunner run(form);
    const int ticks = c.displayTicks();
    ASSERT_TRUE(run.runUntil([&] { return c.displayTicks() >= ticks + 3; }));
    EXPECT_EQ(readAll(dialogs->testFile), before);
    int zeroTicks = 0;
    dialogs->zero.beforeTick = [&] { ++zeroTicks; };

    // No command waits for a reply: less test time passes than one reset try's time-out (1,000 ms).
    prompter.shown.clear();
    int64_t start = clock.tick;
    QTest::mouseClick(form.BtnPause, Qt::LeftButton);
    EXPECT_LT(clock.tick - start, 1000);
    EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("CPT-PAUSE"));
    EXPECT_TRUE(c.com().CommPortDriver.LineLost());
    EXPECT_EQ(shownTexts(), (QStringList{"Reset interface error.", "Stop SCAN prompt error", "Reset interface error.",
                                         "Send command \"DOFF\" error", "DOFF prompt error..."}));

    prompter.shown.clear();
    start = clock.tick;
    QTest::mouseClick(form.BtnEnd, Qt::LeftButton);
    EXPECT_LT(clock.tick - start, 1000);
    EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("END OF CPT-SOUNDING"));
    EXPECT_EQ(shownTexts(),
              (QStringList{"End test is selected. Do you confirm?", "Reset interface error.",
                           "Send command \"CLEAR\" error", "Clear interface false",
                           "Pull off the cone, make sure that cone is unloaded and press OK to begin Zero Test",
                           "TEST ZERO READING ERROR!"}));
    EXPECT_EQ(zeroTicks, 0) << "no zero-test window waited for readings";

    expectEndedKeeping(before);
    // Each command went out once after the cut (Pause: two resets and DOFF; End: a reset and CLEAR),
    // and no zero test reset or started the stream.
    const QString log = QString::fromStdString(conelink::commLogFileName(dialogs->testFile.toStdString()));
    EXPECT_EQ(sentInLogSince(log, "PAUSE BUTTON"),
              (std::vector<std::string>{"[^C][CR]", "[^C][CR]", "DOFF[CR]", "[^C][CR]", "CLEAR[CR]"}));
    form.close();
}

// The interface falls silent in the middle of a test while its line stays up, as a cut wire on a
// serial port does: the port takes every byte and nothing answers (`frozen`: the cone's process stops
// and the bytes stay on the line; otherwise the cone reads them all and answers none). Pause and End
// reach the closed test file within 20 s of test time: the first reset finds the interface out of
// reach (three tries), every later reset and command goes out once, waits its own time and shows its
// message. Every line recorded before is in the file.
void RecordingWindowTest::endOnASilentInterface(bool frozen) {
    QByteArray before;
    const std::unique_ptr<TRejForm> window = startRecordingTest(QStringLiteral("SILENT.cpt"), before);
    ASSERT_FALSE(HasFailure());
    TRejForm& form = *window;
    RecordingController& c = form.controller();

    if (frozen) {
        sim->freeze();
    } else {
        sim->silent = true;
        sim->stall();
    }
    sim->clearReceived();
    dialogs->zero.beforeTick = nullptr;  // the end zero test gets no reading
    thawClock();
    EventLoopRunner run(form);
    const int ticks = c.displayTicks();
    ASSERT_TRUE(run.runUntil([&] { return c.displayTicks() >= ticks + 3; }));
    EXPECT_EQ(readAll(dialogs->testFile), before);

    prompter.shown.clear();
    const int64_t start = clock.tick;
    QTest::mouseClick(form.BtnPause, Qt::LeftButton);
    EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("CPT-PAUSE"));
    EXPECT_FALSE(c.com().CommPortDriver.LineLost());
    EXPECT_TRUE(c.com().outOfReach());
    EXPECT_EQ(shownTexts(), (QStringList{"Reset interface error.", "Stop SCAN prompt error", "Reset interface error.",
                                         "Send command \"DOFF\" error", "DOFF prompt error..."}));
    prompter.shown.clear();
    QTest::mouseClick(form.BtnEnd, Qt::LeftButton);
    EXPECT_LE(clock.tick - start, 20000) << "test time from Pause to the test file closed";
    EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("END OF CPT-SOUNDING"));
    EXPECT_EQ(shownTexts(),
              (QStringList{"End test is selected. Do you confirm?", "Reset interface error.",
                           "Send command \"CLEAR\" error", "Clear interface false",
                           "Pull off the cone, make sure that cone is unloaded and press OK to begin Zero Test",
                           "Reset interface error.", "Reset interface error."}))
        << shownTexts().join(QStringLiteral(" | ")).toStdString();
    expectEndedKeeping(before);

    // Pause: the reset that found the interface out of reach, then one reset and DOFF; End: a reset
    // and CLEAR; the end zero test: a reset, the stream start and the reset after it.
    const std::vector<std::string> sent = {"[^C][CR]", "[^C][CR]", "[^C][CR]", "[^C][CR]", "DOFF[CR]", "[^C][CR]",
                                           "CLEAR[CR]", "[^C][CR]", "SCANF[CR]", "[^C][CR]"};
    const QString log = QString::fromStdString(conelink::commLogFileName(dialogs->testFile.toStdString()));
    EXPECT_EQ(sentInLogSince(log, "PAUSE BUTTON"), sent);
    // What the interface took from the line, byte for byte (a frozen cone reads nothing).
    if (!frozen) {
        EXPECT_EQ(sim->received(), "\x03\r\x03\r\x03\r\x03\rDOFF\r\x03\rCLEAR\r\x03\rSCANF\r\x03\r");
    }
    form.close();
}

TEST_F(RecordingWindowTest, AFrozenInterfaceEndsTheTestWithinTwentySeconds) { endOnASilentInterface(true); }
TEST_F(RecordingWindowTest, ASilentInterfaceEndsTheTestWithinTwentySeconds) { endOnASilentInterface(false); }

TEST_F(RecordingWindowTest, EveryValuePanelIsLabelledWithItsChannelAndUnit) {
    TRejForm form(windowController(), dm(), nullptr, nullptr);
    form.show();
    const struct {
        QLabel* panel;
        const char* caption;
    } cases[] = {
        {form.pnIncomingqc, "Point resistance [MPa]"},
        {form.pnIncomingFs, "Local friction [MPa]"},
        {form.pnIncomingU, "Pore pressure [MPa]"},
        {form.pnBattery, "Battery voltage [V]"},
        {form.pnTemperature,
         "Temperature [\xC2\xB0"
         "C]"},
        {form.pnConductivity, "Conductivity [mS/m]"},
        {form.pnForce, "Force [kN]"},
    };
    for (const auto& c : cases) {
        auto* caption = form.findChild<QLabel*>(QStringLiteral("lb") + c.panel->objectName());
        ASSERT_NE(caption, nullptr) << c.panel->objectName().toStdString();
        EXPECT_TRUE(caption->isVisible());
        EXPECT_EQ(caption->text().toStdString(), c.caption);
        // The caption stands right above its value.
        EXPECT_LT(caption->geometry().bottom(), c.panel->geometry().top());
        EXPECT_EQ(caption->geometry().center().x(), c.panel->geometry().center().x());
    }
}

TEST_F(RecordingWindowTest, DepthTiltAndSpeedAreCaptionedWithTheirUnits) {
    const struct {
        bool feet;
        const char* depth;
    } cases[] = {{false, "Depth [m]"}, {true, "Depth [ft]"}};
    for (const auto& c : cases) {
        state().channels.DepthInFeet = c.feet;
        TRejForm form(windowController(), dm(), nullptr, nullptr);
        form.show();
        const auto caption = [&](QLabel* panel) {
            auto* l = form.findChild<QLabel*>(QStringLiteral("lb") + panel->objectName());
            return l ? l->text().toStdString() : std::string("(none)");
        };
        EXPECT_EQ(caption(form.PanelDepth), c.depth);
        EXPECT_EQ(caption(form.PanelTilt), "Tilt angle [deg]");
        EXPECT_EQ(caption(form.PanelSpeed), "Speed [mm/s]");
    }
    state().channels.DepthInFeet = false;
}

// A sleeve friction of some tens of kPa and a small pore pressure are read in MPa on the panels:
// they show their screen decimals, not a rounded 0.0.
TEST_F(RecordingWindowTest, IncomingValuePanelsShowSmallValuesInFull) {
    TRejForm form(windowController(), dm(), nullptr, nullptr);
    form.show();
    DecoderPanels& p = form.controller().decoder().panels();
    p.qc = 2.8247;
    p.fs = 0.0214;
    p.u = 0.0456;
    form.refresh();
    EXPECT_EQ(form.pnIncomingqc->text(), QStringLiteral("2.825"));
    EXPECT_EQ(form.pnIncomingFs->text(), QStringLiteral("0.021"));
    EXPECT_EQ(form.pnIncomingU->text(), QStringLiteral("0.046"));
}

// Lines that wait for the disk are said in words on the window (how many, the file, the reason) until
// they are written.
TEST_F(RecordingWindowTest, LinesWaitingForTheDiskAreSaidInWords) {
    TRejForm form(windowController(), dm(), nullptr, nullptr);
    form.show();
    DptWriter& dpt = form.controller().dpt();
    const QString path = dataDir + QStringLiteral("/W.DPT");
    ASSERT_TRUE(dpt.createDptFile(path.toStdString(), "HA=1", "RN="));
    const QByteArray head = readAll(path);
    ASSERT_TRUE(QFile::remove(path));
    SampleBuffer& u = state().measurements.channelBuffer(ch::Dissipation);
    u.append(0.0f, 0.1f);
    u.append(1.0f, 0.2f);
    EXPECT_EQ(dpt.appendDptLine(), -1);
    form.refresh();
    EXPECT_TRUE(form.lbUnsaved->isVisible());
    EXPECT_TRUE(form.lbUnsaved->text().contains(path)) << form.lbUnsaved->text().toStdString();
    EXPECT_TRUE(form.lbUnsaved->text().contains(QStringLiteral("No such file or directory")))
        << form.lbUnsaved->text().toStdString();
    EXPECT_TRUE(form.lbUnsaved->text().startsWith(QStringLiteral("2 line(s)"))) << form.lbUnsaved->text().toStdString();

    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::WriteOnly));
    back.write(head);
    back.close();
    EXPECT_EQ(dpt.writeUnwritten(), 2);
    form.refresh();
    EXPECT_FALSE(form.lbUnsaved->isVisible());
}

// Closing the window while lines still wait for the disk asks, with the count and the file: trying
// again keeps the window open while the disk takes nothing; discarding closes it.
TEST_F(RecordingWindowTest, ClosingWithLinesTheDiskDidNotTakeAsksFirst) {
    TRejForm form(windowController(), dm(), nullptr, nullptr);
    form.show();
    DptWriter& dpt = form.controller().dpt();
    const QString path = dataDir + QStringLiteral("/K.DPT");
    ASSERT_TRUE(dpt.createDptFile(path.toStdString(), "HA=1", "RN="));
    ASSERT_TRUE(QFile::remove(path));
    SampleBuffer& u = state().measurements.channelBuffer(ch::Dissipation);
    u.append(0.0f, 0.1f);
    u.append(1.0f, 0.2f);
    EXPECT_EQ(dpt.appendDptLine(), -1);

    prompter.answers = {platform::Answer::Retry};
    form.close();
    EXPECT_TRUE(form.isVisible());
    ASSERT_FALSE(prompter.shown.empty());
    const auto& asked = prompter.shown.back();
    EXPECT_EQ(asked.buttons, platform::Buttons::RetrySaveDiscard);
    EXPECT_TRUE(asked.text.startsWith(QStringLiteral("2 line(s) are not yet written to ") + path))
        << asked.text.toStdString();
    form.refresh();
    EXPECT_TRUE(form.lbUnsaved->isVisible());

    prompter.answers = {platform::Answer::Discard};
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.controller().hasUnwritten());
}

TEST_F(RecordingWindowTest, ClosingDuringATestAnsweredNoLeavesTheDatabase) {
    const int coneId = useCableCone(QStringLiteral("C1.cpt"));
    {
        TRejForm form(windowController(), dm(), nullptr, dialogs.get());
        pressNew(form);
        ASSERT_TRUE(form.controller().testPrepared());
        prompter.answers = {platform::Answer::No};  // "End test is selected. Do you confirm?"
        form.close();
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_TRUE(dm().db().tests(coneId).empty());
    EXPECT_NEAR(dm().db().cone(coneId)->sds.value_or(0), 100, 1e-12);
    // Nor at the next start: the test's note for the cone database went with the answer.
    EXPECT_FALSE(QFile::exists(PendingTests::defaultPath()));
}

// A test recorded through the window, its "Test info" typed in the real dialog: the operator "Jan
// Kowalski" and a borehole number ending in a letter the test file's code page lacks. The two fields
// refuse, by name, what the cone database and the file could not keep; the test file, the
// dissipation file and the cone's history then hold the same operator and borehole, with no "?".
TEST_F(RecordingWindowTest, WhatTestInfoTookIsWhatTheFilesAndTheConeDatabaseKeep) {
    const int coneId = useCableCone(QStringLiteral("BH12.cpt"));
    auto typed = std::make_unique<TestInfoTypedInTheDialog>(state(), dm());
    TestInfoTypedInTheDialog& info = *typed;
    typed->coneId = coneId;
    typed->testFile = dialogs->testFile;
    typed->zero.tickMs = 20;
    dialogs = std::move(typed);
    info.operatorKeys = QStringLiteral("Jan Kowalski");
    info.boreholeKeys = QString::fromUtf8("BH12\u00F8");
    {
        TRejForm form(windowController(), dm(), nullptr, dialogs.get());
        pressNew(form);
        ASSERT_TRUE(form.controller().testPrepared()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(info.words,
                  QStringList({QStringLiteral("Operator takes at most 10 characters: \"i\" is not taken."),
                               QString::fromUtf8("Borehole No takes no \",\", \"=\" or \";\" and only characters of "
                                                 "the Windows-1250 code page: \"\u00F8\" is not taken.")}));
        QTest::mouseClick(form.BtnStart, Qt::LeftButton);
        freezeAt(200000);
        state().session.TimeStampReferenceTick = 200000;
        for (int k = 0; k < 6; ++k) stepLines(250, depthLines(k));
        QTest::mouseClick(form.BtnDissipation, Qt::LeftButton);
        for (int i = 0; i < 3; ++i) stepLines(1000, {rec('F', 32 * (900 - 60 * i), 32 * 340, 183)});
        thawClock();
        QTest::mouseClick(form.BtnDissipation, Qt::LeftButton);
        QTest::mouseClick(form.BtnPause, Qt::LeftButton);
        dialogs->zero.beforeTick = [this] { sendLines(zeroLines(2)); };
        QTest::mouseClick(form.BtnEnd, Qt::LeftButton);
        EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("END OF CPT-SOUNDING"));
        form.close();
    }
    const QByteArray cpt = readAll(dialogs->testFile);
    const QByteArray dpt = readAll(QString::fromStdString(DptWriter::dptFileName(dialogs->testFile.toStdString())));
    for (const QByteArray& file : {cpt, dpt}) {
        EXPECT_TRUE(file.contains(",HK=BH12,")) << file.left(400).toStdString();
        EXPECT_TRUE(file.contains(",HQ=Jan Kowals,")) << file.left(400).toStdString();
        EXPECT_FALSE(file.left(file.indexOf("\r\n#")).contains('?')) << file.left(400).toStdString();
    }
    const auto rows = dm().db().tests(coneId);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].operatorName, QStringLiteral("Jan Kowals"));
}

// A test file that cannot be created after a zero test that succeeded: the status panel says what
// failed, not that the zero test was not executed.
TEST_F(RecordingWindowTest, TheStatusNamesTheTestFileThatCouldNotBeCreated) {
    useCableCone(QStringLiteral("no/such/folder/B1.cpt"));
    TRejForm form(windowController(), dm(), nullptr, dialogs.get());
    pressNew(form);
    EXPECT_FALSE(form.controller().testPrepared());
    EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("TEST FILE NOT CREATED"));
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_TRUE(prompter.shown.back().text.startsWith(QStringLiteral("The test file could not be created:\r")));
    EXPECT_FALSE(form.BtnStart->isEnabled());
    EXPECT_TRUE(form.BtnNew->isEnabled());
}

// The colour options reach the recording window when it is built and again after the colour
// dialog's OK: the bar, the exit button's gradient end and the three incoming-value labels.
TEST_F(RecordingWindowTest, ColourOptionsApplyToTheWindow) {
    LoggerState& s = state();
    s.display.PanelColor = 0x00FF00;      // BGR: green
    s.display.LabelColor = 0x00FFFF;      // yellow
    s.display.LabelFontColor = 0x0000FF;  // red
    s.display.LabelTransparent = false;
    s.display.ButtonEnabledColor = 0xFF0000;  // blue
    TRejForm form(windowController(), dm(), nullptr, dialogs.get());
    form.show();
    EXPECT_EQ(form.PanelBar->palette().color(QPalette::Window), QColor(Qt::green));
    for (QLabel* l : {form.pnIncomingqc, form.pnIncomingFs, form.pnIncomingU}) {
        EXPECT_EQ(l->palette().color(QPalette::Window), QColor(Qt::yellow)) << l->objectName().toStdString();
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_TRUE(l->autoFillBackground());
    }
    EXPECT_EQ(form.BtnExit->look().gradientEnd, 0xFF0000u);
    EXPECT_EQ(form.BtnExit->look().gradientStart, s.display.ButtonColorFrom);

    // "Color options": new colours chosen and OK.
    bool answered = false;
    QTimer::singleShot(0, &form, [&] {
        auto* dlg = qobject_cast<TColorForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->choose(ColorPicker::Bar, 0x0000FF);
        dlg->choose(ColorPicker::LabelBackground, 0xFFFFFF);
        dlg->choose(ColorPicker::LabelFont, 0x00FF00);
        dlg->choose(ColorPicker::Exit, 0x00FFFF);
        dlg->cbTransparent->setChecked(true);
        answered = true;
        dlg->accept();
    });
    QAction* colours = form.optionsAction(lang::lng(lang::vardex::LfREJFRM[29]));
    ASSERT_NE(colours, nullptr);
    colours->trigger();
    ASSERT_TRUE(answered);
    EXPECT_EQ(form.PanelBar->palette().color(QPalette::Window), QColor(Qt::red));
    for (QLabel* l : {form.pnIncomingqc, form.pnIncomingFs, form.pnIncomingU}) {
        EXPECT_EQ(l->palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::green));
        EXPECT_FALSE(l->autoFillBackground());  // transparent
    }
    EXPECT_EQ(form.BtnExit->look().gradientEnd, 0x00FFFFu);
    // Confirmed, they are in Vardex.ini at once, while the window is still open.
    ASSERT_TRUE(form.isVisible());
    const platform::IniFile ini(s.session.IniFileName);
    EXPECT_EQ(ini.readString("Color", "Panel", ""), colorToString(0x0000FF));
    EXPECT_EQ(ini.readString("Color", "Lab", ""), colorToString(0xFFFFFF));
    EXPECT_EQ(ini.readString("Color", "LabF", ""), colorToString(0x00FF00));
    EXPECT_TRUE(ini.readBool("Color", "LabT", false));
}
