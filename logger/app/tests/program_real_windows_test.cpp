// The field logger as a field engineer meets it: the program's own event loop, its real windows and
// real message boxes (no scripted dialogs, no scripted prompter), each answered by a key press on the
// window that is actually shown, against the simulated cone on a pseudo-terminal. A test goes
// New -> zero test -> Start -> Pause -> End -> end zero test and the test file is compared with its
// golden file; a close or a second End that comes while End waits in its zero test changes nothing;
// closing the program while a test runs ends the test first; the cone database hand-over restores the
// program and its database.
#include "ProgramTestSupport.h"

#include "recording/widgets/ConeChoiceDialog.h"
#include "recording/widgets/EndCodeDialogs.h"
#include "recording/widgets/RecordingWindow.h"
#include "recording/widgets/TestOptionsDlg.h"
#include "recording/widgets/ZeroTestForms.h"
#include "vardex/MainForm.h"

#include "platform/WidgetPrompter.h"
#include "recording/Settings.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The test file with its time stamps (milliseconds since the cone's power-on, real time here) put
// to "%T", so that it compares with its golden file.
QByteArray withoutTimeStamps(const QByteArray& file) {
    return QString::fromLatin1(file)
        .replace(QRegularExpression(QStringLiteral("%\\d+")), QStringLiteral("%T"))
        .toLatin1();
}

// Time runs twenty times faster than the wall clock, from a fixed date: the program's fixed waits pass
// quickly while a reply of the simulated cone still comes within any wait.
class FastClock : public platform::Clock {
public:
    FastClock() { elapsed_.start(); }
    int64_t tickMs() const override { return 100000 + 20 * elapsed_.elapsed(); }
    QDateTime now() const override { return start_.addMSecs(20 * elapsed_.elapsed()); }

private:
    QElapsedTimer elapsed_;
    QDateTime start_ = QDateTime(QDate(2026, 3, 10), QTime(12, 0, 5));
};

}  // namespace

class RealWindows : public ProgramFixture {
protected:
    enum class Phase { Menu, Preparing, Prepared, Streaming, Streamed, Ending, Ended, Exiting, Done };

    void SetUp() override {
        ProgramFixture::SetUp();
        prepareApplicationLikeMain();
    }
    void TearDown() override {
        platform::setPrompter(&prompter);
        ProgramFixture::TearDown();
    }

    void prepareApplicationLikeMain() {
        vardex::prepareApplication();
        platform::setClock(&clockOfTest);
    }

    // The cone, its port, the program started as main() starts it.
    void startTheFieldLogger() {
        addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
        plugConeIntoPorts(DeviceKind::Interface);
        swallowStreamStarts();
        startProgram();
        platform::setPrompter(&boxes);
    }

    // Runs the program's event loop with the main window until the user closes it. `drive` is called
    // every 20 ms with the window that is modal at that moment (or null) and acts by posting key
    // presses; `feed` lets the simulated cone send what the test needs.
    int runProgram(vardex::ProgramWindows& windows, const std::function<void(QWidget*)>& drive) {
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            feedTheCone();
            // REAL_WINDOWS_TRACE=1 shows, twice a second, which window is modal and how far the test is.
            if (qEnvironmentVariableIsSet("REAL_WINDOWS_TRACE") && ++traceCount % 25 == 0) trace();
            drive(QApplication::activeModalWidget());
        });
        poll.start();
        // A program that hangs fails here instead of stopping the suite.
        QTimer::singleShot(60000, [&] {
            timedOut = true;
            QApplication::exit(7);
        });
        return vardex::runMainWindow(windows, boxes);
    }

    void trace() const {
        const QWidget* modal = QApplication::activeModalWidget();
        qWarning("modal %s \"%s\", phase %d, depth steps sent %d", modal ? modal->metaObject()->className() : "none",
                 modal ? qPrintable(modal->windowTitle()) : "", int(phase), depthStepsSent);
        if (form)
            qWarning("busy %d, running %d, streaming %d, prepared %d", form->controller().busy(),
                     form->controller().TestRunning, form->controller().streaming(), form->controller().testPrepared());
    }

    // The cone sends its unloaded readings while a zero test runs (drifted after the test), and one
    // step of depth records per poll while the test streams.
    void feedTheCone() {
        if (!sim) return;
        sim->pump();
        if (state().measurements.ZeroTestRunning) {
            for (const auto& l : zeroLines(depthStepsSent > 0 ? 2 : 0)) sim->sendLine(l);
        } else if (form && form->controller().TestRunning && form->controller().streaming() &&
                   !form->controller().busy() && depthStepsSent < kDepthSteps) {
            // (Only once Start has reset the interface and started the stream: a reset discards
            // what came before it.)
            for (const auto& l : depthLines(depthStepsSent)) sim->sendLine(l);
            ++depthStepsSent;
        }
    }

    // A key press on `w`, from the event loop (never inside the poll that decided it). Its window is
    // made the active one first, as the window manager does when the user looks at it (the offscreen
    // platform activates no window on its own when a dialog over it closes).
    static void activate(QWidget* w) {
        if (!w->window()->isActiveWindow()) {
            w->window()->activateWindow();
            QApplication::processEvents();
        }
    }
    void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QPointer<QWidget> target(w);
        QTimer::singleShot(0, [target, key, mods] {
            if (!target) return;
            activate(target);
            QTest::keyClick(target, key, mods);
        });
    }
    // Typing into the focused field of `w`, then a key.
    void typeThen(QWidget* w, const QString& text, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QPointer<QWidget> target(w);
        QTimer::singleShot(0, [target, text, key, mods] {
            if (!target) return;
            QWidget* focus = target->focusWidget() ? target->focusWidget() : target.data();
            QTest::keyClicks(focus, text);
            QTest::keyClick(target, key, mods);
        });
    }
    // True the first time a window is seen (a window made later at the same address is new again).
    bool once(QWidget* w) {
        if (handled.contains(w)) return false;
        handled.insert(w);
        QObject::connect(w, &QObject::destroyed, [this, w] { handled.remove(w); });
        return true;
    }

    // Answers the dialogs and boxes of New and End as a field engineer would. True when it acted on
    // `w` (or `w` is one of those windows and waits for its moment).
    bool answerDialogs(QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (once(box)) {
                boxTexts << box->text();
                boxParents << QString::fromLatin1(box->parentWidget() ? box->parentWidget()->metaObject()->className()
                                                                      : "none");
                press(box, Qt::Key_Return);  // the default button: OK, Yes
            }
            return true;
        }
        if (auto* cone = qobject_cast<TConeParDlg*>(w)) {
            if (once(cone)) {
                // The cone picked from the list, its transmission "Cable", OK.
                QPointer<TConeParDlg> dlg(cone);
                QTimer::singleShot(0, [dlg] {
                    if (!dlg) return;
                    dlg->CName->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(dlg->CName, Qt::Key_Down);
                    dlg->TR1->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(dlg->TR1, Qt::Key_Space);
                    QTest::keyClick(dlg, Qt::Key_Return);
                });
            }
            return true;
        }
        if (qobject_cast<TOptionsDlg*>(w)) {
            if (once(w)) {
                // The operator field has the focus; the mnemonics reach the date and the
                // pre-drilling depth, whose values are replaced by what is typed.
                QPointer<QWidget> dlg(w);
                QTimer::singleShot(0, [dlg] {
                    if (!dlg) return;
                    QTest::keyClicks(dlg->focusWidget(), QStringLiteral("J.Kowalski"));
                    QTest::keyClick(dlg, Qt::Key_D, Qt::AltModifier);
                    QTest::keyClicks(dlg->focusWidget(), QStringLiteral("10.03.2026"));
                    QTest::keyClick(dlg, Qt::Key_P, Qt::AltModifier);
                    QApplication::processEvents();
                    QTest::keyClicks(dlg->focusWidget(), QStringLiteral("1.23"));
                    QTest::keyClick(dlg, Qt::Key_Return);
                });
            }
            return true;
        }
        if (auto* files = qobject_cast<QFileDialog*>(w)) {
            if (once(files)) {
                QLineEdit* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                EXPECT_NE(name, nullptr);
                if (name) typeThen(name, QStringLiteral("B1"), Qt::Key_Return);
            }
            return true;
        }
        if (auto* zero = qobject_cast<TZeroForm*>(w)) {
            EXPECT_FALSE(zero->windowFlags() &
                         (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
            if (zero->test().goodReadings >= 3 && once(zero)) {
                ++zeroTests;
                if (onEndZeroTest && zeroTests == 2) onEndZeroTest();
                press(zero, Qt::Key_O, Qt::AltModifier);  // "&OK"
            }
            return true;
        }
        if (qobject_cast<TfrmTestEnd*>(w)) {
            if (once(w)) press(w, Qt::Key_Return);
            return true;
        }
        return false;
    }

    // The recording window's commands by their function keys, one after the other.
    void driveTheTest(TRejForm& f) {
        RecordingController& c = f.controller();
        if (c.busy()) return;
        switch (phase) {
        case Phase::Preparing:
            phase = Phase::Prepared;
            press(&f, Qt::Key_F1);  // New
            break;
        case Phase::Prepared:
            if (c.testPrepared() && !c.busy()) {
                phase = Phase::Streaming;
                press(&f, Qt::Key_F2);  // Start
            }
            break;
        case Phase::Streaming:
            // Every step sent, and the display has had more than one tick to write it.
            if (depthStepsSent == kDepthSteps && ++pollsAfterStream > 30) {
                phase = Phase::Streamed;
                if (onStreamed)
                    onStreamed(f);
                else
                    press(&f, Qt::Key_F3);  // Pause
            }
            break;
        case Phase::Streamed:
            phase = Phase::Ending;
            press(&f, Qt::Key_F4);  // End
            break;
        default: break;
        }
    }

    void expectOneEndAndGolden(const QString& file, const std::string& golden) {
        const QByteArray bytes = readAll(file);
        EXPECT_EQ(bytes.count("#$\r\n"), 1) << bytes.toStdString();
        EXPECT_EQ(bytes.count(",F=15,K="), 1) << bytes.toStdString();
        EXPECT_EQ(bytes.count("\r\n15:End of test\r\n"), 1);
        const QString masked = tmp.filePath(QStringLiteral("masked.cpt"));
        QFile out(masked);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(withoutTimeStamps(bytes));
        out.close();
        expectGolden(masked, golden);
    }

    static constexpr int kDepthSteps = 16;
    FastClock clockOfTest;
    platform::WidgetPrompter boxes;
    QPointer<TRejForm> form;
    Phase phase = Phase::Menu;
    QSet<QWidget*> handled;
    QStringList boxTexts;
    QStringList boxParents;  // the class of each box's parent window
    int depthStepsSent = 0;
    int pollsAfterStream = 0;
    int zeroTests = 0;
    bool timedOut = false;
    int traceCount = 0;
    std::function<void()> onEndZeroTest;
    std::function<void(TRejForm&)> onStreamed;
};

TEST_F(RealWindows, ATestThroughTheRealWindowsAndBoxesGivesOneEndAndTheGoldenFile) {
    startTheFieldLogger();
    int endRefused = 0;
    int closesWhileEnding = 0;
    // While End waits in the end zero test, a second End and a close of the window arrive (a timer,
    // a session manager): End does not run again, the window closes once End has finished.
    onEndZeroTest = [&] {
        QPointer<TRejForm> f = form;
        QTimer::singleShot(0, [&, f] {
            if (!f) return;
            if (!f->controller().End()) ++endRefused;
            f->close();
            ++closesWhileEnding;
        });
    };
    int result = -1;
    int closed = 0;
    bool mainHiddenDuringTest = false;
    {
        vardex::ProgramWindows windows(state(), dm());
        vardex::TMainForm& main = windows.mainForm();
        QObject::connect(&main, &vardex::TMainForm::closed, [&] { ++closed; });
        result = runProgram(windows, [&](QWidget* w) {
            if (answerDialogs(w)) return;
            if (auto* f = qobject_cast<TRejForm*>(w)) {
                form = f;
                mainHiddenDuringTest = mainHiddenDuringTest || !main.isVisible();
                driveTheTest(*f);
                return;
            }
            if (!w && main.isVisible()) {
                if (phase == Phase::Menu) {
                    phase = Phase::Preparing;
                    press(&main, Qt::Key_1, Qt::AltModifier);  // "&1 Penetration"
                } else if (phase == Phase::Ending && !form) {
                    phase = Phase::Exiting;
                    press(&main, Qt::Key_5, Qt::AltModifier);  // "&5 Exit"
                }
            }
        });
    }
    ASSERT_FALSE(timedOut) << "phase " << int(phase)
                           << "; boxes: " << boxTexts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(closed, 1);  // the program ended by "&5 Exit" alone
    EXPECT_TRUE(mainHiddenDuringTest);
    EXPECT_EQ(zeroTests, 2);
    EXPECT_EQ(endRefused, 1);
    EXPECT_EQ(closesWhileEnding, 1);
    EXPECT_EQ(boxTexts, (QStringList{QStringLiteral("Turn on cone and press OK to begin Zero Test"),
                                     QStringLiteral("End test is selected. Do you confirm?"),
                                     QStringLiteral("Pull off the cone, make sure that cone is unloaded and press OK "
                                                    "to begin Zero Test")}));
    // Every box of the test belonged to the recording window (the main window is hidden meanwhile).
    EXPECT_EQ(boxParents, QStringList(3, QStringLiteral("recording::TRejForm")));
    EXPECT_TRUE(vardex::finishProgram(dm()));
    expectOneEndAndGolden(dataDir + QStringLiteral("/B1.cpt"), "program_real_windows.cpt");
}

TEST_F(RealWindows, ClosingTheProgramWhileATestRunsEndsTheTestFirst) {
    startTheFieldLogger();
    int result = -1;
    int closed = 0;
    {
        vardex::ProgramWindows windows(state(), dm());
        vardex::TMainForm& main = windows.mainForm();
        QObject::connect(&main, &vardex::TMainForm::closed, [&] { ++closed; });
        // The test streams; the program is told to close (as a desktop session ends it).
        onStreamed = [&](TRejForm&) {
            phase = Phase::Ending;
            QTimer::singleShot(0, &main, &QWidget::close);
        };
        result = runProgram(windows, [&](QWidget* w) {
            if (answerDialogs(w)) return;
            if (auto* f = qobject_cast<TRejForm*>(w)) {
                form = f;
                driveTheTest(*f);
                return;
            }
            if (!w && main.isVisible() && phase == Phase::Menu) {
                phase = Phase::Preparing;
                press(&main, Qt::Key_1, Qt::AltModifier);
            }
        });
    }
    ASSERT_FALSE(timedOut) << "phase " << int(phase)
                           << "; boxes: " << boxTexts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(zeroTests, 2);
    ASSERT_GE(boxTexts.size(), 2);
    EXPECT_EQ(boxTexts[1], QStringLiteral("End test is selected. Do you confirm?"));
    EXPECT_TRUE(vardex::finishProgram(dm()));
    // The test ended as End ends it, the stream cut off where it was.
    const QByteArray bytes = readAll(dataDir + QStringLiteral("/B1.cpt"));
    EXPECT_EQ(bytes.count("#$\r\n"), 1) << bytes.toStdString();
    EXPECT_EQ(bytes.count(",F=15,K="), 1);
    ASSERT_TRUE(dm().OpenConeTables());
    EXPECT_EQ(dm().db().tests(dm().db().conesInUse().front().id).size(), 1u);
}

TEST_F(RealWindows, TheConeDatabaseHandOverRestoresTheProgramAndItsDatabase) {
    addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    startProgram();
    platform::setPrompter(&boxes);
    const QString programDir = tmp.filePath(QStringLiteral("prog"));
    int result = -1;
    int closed = 0;
    bool minimisedWhileItRan = false;
    enum { Missing, Started, Ran, Exit } step = Missing;
    {
        vardex::ProgramWindows windows(state(), dm());
        vardex::TMainForm& main = windows.mainForm();
        QObject::connect(&main, &vardex::TMainForm::closed, [&] { ++closed; });
        result = runProgram(windows, [&](QWidget* w) {
            if (answerDialogs(w) || w) return;
            switch (step) {
            case Missing:
                // Without the cone database program: its message, answered with Enter; then it is
                // installed and started.
                if (boxTexts.isEmpty() && handled.isEmpty()) {
                    handled.insert(&main);
                    press(&main, Qt::Key_4, Qt::AltModifier);  // "&4 Cone Database"
                } else if (!boxTexts.isEmpty()) {
                    EXPECT_TRUE(QFile::copy(QStringLiteral(FAKE_PELMORA),
                                            QDir(programDir).filePath(QStringLiteral("Pelmora"))));
                    step = Started;
                    press(&main, Qt::Key_4, Qt::AltModifier);
                }
                break;
            case Started:
                if (main.menu().coneDatabaseRunning()) {
                    minimisedWhileItRan = minimisedWhileItRan || main.isMinimized();
                    EXPECT_FALSE(dm().connected());
                    // Seen minimised while it runs: the program may end.
                    QFile end(QDir(platform::dataFolder()).filePath(QStringLiteral("pelmora.end")));
                    if (minimisedWhileItRan && !end.exists()) {
                        EXPECT_TRUE(end.open(QIODevice::WriteOnly));
                    }
                } else if (QFile::exists(QDir(platform::dataFolder()).filePath(QStringLiteral("pelmora.ran"))) &&
                           dm().connected()) {
                    step = Ran;
                }
                break;
            case Ran:
                EXPECT_FALSE(main.isMinimized());
                step = Exit;
                press(&main, Qt::Key_5, Qt::AltModifier);
                break;
            case Exit: break;
            }
        });
    }
    ASSERT_FALSE(timedOut) << "step " << int(step);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(boxTexts, QStringList{QStringLiteral("Database module not found !!!")});
    EXPECT_TRUE(minimisedWhileItRan);
    // The field logger sees what the cone database program wrote.
    const auto cones = dm().db().conesInUse();
    ASSERT_EQ(cones.size(), 2u);
    EXPECT_EQ(cones.back().name, QStringLiteral("FROM-PELMORA"));
    EXPECT_TRUE(vardex::finishProgram(dm()));
}
