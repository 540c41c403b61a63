// The cone database program's windows under the offscreen platform: the main window, the cone dialogs'
// OK and Cancel, the delete confirmation, services and calibrations, the report preview and its PDF,
// the drift charts and their grid, the backup window and the colour dialog.
#include "WindowSupport.h"
#include "pelmora/widgets/AboutBox.h"
#include "pelmora/widgets/ConeDialogs.h"
#include "pelmora/widgets/DriftWindow.h"
#include "pelmora/widgets/MainForm.h"
#include "pelmora/widgets/OptionWindows.h"
#include "pelmora/widgets/ReportWindow.h"
#include "pelmora/widgets/ServiceWindows.h"

#include "conedb/DatabaseFile.h"
#include "lang/Text.h"
#include "pelmora/DriftValues.h"
#include "platform/DayDate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPageRanges>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>

namespace pelmora {
namespace {

class Windows : public testing::SessionFixture {
protected:
    // Answers the next modal dialog by clicking `button` (found by its text).
    static void clickInNextModal(const QString& button) {
        QTimer::singleShot(0, [button] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_TRUE(modal);
            for (QPushButton* b : modal->findChildren<QPushButton*>())
                if (b->text() == button) {
                    b->click();
                    return;
                }
            ADD_FAILURE() << "no button " << button.toStdString();
        });
    }
    // Acts on the next modal dialog, of class D, once it is shown.
    template <class D>
    static void inNextModal(std::function<void(D&)> act) {
        QTimer::singleShot(0, [act] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            act(*d);
        });
    }
    // A test of cone `id` recorded by the field logger: its date, operator and zero reading of point resistance.
    void recordTest(int id, double date, const QString& operatorName = QString(), double zeroQc = 0) {
        conedb::TestEnd t;
        t.startDate = date;
        t.operatorName = operatorName;
        t.zeroQc = zeroQc;
        t.zeroFs = 1 + zeroQc;
        ASSERT_TRUE(session.db.recordTestEnd(id, t)) << session.db.lastError().toStdString();
    }
    // The drift window shows what reading the cone's zero readings afresh gives: every cell of the grid
    // and the three charts.
    void expectDriftShowsTheStoredReadings(const TfrmAdjCheck& w, int id) {
        const auto stored = session.db.zeroReadings(id);
        ASSERT_EQ(w.grid->rowCount(), int(stored.size()));
        for (int r = 0; r < int(stored.size()); ++r)
            for (int c = 0; c < TfrmAdjCheck::kColumns; ++c)
                EXPECT_EQ(w.grid->text(r, c), driftValueText(stored[size_t(r)], c)) << "row " << r << " column " << c;
        const DriftCharts fresh = driftCharts(*session.db.cone(id), stored);
        for (size_t i = 0; i < fresh.series.size(); ++i) {
            EXPECT_EQ(w.charts().series[i].x, fresh.series[i].x) << i;
            EXPECT_EQ(w.charts().series[i].y, fresh.series[i].y) << i;
        }
    }
};

TEST_F(Windows, MainWindowListsConesAndShowsTheCurrentOne) {
    const int first = addCone(QStringLiteral("FIRST"), QStringLiteral("21"));
    addCone(QStringLiteral("SECOND"));
    const int gone = addCone(QStringLiteral("GONE"));
    ASSERT_TRUE(session.db.deleteCone(gone));
    conedb::TestEnd t;
    t.operatorName = QStringLiteral("OP");
    t.startDate = platform::toDayNumber(QDateTime(QDate(2024, 1, 2), QTime(8, 9, 10)));
    t.lengthM = 12.5;
    ASSERT_TRUE(session.db.recordTestEnd(first, t));
    TMainForm w(session);
    w.fillConeList();
    ASSERT_EQ(w.ConeName->count(), 2);
    EXPECT_EQ(w.currentConeId(), first);
    EXPECT_EQ(w.TypeText->text(), QStringLiteral("ORVA cone with memory"));
    EXPECT_EQ(w.fields["PR"]->text(), QStringLiteral("100"));
    EXPECT_EQ(w.fields["SERIAL"]->text(), QStringLiteral("12"));
    EXPECT_EQ(w.fields["SDS"]->text(), QStringLiteral("12.5"));
    EXPECT_EQ(w.testFields[1]->text(), QStringLiteral("08:09:10"));
    EXPECT_EQ(w.testFields[2]->text(), QStringLiteral("OP"));
    w.ConeName->setCurrentIndex(1);
    EXPECT_EQ(w.TypeText->text(), QStringLiteral("Classic cone"));
    EXPECT_TRUE(w.testFields[2]->text().isEmpty());
    EXPECT_TRUE(w.EditBtn->isEnabled());
}

// A damaged page of the tests table: the main window, the report and the drift charts each say
// "Database error" with the file and SQLite's reason, and none shows a shortened or empty list as if
// it were the cone's tests.
TEST_F(Windows, ADamagedTestsPageIsReportedByEveryViewOfTheTests) {
    const int id = addCone(QStringLiteral("DAMAGED"));
    for (int i = 0; i < 11; ++i) {
        conedb::TestEnd t;
        t.operatorName = QStringLiteral("Operator");
        t.startDate = 45101 + i;
        t.lengthM = 12.5;
        t.zeroQc = 0.01 * i;
        ASSERT_TRUE(session.db.recordTestEnd(id, t));
    }
    session.db.close();
    db.close();
    conedb::testing::damageTablePage(path, "cone_1");
    ASSERT_TRUE(session.db.open(path)) << session.db.lastError().toStdString();
    const QString expected = QStringLiteral("Database error !!\r") + QDir::toNativeSeparators(path) + QLatin1Char('\r');
    auto reported = [&](const char* view) {
        SCOPED_TRACE(view);
        ASSERT_FALSE(prompter.shown.empty());
        const QString text = prompter.shown.back().text;
        EXPECT_EQ(prompter.shown.back().kind, platform::MsgKind::Error);
        EXPECT_TRUE(text.startsWith(expected)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("malformed"))) << text.toStdString();
        prompter.shown.clear();
    };

    TMainForm main(session);
    main.fillConeList();
    reported("main window");
    EXPECT_EQ(main.currentConeId(), id);
    EXPECT_FALSE(main.testsError->isHidden());
    EXPECT_TRUE(main.testsError->text().startsWith(expected)) << main.testsError->text().toStdString();
    EXPECT_TRUE(main.testFields[2]->text().isEmpty());

    TfrmReportPrint report(session);
    report.generate();
    reported("report");
    EXPECT_TRUE(report.report().lines.isEmpty()) << report.report().lines.join(QLatin1Char('|')).toStdString();

    TfrmAdjCheck drift(session, id);
    reported("drift charts");
    for (const DriftSeries& series : drift.charts().series) EXPECT_TRUE(series.x.empty());
    EXPECT_TRUE(drift.title->text().startsWith(QStringLiteral("Database error !!")))
        << drift.title->text().toStdString();
    EXPECT_EQ(drift.grid->rowCount(), 0);
}

// The about box: the version of the programs' one version source, the memory and the system beside
// their labels.
TEST_F(Windows, AboutBoxShowsTheVersionAndTheSystemLines) {
    TAboutBox box;
    EXPECT_EQ(box.versionLabel->text(), QStringLiteral("Ver. 5.22"));
    EXPECT_TRUE(box.memoryLabel->text().endsWith(QStringLiteral(" MB"))) << box.memoryLabel->text().toStdString();
    EXPECT_FALSE(box.systemLabel->text().isEmpty());
    QStringList texts;
    for (const QLabel* l : box.findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Memory available:"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("System:"))) << texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(Windows, AnEmptyListDisablesEverythingButAdding) {
    TMainForm w(session);
    w.fillConeList();
    EXPECT_FALSE(w.ConeName->isEnabled());
    EXPECT_FALSE(w.EditBtn->isEnabled());
    EXPECT_FALSE(w.ServicesBtn->isEnabled());
    EXPECT_FALSE(w.ReportBtn->isEnabled());
    EXPECT_TRUE(w.AddBtn->isEnabled());
}

TEST_F(Windows, AddDialogKeepsItselfOpenOnAFailedCheckAndSavesOnOk) {
    TConeDialog d(session, TConeDialog::Mode::Add);
    d.startAdd({QStringLiteral("OLD")});
    EXPECT_FALSE(d.edit(Field::Prsf)->isVisibleTo(&d));
    // The length counters follow from the first calibration: shown, not typed.
    for (Field f : {Field::Sds, Field::Sdsok, Field::Sdsnk, Field::Nppk}) EXPECT_TRUE(d.edit(f)->isReadOnly());
    EXPECT_EQ(d.edit(Field::Sdsnk)->text(), d.edit(Field::Nppk)->text());
    d.setText(Field::Name, QStringLiteral("old"));
    d.okBtn->click();
    EXPECT_EQ(prompter.shownTexts().last(), QStringLiteral("Cone name exists\rEnter correct name"));
    EXPECT_EQ(d.failedField(), d.edit(Field::Name));
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(session.db.conesInUse().empty());

    d.setText(Field::Name, QStringLiteral("MECH"));
    d.chooseKind(kKindMechanical);
    EXPECT_EQ(d.edit(Field::Serial)->text(), QStringLiteral("9999"));
    EXPECT_FALSE(d.edit(Field::Serial)->isEnabled());
    EXPECT_FALSE(d.edit(Field::Lf)->isVisibleTo(&d));
    EXPECT_TRUE(d.edit(Field::Prsf)->isVisibleTo(&d));
    d.setText(Field::Prsf, QStringLiteral("3000"));
    d.okBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const auto cones = session.db.conesInUse();
    ASSERT_EQ(cones.size(), 1u);
    EXPECT_EQ(cones[0].type, QStringLiteral("40"));
    EXPECT_EQ(cones[0].prsf, 3000.0);
}

TEST_F(Windows, CancelWritesNothingAndEditShowsTheStoredKind) {
    {
        TConeDialog d(session, TConeDialog::Mode::Add);
        d.startAdd({});
        d.setText(Field::Name, QStringLiteral("X"));
        d.reject();
    }
    EXPECT_TRUE(session.db.conesInUse().empty());
    const int id = addCone(QStringLiteral("E"), QStringLiteral("11"));
    TConeDialog e(session, TConeDialog::Mode::Edit);
    e.startEdit(*session.db.cone(id));
    EXPECT_EQ(e.kindList->currentData().toInt(), kKindClassic);
    EXPECT_EQ(e.memoryChoice->currentIndex(), 1);
    EXPECT_TRUE(e.edit(Field::Name)->isReadOnly());
    EXPECT_FALSE(e.edit(Field::Ecasf)->isVisibleTo(&e));  // EC is empty
    e.setText(Field::Lf, QStringLiteral("7"));
    e.reject();
    EXPECT_FALSE(session.db.cone(id)->lf);
}

TEST_F(Windows, DeleteAsksWithNoAsDefaultAndYesDeletes) {
    TDeleteForm confirm;
    EXPECT_TRUE(confirm.noBtn->isDefault());
    EXPECT_FALSE(confirm.yesBtn->isDefault());
    EXPECT_EQ(confirm.timer->interval(), 300);

    const int id = addCone(QStringLiteral("D"));
    TConeDialog e(session, TConeDialog::Mode::Edit);
    e.startEdit(*session.db.cone(id));
    clickInNextModal(QStringLiteral("&No"));
    e.deleteCone();
    EXPECT_EQ(session.db.conesInUse().size(), 1u);
    clickInNextModal(QStringLiteral("&Yes"));
    e.deleteCone();
    EXPECT_TRUE(session.db.conesInUse().empty());
    EXPECT_TRUE(session.db.cone(id)->deleted);
}

// Types `typed` key by key into a field of the cone dialog, over its value.
void typeInto(TConeDialog& d, Field f, const QString& typed) {
    QLineEdit* e = d.edit(f);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, typed);
}

// Two windows of the program on one cone (each its own connection, as two running programs): an edit
// writes only the fields it changed, and a change or deletion made in the other window since the
// dialog opened is named before anything is written, never undone unseen.
TEST_F(Windows, TwoWindowsOnOneConeUndoNeitherChangeUnseen) {
    conedb::Cone c = testing::sampleCone(QStringLiteral("SIM-CONE"), 12);
    c.lf = 1;
    c.prsf = 3600;
    c.lfsf = 5000;
    const auto id = session.db.addCone(c);
    ASSERT_TRUE(id);
    Session second;
    second.databasePath = path;
    ASSERT_TRUE(second.db.open(path));
    second.link = &link;
    auto editInSecond = [&](const std::function<void(TConeDialog&)>& act) {
        TConeDialog other(second, TConeDialog::Mode::Edit);
        other.startEdit(*second.db.cone(*id));
        act(other);
    };

    TMainForm w(session);
    w.fillConeList(*id);
    inNextModal<TConeDialog>([&](TConeDialog& d) {
        editInSecond([](TConeDialog& other) {
            typeInto(other, Field::Prsf, QStringLiteral("3700"));
            other.okBtn->click();
            EXPECT_EQ(other.result(), QDialog::Accepted);
        });
        typeInto(d, Field::Lfsf, QStringLiteral("5200"));
        d.okBtn->click();
        ASSERT_FALSE(prompter.shownTexts().isEmpty());
        EXPECT_EQ(prompter.shownTexts().last(),
                  QStringLiteral("The cone \"SIM-CONE\" was changed elsewhere since this dialog opened:\r"
                                 "Scaling factors / Point resistance: 3600 is now 3700\r"
                                 "Nothing was written. The dialog now shows the cone as it is stored, with your "
                                 "changes; OK saves them."));
        EXPECT_EQ(session.db.cone(*id)->lfsf, 5000.0);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.edit(Field::Prsf)->text(), QStringLiteral("3700"));
        EXPECT_EQ(d.edit(Field::Lfsf)->text(), QStringLiteral("5200"));
        d.okBtn->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    w.EditBtn->click();
    EXPECT_EQ(session.db.cone(*id)->prsf, 3700.0);
    EXPECT_EQ(session.db.cone(*id)->lfsf, 5200.0);
    EXPECT_EQ(w.fields["PRSF"]->text(), QStringLiteral("3700"));

    inNextModal<TConeDialog>([&](TConeDialog& d) {
        editInSecond([](TConeDialog& other) {
            clickInNextModal(QStringLiteral("&Yes"));
            other.deleteCone();
        });
        typeInto(d, Field::Lfsf, QStringLiteral("5300"));
        d.okBtn->click();
        EXPECT_EQ(prompter.shownTexts().last(),
                  QStringLiteral("The cone \"SIM-CONE\" was deleted elsewhere since this dialog opened. Nothing "
                                 "was written."));
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    w.EditBtn->click();
    EXPECT_TRUE(session.db.cone(*id)->deleted);
    EXPECT_EQ(session.db.cone(*id)->lfsf, 5200.0);
    EXPECT_EQ(w.ConeName->count(), 0);
    second.db.close();
}

// A cable cone keeps its kind when it is edited: the kind list offers it, and OK writes its own code.
TEST_F(Windows, ACableConeIsEditedAsACableCone) {
    const int id = addCone(QStringLiteral("CABLE"), QStringLiteral("30"));
    TMainForm w(session);
    w.fillConeList(id);
    inNextModal<TConeDialog>([&](TConeDialog& d) {
        EXPECT_EQ(d.kindList->currentText(), QStringLiteral("Cable cone"));
        EXPECT_EQ(d.memoryChoice->currentIndex(), 0);
        typeInto(d, Field::Prsf, QStringLiteral("3600"));
        d.okBtn->click();
        EXPECT_EQ(d.result(), QDialog::Accepted) << prompter.shownTexts().join(QStringLiteral(" | ")).toStdString();
    });
    w.EditBtn->click();
    EXPECT_TRUE(prompter.shownTexts().isEmpty()) << prompter.shownTexts().join(QStringLiteral(" | ")).toStdString();
    const conedb::Cone stored = *session.db.cone(id);
    EXPECT_EQ(stored.type, QStringLiteral("30"));
    EXPECT_FALSE(stored.usbCone);
    EXPECT_EQ(stored.prsf, 3600.0);
    EXPECT_EQ(w.TypeText->text(), QStringLiteral("Cable cone"));

    // The add dialog offers the three kinds it adds.
    TConeDialog add(session, TConeDialog::Mode::Add);
    add.startAdd({});
    EXPECT_EQ(add.kindList->count(), 3);
    EXPECT_EQ(add.kindList->findText(QStringLiteral("Cable cone")), -1);
}

// Writes the database refuses (triggers stand in for a full disk or a damaged file): the dialog says so
// with the database's reason and stays open, and nothing is changed.
TEST_F(Windows, WritesTheDatabaseRefusesAreShownAndTheDialogStaysOpen) {
    const int id = addCone(QStringLiteral("R"));
    const std::size_t servicesBefore = session.db.services(id).size();
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("windows-refuse"));
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        for (const char* table : {"cone", "cone_2"}) {
            const QString event =
                QLatin1String(table) == QLatin1String("cone") ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON \"%1\" BEGIN "
                                              "SELECT RAISE(ABORT, 'write refused'); END")
                                   .arg(QLatin1String(table), event)))
                << q.lastError().text().toStdString();
        }
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("windows-refuse"));

    TConeDialog e(session, TConeDialog::Mode::Edit);
    e.startEdit(*session.db.cone(id));
    QSignalSpy closed(&e, &QDialog::rejected);
    clickInNextModal(QStringLiteral("&Yes"));
    e.deleteCone();
    ASSERT_FALSE(prompter.shownTexts().isEmpty());
    EXPECT_TRUE(prompter.shownTexts().last().startsWith(QStringLiteral("Cannot delete the cone.\r")));
    EXPECT_TRUE(prompter.shownTexts().last().contains(QStringLiteral("write refused")))
        << prompter.shownTexts().last().toStdString();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(session.db.cone(id)->deleted);

    TNewDatedDialog s(session, TNewDatedDialog::Kind::Service, id, 45000);
    s.dateEdit->setText(dateText(45001));
    s.textEdit->setPlainText(QStringLiteral("checked"));
    s.addBtn->click();
    EXPECT_TRUE(prompter.shownTexts().last().startsWith(QStringLiteral("Cannot save the new row.\r")));
    EXPECT_TRUE(prompter.shownTexts().last().contains(QStringLiteral("write refused")))
        << prompter.shownTexts().last().toStdString();
    EXPECT_NE(s.result(), QDialog::Accepted);
    EXPECT_EQ(session.db.services(id).size(), servicesBefore);
}

TEST_F(Windows, ReportTimeRangeTakesOnlyAnEndLaterThanItsStart) {
    const struct {
        const char* name;
        int startDay, endDay;
        bool accepted;
    } cases[] = {
        {"end after start", 45000, 45001, true},
        {"the same day", 45000, 45000, false},
        {"end before start", 45001, 45000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int shownBefore = int(prompter.shownTexts().size());
        TRangeForm d{ColorScheme{}};
        d.start->setDate(platform::fromDayNumber(c.startDay).date());
        d.end->setDate(platform::fromDayNumber(c.endDay).date());
        d.accept();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(int(prompter.shownTexts().size()), shownBefore);
        } else {
            ASSERT_EQ(int(prompter.shownTexts().size()), shownBefore + 1);
            EXPECT_EQ(prompter.shownTexts().last(), QStringLiteral("End date cannot be lower than start date."));
        }
    }
}

TEST_F(Windows, ServicesWindowAddsAServiceAndACalibration) {
    const int id = addCone(QStringLiteral("S"));
    TServForm w(session, id);
    EXPECT_EQ(w.serviceText->toPlainText(), QStringLiteral("Standard service by Terrava, all OK"));
    EXPECT_TRUE(w.calibrationLength->text().isEmpty());
    TNewDatedDialog s(session, TNewDatedDialog::Kind::Service, id, 45000);
    s.dateEdit->setText(dateText(45000));
    s.addBtn->click();
    EXPECT_EQ(prompter.shownTexts().last(), QStringLiteral("Enter correct date"));
    EXPECT_EQ(s.result(), QDialog::Rejected);
    s.dateEdit->setText(dateText(45001));
    s.textEdit->setPlainText(QStringLiteral("checked"));
    s.addBtn->click();
    EXPECT_EQ(s.result(), QDialog::Accepted);
    TNewDatedDialog c(session, TNewDatedDialog::Kind::Calibration, id, 45000);
    c.dateEdit->setText(dateText(45005));
    c.addBtn->click();
    EXPECT_EQ(prompter.shownTexts().last(), QStringLiteral("Make certain that scaling factors are updated!"));
    w.reload();
    w.showCalibration(1);
    EXPECT_EQ(w.calibrationLength->text(), QStringLiteral("5"));
    w.showService(1);
    EXPECT_EQ(w.serviceText->toPlainText(), QStringLiteral("checked"));
}

// Each navigator offers only the moves it can make: none at the only record, back at the last one,
// forward at the first one.
TEST_F(Windows, ServicesWindowNavigatorsOfferOnlyTheMovesTheyCanMake) {
    const int id = addCone(QStringLiteral("NAV"));  // one service and one calibration
    auto enabled = [](const Navigator& nav) {
        std::vector<bool> e;
        for (QPushButton* b : nav) e.push_back(b->isEnabled());
        return e;
    };
    using E = std::vector<bool>;
    const E none = {false, false, false, false}, forward = {false, false, true, true},
            back = {true, true, false, false}, all = {true, true, true, true};
    {
        TServForm only(session, id);
        EXPECT_EQ(enabled(only.serviceNavigator), none);
        EXPECT_EQ(enabled(only.calibrationNavigator), none);
    }
    const double bought = session.db.cone(id)->data.value();
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(session.db.addService(id, bought + i, QStringLiteral("checked")));
        ASSERT_TRUE(session.db.addCalibration(id, bought + i));
    }
    TServForm w(session, id);
    for (Navigator* nav : {&w.serviceNavigator, &w.calibrationNavigator}) {
        const bool services = nav == &w.serviceNavigator;
        auto index = [&] { return services ? w.serviceIndex() : w.calibrationIndex(); };
        SCOPED_TRACE(services ? "services" : "calibrations");
        const struct {
            int button;  // first, prior, next, last
            int index;
            E enabled;
        } steps[] = {{-1, 0, forward}, {3, 2, back}, {1, 1, all}, {0, 0, forward}, {2, 1, all}};
        for (const auto& step : steps) {
            if (step.button >= 0) (*nav)[size_t(step.button)]->click();
            EXPECT_EQ(index(), step.index);
            EXPECT_EQ(enabled(*nav), step.enabled) << "at " << step.index;
        }
    }
}

// The field logger records a test through a connection of its own: picking the cone again shows its
// new counters; entering the list refills it (a window or the drop-down giving the focus back does not),
// and the cone the user is on stays current.
TEST_F(Windows, PickingAConeReadsItAfreshAndEnteringTheListRefillsIt) {
    const int first = addCone(QStringLiteral("FIRST"));
    addCone(QStringLiteral("SECOND"));
    TMainForm w(session);
    w.fillConeList();
    ASSERT_EQ(w.currentConeId(), first);
    const QString sdsBefore = w.fields["SDS"]->text();
    conedb::Database logger;
    ASSERT_TRUE(logger.open(path)) << logger.lastError().toStdString();
    conedb::TestEnd t;
    t.operatorName = QStringLiteral("OP");
    t.startDate = 45100;
    t.lengthM = 12.5;
    ASSERT_TRUE(logger.recordTestEnd(first, t));
    const conedb::Cone now = *logger.cone(first);
    w.ConeName->setCurrentIndex(1);
    w.ConeName->setCurrentIndex(0);
    EXPECT_NE(w.fields["SDS"]->text(), sdsBefore);
    EXPECT_EQ(w.fields["SDS"]->text(), numberText(now.sds));
    EXPECT_EQ(w.fields["SDSOK"]->text(), numberText(now.sdsok));
    EXPECT_EQ(w.fields["SDSNK"]->text(), numberText(now.sdsnk));
    EXPECT_EQ(w.testFields[2]->text(), QStringLiteral("OP"));
    EXPECT_EQ(w.currentCone()->sds, now.sds);

    ASSERT_TRUE(logger.addCone(testing::sampleCone(QStringLiteral("THIRD"), 13)));
    w.ConeName->setCurrentIndex(1);
    const struct {
        Qt::FocusReason reason;
        bool refills;
    } cases[] = {{Qt::ActiveWindowFocusReason, false},
                 {Qt::PopupFocusReason, false},
                 {Qt::MouseFocusReason, true},
                 {Qt::TabFocusReason, true}};
    for (const auto& c : cases) {
        QFocusEvent focus(QEvent::FocusIn, c.reason);
        QApplication::sendEvent(w.ConeName, &focus);
        EXPECT_EQ(w.ConeName->count(), c.refills ? 3 : 2) << c.reason;
        EXPECT_EQ(w.ConeName->currentIndex(), 1) << c.reason;
    }
    logger.close();
}

// The main window stays on the cone and the test the user is on when its list is filled again after a
// window closes; after "Add new cone" it shows the cone just added; a deleted cone gives way to the
// first.
TEST_F(Windows, MainWindowStaysOnTheUsersConeAndShowsTheConeJustAdded) {
    addCone(QStringLiteral("FIRST"));
    const int second = addCone(QStringLiteral("SECOND"));
    const double bought = session.db.cone(second)->data.value();
    for (int i = 0; i < 4; ++i) recordTest(second, bought + 1 + i, QStringLiteral("OP%1").arg(i));
    TMainForm w(session);
    w.fillConeList();
    w.ConeName->setCurrentIndex(1);
    w.testNavigator[2]->click();
    w.testNavigator[2]->click();
    ASSERT_EQ(w.testFields[2]->text(), QStringLiteral("OP2"));

    // The drift window deletes the first test: the main window stays on OP2, now the second.
    inNextModal<TfrmAdjCheck>([this](TfrmAdjCheck& d) {
        prompter.answers = {platform::Answer::Ok};
        d.deleteRow(0);
        d.accept();
    });
    w.showDriftCharts();
    EXPECT_EQ(w.currentConeId(), second);
    EXPECT_EQ(w.testFields[2]->text(), QStringLiteral("OP2"));

    inNextModal<TConeDialog>([](TConeDialog& d) { d.okBtn->click(); });
    w.EditBtn->click();
    EXPECT_EQ(w.currentConeId(), second);
    EXPECT_EQ(w.testFields[2]->text(), QStringLiteral("OP2"));

    int added = -1;
    inNextModal<TConeDialog>([&added](TConeDialog& d) {
        d.setText(Field::Name, QStringLiteral("THIRD"));
        d.chooseKind(kKindClassic);
        d.chooseMemory(0);
        d.setText(Field::Serial, QStringLiteral("77"));
        d.okBtn->click();
        added = d.savedConeId();
    });
    w.AddBtn->click();
    ASSERT_GT(added, 0);
    EXPECT_EQ(w.currentConeId(), added);
    EXPECT_EQ(w.ConeName->currentText(), QStringLiteral("THIRD"));
    EXPECT_EQ(w.fields["SERIAL"]->text(), QStringLiteral("77"));

    inNextModal<TConeDialog>([](TConeDialog& d) { d.reject(); });
    w.AddBtn->click();
    EXPECT_EQ(w.currentConeId(), added);

    inNextModal<TConeDialog>([](TConeDialog& d) {
        clickInNextModal(QStringLiteral("&Yes"));
        d.deleteCone();
    });
    w.EditBtn->click();
    EXPECT_EQ(w.ConeName->count(), 2);
    EXPECT_EQ(w.ConeName->currentText(), QStringLiteral("FIRST"));
}

// A new service or calibration is shown in its pane while the other pane stays on the record the user
// is on; a cancelled one leaves both panes where they were.
TEST_F(Windows, ServicesWindowShowsTheRecordJustAddedAndKeepsTheOther) {
    const int id = addCone(QStringLiteral("S"));
    const double bought = session.db.cone(id)->data.value();
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(session.db.addService(id, bought + i, QStringLiteral("service %1").arg(i)));
        ASSERT_TRUE(session.db.addCalibration(id, bought + i));
    }
    TServForm w(session, id);
    const struct {
        const char* what;
        bool service;
        bool add;
    } cases[] = {
        {"a calibration", false, true},
        {"a service", true, true},
        {"a cancelled calibration", false, false},
        {"a cancelled service", true, false},
    };
    int day = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.showService(1);
        w.showCalibration(1);
        const QString service = w.serviceText->toPlainText(), calibration = w.calibrationDate->text();
        const int services = int(session.db.services(id).size()),
                  calibrations = int(session.db.calibrations(id).size());
        const QString date = dateText(bought + ++day);
        inNextModal<TNewDatedDialog>([&c, &date](TNewDatedDialog& d) {
            d.dateEdit->setText(date);
            if (d.textEdit) d.textEdit->setPlainText(QStringLiteral("added"));
            if (c.add)
                d.addBtn->click();
            else
                d.reject();
        });
        (c.service ? w.newServiceBtn : w.newCalibrationBtn)->click();
        if (c.add && c.service) {
            EXPECT_EQ(w.serviceIndex(), services);
            EXPECT_EQ(w.serviceText->toPlainText(), QStringLiteral("added"));
        } else {
            EXPECT_EQ(w.serviceIndex(), 1);
            EXPECT_EQ(w.serviceText->toPlainText(), service);
        }
        if (c.add && !c.service) {
            EXPECT_EQ(w.calibrationIndex(), calibrations);
            EXPECT_EQ(w.calibrationDate->text(), date);
        } else {
            EXPECT_EQ(w.calibrationIndex(), 1);
            EXPECT_EQ(w.calibrationDate->text(), calibration);
        }
    }
}

// Restored from maximised, the report window still leaves its page preview room to be read.
TEST_F(Windows, ReportWindowRestoredKeepsThePreviewReadable) {
    addCone(QStringLiteral("R"));
    TfrmReportPrint w(session);
    w.setWindowState(Qt::WindowNoState);
    w.show();
    EXPECT_GE(w.preview->width(), 400);
    EXPECT_GT(w.preview->width(), w.width() / 2);
}

TEST_F(Windows, ReportPreviewPagesAndAPdfThroughTheSamePainter) {
    const int id = addCone(QStringLiteral("R"));
    for (int i = 0; i < 120; ++i) {
        conedb::TestEnd t;
        t.startDate = 45000 + i;
        t.lengthM = 10;
        ASSERT_TRUE(session.db.recordTestEnd(id, t));
    }
    TfrmReportPrint w(session);
    w.generate();
    EXPECT_TRUE(w.report().lines.first().endsWith(QStringLiteral("R")));
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(w.exportPdf(pdf));
    EXPECT_GT(w.pageCount(), 1);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    const QString txt = dir.filePath(QStringLiteral("report.txt"));
    ASSERT_TRUE(w.saveText(txt));
    EXPECT_TRUE(QFile::exists(txt));
}

TEST_F(Windows, DriftChartGridCorrectsAReadingButNeverTheCone) {
    const int id = addCone(QStringLiteral("Z"));
    const int other = addCone(QStringLiteral("Y"));
    for (int i = 0; i < 3; ++i) {
        conedb::TestEnd t;
        t.startDate = 45001 + i;
        t.zeroQc = 0.1 * i;
        ASSERT_TRUE(session.db.recordTestEnd(id, t));
    }
    TfrmAdjCheck w(session, id);
    ASSERT_EQ(w.grid->rowCount(), 3);
    EXPECT_EQ(w.charts().series[0].x.size(), 3u);
    EXPECT_FALSE(w.values->flags(w.values->index(0, 1)) & Qt::ItemIsEditable);
    // Even a programmatic change of the cone column does not move the row.
    testing::typeIntoCell(*w.grid, 0, 1, QString::number(other));
    EXPECT_EQ(session.db.zeroReadings(id).size(), 3u);
    EXPECT_TRUE(session.db.zeroReadings(other).empty());
    testing::typeIntoCell(*w.grid, 1, 5, QStringLiteral("7.25"));
    EXPECT_EQ(session.db.zeroReadings(id)[1].zeroQc, 7.25);
    EXPECT_EQ(w.charts().series[0].y[1], 7.25);
    prompter.answers = {platform::Answer::Ok};
    w.deleteRow(0);
    EXPECT_EQ(w.grid->rowCount(), 2);
    EXPECT_EQ(w.charts().series[0].x.size(), 2u);
    QImage img(600, 600, QImage::Format_RGB32);
    w.chartsView->resize(600, 600);
    w.chartsView->render(&img);
    EXPECT_NE(img.pixel(300, 100), img.pixel(0, 0) + 1);  // rendered without a crash
}

// A value typed into the Values grid changes its one row and the charts, as reading the cone afresh
// would show them, and the grid is not filled again; a refused value changes nothing.
TEST_F(Windows, DriftGridEditChangesItsOneRowAndTheCharts) {
    const int id = addCone(QStringLiteral("E"));
    const double calibrated = session.db.cone(id)->data.value();
    for (int i = 0; i < 4; ++i) recordTest(id, calibrated + 1 + i, QStringLiteral("OP"), 0.5 + i);
    TfrmAdjCheck w(session, id);
    QSignalSpy resets(w.values, &QAbstractItemModel::modelReset);
    QSignalSpy changed(w.values, &QAbstractItemModel::dataChanged);
    const struct {
        const char* what;
        int row, column;
        const char* typed;
        bool written;
    } cases[] = {
        {"a reading", 2, 5, "9.5", true}, {"an emptied reading", 1, 6, "", true}, {"an operator", 3, 4, "NEW", true},
        {"no number", 2, 7, "x", false},  {"the cone", 0, 1, "99", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        changed.clear();
        const QString before = w.grid->text(c.row, c.column);
        const int shown = int(prompter.shown.size());
        EXPECT_EQ(testing::typeIntoCell(*w.grid, c.row, c.column, QString::fromLatin1(c.typed)), c.written);
        EXPECT_EQ(resets.count(), 0);
        if (c.written) {
            ASSERT_EQ(changed.count(), 1);
            EXPECT_EQ(changed[0][0].toModelIndex().row(), c.row);
            EXPECT_EQ(changed[0][1].toModelIndex().row(), c.row);
            EXPECT_EQ(w.grid->text(c.row, c.column), QString::fromLatin1(c.typed).isEmpty()
                                                         ? QString()
                                                         : driftValueText(w.rows()[size_t(c.row)], c.column));
            EXPECT_EQ(int(prompter.shown.size()), shown);
        } else {
            EXPECT_EQ(changed.count(), 0);
            EXPECT_EQ(w.grid->text(c.row, c.column), before);
            EXPECT_EQ(int(prompter.shown.size()), shown + 1);
        }
        expectDriftShowsTheStoredReadings(w, id);
    }
    EXPECT_EQ(session.db.zeroReadings(id)[2].zeroQc, 9.5);
    EXPECT_FALSE(session.db.zeroReadings(id)[1].zeroFs);
}

// Edit then Post on a cell without typing keeps the stored value, which the cell shows rounded; a value
// typed into one cell is written alone, the row's other cells keeping what is stored, even where another
// window changed them since the grid read the row.
TEST_F(Windows, DriftGridPostedWithoutTypingKeepsTheStoredValues) {
    const int id = addCone(QStringLiteral("G"));
    const double calibrated = session.db.cone(id)->data.value();
    conedb::TestEnd t;
    t.startDate = calibrated + 1 + (10 * 3600 + 0.4) / 86400.0;  // 10:00:00.4
    t.operatorName = QStringLiteral("OP");
    t.lengthM = 2.521;
    t.zeroQc = 0.15349;
    t.zeroFs = 0.153;
    t.zeroU = -1.26;
    ASSERT_TRUE(session.db.recordTestEnd(id, t));
    const conedb::TestRow stored = session.db.tests(id).at(0);
    TfrmAdjCheck w(session, id);
    w.tabs->setCurrentIndex(w.tabs->indexOf(w.grid->parentWidget()));
    w.show();
    for (int column = 2; column < TfrmAdjCheck::kColumns; ++column) {
        SCOPED_TRACE(column);
        w.grid->setCurrentCell(0, column);
        w.navigator[TfrmAdjCheck::Edit]->click();
        ASSERT_TRUE(w.grid->editing());
        w.navigator[TfrmAdjCheck::Post]->click();
        EXPECT_FALSE(w.grid->editing());
    }
    EXPECT_TRUE(prompter.shownTexts().isEmpty()) << prompter.shownTexts().join(QStringLiteral(" | ")).toStdString();
    const conedb::TestRow after = session.db.tests(id).at(0);
    EXPECT_EQ(after.date, stored.date);
    EXPECT_EQ(after.length, stored.length);
    EXPECT_EQ(after.operatorName, stored.operatorName);
    EXPECT_EQ(after.zeroQc, stored.zeroQc);
    EXPECT_EQ(after.zeroFs, stored.zeroFs);
    EXPECT_EQ(after.zeroU, stored.zeroU);

    // Another window corrects the length meanwhile; this one types a zero reading key by key.
    conedb::Database other;
    ASSERT_TRUE(other.open(path));
    conedb::TestRow corrected = stored;
    corrected.length = 3.0;
    ASSERT_TRUE(other.updateTest(corrected, {conedb::TestField::Length}));
    w.grid->setCurrentCell(0, 6);
    w.navigator[TfrmAdjCheck::Edit]->click();
    auto* editor = qobject_cast<QLineEdit*>(w.grid->indexWidget(w.grid->currentIndex()));
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("0,2"));
    w.navigator[TfrmAdjCheck::Post]->click();
    const conedb::TestRow written = session.db.tests(id).at(0);
    EXPECT_EQ(written.zeroFs, 0.2);
    EXPECT_EQ(written.length, 3.0);
    EXPECT_EQ(written.date, stored.date);
    EXPECT_EQ(written.zeroQc, stored.zeroQc);
}

// An operator typed key by key into the grid is written as typed up to the column's 10 characters; a
// longer one is refused by name, never cut, and the row keeps its stored operator.
TEST_F(Windows, DriftGridRefusesAnOperatorLongerThanTheColumnKeeps) {
    const int id = addCone(QStringLiteral("O"));
    const double calibrated = session.db.cone(id)->data.value();
    recordTest(id, calibrated + 1, QStringLiteral("OP"), 0.5);
    TfrmAdjCheck w(session, id);
    w.tabs->setCurrentIndex(w.tabs->indexOf(w.grid->parentWidget()));
    w.show();
    const struct {
        const char* typed;
        const char* stored;  // in the database afterwards
        QString refusal;     // empty: none
    } cases[] = {
        {"Jan Kowalski", "OP",
         QStringLiteral("OPERATOR takes at most 10 characters: \"Jan Kowalski\" is not taken.")},
        {"Jan Kowals", "Jan Kowals", QString()},
        {"Anna Nowak-Lis", "Jan Kowals",
         QStringLiteral("OPERATOR takes at most 10 characters: \"Anna Nowak-Lis\" is not taken.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.shown.clear();
        w.grid->setCurrentCell(0, 4);
        w.navigator[TfrmAdjCheck::Edit]->click();
        auto* editor = qobject_cast<QLineEdit*>(w.grid->indexWidget(w.grid->currentIndex()));
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        w.navigator[TfrmAdjCheck::Post]->click();
        EXPECT_EQ(prompter.shownTexts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(session.db.tests(id).at(0).operatorName, QString::fromLatin1(c.stored));
        EXPECT_EQ(w.grid->text(0, 4), QString::fromLatin1(c.stored));
    }
}

// A corrected date puts its row where the readings' order has it, the current cell going along, or
// takes it off the grid and the charts when it is now no later than the last calibration.
TEST_F(Windows, DriftGridDateEditMovesOrDropsItsRow) {
    const int id = addCone(QStringLiteral("D"));
    const double calibrated = session.db.cone(id)->data.value();
    for (int i = 0; i < 4; ++i) recordTest(id, calibrated + 1 + i, QStringLiteral("OP%1").arg(i), 0.5 + i);
    TfrmAdjCheck w(session, id);
    QSignalSpy resets(w.values, &QAbstractItemModel::modelReset);
    // The rows' days after the calibration: 1, 2, 3, 4.
    const struct {
        const char* what;
        int row;
        int day;  // after the calibration
        const char* time;
        int at;  // the row's place afterwards; -1: gone
    } cases[] = {
        {"later than every other", 0, 10, "12:00", 3},     // 2, 3, 4, 10.5
        {"between two others", 3, 2, "12:00", 1},          // 2, 2.5, 3, 4
        {"still between the same two", 1, 2, "18:00", 1},  // 2, 2.75, 3, 4
        {"before the calibration", 2, -1, "12:00", -1},    // 2, 2.75, 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.grid->setCurrentCell(c.row, 2);
        const int test = w.rows()[size_t(c.row)].id;
        const QString typed = dateText(calibrated + c.day) + QLatin1Char(' ') + QLatin1String(c.time);
        ASSERT_TRUE(testing::typeIntoCell(*w.grid, c.row, 2, typed)) << prompter.shownTexts().join('|').toStdString();
        EXPECT_EQ(resets.count(), 0);
        expectDriftShowsTheStoredReadings(w, id);
        const auto listed =
            std::find_if(w.rows().begin(), w.rows().end(), [test](const conedb::TestRow& t) { return t.id == test; });
        if (c.at >= 0) {
            ASSERT_NE(listed, w.rows().end());
            EXPECT_EQ(int(listed - w.rows().begin()), c.at);
            EXPECT_EQ(w.grid->currentRow(), c.at);
        } else {
            EXPECT_EQ(listed, w.rows().end());
        }
    }
    EXPECT_EQ(session.db.tests(id).size(), 4u);  // the row left the charts, not the cone
}

// Refresh reads the readings again and stays on the record the user is on, wherever it is now.
TEST_F(Windows, DriftRefreshStaysOnTheCurrentRecord) {
    const int id = addCone(QStringLiteral("R"));
    const double calibrated = session.db.cone(id)->data.value();
    for (int i = 0; i < 4; ++i) recordTest(id, calibrated + 2 + i, QStringLiteral("OP%1").arg(i));
    TfrmAdjCheck w(session, id);
    w.grid->setCurrentCell(2, 5);
    const int test = w.rows()[2].id;
    recordTest(id, calibrated + 1);  // by the field logger, earlier than every other
    w.navigator[TfrmAdjCheck::Refresh]->click();
    ASSERT_EQ(w.grid->rowCount(), 5);
    EXPECT_EQ(w.grid->currentRow(), 3);
    EXPECT_EQ(w.grid->currentColumn(), 5);
    EXPECT_EQ(w.rows()[3].id, test);
    // The record gone, the navigator stays on its row.
    ASSERT_TRUE(session.db.deleteTest(test));
    w.navigator[TfrmAdjCheck::Refresh]->click();
    EXPECT_EQ(w.grid->rowCount(), 4);
    EXPECT_EQ(w.grid->currentRow(), 3);
}

// The charts start strictly after the last calibration: a test at its very moment (a calibration
// dated by day, a test at midnight) belongs to the calibration's past; one a second later is charted.
TEST_F(Windows, DriftChartsStartStrictlyAfterTheLastCalibration) {
    const int id = addCone(QStringLiteral("K"));
    const double calibrated = platform::toDayNumber(QDate(2024, 5, 6));
    ASSERT_TRUE(session.db.addCalibration(id, calibrated));
    const double oneSecond = 1.0 / 86400.0;
    for (double date : {calibrated - oneSecond, calibrated, calibrated + oneSecond, calibrated + 0.5}) {
        conedb::TestEnd t;
        t.startDate = date;
        t.zeroQc = date;
        ASSERT_TRUE(session.db.recordTestEnd(id, t));
    }
    TfrmAdjCheck w(session, id);
    EXPECT_EQ(w.charts().series[0].x, (std::vector<double>{calibrated + oneSecond, calibrated + 0.5}));
    EXPECT_EQ(w.grid->rowCount(), 2);
}

// The grid's headers ("ZEROTEST_QC(NA)" and the like) and its dates are read whole.
TEST_F(Windows, DriftChartGridShowsEveryHeaderAndValueWhole) {
    const int id = addCone(QStringLiteral("Z"));
    conedb::TestEnd t;
    t.startDate = 45001.79;
    t.zeroQc = 0.6971;
    t.operatorName = QStringLiteral("Tester");
    ASSERT_TRUE(session.db.recordTestEnd(id, t));
    TfrmAdjCheck w(session, id);
    w.show();
    w.tabs->setCurrentIndex(2);
    ASSERT_EQ(w.grid->rowCount(), 1);
    const QFontMetrics header(w.grid->horizontalHeader()->font());
    const QFontMetrics cells(w.grid->font());
    for (int c = 0; c < TfrmAdjCheck::kColumns; ++c) {
        const QString head = w.values->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(w.grid->columnWidth(c), header.horizontalAdvance(head)) << head.toStdString();
        const QString value = w.grid->text(0, c);
        EXPECT_GE(w.grid->columnWidth(c), cells.horizontalAdvance(value)) << value.toStdString();
    }
    EXPECT_LT(w.grid->rowHeight(0), 2 * cells.height());
}

TEST_F(Windows, BackupWindowListsAndRestoresAfterOk) {
    addCone(QStringLiteral("B"));
    const QString folder = dir.filePath(QStringLiteral("Backup"));
    QDir().mkpath(folder);
    QString error;
    ASSERT_TRUE(conedb::copyDatabase(path, folder + QStringLiteral("/b.kdb"), 1000, &error));
    addCone(QStringLiteral("C"));
    TfrmBackup w(session, nullptr, folder);
    w.listBackups();
    ASSERT_EQ(w.list->count(), 1);
    prompter.answers = {platform::Answer::Cancel};
    w.restore();
    EXPECT_EQ(session.db.conesInUse().size(), 2u);
    prompter.answers = {platform::Answer::Ok};
    w.restore();
    EXPECT_EQ(session.db.conesInUse().size(), 1u);
    EXPECT_TRUE(prompter.shownTexts().last().startsWith(QStringLiteral("File restored :")));
}

TEST_F(Windows, ColourDialogStandardFieldsGiveButtonFaceOnBlack) {
    ColorScheme s;
    s.fieldCl = clWhite;
    s.fieldFCl = 0x0000FF;
    TColorForm d(s);
    EXPECT_FALSE(d.FieldStd->isChecked());
    d.pick(TColorForm::Picker::Main, 0x00123456);
    d.FieldStd->setChecked(true);
    const ColorScheme out = d.scheme();
    EXPECT_EQ(out.fieldCl, clBtnFace);
    EXPECT_EQ(out.fieldFCl, clBlack);
    EXPECT_EQ(out.formCl, clBtnFace);  // MainStd was checked for the button-face default
    d.MainStd->setChecked(false);
    EXPECT_EQ(d.scheme().formCl, 0x00123456);
}

TEST_F(Windows, EveryColourPickerOffersAutomaticWhichGivesBackItsPresetColour) {
    ColorScheme preset;
    preset.formCl = 0x00102030;
    preset.btnFCl = 0x00405060;
    preset.fieldCl = 0x00708090;
    preset.fieldFCl = 0x00A0B0C0;
    preset.labCl = 0x00D0E0F0;
    preset.labFCl = 0x00010203;
    preset.labTr = false;
    TColorForm d(preset);
    const struct {
        TColorForm::Picker picker;
        int automaticSlot;
        TColor presetColour;
    } cases[] = {
        {TColorForm::Picker::Main, 16, preset.formCl},   {TColorForm::Picker::ButtonFont, 19, preset.btnFCl},
        {TColorForm::Picker::Field, 22, preset.fieldCl}, {TColorForm::Picker::FieldFont, 25, preset.fieldFCl},
        {TColorForm::Picker::Label, 27, preset.labCl},   {TColorForm::Picker::LabelFont, 30, preset.labFCl},
    };
    for (const auto& c : cases) {
        const auto i = static_cast<size_t>(c.picker);
        SCOPED_TRACE(i);
        EXPECT_EQ(d.automaticEntries[i]->text(), lang::lng(lang::pelmora::LfColorFrm[c.automaticSlot]));
        EXPECT_EQ(d.otherEntries[i]->text(), lang::lng(lang::pelmora::LfColorFrm[c.automaticSlot + 1]));
        EXPECT_EQ(d.pickers[i]->menu()->actions(), QList<QAction*>({d.automaticEntries[i], d.otherEntries[i]}));
        d.pick(c.picker, 0x00FFFFFF);
        EXPECT_EQ(d.pickerColor(c.picker), TColor(0x00FFFFFF));
        d.automaticEntries[i]->trigger();
        EXPECT_EQ(d.pickerColor(c.picker), c.presetColour);
    }
    // Nothing standard was preset, so the dialog hands back exactly the preset after every Automatic.
    const ColorScheme out = d.scheme();
    EXPECT_EQ(out.formCl, preset.formCl);
    EXPECT_EQ(out.labFCl, preset.labFCl);
}

TEST_F(Windows, MainWindowTilesItsPictureAroundThePanel) {
    session.scheme.formCl = 0x0000FF00;  // a green no picture pixel has
    TMainForm main(session);
    main.resize(1600, 1200);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QImageReader reader(QStringLiteral(":/pelmora/window_picture.png"));
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    QSet<QRgb> pictureColours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) pictureColours.insert(picture.pixel(x, y) | 0xFF000000u);
    EXPECT_FALSE(pictureColours.contains(qRgb(0, 255, 0)));

    const QImage centre = main.centralWidget()->grab().toImage();
    const QRect panel(main.panel->mapTo(main.centralWidget(), QPoint(0, 0)), main.panel->size());
    ASSERT_GT(panel.left(), 40) << "no room around the panel";
    // Around the panel: the picture, in more than one of its colours (tiled, not one flat colour).
    QSet<QRgb> around;
    for (int x = 0; x < panel.left() - 4; x += 3)
        for (int y = 0; y < 60; y += 3) around.insert(centre.pixel(x, y) | 0xFF000000u);
    EXPECT_GT(around.size(), 1);
    for (QRgb c : around) EXPECT_TRUE(pictureColours.contains(c)) << std::hex << c;
    // Tiled from the corner of the area around the panel, whole tiles side by side.
    for (int y = 0; y < panel.top() - 4; y += 7)
        for (int x = 0; x < centre.width(); x += 11)
            ASSERT_EQ(centre.pixel(x, y) | 0xFF000000u,
                      picture.pixel(x % picture.width(), y % picture.height()) | 0xFF000000u)
                << x << "," << y;
    // The panel itself keeps the window colour.
    EXPECT_EQ(centre.pixel(panel.left() + 2, panel.top() + 2) | 0xFF000000u, qRgb(0, 255, 0));
}

// The print preview draws the page while it is on show: changes made while another tab was shown are
// drawn once, when it comes on show again; on show, each change is drawn at once.
TEST_F(Windows, DriftPreviewDrawsTheChartsOfTheMomentItIsShown) {
    const int id = addCone(QStringLiteral("V"));
    const double calibrated = session.db.cone(id)->data.value();
    for (int i = 0; i < 3; ++i) recordTest(id, calibrated + 1 + i, QStringLiteral("OP"), 0.5 + i);
    TfrmAdjCheck w(session, id);
    w.show();
    std::vector<std::vector<double>> drawn;  // the point-resistance readings of each page drawn
    auto* preview = qobject_cast<QPrintPreviewWidget*>(w.preview);
    ASSERT_TRUE(preview);
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, [&] { drawn.push_back(w.charts().series[0].y); });
    w.tabs->setCurrentWidget(w.preview);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], (std::vector<double>{0.5, 1.5, 2.5}));
    w.tabs->setCurrentWidget(w.chartsView->parentWidget());
    ASSERT_TRUE(testing::typeIntoCell(*w.grid, 1, 5, QStringLiteral("7.25")));
    prompter.answers = {platform::Answer::Ok};
    w.deleteRow(0);
    w.tabs->setCurrentWidget(w.preview);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1], (std::vector<double>{7.25, 2.5}));
    prompter.answers = {platform::Answer::Ok};
    w.deleteRow(0);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[2], (std::vector<double>{2.5}));
}

TEST_F(Windows, DriftPrintOffersItsOnePageAsTheRangeAndPrintsIt) {
    const int id = addCone(QStringLiteral("P"));
    conedb::TestEnd t;
    t.startDate = 45001;
    t.zeroQc = 0.5;
    ASSERT_TRUE(session.db.recordTestEnd(id, t));
    TfrmAdjCheck w(session, id);
    // The printing module's printer is Qt's.
    auto* printer = static_cast<QPrinter*>(w.printer());
    const QString pdf = dir.filePath(QStringLiteral("drift.pdf"));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    for (const bool excludePage : {true, false}) {
        SCOPED_TRACE(excludePage);
        QFile::remove(pdf);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            seen = true;
            EXPECT_TRUE(d->testOption(QAbstractPrintDialog::PrintPageRange));
            EXPECT_EQ(d->minPage(), 1);
            EXPECT_EQ(d->maxPage(), 1);
            EXPECT_EQ(d->printRange(), QAbstractPrintDialog::AllPages);
            // What the dialog hands on when the user chose a range.
            if (excludePage) {
                printer->setPrintRange(QPrinter::PageRange);
                QPageRanges ranges;
                ranges.addPage(2);
                printer->setPageRanges(ranges);
            }
            d->done(QDialog::Accepted);
        });
        w.print();
        EXPECT_TRUE(seen);
        EXPECT_EQ(QFile::exists(pdf), !excludePage);
        printer->setPrintRange(QPrinter::AllPages);
        printer->setPageRanges(QPageRanges());
    }
}

}  // namespace
}  // namespace pelmora
