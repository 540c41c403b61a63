// The main window in-process: its start-up with the settings, a test opened through the Load command,
// from the command line and by another program, the right-click on the page, Quit, and the link to the
// sample program through the shared block and the broadcast.
#include "PlotraTestSupport.h"

#include <controls/ExtViewPage.h>
#include <controls/NumEdit.h>
#include <controls/SelEdit.h>
#include <controls/SharedData.h>
#include <controls/XStrGrid.h>
#include <platform/LocalMessages.h>
#include <platform/Paths.h>
#include <presentation/files/CpdFile.h>
#include <presentation/widgets/edit/THeaderOptionsDlg.h>
#include <presentation/widgets/edit/TitleBlockDlg.h>
#include <presentation/widgets/files/TExportAgsForm.h>
#include <presentation/widgets/options/GraphChannelsDlg.h>
#include <presentation/widgets/options/ParametersDlg.h>

#include <functional>
#include <optional>

#include <drawing/Shapes.h>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QPushButton>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace plotra;
using plotra::testing::answerFileDialog;
using plotra::testing::PlotraTest;

namespace {

class MainWindow : public PlotraTest {
protected:
    // The Load command with its open dialog answered by choosing `file` as a ".CPT" test.
    void loadThroughTheCommand(const std::string& file) {
        EXPECT_TRUE(answerFileDialog([this] { window->action("btnCzytaj")->trigger(); },
                                     [](int, const QString& f) { return f.contains(QStringLiteral("*.CPT")); },
                                     QString::fromStdString(file)));
    }
    // The window shown with `file` opened from the command line, its page then changed by the user.
    TPLOTRAF& showChangedTest(const std::string& file) {
        TPLOTRAF& w = create({QString::fromStdString(file)});
        w.show();
        EXPECT_TRUE(waitFor([&] { return !state->CurrentFileName.empty(); }));
        changeThePage();
        return w;
    }
};

}  // namespace

// Save As with its dialog answered by the file type `filter` (1-based) and the name `name`.
static void saveAs(TPLOTRAF& w, int filter, const QString& name) {
    EXPECT_TRUE(answerFileDialog([&w] { w.action("mnSaveAs1")->trigger(); },
                                 [filter](int i, const QString&) { return i == filter; }, name));
}

static std::optional<QString> fileIgnoringCase(const std::string& dir, const QString& name) {
    return platform::findFileIgnoreCase(QString::fromStdString(dir), name);
}

TEST_F(MainWindow, StartsFromTheSettingsWithNoTest) {
    writeFile("Plotra.ini", "[PLOTRA]\r\nLM=250\r\nBM=90\r\n");
    TPLOTRAF& w = create();
    EXPECT_EQ(state->Options.Page.LeftMargin, 250);
    EXPECT_EQ(state->Options.Page.BottomMargin, 90);
    EXPECT_EQ(w.statusText(0), QStringLiteral("File:  None"));
    EXPECT_EQ(w.statusText(1), QStringLiteral("Pages 0/0"));
    EXPECT_EQ(w.statusText(2), QStringLiteral("Classification by None"));
    EXPECT_EQ(w.ViewPage1->PageWidth(), 210);
    EXPECT_EQ(w.ViewPage1->PageHeight(), 297);
    MainControls noTest;
    SetButtonsNoTest(noTest);
    noTest.prevPageEnabled = noTest.nextPageEnabled = false;  // the page window was reset: one page
    EXPECT_EQ(w.controlStates(), noTest);
    EXPECT_FALSE(w.action("mnSave1")->isEnabled());
    EXPECT_FALSE(w.action("DrukujBtn")->isVisible());
    EXPECT_EQ(mainState.PalliskPath, programDir + "Pallisk.exe");

    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Plotra"));
    EXPECT_EQ(w.action("mnLoad1")->text(), QStringLiteral("Load"));
    EXPECT_EQ(w.action("mnAbout1")->text(), QStringLiteral("About"));
    EXPECT_EQ(w.action("popPallisk")->text(), QStringLiteral("Pallisk"));
    EXPECT_EQ(w.action("btnCofnij")->text(), QStringLiteral("Cancel last point"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("  Scale 1 : "));

    // Closing writes both settings files into the user's folder, with the margins read at start; the
    // program folder's file stays as it was.
    QSignalSpy closed(&w, &TPLOTRAF::closed);
    w.action("mnQuit1")->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(prompts.shown.empty());  // nothing open, nothing asked
    EXPECT_TRUE(QFile::exists(QString::fromStdString(state->ConfigDir + "Plotra.cfg")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("Plotra.cfg"))));
    QFile ini(QString::fromStdString(state->ConfigDir + "Plotra.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("LM=250"));
    QFile defaults(QString::fromStdString(path("Plotra.ini")));
    ASSERT_TRUE(defaults.open(QIODevice::ReadOnly));
    EXPECT_EQ(defaults.readAll(), QByteArray("[PLOTRA]\r\nLM=250\r\nBM=90\r\n"));
}

// Settings that cannot be written are reported once as the program closes, with the file and the reason.
TEST_F(MainWindow, SettingsThatCannotBeSavedAreReportedOnceAtQuit) {
    writeFile("config", "a file where the settings folder should be");
    state->ConfigDir = path("config/sub/");
    TPLOTRAF& w = create();
    QSignalSpy closed(&w, &TPLOTRAF::closed);
    w.action("mnQuit1")->trigger();
    EXPECT_EQ(closed.count(), 1);
    // The start said that the user's template folder cannot be made; the end names the folder.
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Template folder create error"));
    EXPECT_EQ(prompts.shown[1].kind, platform::MsgKind::Warning);
    EXPECT_TRUE(prompts.shown[1].text.contains(QString::fromStdString(state->ConfigDir)))
        << prompts.shown[1].text.toStdString();
}

// The user's settings file cut short (a crash or a full disk) and INI file of random bytes: at start one
// box names both, says where they were kept and that the defaults are used; nothing of them is used.
// Quit writes whole files of the defaults beside the ones kept, which stay as they were, and the next
// start says nothing.
TEST_F(MainWindow, DamagedSettingsFilesAreKeptAsideAndSaidOnceAtStart) {
    presentation::PresentationSettings mine;
    for (std::size_t c = 1; c <= presentation::kChannelCount; ++c) mine.Maxima[c] = 50.0;
    const std::string cut = presentation::cfgFileBytes(mine).substr(0, 5000);
    QByteArray random(4000, '\0');
    quint32 v = 91;
    for (char& ch : random) ch = static_cast<char>((v = v * 1664525u + 1013904223u) >> 24);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(state->ConfigDir)));
    writeFile("config/Plotra.cfg", QByteArray::fromStdString(cut));
    writeFile("config/Plotra.ini", random);
    const QString cfg = QString::fromStdString(state->ConfigDir + "Plotra.cfg");
    const QString ini = QString::fromStdString(state->ConfigDir + "Plotra.ini");

    TPLOTRAF& w = create();
    ASSERT_EQ(prompts.shown.size(), 1u) << prompts.shownTexts().join('|').toStdString();
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("The settings file %1 could not be read (it ends after 5000 of its 11642 bytes); it was "
                             "kept as %1.unreadable and the default settings are used.\nThe settings file %2 could "
                             "not be read; it was kept as %2.unreadable and the default settings are used.")
                  .arg(cfg, ini));
    EXPECT_DOUBLE_EQ(state->Settings.Maxima[1], 0.0);
    EXPECT_DOUBLE_EQ(state->Settings.Maxima[10], 0.0);

    QSignalSpy closed(&w, &TPLOTRAF::closed);
    w.action("mnQuit1")->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(prompts.shown.size(), 1u);
    const auto bytes = [](const QString& name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    EXPECT_EQ(bytes(cfg + QStringLiteral(".unreadable")), QByteArray::fromStdString(cut));
    EXPECT_EQ(bytes(ini + QStringLiteral(".unreadable")), random);
    EXPECT_EQ(bytes(cfg).toStdString(), presentation::cfgFileBytes(state->Settings));
    EXPECT_TRUE(bytes(ini).startsWith("[Path]\r\n")) << bytes(ini).left(40).toStdString();

    window.reset();
    prompts.shown.clear();
    create();
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join('|').toStdString();
}

// File > Close takes the channel definitions the closed test set for itself along: the settings, which
// Format > Parameters shows, hold the user's again, also those of the extra channels a CPD file declared.
TEST_F(MainWindow, CloseGivesBackTheUsersChannelDefinitions) {
    writeFile("T1.001",
              "ConeType: c\r\nConeNumber: c10cfei.5\r\nSlope 0 Degrees: 0\r\nSlope 5 Degrees: 30\r\n"
              "Slope 10 Degrees: 60\r\nSlope 15 Degrees: 90\r\nSlope 20 Degrees: 120\r\n"
              "Slope 25 Degrees: 150\r\n");
    writeFile("T1.101", "100|20|30|135|0|0|12|7|0\r\n110|22|31|90|0|0|12|57|0\r\n");
    writeFile("extra.CPD",
              "[TEST]\r\nFile version=CPD-002\r\nTestNo=X-1\r\n\r\n[CHANNELS]\r\nChannels=1\r\n"
              "71=Temperature;Tmp;degC;3;4\r\n\r\n[DATA]\r\nD:0.02,1:1.250\r\nD:0.04,1:2.500\r\n");
    using presentation::ChannelTilt;
    for (const char* file : {"T1.001", "extra.CPD"}) {
        SCOPED_TRACE(file);
        TPLOTRAF& w = create({QString::fromStdString(path(file))});
        const presentation::PresentationSettings users = state->Settings;
        w.show();
        ASSERT_TRUE(waitFor([&] { return !state->CurrentFileName.empty(); }));
        const presentation::PresentationSettings& s = state->Settings;
        const bool geoMil = std::string(file) == "T1.001";
        EXPECT_EQ(geoMil ? s.Names[ChannelTilt] : s.Names[71], geoMil ? "Inclination" : "Temperature");

        w.action("mnClose")->trigger();
        EXPECT_TRUE(state->CurrentFileName.empty());
        for (std::size_t c : {std::size_t{ChannelTilt}, std::size_t{71}}) {
            EXPECT_EQ(s.Names[c], users.Names[c]) << c;
            EXPECT_EQ(s.Symbols[c], users.Symbols[c]) << c;
            EXPECT_EQ(s.Units[c], users.Units[c]) << c;
            EXPECT_EQ(s.Decimals[c], users.Decimals[c]) << c;
            EXPECT_EQ(s.AuxBytes[c], users.AuxBytes[c]) << c;
        }
    }
}

// A GeoMil test shows its conductivity and inclination named and rounded its own way; the settings Quit
// writes hold the user's definitions, with the field the user typed in Format > Parameters while that test
// was open.
TEST_F(MainWindow, QuitKeepsTheUsersChannelDefinitionsUnderAGeoMilTest) {
    writeFile("T1.001",
              "ConeType: c\r\nConeNumber: c10cfei.5\r\nSlope 0 Degrees: 0\r\nSlope 5 Degrees: 30\r\n"
              "Slope 10 Degrees: 60\r\nSlope 15 Degrees: 90\r\nSlope 20 Degrees: 120\r\n"
              "Slope 25 Degrees: 150\r\n");
    writeFile("T1.101", "100|20|30|135|0|0|12|7|0\r\n110|22|31|90|0|0|12|57|0\r\n");
    TPLOTRAF& w = create({QString::fromStdString(path("T1.001"))});
    w.show();
    ASSERT_TRUE(waitFor([&] { return !state->CurrentFileName.empty(); }));
    using presentation::ChannelConductivity, presentation::ChannelTilt;
    presentation::PresentationSettings& shown = state->Settings;
    EXPECT_EQ(shown.Units[ChannelConductivity], "mS/cm");
    EXPECT_EQ(shown.Names[ChannelTilt], "Inclination");
    EXPECT_EQ(shown.Decimals[ChannelTilt], 1);

    // Format > Parameters: the inclination's name typed anew, the rest of its row left as it shows.
    EXPECT_TRUE(plotra::testing::whenShown<presentation::TJednFizDlg>(
        [&w] { w.action("mnPhisicalValues1")->trigger(); },
        [](presentation::TJednFizDlg& d) {
            controls::TXStrGrid* grid = d.grid();
            const QModelIndex cell = grid->model()->index(ChannelTilt, 1);
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            auto* editor = grid->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            editor->setFocus(Qt::TabFocusReason);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QStringLiteral("Tilt X"));
            QTest::keyClick(editor, Qt::Key_Tab);
            EXPECT_EQ(grid->Cells(1, ChannelTilt), QStringLiteral("Tilt X"));
            d.okButton()->click();
        }));
    EXPECT_EQ(shown.Names[ChannelTilt], "Tilt X");
    EXPECT_EQ(shown.Units[ChannelTilt], "Deg");

    w.action("mnQuit1")->trigger();
    presentation::PresentationSettings written, users;
    ASSERT_TRUE(presentation::ReadCfgFile(written, state->ConfigDir, state->Texts));
    users.applyChannelDefaults(state->Texts, true);
    users.Names[ChannelTilt] = "Tilt X";
    for (int c : {ChannelTilt, ChannelConductivity}) {
        const auto i = static_cast<std::size_t>(c);
        EXPECT_EQ(written.Names[i], users.Names[i]) << c;
        EXPECT_EQ(written.Symbols[i], users.Symbols[i]) << c;
        EXPECT_EQ(written.Units[i], users.Units[i]) << c;
        EXPECT_EQ(written.Decimals[i], users.Decimals[i]) << c;
    }
}

TEST_F(MainWindow, LoadCommandOpensATestAndBuildsItsPage) {
    const std::string file = fixture("T1.CPT");
    TPLOTRAF& w = create();
    w.show();
    loadThroughTheCommand(file);
    EXPECT_EQ(state->CurrentFileName, file);
    EXPECT_EQ(state->CurrentSounding.Count, 500);
    EXPECT_EQ(w.statusText(0), QStringLiteral("T1.CPT"));
    EXPECT_EQ(state->DataDir, programDir);
    EXPECT_TRUE(w.action("mnSave1")->isEnabled());
    EXPECT_TRUE(w.ToolbarGraf->isVisible());
    EXPECT_FALSE(w.action("mnDissipationTest")->isEnabled());  // the test has no dissipation runs
    EXPECT_TRUE(mainState.PageBuilt);
    EXPECT_GT(w.PageList.Count(), 1);                        // the frame and the graphs
    EXPECT_EQ(w.statusText(1), QStringLiteral("Page 1/1"));  // 10 m at 1 : 100 fit one page
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join(QLatin1Char('\n')).toStdString();

    // With its page changed, loading again asks first; Cancel keeps the open test and shows no dialog.
    changeThePage();
    prompts.answers = {platform::Answer::Cancel};
    w.action("mnLoad1")->trigger();
    EXPECT_EQ(prompts.shownTexts(), QStringList{QStringLiteral("Save current file?")});
    EXPECT_EQ(state->CurrentFileName, file);

    // Close asks Yes/No and leaves the window with no test.
    prompts.answers = {platform::Answer::No};
    w.action("mnClose")->trigger();
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("Save to file?"));
    EXPECT_EQ(prompts.shown.back().buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(state->CurrentFileName.empty());
    EXPECT_EQ(w.PageList.Count(), 0);
    EXPECT_EQ(w.statusText(0), QStringLiteral("File:  None"));
    EXPECT_FALSE(w.action("mnSave1")->isEnabled());
}

// Close asks "Save to file?" only when the test or its page changed since the test was opened or saved
// in a way the save keeps: not after paging, scaling, zooming or copying the page, nor after a dialog
// that was cancelled or taken with OK as it was.
TEST_F(MainWindow, AsksToSaveOnlyWhenTheTestOrItsPageChanged) {
    // Runs `command` and answers the dialog it opens with OK (its default button, else its "OK") or
    // Cancel.
    const auto answered = [this](const char* command, bool ok) {
        return [this, command, ok] {
            bool seen = false;
            QTimer answer;
            answer.setInterval(10);
            QObject::connect(&answer, &QTimer::timeout, [&] {
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!d || seen || qobject_cast<presentation::TGrafChannelDlg*>(d)) return;
                seen = true;
                QPushButton* button = nullptr;
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->isDefault() || (!button && b->text().remove(QLatin1Char('&')) == QStringLiteral("OK")))
                        button = b;
                if (ok && button)
                    button->click();
                else
                    d->reject();
                EXPECT_TRUE(!ok || button) << command;
            });
            answer.start();
            window->action(command)->trigger();
            EXPECT_TRUE(seen) << command;
        };
    };
    const struct {
        const char* what;
        std::function<void()> steps;
        bool asked;
    } cases[] = {
        {"only opened", [] {}, false},
        {"paged, scaled, zoomed and copied",
         [this] {
             window->cmbSkala->setEditText(QStringLiteral("40"));
             emit window->cmbSkala->textActivated(QStringLiteral("40"));
             window->action("btnNextPage")->trigger();
             window->action("mnZoomIn1")->trigger();
             window->action("Copytoclipboard1")->trigger();
             EXPECT_EQ(window->statusText(1), QStringLiteral("Page 2/2"));
         },
         false},
        {"header cancelled", answered("mnHeader1", false), false},
        {"units cancelled", answered("mnPhisicalValues1", false), false},
        {"description cancelled", answered("mnTitle1", false), false},
        {"header taken with OK as it was", answered("mnHeader1", true), false},
        {"units taken with OK as they were", answered("mnPhisicalValues1", true), false},
        {"description taken with OK as it was", answered("mnTitle1", true), false},
        {"zero spikes reduction taken with OK, with no spike in the test", answered("Zerospikesreduction1", true),
         false},
        {"client changed in the description",
         [this] {
             EXPECT_TRUE(plotra::testing::whenShown<presentation::TTabelkaDlg>(
                 [this] { window->action("mnTitle1")->trigger(); },
                 [](presentation::TTabelkaDlg& d) {
                     d.edClient->setText(QStringLiteral("Harbour Board"));
                     d.accept();
                 }));
             EXPECT_EQ(state->CurrentSounding.Client, "Harbour Board");
         },
         true},
        {"borehole number changed in the header",
         [this] {
             EXPECT_TRUE(plotra::testing::whenShown<presentation::THeaderOptionsDlg>(
                 [this] { window->action("mnHeader1")->trigger(); },
                 [](presentation::THeaderOptionsDlg& d) {
                     d.edBoreholeNo->setText(QStringLiteral("BH-2"));
                     d.accept();
                 }));
             EXPECT_EQ(state->CurrentSounding.BoreholeNo, "BH-2");
         },
         true},
        {"a text placed on the page", [this] { changeThePage(); }, true},
        {"a text placed, the test saved and the page painted again",
         [this] {
             changeThePage();
             window->action("mnSave1")->trigger();
             window->ViewPage1->viewport()->repaint();
         },
         false},
        {"a text placed, the test saved, then the text moved",
         [this] {
             changeThePage();
             window->action("mnSave1")->trigger();
             state->UserObjects->GetItem(0)->Move(100, 0);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const std::string file = fixture("T1.CPT");
        TPLOTRAF& w = create({QString::fromStdString(file)});
        w.show();
        ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == file && mainState.PageBuilt; }));
        c.steps();
        prompts.shown.clear();
        prompts.answers = {platform::Answer::No};
        w.action("mnClose")->trigger();
        EXPECT_EQ(prompts.shownTexts(), c.asked ? QStringList{QStringLiteral("Save to file?")} : QStringList{});
        EXPECT_TRUE(state->CurrentFileName.empty());
    }
}

// A test that could not be saved when the user asked for it stays open: Quit and Close give up, and
// the next answer No lets them go on.
TEST_F(MainWindow, ATestThatCannotBeSavedStaysOpen) {
    const std::string file = fixture("T1.CPT");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("T1.cpd"))));  // a folder where the save goes
    TPLOTRAF& w = create({QString::fromStdString(file)});
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == file; }));
    changeThePage();
    QSignalSpy closed(&w, &TPLOTRAF::closed);
    for (const char* command : {"mnQuit1", "mnClose"}) {
        prompts.shown.clear();
        prompts.answers = {platform::Answer::Yes};
        w.action(command)->trigger();
        ASSERT_EQ(prompts.shown.size(), 2u) << command;
        EXPECT_EQ(prompts.shown[1].kind, platform::MsgKind::Error) << command;
        EXPECT_EQ(state->CurrentFileName, file) << command;
        EXPECT_EQ(closed.count(), 0) << command;
    }
    prompts.answers = {platform::Answer::No};
    w.action("mnQuit1")->trigger();
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(MainWindow, FileOnTheCommandLineAndFromAnotherProgram) {
    const std::string first = fixture("T1.CPT");
    const std::string second = fixture("T1.CPT", "T2.CPT");
    TPLOTRAF& w = create({QString::fromStdString(first)});
    EXPECT_TRUE(state->CurrentFileName.empty());  // opened at the first paint, not before
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == first; }));
    EXPECT_TRUE(prompts.shown.empty());  // nothing asked
    EXPECT_TRUE(mainState.PendingFileName.empty());

    // Another program sends a name with blanks and its NUL: the open test, changed, is offered for saving
    // first.
    changeThePage();
    prompts.answers = {platform::Answer::No};
    platform::LocalMessage m;
    m.message = platform::kCopyDataMessage;
    m.payload = QByteArray("  ") + QByteArray::fromStdString(second) + QByteArray(" \0", 2);
    ASSERT_TRUE(platform::postLocalMessage(QString::fromLatin1(kMainWindowClass), m));
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == second; }));
    EXPECT_EQ(prompts.shownTexts(), QStringList{QStringLiteral("Save to file?")});
    EXPECT_EQ(w.statusText(0), QStringLiteral("T2.CPT"));

    // Answered Yes, the open test is saved before the next one is opened.
    changeThePage();
    prompts.answers = {platform::Answer::Yes};
    m.payload = QByteArray::fromStdString(first);
    ASSERT_TRUE(platform::postLocalMessage(QString::fromLatin1(kMainWindowClass), m));
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == first; }));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path("T2.cpd"))) ||
                QFileInfo::exists(QString::fromStdString(path("T2.CPT"))));
}

TEST_F(MainWindow, FileThatCannotBeReadLeavesNoTestOnShow) {
    const std::string good = fixture("T1.CPT");
    writeFile("bad.CPT", "not a test file\r\n");
    TPLOTRAF& w = create({QString::fromStdString(good)});
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == good; }));
    ASSERT_GT(w.PageList.Count(), 1);

    changeThePage();
    prompts.answers = {platform::Answer::No};  // "Save to file?" for the open test
    platform::LocalMessage m;
    m.message = platform::kCopyDataMessage;
    m.payload = QByteArray::fromStdString(path("bad.CPT"));
    ASSERT_TRUE(platform::postLocalMessage(QString::fromLatin1(kMainWindowClass), m));
    ASSERT_TRUE(waitFor([&] { return prompts.shown.size() >= 2; }));  // the question, then the read error
    EXPECT_TRUE(state->CurrentFileName.empty());
    EXPECT_EQ(w.PageList.Count(), 0);
    EXPECT_EQ(w.statusText(0), QStringLiteral("File:  None"));
    EXPECT_FALSE(w.action("mnSave1")->isEnabled());
    EXPECT_FALSE(w.ToolbarGraf->isVisible());
}

TEST_F(MainWindow, SaveAsByFileType) {
    const std::string cpt = fixture("T1.CPT");
    writeFile("T2.CPD", "not a test");
    TPLOTRAF& w = create({QString::fromStdString(cpt)});
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == cpt; }));

    // CPD without an extension: ".CPD" is added and the copy is the open test from now on.
    saveAs(w, 1, QString::fromStdString(path("copy")));
    EXPECT_EQ(QString::fromStdString(state->CurrentFileName).toUpper(),
              QString::fromStdString(path("copy.CPD")).toUpper());
    EXPECT_TRUE(fileIgnoringCase(programDir, QStringLiteral("copy.CPD")));
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join(QLatin1Char('|')).toStdString();

    // The ".CPT" type only for a test read from a ".CPT" file: the CPD copy is not one, nothing is
    // written and the user is told why.
    const QStringList before = QDir(QString::fromStdString(programDir)).entryList(QDir::Files);
    saveAs(w, 4, QString::fromStdString(path("other")));
    EXPECT_EQ(QDir(QString::fromStdString(programDir)).entryList(QDir::Files), before);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(QStringLiteral("Nothing was written")));
}

TEST_F(MainWindow, QuitAsksOnceAndCancelKeepsTheProgram) {
    TPLOTRAF& w = showChangedTest(fixture("T1.CPT"));
    QSignalSpy closed(&w, &TPLOTRAF::closed);

    prompts.answers = {platform::Answer::Cancel};
    w.action("mnQuit1")->trigger();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(prompts.shown.back().buttons, platform::Buttons::YesNoCancel);

    prompts.answers = {platform::Answer::No};
    w.action("mnQuit1")->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(prompts.shown.size(), 2u);  // asked once for this Quit, not again by the closing window
    EXPECT_FALSE(w.isVisible());
}

// "Save to file?" that the user never answered (its box ended without a key or a click: the program
// was ending as it opened) lets nothing go: Close keeps the test, Quit keeps the program.
TEST_F(MainWindow, AnUnansweredSaveQuestionKeepsTheTest) {
    const std::string file = fixture("T1.CPT");
    TPLOTRAF& w = showChangedTest(file);
    QSignalSpy closed(&w, &TPLOTRAF::closed);
    for (const char* command : {"mnClose", "mnQuit1"}) {
        SCOPED_TRACE(command);
        prompts.shown.clear();
        prompts.answers = {platform::Answer::NotAnswered};
        w.action(command)->trigger();
        EXPECT_EQ(prompts.shownTexts(), QStringList{QStringLiteral("Save to file?")});
        EXPECT_EQ(state->CurrentFileName, file);
        EXPECT_EQ(w.statusText(0), QStringLiteral("T1.CPT"));
        EXPECT_EQ(closed.count(), 0);
        EXPECT_TRUE(w.isVisible());
    }
}

TEST_F(MainWindow, RightClickOnThePageOffersTheSampleOrTheEditPopup) {
    TPLOTRAF& w = create();
    w.resize(800, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QWidget* page = w.ViewPage1->viewport();
    const QPoint click(page->width() / 2, page->height() / 2);

    QTest::mouseClick(page, Qt::RightButton, {}, click);
    EXPECT_TRUE(w.PopupMenu1->isVisible());
    EXPECT_FALSE(w.action("popEdytuj")->isEnabled());
    EXPECT_FALSE(w.action("popSkasuj")->isEnabled());
    EXPECT_FALSE(w.action("popKopiuj")->isEnabled());
    EXPECT_EQ(mainState.ChosenSample, -1);
    EXPECT_EQ(mainState.CursorX, w.ViewPage1->ConvertX(click.x()));
    w.PopupMenu1->hide();

    // A sample at the looked-up depth: the sample program's popup, with that sample chosen.
    presentation::TPobranaProba sample;
    sample.Depth = 0;
    sample.Length = 1;
    state->SoilColumn.Samples.Items.push_back(sample);
    QTest::mouseClick(page, Qt::RightButton, {}, click);
    EXPECT_TRUE(w.PopupMenu3->isVisible());
    EXPECT_EQ(mainState.ChosenSample, 0);
    w.PopupMenu3->hide();
    state->SoilColumn.Samples.Items.clear();

    // On one of the user's objects: Edit, Delete and Copy on, Paste off, the object selected.
    const int px = w.ViewPage1->ConvertX(click.x());
    const int py = w.ViewPage1->ConvertY(click.y());
    state->UserObjects->Add(std::make_unique<drawing::TLinia>(px - 50, py, px + 50, py));
    page->repaint();  // laid out by its first paint
    QTest::mouseClick(page, Qt::RightButton, {}, click);
    EXPECT_TRUE(w.PopupMenu1->isVisible());
    EXPECT_TRUE(w.action("popEdytuj")->isEnabled());
    EXPECT_TRUE(w.action("popSkasuj")->isEnabled());
    EXPECT_TRUE(w.action("popKopiuj")->isEnabled());
    EXPECT_FALSE(w.action("popWklej")->isEnabled());
    EXPECT_EQ(state->UserObjects->SelectedIndex(), 0);
    w.PopupMenu1->hide();
    // Copied, then pasted from the popup on empty page space: a second line beside the first.
    w.action("popKopiuj")->trigger();
    QTest::mouseClick(page, Qt::RightButton, {}, click + QPoint(0, 60));
    EXPECT_TRUE(w.PopupMenu1->isVisible());
    EXPECT_TRUE(w.action("popWklej")->isEnabled());
    w.action("popWklej")->trigger();
    w.PopupMenu1->hide();
    ASSERT_EQ(state->UserObjects->Count(), 2);
    EXPECT_EQ(state->UserObjects->GetItem(1)->Typ(), state->UserObjects->GetItem(0)->Typ());
    state->UserObjects->Clear();

    // The mouse's place on the page in millimetres.
    QMouseEvent move(QEvent::MouseMove, QPointF(click), page->mapToGlobal(QPointF(click)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(page, &move);
    EXPECT_EQ(w.MyszLbl->text(), QString::asprintf("X = %7d, Y = %7d", px / 10, py / 10));

    // While the data-monitoring line is on, a click only moves the line.
    w.SledzenieBtnClick();
    ASSERT_TRUE(mainState.MonitoringOn);
    const QPoint lower = click + QPoint(0, 40);
    QTest::mouseClick(page, Qt::RightButton, {}, lower);
    EXPECT_FALSE(w.PopupMenu1->isVisible());
    EXPECT_FALSE(w.PopupMenu3->isVisible());
    EXPECT_EQ(mainState.CursorY, w.ViewPage1->ConvertY(lower.y()));
    w.SledzenieBtnClick();
    EXPECT_FALSE(mainState.MonitoringOn);
}

TEST_F(MainWindow, TestBrowserIsRaisedOrStartedAfterTheTestIsClosed) {
    const std::string file = fixture("T1.CPT");
    writeFile("Keepsy.exe",
              QByteArray("#!/bin/sh\ntouch \"") + QByteArray::fromStdString(path("keepsy started")) + "\"\n");
    QFile(QString::fromStdString(path("Keepsy.exe")))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TPLOTRAF& w = create({QString::fromStdString(file)});
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == file; }));

    // Not running: started from the program folder, after the open test, changed, was offered for saving.
    changeThePage();
    prompts.answers = {platform::Answer::No};
    w.action("BtnOpenKy")->trigger();
    EXPECT_EQ(prompts.shownTexts(), QStringList{QStringLiteral("Save to file?")});
    EXPECT_TRUE(state->CurrentFileName.empty());
    EXPECT_TRUE(waitFor([&] { return QFile::exists(QString::fromStdString(path("keepsy started"))); }));

    // Running: brought to the front, not started again.
    QFile::remove(QString::fromStdString(path("keepsy started")));
    platform::LocalMessageServer browser;
    ASSERT_TRUE(browser.listen(QString::fromLatin1(kTestBrowserClass)));
    std::vector<uint32_t> received;
    QObject::connect(&browser, &platform::LocalMessageServer::messageReceived,
                     [&](const platform::LocalMessage& m, quint64) { received.push_back(m.message); });
    w.action("BtnOpenKy")->trigger();
    ASSERT_TRUE(waitFor([&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<uint32_t>{platform::kActivateMessage});
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("keepsy started"))));
    EXPECT_EQ(prompts.shown.size(), 1u);  // no test open the second time: nothing asked
}

class SampleLink : public PlotraTest {
protected:
    void SetUp() override {
        PlotraTest::SetUp();
        test = fixture("T1.CPT");
        writeFile("T1.sam", "[Probe1]\r\n");
        // The sample program: writes a mark when it is started.
        writeFile("Pallisk.exe",
                  QByteArray("#!/bin/sh\ntouch \"") + QByteArray::fromStdString(path("started")) + "\"\n");
        QFile(QString::fromStdString(path("Pallisk.exe")))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        create({QString::fromStdString(test)});
        window->show();
        ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == test; }));
        ASSERT_NE(window->SharedData.Data(), nullptr);
        // The sibling programs: one that listens for the broadcast.
        ASSERT_TRUE(sibling.listen(QStringLiteral("TSampleEditor")));
        QObject::connect(&sibling, &platform::LocalMessageServer::messageReceived,
                         [this](const platform::LocalMessage& m, quint64) { received.push_back(m); });
    }

    // The block as another program sees it.
    QByteArray blockSeenByAnotherProgram(int n) {
        controls::TMySharedData other;
        other.SetSectionName(platform::localObjectName(QString::fromLatin1(kSharedSectionName)));
        other.SetDataSize(kSharedSectionSize);
        other.Open();
        return QByteArray(static_cast<const char*>(other.Data()), n);
    }

    std::string test;
    platform::LocalMessageServer sibling;
    std::vector<platform::LocalMessage> received;
};

TEST_F(SampleLink, RunningSampleProgramGetsTheReferenceAndTheBroadcast) {
    QLockFile running(instanceMutexPath(QStringLiteral("pallisk.exe")));
    ASSERT_TRUE(running.tryLock(0));
    std::memset(window->SharedData.Data(), 0x55, kSharedSectionSize);
    mainState.ChosenSample = 0;
    window->action("popPallisk")->trigger();

    const QByteArray ref = QByteArray::fromStdString(path("T1.sam;0"));
    QByteArray want = ref + '\0' + QByteArray(8, '\x55');
    EXPECT_EQ(blockSeenByAnotherProgram(int(want.size())), want);
    ASSERT_TRUE(waitFor([&] { return !received.empty(); }));
    EXPECT_EQ(received[0].message, window->Messages.BazaDanych);
    EXPECT_EQ(received[0].wParam, 0);
    EXPECT_EQ(received[0].lParam, 2);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("started"))));  // it was not started again
}

TEST_F(SampleLink, SampleProgramIsStartedWhenItDoesNotRun) {
    mainState.ChosenSample = 3;
    window->action("popPallisk")->trigger();
    EXPECT_TRUE(waitFor([&] { return QFile::exists(QString::fromStdString(path("started"))); }));
    EXPECT_EQ(blockSeenByAnotherProgram(int(path("T1.sam;3").size()) + 1),
              QByteArray::fromStdString(path("T1.sam;3")) + '\0');
}

TEST_F(SampleLink, MissingProgramOrSampleFileStopsWithAWarning) {
    struct Case {
        const char* remove;
        const char* warning;
    };
    for (const Case& c :
         {Case{"T1.sam", "Sample file does not exist "}, Case{"Pallisk.exe", "Shared Pallisk file does not exist "}}) {
        QFile::remove(QString::fromStdString(path(c.remove)));
        prompts.shown.clear();
        std::memset(window->SharedData.Data(), 0, 16);
        window->action("popPallisk")->trigger();
        ASSERT_EQ(prompts.shown.size(), 1u) << c.remove;
        EXPECT_EQ(prompts.shown[0].text, QString::fromLatin1(c.warning));
        EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Warning);
        EXPECT_EQ(blockSeenByAnotherProgram(16), QByteArray(16, '\0')) << c.remove;
    }
    EXPECT_TRUE(received.empty());
}

// A Save As that cannot write its file (something is in its place) says so once, and the open test keeps
// its name: the status bar and the title block go on naming the file it came from.
TEST_F(MainWindow, AFailedSaveAsKeepsTheOpenTestsName) {
    const std::string cpt = fixture("T1.CPT");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("cpt3.cpd"))));
    TPLOTRAF& w = create({QString::fromStdString(cpt)});
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == cpt; }));

    saveAs(w, 1, QString::fromStdString(path("cpt3")));
    ASSERT_EQ(prompts.shown.size(), 1u) << prompts.shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(prompts.shown[0].text.contains(QString::fromStdString(path("cpt3.cpd"))));
    EXPECT_EQ(state->CurrentFileName, cpt);
    EXPECT_EQ(w.statusText(0), QStringLiteral("T1.CPT"));
    // Save goes on writing the test beside the file it came from.
    w.action("mnSave1")->trigger();
    EXPECT_EQ(state->CurrentFileName, path("T1.cpd"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path("T1.cpd"))).isFile());
}

// A GEF file named on the command line is drawn without a question, even with no channels stored: the
// import options as stored, cone resistance and sleeve friction in the first two graphs.
TEST_F(MainWindow, AFileOnTheCommandLineIsDrawnWithoutAsking) {
    const std::string gef = path("survey.GEF");
    ASSERT_TRUE(QFile::copy(QStringLiteral(PRESENTATION_FIXTURES "/gef/survey.GEF"), QString::fromStdString(gef)));
    QStringList asked;
    QTimer dialogs;
    dialogs.setInterval(10);
    QObject::connect(&dialogs, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            asked << d->windowTitle();
            d->reject();
        }
    });
    dialogs.start();
    TPLOTRAF& w = create({QString::fromStdString(gef)});
    state->Settings.GraphChannelFlags = {};  // a first run: no channels stored
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == gef && mainState.PageBuilt; }));
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(channelChoices, 0);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(state->Settings.GraphChannelFlags[1][presentation::ChannelQc], 1);
    EXPECT_EQ(state->Settings.GraphChannelFlags[2][presentation::ChannelFs], 1);
    EXPECT_GT(w.GraphList.Count() + w.PageList.Count(), 2);  // the frame, and the graphs
    EXPECT_TRUE(w.action("mnTitle1")->isEnabled());         // the graph is chosen
    EXPECT_EQ(w.statusText(0), QStringLiteral("survey.GEF"));
}

// The file's name in the status bar keeps within its field: a long name ends in "…" and never runs
// into the page counter beside it.
TEST_F(MainWindow, ALongFileNameKeepsToItsStatusField) {
    const std::string longName = std::string(120, 'x') + ".CPT";
    const std::string cpt = fixture("T1.CPT", longName);
    TPLOTRAF& w = create({QString::fromStdString(cpt)});
    w.resize(900, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == cpt; }));
    QApplication::processEvents();
    auto* name = w.findChild<QLabel*>(QStringLiteral("StatusPanel0"));
    auto* counter = w.findChild<QLabel*>(QStringLiteral("StatusPanel1"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(w.statusText(0), QString::fromStdString(longName));
    EXPECT_EQ(counter->text(), QStringLiteral("Page 1/1"));
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width());
    EXPECT_TRUE(name->text().endsWith(QStringLiteral(".CPT")));
    EXPECT_TRUE(name->text().contains(QChar(0x2026)));
    EXPECT_FALSE(name->geometry().intersects(counter->geometry()));
    EXPECT_LE(counter->fontMetrics().horizontalAdvance(counter->text()), counter->contentsRect().width());
}

// An AGS export that cannot write its file says so in one box, with the file's name and the reason.
TEST_F(MainWindow, AFailedAgsExportIsToldOnceWithItsFile) {
    const std::string cpt = fixture("T1.CPT");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("out.AGS"))));  // a folder where the file should go
    TPLOTRAF& w = create({QString::fromStdString(cpt)});
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == cpt; }));
    QTimer options;
    options.setInterval(10);
    QObject::connect(&options, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<presentation::TExportAgsForm*>(QApplication::activeModalWidget())) {
            // The test number and the project id the test lacks.
            for (QLineEdit* e : d->findChildren<QLineEdit*>())
                if (e->isEnabled() && e->text().isEmpty()) e->setText(QStringLiteral("P-17"));
            d->OkBtnClick();
        }
    });
    options.start();
    saveAs(w, 3, QString::fromStdString(path("out")));
    ASSERT_EQ(prompts.shown.size(), 1u) << prompts.shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(QStringLiteral("Export to AGS failed")));
    EXPECT_TRUE(prompts.shown[0].text.contains(QString::fromStdString(path("out.AGS"))));
    EXPECT_EQ(state->CurrentFileName, cpt);
}

// A depth range typed into Graph settings (a comma as the decimal point) is the range the page shows, and
// the range the dialog shows when it opens again.
TEST_F(MainWindow, TheDepthRangeTypedInGraphSettingsIsTheRangeShown) {
    TPLOTRAF& w = create({QString::fromStdString(fixture("T1.CPT"))});
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentSounding.Count > 0 && mainState.PageBuilt; }));
    graphDialogs.stop();
    auto type = [](QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    };
    EXPECT_TRUE(plotra::testing::whenShown<presentation::TGrafChannelDlg>([&] { w.action("mnChannels")->trigger(); },
                                                         [&](presentation::TGrafChannelDlg& d) {
                                                             type(d.FEditOd, QStringLiteral("2,5"));
                                                             type(d.FEditDo, QStringLiteral("10.5"));
                                                             d.OKBtn->click();
                                                         }));
    EXPECT_EQ(state->Settings.PageWindowStart, 2.5);
    EXPECT_EQ(state->Settings.PageWindowEnd, 10.5);
    EXPECT_EQ(w.statusText(1), QStringLiteral("Page 2/2"));  // one window of 8 m lies above it
    QString shown;
    EXPECT_TRUE(plotra::testing::whenShown<presentation::TGrafChannelDlg>([&] { w.action("mnChannels")->trigger(); },
                                                         [&](presentation::TGrafChannelDlg& d) {
                                                             shown = d.FEditOd->text() + " / " + d.FEditDo->text();
                                                             d.reject();
                                                         }));
    EXPECT_EQ(shown, QStringLiteral("2.500 / 10.500"));
    EXPECT_EQ(state->Settings.PageWindowStart, 2.5);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join(QLatin1Char('\n')).toStdString();
}

// The scale box reads the scale as typed: a whole number from 1 to 32000, anything else refused by name
// with the page and the box keeping the scale they had.
TEST_F(MainWindow, TheScaleBoxTakesAWholeScaleOrRefusesItByName) {
    TPLOTRAF& w = create({QString::fromStdString(fixture("T1.CPT"))});
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentSounding.Count > 0 && mainState.PageBuilt; }));
    w.cmbSkala->setEnabled(true);
    const struct {
        const char* typed;
        int scale;          // 0: refused
        const char* takes;  // what the refusal says the scale takes
    } cases[] = {{"200", 200, ""},
                 {"20,5", 0, "a whole number"},
                 {"20.5", 0, "a whole number"},
                 {"0", 0, "a whole number from 1 to 32000"},
                 {"-50", 0, "a whole number from 1 to 32000"},
                 {"1,2,3", 0, "a whole number"},
                 {"250,0", 250, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = mainState.Look.PageScale;
        prompts.shown.clear();
        QLineEdit* field = w.cmbSkala->lineEdit();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        QTest::keyClick(field, Qt::Key_Return);
        if (c.scale) {
            EXPECT_EQ(mainState.Look.PageScale, c.scale);
            EXPECT_TRUE(mainState.Look.UserScale);
            EXPECT_TRUE(prompts.shown.empty());
        } else {
            EXPECT_EQ(mainState.Look.PageScale, before);
            EXPECT_EQ(w.cmbSkala->currentText(), QString::number(before));
            EXPECT_EQ(prompts.shownTexts(),
                      QStringList{QStringLiteral("Scale takes ") + QString::fromLatin1(c.takes) +
                                  QStringLiteral(": \"") + QString::fromLatin1(c.typed) +
                                  QStringLiteral("\" is not taken.")});
        }
    }
}
