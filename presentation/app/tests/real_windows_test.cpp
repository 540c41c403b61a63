// The presentation program as a user meets it: main()'s start-up order, the program's own event loop,
// its real windows and real message boxes (no scripted prompter), each answered by key presses on the
// window actually shown. A test is opened through the open dialog, paged through, and Quit's question
// is answered first with Cancel (the program stays) and then with No: the program ends once, when its
// main window closes.
#include "plotra/Program.h"

#include "PlotraMainWindow.h"

#include <TGrafChannelDlg.h>
#include <platform/WidgetPrompter.h>
#include <presentation/PresentationState.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace plotra;

namespace {

class RealWindows : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("TERRAVA_IPC_SCOPE",
                QByteArray("plotra-real") + QByteArray::number(QCoreApplication::applicationPid()));
        ASSERT_TRUE(dir.isValid());
        programDir = dir.path().toStdString() + "/";
        testFile = programDir + "T1.CPT";
        ASSERT_TRUE(QFile::copy(QStringLiteral(PLOTRA_FIXTURES "/T1.CPT"), QString::fromStdString(testFile)));
    }
    void TearDown() override {
        platform::setPrompter(nullptr);
        qunsetenv("TERRAVA_IPC_SCOPE");
    }

    static void activate(QWidget* w) {
        if (!w->window()->isActiveWindow()) {
            w->window()->activateWindow();
            QApplication::processEvents();
        }
    }
    // A key press on the window shown, once control is back in the event loop.
    static void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QPointer<QWidget> target(w);
        QTimer::singleShot(0, [target, key, mods] {
            if (!target) return;
            activate(target);
            QTest::keyClick(target, key, mods);
        });
    }
    static void typeThen(QWidget* w, const QString& text, Qt::Key key) {
        QPointer<QWidget> target(w);
        QTimer::singleShot(0, [target, text, key] {
            if (!target) return;
            activate(target);
            QTest::keyClicks(target, text);
            QTest::keyClick(target, key);
        });
    }
    // A toolbar button or menu command clicked once control is back in the event loop.
    static void click(TPLOTRAF& w, const char* action) {
        QPointer<QAction> a(w.action(action));
        QTimer::singleShot(0, [a] {
            if (a) a->trigger();
        });
    }
    bool once(QWidget* w) {
        if (handled.contains(w)) return false;
        handled.insert(w);
        QObject::connect(w, &QObject::destroyed, [this, w] { handled.remove(w); });
        return true;
    }

    QTemporaryDir dir;
    std::string programDir;
    std::string testFile;
    QSet<QWidget*> handled;
};

}  // namespace

TEST_F(RealWindows, OpenPageThroughAndQuit) {
    presentation::PresentationTexts texts = loadLanguage();
    prepareApplication();
    platform::WidgetPrompter boxes;
    platform::setPrompter(&boxes);
    presentation::PresentationState state(programDir, std::move(texts));
    state.ConfigDir = programDir + "config/";
    MainState mainState;
    ProgramWindows windows(state, mainState, {});
    TPLOTRAF& main = windows.mainForm();

    // The stored channel choice: cone resistance in graph 1, sleeve friction in graph 2.
    state.Settings.GraphChannelFlags[1][1] = 1;
    state.Settings.GraphChannelFlags[2][2] = 1;

    enum class Phase { Start, Opening, Opened, Scaled, NextPage, PreviousPage, Paged, Cancelling, Quitting, Done };
    Phase phase = Phase::Start;
    QStringList boxTexts;
    QStringList counters;  // the page counter after each paging step
    QStringList boxOwners;
    int closedCount = 0;
    QObject::connect(&main, &TPLOTRAF::closed, [&] { ++closedCount; });

    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            if (once(files)) {
                // The file type "Terrava (*.CPT)", the second of the list, then the file's name.
                auto* types = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                EXPECT_NE(types, nullptr);
                EXPECT_NE(name, nullptr);
                if (types) press(types, Qt::Key_Down);
                if (name) typeThen(name, QString::fromStdString(testFile), Qt::Key_Return);
            }
            return;
        }
        if (auto* channels = qobject_cast<presentation::TGrafChannelDlg*>(modal)) {
            // The channel choice after the load: the stored channels, OK by its default button.
            if (once(channels)) press(channels, Qt::Key_Return);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (once(box)) {
                boxTexts << box->text();
                boxOwners << (box->parentWidget() ? box->parentWidget()->objectName() : QStringLiteral("none"));
                if (phase == Phase::Cancelling) {
                    press(box, Qt::Key_Escape);  // Cancel
                    phase = Phase::Quitting;
                } else {
                    press(box, Qt::Key_N);  // No
                }
            }
            return;
        }
        if (modal) return;
        switch (phase) {
        case Phase::Start:
            if (main.isVisible()) {
                click(main, "btnCzytaj");
                phase = Phase::Opening;
            }
            break;
        case Phase::Opening:
            if (state.CurrentFileName == testFile) phase = Phase::Opened;
            break;
        case Phase::Opened:
            // The scale 1 : 10 typed into the scale box: the test no longer fits one page.
            counters << main.statusText(1);
            main.cmbSkala->lineEdit()->selectAll();
            typeThen(main.cmbSkala->lineEdit(), QStringLiteral("10"), Qt::Key_Return);
            phase = Phase::Scaled;
            break;
        case Phase::Scaled:
            if (main.statusText(1) != counters.last()) {
                counters << main.statusText(1);
                QTest::mouseClick(main.ToolbarZomm->widgetForAction(main.action("btnNextPage")), Qt::LeftButton);
                phase = Phase::NextPage;
            }
            break;
        case Phase::NextPage:
            counters << main.statusText(1);
            QTest::mouseClick(main.ToolbarZomm->widgetForAction(main.action("btnPrevPage")), Qt::LeftButton);
            phase = Phase::PreviousPage;
            break;
        case Phase::PreviousPage:
            counters << main.statusText(1);
            phase = Phase::Paged;
            break;
        case Phase::Paged:
            click(main, "mnQuit1");
            phase = Phase::Cancelling;
            break;
        case Phase::Quitting:
            // The first Quit was cancelled: the program still runs, with its test.
            if (main.isVisible() && state.CurrentFileName == testFile) {
                click(main, "mnQuit1");
                phase = Phase::Done;
            }
            break;
        default: break;
        }
    });
    poll.start();
    bool timedOut = false;
    QTimer::singleShot(20000, [&] {
        ADD_FAILURE() << "stuck in phase " << int(phase)
                      << ", boxes: " << boxTexts.join(QLatin1Char('|')).toStdString();
        timedOut = true;
        QApplication::exit(7);
    });

    const int result = runMainWindow(windows, boxes);
    poll.stop();
    ASSERT_FALSE(timedOut);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(closedCount, 1);
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(boxTexts, (QStringList{QStringLiteral("Save to file?"), QStringLiteral("Save to file?")}));
    EXPECT_EQ(boxOwners, (QStringList{QStringLiteral("PLOTRAF"), QStringLiteral("PLOTRAF")}));
    EXPECT_EQ(state.CurrentSounding.Count, 500);
    // 10 m on pages of 2.34 m at 1 : 10.
    EXPECT_EQ(counters, (QStringList{QStringLiteral("Page 1/1"), QStringLiteral("Page 1/5"), QStringLiteral("Page 2/5"),
                                     QStringLiteral("Page 1/5")}));
    EXPECT_TRUE(main.PageList.Count() >= 1);
    // Answered No: nothing was saved; the settings were written as the window closed.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(programDir + "T1.cpd")));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(state.ConfigDir + "Plotra.cfg")));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(state.ConfigDir + "Plotra.ini")));
}
