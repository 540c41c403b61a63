// The cone database program as a user runs it: started by the program's own start-up code, its real
// windows and real message boxes answered by key presses from inside the program's event loop. A cone
// is added (after a refused OK), edited, given a service and a calibration, reported and deleted (No,
// then Yes); every box belongs to its window, no box ends the program, and the program ends when,
// and only when, its main window closes.
#include "ProgramScript.h"
#include "Support.h"
#include "pelmora/widgets/ConeDialogs.h"
#include "pelmora/widgets/MainForm.h"
#include "pelmora/widgets/ReportWindow.h"
#include "pelmora/widgets/ServiceWindows.h"

#include "OtherUser.h"
#include "conedb/DatabaseFile.h"
#include "lang/Text.h"
#include "pelmora/DataModule.h"
#include "pelmora/widgets/Program.h"
#include "platform/DayDate.h"
#include "platform/WidgetPrompter.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest/QTest>

namespace pelmora {
namespace {

using lang::lng;
namespace T = lang::pelmora;
using testing::ProgramScript;

void press(QAbstractButton* button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::keyClick(button, Qt::Key_Space);
}

// Replaces a line edit's text by typing: End, a backspace per character, the new text.
void type(QLineEdit* edit, const QString& text) {
    QTest::keyClick(edit, Qt::Key_End);
    for (qsizetype n = edit->text().size(); n > 0; --n) QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    EXPECT_EQ(edit->text(), text);
}

TMainForm* visibleMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<TMainForm*>(w); main && main->isVisible()) return main;
    return nullptr;
}

// The main window with no modal window over it, once `condition` holds.
std::function<QWidget*()> mainWindowIdle(std::function<bool(TMainForm&)> condition) {
    return [condition]() -> QWidget* {
        TMainForm* main = visibleMainWindow();
        return main && !QApplication::activeModalWidget() && condition(*main) ? main : nullptr;
    };
}

class MainRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("TERRAVA_DATA_ROOT", dir.filePath(QStringLiteral("root")).toUtf8());
        ASSERT_TRUE(QDir().mkpath(conedb::databaseFolder()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CONEDB_TEMPLATE_PATH), conedb::databasePath()));
        QFile::setPermissions(conedb::databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        platform::setPrompter(&prompter);
    }
    void TearDown() override {
        platform::setPrompter(nullptr);
        qunsetenv("TERRAVA_DATA_ROOT");
    }

    // Runs the program as main() does, with the script answering its windows; its exit code.
    int runProgram(const QStringList& arguments) {
        quitCount = 0;
        mainClosedBeforeQuit = false;
        const QMetaObject::Connection quitting = QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] {
            ++quitCount;
            mainClosedBeforeQuit = mainClosed;
        });
        script.start();
        const int result = pelmora::runProgram(arguments, prompter);
        QObject::disconnect(quitting);
        return result;
    }

    std::optional<conedb::Cone> storedCone(const QString& name) {
        conedb::Database db;
        EXPECT_TRUE(db.open(conedb::databasePath())) << db.lastError().toStdString();
        for (const conedb::Cone& c : db.conesInUse())
            if (c.name == name) return c;
        return std::nullopt;
    }

    // The first step of every run: the main window is up.
    void onMainWindow(std::function<void(TMainForm&)> act) {
        script.when("the main window", mainWindowIdle([](TMainForm&) { return true; }), [this, act](QWidget* w) {
            auto& main = static_cast<TMainForm&>(*w);
            QObject::connect(&main, &TMainForm::closed, [this] { mainClosed = true; });
            act(main);
        });
    }
    // The last step: the main window closed by its "Close" button.
    void closeMainWindow(std::function<bool(TMainForm&)> when) {
        script.when("the main window to close", mainWindowIdle(std::move(when)), [](QWidget* w) {
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == QLatin1String("Close")) return press(b);
            ADD_FAILURE() << "no Close button";
        });
    }

    // The steps of the main road, each a part of the script the program then runs through.
    // Add a cone: refused without a name, then added with a name, its kind, memory and serial.
    void addCone() {
        onMainWindow([this](TMainForm& m) {
            main_ = &m;
            EXPECT_EQ(m.ConeName->count(), 0);
            EXPECT_FALSE(m.EditBtn->isEnabled());
            press(m.AddBtn);
        });
        script.onModal<TConeDialog>("the add dialog", [this](TConeDialog& d) {
            current_ = &d;
            EXPECT_EQ(d.parentWidget(), main_.data());
            press(d.okBtn);  // no name yet
        });
        script.onBox("no name", QStringLiteral("You must enter cone name !!"), [this](QMessageBox& box) {
            EXPECT_EQ(box.parentWidget(), current_.data());
            QTest::keyClick(&box, Qt::Key_Return);
        });
        script.onModal<TConeDialog>("the add dialog again", [this](TConeDialog& d) {
            EXPECT_EQ(d.failedField(), d.edit(Field::Name));
            type(d.edit(Field::Name), coneName_);
            QTest::keyClick(d.kindList, Qt::Key_Down);      // classic cone
            QTest::keyClick(d.memoryChoice, Qt::Key_Down);  // without memory
            type(d.edit(Field::Serial), QStringLiteral("1234"));
            press(d.okBtn);
        });
        script.when("the added cone in the list", mainWindowIdle([](TMainForm& m) { return m.ConeName->count() == 1; }),
                    [this](QWidget*) {
                        EXPECT_EQ(main_->ConeName->currentText(), coneName_);
                        const auto cone = storedCone(coneName_);
                        ASSERT_TRUE(cone);
                        EXPECT_EQ(cone->serial, 1234);
                        EXPECT_EQ(cone->type, QStringLiteral("10"));
                        press(main_->EditBtn);
                    });
    }
    // Edit its serial number, then open its services.
    void editSerial() {
        script.onModal<TConeDialog>(
            "the edit dialog",
            [](TConeDialog& d) {
                type(d.edit(Field::Serial), QStringLiteral("4321"));
                press(d.okBtn);
            },
            [](TConeDialog& d) { return d.deleteBtn != nullptr; });
        script.when("the edited serial",
                    mainWindowIdle([](TMainForm& m) { return m.fields["SERIAL"]->text() == "4321"; }),
                    [this](QWidget*) {
                        EXPECT_EQ(storedCone(coneName_)->serial, 4321);
                        press(main_->ServicesBtn);
                    });
    }
    // A new service (refused for a date not later than the last), a new calibration, back to the main
    // window and on to the report.
    void addServiceAndCalibration() {
        script.onModal<TServForm>("the services window", [](TServForm& s) { press(s.newServiceBtn); });
        script.onModal<TNewDatedDialog>("the new service", [this](TNewDatedDialog& d) {
            current_ = &d;
            EXPECT_TRUE(d.textEdit);
            type(d.dateEdit, platform::shortDate(today_));  // the day of purchase: not later than the last
            QTest::keyClicks(d.textEdit, QStringLiteral("New tip seal"));
            press(d.addBtn);
        });
        script.onBox("service not later", lng(T::LuNewServFrm[1]), [this](QMessageBox& box) {
            EXPECT_EQ(box.parentWidget(), current_.data());
            QTest::keyClick(&box, Qt::Key_Return);
        });
        script.onModal<TNewDatedDialog>("the new service again", [this](TNewDatedDialog& d) {
            type(d.dateEdit, platform::shortDate(today_.addDays(1)));
            press(d.addBtn);
        });
        script.onModal<TServForm>(
            "the new service shown",
            [](TServForm& s) {
                EXPECT_EQ(s.serviceText->toPlainText(), QStringLiteral("New tip seal"));
                press(s.newCalibrationBtn);
            },
            [](TServForm& s) { return s.serviceIndex() == 1; });
        script.onModal<TNewDatedDialog>("the new calibration", [this](TNewDatedDialog& d) {
            current_ = &d;
            EXPECT_FALSE(d.textEdit);
            type(d.dateEdit, platform::shortDate(today_));
            press(d.addBtn);
        });
        script.onBox("calibration saved", lng(T::LuNewCalFrm[2]), [this](QMessageBox& box) {
            EXPECT_EQ(box.parentWidget(), current_.data());
            QTest::keyClick(&box, Qt::Key_Return);
        });
        script.onModal<TServForm>(
            "the new calibration shown",
            [](TServForm& s) {
                EXPECT_EQ(s.calibrationLength->text(), QStringLiteral("0"));  // the same day as the first
                QTest::keyClick(&s, Qt::Key_Escape);
            },
            [](TServForm& s) { return s.calibrationIndex() == 1; });
        script.when("back from the services", mainWindowIdle([](TMainForm&) { return true; }),
                    [this](QWidget*) { press(main_->ReportBtn); });
    }
    // The report opens over the main window; back to the main window, and on to editing.
    void showReport() {
        script.onModal<TfrmReportPrint>(
            "the report",
            [this](TfrmReportPrint& r) {
                EXPECT_EQ(r.parentWidget(), main_.data());
                QTest::keyClick(&r, Qt::Key_Escape);
            },
            [](TfrmReportPrint& r) { return r.pageCount() > 0; });
        script.when("back from the report", mainWindowIdle([](TMainForm&) { return true; }),
                    [this](QWidget*) { press(main_->EditBtn); });
    }
    // Delete the cone: No keeps it, Yes deletes it.
    void deleteCone() {
        script.onModal<TConeDialog>(
            "the edit dialog to delete",
            [this](TConeDialog& d) {
                current_ = &d;
                press(d.deleteBtn);
            },
            [](TConeDialog& d) { return d.deleteBtn != nullptr; });
        script.onModal<TDeleteForm>("the delete confirmation, answered No", [this](TDeleteForm& f) {
            EXPECT_EQ(f.parentWidget(), current_.data());
            EXPECT_TRUE(f.noBtn->isDefault());
            QTest::keyClick(&f, Qt::Key_Return);
        });
        script.onModal<TConeDialog>(
            "the edit dialog after No",
            [this](TConeDialog& d) {
                EXPECT_TRUE(storedCone(coneName_));
                press(d.deleteBtn);
            },
            [](TConeDialog& d) { return d.deleteBtn != nullptr; });
        script.onModal<TDeleteForm>("the delete confirmation, answered Yes",
                                    [](TDeleteForm& f) { press(f.yesBtn); });
    }

    QTemporaryDir dir;
    platform::WidgetPrompter prompter;
    ProgramScript script;
    bool mainClosed = false;
    bool mainClosedBeforeQuit = false;
    int quitCount = 0;
    // The main road's cone, and the windows its boxes belong to.
    const QString coneName_ = QStringLiteral("ROAD 1");
    const QDate today_ = platform::nowLocal().date();
    QPointer<TMainForm> main_;
    QPointer<QDialog> current_;  // the dialog the next box belongs to
};

TEST_F(MainRoad, AddEditServiceCalibrationReportDeleteThroughTheRealWindowsAndBoxes) {
    addCone();
    editSerial();
    addServiceAndCalibration();
    showReport();
    deleteCone();
    closeMainWindow([this](TMainForm& m) {
        if (m.ConeName->count() != 0) return false;
        EXPECT_FALSE(storedCone(coneName_));
        EXPECT_FALSE(m.EditBtn->isEnabled());
        EXPECT_FALSE(mainClosed);
        return true;
    });

    EXPECT_EQ(runProgram({QStringLiteral("Pelmora")}), 0);
    EXPECT_TRUE(script.finished()) << "stopped at: " << script.waitingFor();
    EXPECT_EQ(quitCount, 1);
    EXPECT_TRUE(mainClosedBeforeQuit);
}

TEST_F(MainRoad, DebugTraceAnnouncesEachStartUpStepInItsOrder) {
    QStringList shown;
    QStringList parents;  // the class of each box's window
    const QStringList expected = {QStringLiteral("Connection OK"), QStringLiteral("Opening tables"),
                                  QStringLiteral("Table 1 OK"),    QStringLiteral("Table 2 OK"),
                                  QStringLiteral("Table 3 OK"),    QStringLiteral("Table 4 OK"),
                                  QStringLiteral("Table 5 OK"),    QStringLiteral("Filling available cone list"),
                                  QStringLiteral("List filled OK")};
    for (const QString& text : expected)
        script.onModal<QMessageBox>(text.toStdString(), [&](QMessageBox& box) {
            shown << box.text();
            parents << QString::fromLatin1(box.parentWidget() ? box.parentWidget()->metaObject()->className() : "");
            // Closing the box as a user would, with its title bar's close: still no end of the program.
            box.close();
        });
    onMainWindow([](TMainForm&) {});
    closeMainWindow([](TMainForm&) { return true; });

    EXPECT_EQ(runProgram({QStringLiteral("Pelmora"), QStringLiteral("debug")}), 0);
    EXPECT_TRUE(script.finished()) << "stopped at: " << script.waitingFor();
    EXPECT_EQ(shown, expected);
    // The data module's steps come before any window; the main window's own steps belong to it.
    ASSERT_EQ(parents.size(), expected.size());
    const QString main = QString::fromLatin1(TMainForm::staticMetaObject.className());
    EXPECT_EQ(parents, QStringList({"", "", "", "", "", "", "", main, main}));
    EXPECT_EQ(quitCount, 1);
    EXPECT_TRUE(mainClosedBeforeQuit);
}

TEST_F(MainRoad, AnUnreadableTableEndsTheStartWithItsNameAndFile) {
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mainroad-break"));
        raw.setDatabaseName(conedb::databasePath());
        ASSERT_TRUE(raw.open());
        // A view in place of the synchronisations table: its columns check out, reading it fails.
        QSqlQuery q(raw);
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE cone_4 RENAME TO cone_4_kept")));
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE VIEW cone_4 AS SELECT ID, ID_CONE, DATE, TIMEDIFFERENCE FROM "
                                  "cone_4_kept UNION ALL SELECT abs(-9223372036854775807 - 1), 0, 0, 0")));
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("mainroad-break"));
    QString error;
    script.onBox("the database error", lng(T::LuMainFrm[0]), [&](QMessageBox& box) {
        error = box.text();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    EXPECT_EQ(runProgram({QStringLiteral("Pelmora")}), 2);
    EXPECT_TRUE(script.finished()) << "stopped at: " << script.waitingFor();
    EXPECT_TRUE(error.contains(QStringLiteral("cone_4"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(conedb::databasePath()))) << error.toStdString();
    EXPECT_EQ(quitCount, 0);
}

// Without a home folder the program says so at start, not that the database does not exist.
TEST_F(MainRoad, AMissingHomeFolderIsNamedAtStart) {
    const QByteArray home = qgetenv("HOME");
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    const QByteArray root = qgetenv("TERRAVA_DATA_ROOT");
    qunsetenv("HOME");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("TERRAVA_DATA_ROOT");
    QString error;
    script.onBox("the start-up error", QStringLiteral("HOME"), [&](QMessageBox& box) {
        error = box.text();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    const int result = runProgram({QStringLiteral("Pelmora")});
    qputenv("HOME", home);
    if (!xdg.isEmpty()) qputenv("XDG_DATA_HOME", xdg);
    qputenv("TERRAVA_DATA_ROOT", root);
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(script.finished()) << "stopped at: " << script.waitingFor();
    EXPECT_TRUE(error.contains(QStringLiteral("home folder is not set"))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("does not exist"))) << error.toStdString();
}

// A data folder that cannot be written is named when the program starts (what cannot be saved and
// why); a writable one gives no warning.
TEST_F(MainRoad, AReadOnlyDataFolderIsNamedAtStart) {
    EXPECT_TRUE(readOnlyDatabaseWarning(conedb::databasePath()).isEmpty());
    const QString folder = conedb::databaseFolder();
    ASSERT_TRUE(platform::test::makeReadOnlyForOthers(folder, dir.path()));
    ASSERT_TRUE(QFile::setPermissions(conedb::databasePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                                  QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther));
    const QString path = conedb::databasePath();
    const int result = platform::test::runAsOtherUser([&] {
        const QString warning = readOnlyDatabaseWarning(path);
        if (warning.isEmpty()) return 1;
        if (!warning.contains(QDir::toNativeSeparators(folder))) return 2;
        if (!warning.contains(QStringLiteral("cannot be written"))) return 3;
        return 0;
    });
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace pelmora
