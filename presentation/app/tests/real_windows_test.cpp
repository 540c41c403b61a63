// The presentation program as a user meets it: main()'s start-up order, the program's own event loop,
// its real windows and real message boxes (no scripted prompter), each answered by key presses on the
// window actually shown. A test is opened through the open dialog, paged through, its description taken
// with OK, and Quit's question is answered first with Cancel (the program stays) and then with No: the
// program ends once, when its main window closes.
#include "plotra/Program.h"

#include "PlotraMainWindow.h"
#include "PlotraTestSupport.h"

#include <drawing/Coordinates.h>
#include <platform/WidgetPrompter.h>
#include <presentation/PresentationState.h>
#include <presentation/widgets/edit/TitleBlockDlg.h>
#include <presentation/widgets/options/GraphChannelsDlg.h>
#include <presentation/widgets/print/FormPrnCopies.h>

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

using namespace plotra;
using plotra::testing::runTool;

namespace {

// The program as main() starts it, with real message boxes, on a program folder; the stored channel
// choice is cone resistance in graph 1 and sleeve friction in graph 2.
struct Program {
    Program(const std::string& programDir, const QStringList& arguments) : state(programDir, startTexts()) {
        platform::setPrompter(&boxes);
        // The user's settings stay inside the test's folder.
        state.ConfigDir = programDir + "config/";
        windows = std::make_unique<ProgramWindows>(state, mainState, arguments);
        state.Settings.GraphChannelFlags[1][1] = 1;
        state.Settings.GraphChannelFlags[2][2] = 1;
    }
    static presentation::PresentationTexts startTexts() {
        presentation::PresentationTexts texts = loadLanguage();
        prepareApplication();
        return texts;
    }
    TPLOTRAF& main() { return windows->mainForm(); }
    // Runs the program's event loop with `poll` driving it until the main window closes; a run longer
    // than `ms` fails, saying where it was stuck.
    int run(QTimer& poll, int ms, const std::function<std::string()>& where) {
        poll.start();
        QTimer deadline;  // stops with the run
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [&] {
            ADD_FAILURE() << "stuck in " << where();
            timedOut = true;
            QApplication::exit(7);
        });
        deadline.start(ms);
        const int result = runMainWindow(*windows, boxes);
        poll.stop();
        return result;
    }

    presentation::PresentationState state;
    platform::WidgetPrompter boxes;
    MainState mainState;
    std::unique_ptr<ProgramWindows> windows;
    bool timedOut = false;
};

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
    // The scale 1 : 40 typed into the scale box: the test fills two pages.
    static constexpr QStringView kTwoPages = u"Page 1/2";
    static void scaleToTwoPages(TPLOTRAF& main) {
        main.cmbSkala->lineEdit()->selectAll();
        typeThen(main.cmbSkala->lineEdit(), QStringLiteral("40"), Qt::Key_Return);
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
    Program program(programDir, {});
    presentation::PresentationState& state = program.state;
    TPLOTRAF& main = program.main();

    enum class Phase { Start, Opening, Opened, Scaled, NextPage, PreviousPage, Paged, Describing, Cancelling, Quitting, Done };
    Phase phase = Phase::Start;
    QStringList boxTexts;
    QStringList counters;  // the page counter after each paging step
    QStringList boxOwners;
    bool described = false;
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
        if (auto* description = qobject_cast<presentation::TTabelkaDlg*>(modal)) {
            // The test's client typed into its description, taken with OK: the test has changed.
            if (once(description)) {
                description->edClient->selectAll();
                typeThen(description->edClient, QStringLiteral("Harbour Board"), Qt::Key_Return);
                described = true;
            }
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
            // Paged through only: the program would end without a question.
            click(main, "mnTitle1");
            phase = Phase::Describing;
            break;
        case Phase::Describing:
            if (described) {
                click(main, "mnQuit1");
                phase = Phase::Cancelling;
            }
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
    const int result = program.run(poll, 20000, [&] {
        return "phase " + std::to_string(int(phase)) + ", boxes: " + boxTexts.join(QLatin1Char('|')).toStdString();
    });
    ASSERT_FALSE(program.timedOut);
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


// The print command through the real printer dialog: "Print to File (PDF)", then Print with its copies
// dialog. A test of two pages at 1 : 40 gives one PDF of both pages, each with its page counter, the
// scale, the file name and the logo in the title block's left cell.
TEST_F(RealWindows, PrintsEveryPageOfTheTestIntoOnePdf) {
    // The logo beside the program: 600 x 200 pixels of one colour.
    QImage logo(600, 200, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 40));
    ASSERT_TRUE(logo.save(QString::fromStdString(programDir + "Logo.bmp"), "BMP"));
    const QString pdf = QString::fromStdString(programDir + "pages.pdf");

    Program program(programDir, {QString::fromStdString(testFile)});
    presentation::PresentationState& state = program.state;
    MainState& mainState = program.mainState;
    TPLOTRAF& main = program.main();

    enum class Phase { Start, Scaled, SetUp, Printing, Printed, Done };
    Phase phase = Phase::Start;
    QStringList dialogs;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* printDialog = qobject_cast<QPrintDialog*>(modal)) {
            if (once(printDialog)) {
                dialogs << QStringLiteral("printer setup");
                auto* printers = printDialog->findChild<QComboBox*>(QStringLiteral("printers"));
                auto* file = printDialog->findChild<QLineEdit*>(QStringLiteral("filename"));
                EXPECT_NE(printers, nullptr);
                EXPECT_NE(file, nullptr);
                if (printers) printers->setCurrentIndex(printers->count() - 1);  // Print to File (PDF)
                if (file) file->setText(pdf);
                press(printDialog, Qt::Key_Return);
            }
            return;
        }
        if (auto* channels = qobject_cast<presentation::TGrafChannelDlg*>(modal)) {
            if (once(channels)) press(channels, Qt::Key_Return);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (once(box)) {
                dialogs << box->text();
                press(box, Qt::Key_N);
            }
            return;
        }
        if (modal) {
            if (once(modal)) {
                dialogs << modal->metaObject()->className();
                press(modal, Qt::Key_Return);  // the copies dialog: one copy
            }
            return;
        }
        switch (phase) {
        case Phase::Start:
            if (state.CurrentFileName == testFile && mainState.PageBuilt) {
                scaleToTwoPages(main);
                phase = Phase::Scaled;
            }
            break;
        case Phase::Scaled:
            if (main.statusText(1) == kTwoPages) {
                click(main, "mnPrintSetup1");
                phase = Phase::SetUp;
            }
            break;
        case Phase::SetUp:
            if (dialogs.contains(QStringLiteral("printer setup"))) {
                click(main, "mnPrint1");
                phase = Phase::Printing;
            }
            break;
        case Phase::Printing:
            if (QFileInfo(pdf).size() > 0 && !dialogs.isEmpty() &&
                dialogs.last() == QStringLiteral("presentation::TFormPrnCopies") && main.isEnabled()) {
                phase = Phase::Printed;
            }
            break;
        case Phase::Printed:
            click(main, "mnQuit1");
            phase = Phase::Done;
            break;
        default: break;
        }
    });
    const int result = program.run(poll, 30000, [&] {
        return "phase " + std::to_string(int(phase)) + ", dialogs: " + dialogs.join(QLatin1Char('|')).toStdString();
    });
    ASSERT_FALSE(program.timedOut);
    EXPECT_EQ(result, 0);

    // Two pages in one file.
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    for (int page = 1; page <= 2; ++page) {
        const QString n = QString::number(page);
        const QString text = runTool(
            QStringLiteral("pdftotext"),
            {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(n + QStringLiteral("/2"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("1 : 40"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("T1.CPT"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("P-17"))) << text.toStdString();  // the test's project

        // The logo, centred in the title block's left cell: its colour inside, none outside the cell.
        const QString stem = QString::fromStdString(programDir) + QStringLiteral("sheet") + n;
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-r"), QStringLiteral("50"),
                 QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
        const QImage sheet(stem + QStringLiteral(".png"));
        ASSERT_FALSE(sheet.isNull());
        const drawing::TPageSetup& p = state.Options.Page;
        const double px = double(sheet.width()) / p.PageWidth;  // pixels per page unit (A4 page on A4 paper)
        auto at = [&](int x, int y) { return QColor(sheet.pixel(int(x * px), int((p.PageHeight - y) * px))); };
        auto isLogo = [](const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; };
        const int cx = p.LeftMargin + 335, cy = p.BottomMargin + 120;
        for (const QPoint& d : {QPoint(0, 0), QPoint(-250, -80), QPoint(250, 80), QPoint(-250, 80)})
            EXPECT_TRUE(isLogo(at(cx + d.x(), cy + d.y()))) << "page " << page << " at " << d.x() << "," << d.y();
        for (const QPoint& q : {QPoint(cx, cy + 200), QPoint(cx + 500, cy), QPoint(cx, p.PageHeight / 2)})
            EXPECT_FALSE(isLogo(at(q.x(), q.y()))) << "page " << page << " at " << q.x() << "," << q.y();
    }
}

namespace {

// The warnings Qt writes while it lives.
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::record); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    static QStringList& texts() {
        static QStringList list;
        return list;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg) texts() << text;
    }
    QtMessageHandler previous_;
};

int pdfPages(const QString& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n")).match(runTool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Each of the two pages printed from T1.CPT into `pdf` shows its page counter and the test's file name.
void expectBothPagesOfT1(const QString& pdf) {
    for (int page = 1; page <= 2; ++page) {
        const QString n = QString::number(page);
        const QString text = runTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(n + QStringLiteral("/2"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("T1.CPT"))) << text.toStdString();
    }
}

// Where a run of the program was: its phase, the windows shown and the boxes' texts.
template <class Phase>
std::string whereItWas(Phase phase, const QStringList& shown, const QStringList& boxTexts) {
    return "phase " + std::to_string(int(phase)) + ", shown: " + shown.join(QLatin1Char('|')).toStdString() +
           ", boxes: " + boxTexts.join(QLatin1Char('|')).toStdString();
}

}  // namespace

// On a machine without a printer, Print opens the printer setup with "Print to File (PDF)" chosen. A PDF
// file that cannot be written (a folder took its place meanwhile) is told with its reason and the setup
// is offered again; the next file then gets every page, and Print again prints again.
TEST_F(RealWindows, WithoutAPrinterEveryPrintGoesToAPdfFile) {
    QtWarnings warnings;
    QtWarnings::texts().clear();
    const QString blocked = QString::fromStdString(programDir + "blocked.pdf");
    const QString pdf = QString::fromStdString(programDir + "pages.pdf");

    Program program(programDir, {QString::fromStdString(testFile)});
    presentation::PresentationState& state = program.state;
    MainState& mainState = program.mainState;
    TPLOTRAF& main = program.main();

    enum class Phase { Start, Scaled, FirstPrint, Printed, SecondPrint, Done };
    Phase phase = Phase::Start;
    QStringList shown;        // the windows that opened, in order
    QStringList offeredFiles; // the file each printer setup offered
    QStringList boxTexts;
    int setups = 0;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* setup = qobject_cast<QPrintDialog*>(modal)) {
            if (once(setup)) {
                ++setups;
                shown << QStringLiteral("printer setup");
                auto* printers = setup->findChild<QComboBox*>(QStringLiteral("printers"));
                auto* file = setup->findChild<QLineEdit*>(QStringLiteral("filename"));
                EXPECT_NE(printers, nullptr);
                EXPECT_NE(file, nullptr);
                if (printers) {
                    EXPECT_EQ(printers->currentIndex(), printers->count() - 1) << "PDF is offered first";
                }
                if (file) {
                    offeredFiles << file->text();
                    file->setText(setups == 1 ? blocked : pdf);
                }
                press(setup, Qt::Key_Return);
            }
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (once(box)) {
                shown << QStringLiteral("box");
                boxTexts << box->text();
                press(box, phase == Phase::Done ? Qt::Key_N : Qt::Key_Return);
            }
            return;
        }
        if (modal) {
            if (once(modal)) {
                shown << QString::fromLatin1(modal->metaObject()->className());
                // The copies dialog: one copy. While it shows, a folder takes the first file's place.
                if (setups == 1) QDir().mkpath(blocked);
                press(modal, Qt::Key_Return);
            }
            return;
        }
        switch (phase) {
        case Phase::Start:
            if (state.CurrentFileName == testFile && mainState.PageBuilt) {
                scaleToTwoPages(main);
                phase = Phase::Scaled;
            }
            break;
        case Phase::Scaled:
            if (main.statusText(1) == kTwoPages) {
                click(main, "mnPrint1");
                phase = Phase::FirstPrint;
            }
            break;
        case Phase::FirstPrint:
            if (pdfPages(pdf) == 2) {
                QFile::remove(pdf);
                phase = Phase::Printed;
            }
            break;
        case Phase::Printed:
            click(main, "mnPrint1");
            phase = Phase::SecondPrint;
            break;
        case Phase::SecondPrint:
            if (pdfPages(pdf) == 2) {
                click(main, "mnQuit1");
                phase = Phase::Done;
            }
            break;
        default: break;
        }
    });
    const int result = program.run(poll, 60000, [&] { return whereItWas(phase, shown, boxTexts); });
    ASSERT_FALSE(program.timedOut);
    EXPECT_EQ(result, 0);
    const QString copies = QStringLiteral("presentation::TFormPrnCopies");
    // The test was only printed: the program ends without a question.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("printer setup"), copies, QStringLiteral("box"),
                                  QStringLiteral("printer setup"), copies}));
    // The first setup offers a file named after the test; the second the one the user gave.
    EXPECT_EQ(offeredFiles, (QStringList{QString::fromStdString(programDir) + QStringLiteral("T1.pdf"), blocked}));
    ASSERT_EQ(boxTexts.size(), 1);
    EXPECT_TRUE(boxTexts[0].startsWith(QStringLiteral("The file %1 could not be written: ").arg(blocked)))
        << boxTexts[0].toStdString();
    expectBothPagesOfT1(pdf);
    for (const QString& w : QtWarnings::texts()) {
        EXPECT_FALSE(w.contains(QStringLiteral("Cannot be changed while printer is active"))) << w.toStdString();
    }
}

// No print the user did not confirm. The printer setup of the first Print is cancelled: nothing is
// printed, and the next Print asks again. The PDF file offered is there already: the setup's own
// question keeps it (No, its default) until the user says Yes. Print without the setup then asks itself
// before it replaces the file it wrote (No, the default, keeps it). Each print returns to the page the
// user was on, and a test only opened and printed is closed without a question.
TEST_F(RealWindows, NothingIsPrintedOrReplacedWithoutTheUsersWord) {
    const QString pdf = QString::fromStdString(programDir + "T1.pdf");
    const QByteArray earlier("an earlier print");
    auto writeEarlier = [&] {
        QFile f(pdf);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(earlier) != earlier.size())
            ADD_FAILURE() << "cannot write " << pdf.toStdString();
    };
    auto pdfBytes = [&] {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    writeEarlier();

    Program program(programDir, {QString::fromStdString(testFile)});
    presentation::PresentationState& state = program.state;
    MainState& mainState = program.mainState;
    TPLOTRAF& main = program.main();

    // Every window that comes to the front is answered with the next key, in this order.
    struct Answer {
        const char* window;  // "setup", "copies" or "box"
        Qt::Key key;
    };
    const std::vector<Answer> script = {
        {"setup", Qt::Key_Escape},                                                       // Print 1
        {"setup", Qt::Key_Return}, {"box", Qt::Key_Return}, {"setup", Qt::Key_Escape},  // Print 2
        {"setup", Qt::Key_Return}, {"box", Qt::Key_Y},      {"copies", Qt::Key_Return}, // Print 3
        {"copies", Qt::Key_Return}, {"box", Qt::Key_Return},                            // Print 4
        {"copies", Qt::Key_Return}, {"box", Qt::Key_Y},                                 // Print 5
    };
    QStringList shown;  // the windows that came to the front, in order
    QStringList boxTexts;
    QStringList offeredFiles;  // by each printer setup
    QPointer<QWidget> front;   // the window answered last
    std::size_t answered = 0;

    enum class Phase { Start, Scaled, Print1, Print2, Print3, NextPage, Print4, Print5, Done };
    Phase phase = Phase::Start;
    QByteArray afterPrint1, afterPrint2, afterPrint4;
    QStringList counters;        // the page counter after Print 3 and after Print 5
    QList<double> windowStarts;  // where the page on show starts before and after Print 3 and Print 5
    auto print = [&](Phase next) {
        click(main, "mnPrint1");
        phase = next;
    };
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != front.data()) {
            front = modal;
            QString window = QStringLiteral("other: ") + QString::fromLatin1(modal->metaObject()->className());
            if (qobject_cast<QPrintDialog*>(modal)) {
                window = QStringLiteral("setup");
            } else if (qobject_cast<QMessageBox*>(modal)) {
                window = QStringLiteral("box");
            } else if (qobject_cast<presentation::TFormPrnCopies*>(modal)) {
                window = QStringLiteral("copies");
            } else if (auto* channels = qobject_cast<presentation::TGrafChannelDlg*>(modal)) {
                press(channels, Qt::Key_Return);
                return;
            }
            // A window answered before is in front again: the setup after its question, as it stays
            // open (No) or before it closes (Yes).
            const bool again = !once(modal);
            if (again && (answered == script.size() || window != QLatin1String(script[answered].window))) return;
            if (auto* setup = qobject_cast<QPrintDialog*>(modal)) {
                if (auto* file = setup->findChild<QLineEdit*>(QStringLiteral("filename"))) offeredFiles << file->text();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxTexts << box->text();
            }
            shown << window;
            if (answered < script.size() && window == QLatin1String(script[answered].window)) {
                press(modal, script[answered++].key);
            } else {
                ADD_FAILURE() << "unexpected " << window.toStdString();
                press(modal, Qt::Key_Escape);
            }
            return;
        }
        if (modal) return;
        switch (phase) {
        case Phase::Start:
            if (state.CurrentFileName == testFile && mainState.PageBuilt) {
                scaleToTwoPages(main);
                phase = Phase::Scaled;
            }
            break;
        case Phase::Scaled:
            if (main.statusText(1) == kTwoPages) print(Phase::Print1);
            break;
        case Phase::Print1:
            if (answered == 1) {
                afterPrint1 = pdfBytes();
                print(Phase::Print2);
            }
            break;
        case Phase::Print2:
            if (answered == 4) {
                afterPrint2 = pdfBytes();
                windowStarts << state.Settings.PageWindowStart;
                print(Phase::Print3);
            }
            break;
        case Phase::Print3:
            if (answered == 7 && pdfPages(pdf) == 2) {
                counters << main.statusText(1);
                windowStarts << state.Settings.PageWindowStart;
                QTest::mouseClick(main.ToolbarZomm->widgetForAction(main.action("btnNextPage")), Qt::LeftButton);
                phase = Phase::NextPage;
            }
            break;
        case Phase::NextPage:
            if (main.statusText(1) == QStringLiteral("Page 2/2")) {
                writeEarlier();
                windowStarts << state.Settings.PageWindowStart;
                print(Phase::Print4);
            }
            break;
        case Phase::Print4:
            if (answered == 9) {
                afterPrint4 = pdfBytes();
                print(Phase::Print5);
            }
            break;
        case Phase::Print5:
            if (answered == 11 && pdfPages(pdf) == 2) {
                counters << main.statusText(1);
                windowStarts << state.Settings.PageWindowStart;
                click(main, "mnQuit1");
                phase = Phase::Done;
            }
            break;
        default: break;
        }
    });
    const int result = program.run(poll, 60000, [&] { return whereItWas(phase, shown, boxTexts); });
    ASSERT_FALSE(program.timedOut);
    EXPECT_EQ(result, 0);

    // Print 1 and Print 2 printed nothing, and Print 2 showed the setup again; Print 4 kept the file.
    EXPECT_EQ(afterPrint1, earlier);
    EXPECT_EQ(afterPrint2, earlier);
    EXPECT_EQ(afterPrint4, earlier);
    QStringList expected;
    for (const Answer& a : script) expected << QLatin1String(a.window);
    EXPECT_EQ(shown, expected);  // and no question when the program ended
    EXPECT_EQ(offeredFiles, QStringList(4, pdf));
    ASSERT_EQ(boxTexts.size(), 4);
    for (int i : {0, 1}) EXPECT_TRUE(boxTexts[i].contains(QStringLiteral("already exists"))) << boxTexts[i].toStdString();
    for (int i : {2, 3}) EXPECT_EQ(boxTexts[i], QStringLiteral("The file %1 is there already. Replace it?").arg(pdf));

    // The page on show before each print shows again after it.
    EXPECT_EQ(counters, (QStringList{QStringLiteral("Page 1/2"), QStringLiteral("Page 2/2")}));
    ASSERT_EQ(windowStarts.size(), 4);
    EXPECT_EQ(windowStarts[0], 0.0);
    EXPECT_EQ(windowStarts[1], 0.0);
    EXPECT_GT(windowStarts[2], 0.0);
    EXPECT_EQ(windowStarts[3], windowStarts[2]);

    // Print 5 replaced the file with both pages.
    expectBothPagesOfT1(pdf);
}

// Typing "/proc/" into the PDF file name of the printer setup (as root, a file there keeps whoever reads
// it waiting for good): the name field offers nothing from there, still completes the names of other
// folders at once, and the program goes on.
TEST_F(RealWindows, ThePdfNameOfThePrinterSetupCompletesNothingFromTheSystemFolders) {
    Program program(programDir, {QString::fromStdString(testFile)});
    presentation::PresentationState& state = program.state;
    MainState& mainState = program.mainState;
    TPLOTRAF& main = program.main();

    // What the name field offers once `typed` has been typed into it, key by key.
    auto offered = [](QLineEdit& field, const QString& typed) {
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, typed);
        QStringList names;
        if (const QCompleter* c = field.completer()) {
            for (int r = 0; r < c->completionModel()->rowCount(); ++r)
                names << c->completionModel()->index(r, 0).data().toString();
        }
        return names;
    };
    const QString folder = QString::fromStdString(programDir);
    QList<QStringList> completions;  // for "/proc/", "/proc/k", "/sys/", "/dev/" and the program folder
    bool printing = false, setupSeen = false, quitting = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* setup = qobject_cast<QPrintDialog*>(modal)) {
            if (once(setup)) {
                setupSeen = true;
                auto* file = setup->findChild<QLineEdit*>(QStringLiteral("filename"));
                EXPECT_NE(file, nullptr);
                if (file) {
                    activate(file);
                    for (const QString& typed : {QStringLiteral("/proc/"), QStringLiteral("/proc/k"),
                                                 QStringLiteral("/sys/"), QStringLiteral("/dev/"), folder + "T1"})
                        completions << offered(*file, typed);
                }
                press(setup, Qt::Key_Escape);
            }
            return;
        }
        if (auto* channels = qobject_cast<presentation::TGrafChannelDlg*>(modal)) {
            if (once(channels)) press(channels, Qt::Key_Return);
            return;
        }
        if (modal) return;
        if (!printing && state.CurrentFileName == testFile && mainState.PageBuilt) {
            printing = true;
            click(main, "mnPrint1");
        } else if (setupSeen && !quitting) {
            quitting = true;
            click(main, "mnQuit1");
        }
    });
    const int result = program.run(poll, 30000, [&] { return "setup seen: " + std::to_string(setupSeen); });
    ASSERT_FALSE(program.timedOut);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(completions, (QList<QStringList>{{}, {}, {}, {}, {folder + "T1.CPT"}}));
}

// A file named on the command line that is not there, cannot be read, or only in part, is told in one box
// that names it, centred on the main window, that the window system has put on the screen (not only
// made), answered by a key press. The page then shows what was read: nothing, or the test as far as it
// was read.
TEST_F(RealWindows, AFileOnTheCommandLineThatCannotBeReadIsToldInOneBoxOnTheScreen) {
    // Random bytes under each test-file extension, and a GEF file cut inside its last data line.
    QByteArray noise;
    quint32 seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.append(char(seed >> 16));
    }
    QFile gef(QStringLiteral(PRESENTATION_FIXTURES "/gef/golden_T1.GEF"));
    ASSERT_TRUE(gef.open(QIODevice::ReadOnly));
    QByteArray cut = gef.readAll();
    cut.chop(cut.size() - cut.lastIndexOf(';', cut.lastIndexOf(';') - 1));  // inside the last line
    const QString folder = QString::fromStdString(programDir);
    const struct {
        const char* name;
        std::optional<QByteArray> bytes;  // none: no such file
        QString told;                     // the box's text, or its start
        bool whole;                       // told is the whole text
        int samples;                      // of the test on show afterwards
    } cases[] = {
        {"gone.GEF", std::nullopt, QStringLiteral("File %1gone.GEF does not exist...").arg(folder), true, 0},
        {"noise.ags", noise, QStringLiteral("In imported file can't find data section."), false, 0},
        {"noise.gef", noise, QStringLiteral("The GEF file has no #EOH line"), false, 0},
        {"noise.cpt", noise, QStringLiteral("%1noise.cpt: This is not correct CPT File").arg(folder), false, 0},
        {"noise.cpd", noise, QStringLiteral("%1noise.cpd is not CPT file").arg(folder), false, 0},
        {"cut.gef", cut, QStringLiteral("The file %1cut.gef ends inside line 41, which is not read").arg(folder), false,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = programDir + c.name;
        if (c.bytes) {
            QFile out(QString::fromStdString(file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(*c.bytes) == c.bytes->size());
        }

        Program program(programDir, {QString::fromStdString(file)});
        TPLOTRAF& main = program.main();
        QStringList boxTexts;
        QList<QPoint> offsets;  // of each box's centre from the main window's centre
        QStringList others;     // any other window that came up
        bool quitting = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // Answered once the window system has put it on the screen; a box that ends before
                // (with no key pressed) is never counted.
                if (box->windowHandle() && box->windowHandle()->isExposed() && once(box)) {
                    boxTexts << box->text();
                    offsets << box->frameGeometry().center() - main.frameGeometry().center();
                    press(box, Qt::Key_Return);
                }
                return;
            }
            if (modal) {
                if (once(modal)) {
                    others << QString::fromLatin1(modal->metaObject()->className());
                    press(modal, Qt::Key_Escape);
                }
                return;
            }
            if (!quitting && main.isVisible() && !boxTexts.isEmpty()) {
                quitting = true;
                click(main, "mnQuit1");
            }
        });
        const int result =
            program.run(poll, 20000, [&] { return "boxes: " + boxTexts.join(QLatin1Char('|')).toStdString(); });
        ASSERT_FALSE(program.timedOut);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(others, QStringList());
        ASSERT_EQ(boxTexts.size(), 1) << boxTexts.join(QLatin1Char('|')).toStdString();
        if (c.whole)
            EXPECT_EQ(boxTexts[0], c.told);
        else
            EXPECT_TRUE(boxTexts[0].startsWith(c.told)) << boxTexts[0].toStdString();
        for (const QPoint& d : offsets) {
            EXPECT_LE(std::abs(d.x()), 40) << d.x();
            EXPECT_LE(std::abs(d.y()), 40) << d.y();
        }
        EXPECT_EQ(program.state.CurrentSounding.Count, c.samples);
    }
}
