// Both programs on one database file: a cone added by the cone database program's add dialog is
// offered by the field logger's cone choice; a test recorded on it by the field logger's recording
// controller against the simulated cone adds its zero readings, and the cone database program's drift
// charts of that cone then hold them.
#include "RecordingE2eSupport.h"
#include "pelmora/widgets/ConeDialogs.h"
#include "pelmora/widgets/DriftWindow.h"
#include "pelmora/widgets/MainForm.h"
#include "pelmora/widgets/Session.h"

#include "lang/PelmoraStrings.h"
#include "platform/DayDate.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

namespace {

using namespace recording;
using namespace recording::testing;

std::string record(char letter, long first, long second, long depth = 0) {
    return simcone::formatRecord({letter, first, second, depth, 19.5, 0}, simcone::RecordForm::Classic);
}

// The unloaded cone (raw counts are 32 times the interface's counts).
std::vector<std::string> zeroLines() {
    return {record('C', 32 * 100, 32 * 5), record('F', 32 * 200, 32 * 300), record('A', 32 * 1150, 32 * 200)};
}

class CrossProgram : public RecordingE2eFixture {
protected:
    void SetUp() override {
        RecordingE2eFixture::SetUp();
        // The cone database program's own connection to the same file.
        session.databasePath = conedb::databasePath();
        ASSERT_TRUE(session.db.open(session.databasePath)) << session.db.lastError().toStdString();
        QString error;
        ASSERT_TRUE(session.printing.load(&error)) << error.toStdString();
    }
    void TearDown() override {
        session.db.close();
        RecordingE2eFixture::TearDown();
    }

    pelmora::Session session;
};

TEST_F(CrossProgram, AConeAddedInTheConeDatabaseIsRecordedOnAndItsZeroReadingsAreCharted) {
    using pelmora::Field;
    // The cone database program: a classic cone without memory through the add dialog.
    int coneId = -1;
    {
        pelmora::TConeDialog add(session, pelmora::TConeDialog::Mode::Add);
        add.startAdd({});
        add.setText(Field::Name, QStringLiteral("FIELD-7"));
        add.chooseKind(pelmora::kKindClassic);
        add.chooseMemory(0);
        add.setText(Field::Serial, QStringLiteral("4711"));
        add.setText(Field::Pr, QStringLiteral("50"));
        add.setText(Field::Prsf, QStringLiteral("3500"));
        add.setText(Field::Lfsf, QStringLiteral("5000"));
        add.setText(Field::Ppsf, QStringLiteral("1500"));
        add.accept();
        ASSERT_EQ(add.result(), QDialog::Accepted) << shownTexts().join(QStringLiteral(" | ")).toStdString();
        coneId = add.savedConeId();
    }
    ASSERT_GT(coneId, 0);

    // The field logger's cone choice offers it.
    startSim(simcone::DeviceKind::Interface);
    swallowStreamStarts();
    {
        ConeChoice choice(dm(), state().cone, state().session);
        choice.FormCreate();
        const auto& items = choice.items();
        const auto offered =
            std::find_if(items.begin(), items.end(), [&](const ConeChoice::Item& i) { return i.coneId == coneId; });
        ASSERT_NE(offered, items.end());
        EXPECT_TRUE(offered->text.contains(QStringLiteral("FIELD-7"))) << offered->text.toStdString();
    }

    // A test recorded on it: New (with its zero test), Start, some depth, End.
    dialogs->coneId = coneId;
    dialogs->testFile = dataDir + QStringLiteral("/F7.cpt");
    dialogs->zero.beforeTick = [this] { sendLines(zeroLines()); };
    thawClock();
    ASSERT_TRUE(controller->New()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(controller->Start());
    freezeAt(200000);
    state().session.TimeStampReferenceTick = 200000;
    for (int k = 0; k < 6; ++k)
        stepLines(250, {record('C', 32L * (100 + 40 * k), 32L * 5, 20L * k + 3),
                        record('F', 32L * (200 + 25 * k), 32L * 300, 20L * k + 3),
                        record('A', 32L * 1150, 32L * (200 + 25 * k), 20L * k + 3)});
    thawClock();
    ASSERT_TRUE(controller->End()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    const auto recorded = dm().db().tests(coneId);
    ASSERT_EQ(recorded.size(), 1u);
    ASSERT_TRUE(recorded[0].zeroQc && recorded[0].zeroFs && recorded[0].zeroU);
    ASSERT_TRUE(recorded[0].date);

    // The cone database program's drift charts of the cone hold the test's zero readings.
    pelmora::TfrmAdjCheck drift(session, coneId);
    const pelmora::DriftCharts& charts = drift.charts();
    EXPECT_TRUE(charts.title.contains(QStringLiteral("FIELD-7")));
    EXPECT_TRUE(charts.title.contains(QStringLiteral("4711")));
    const double expected[3] = {*recorded[0].zeroQc, *recorded[0].zeroFs, *recorded[0].zeroU};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(charts.series[i].title.toStdString());
        ASSERT_EQ(charts.series[i].y.size(), 1u);
        EXPECT_DOUBLE_EQ(charts.series[i].y[0], expected[i]);
        EXPECT_DOUBLE_EQ(charts.series[i].x[0], *recorded[0].date);
    }
}

// The field logger ends a test on a cone while the cone database program's main window has the cone's
// edit dialog open: OK there writes the field the user changed, and the test's metres stay in the
// cone's counters beside its test row.
TEST_F(CrossProgram, ATestEndedWhileTheConeIsEditedKeepsItsMetres) {
    using pelmora::Field;
    const int coneId = addCone(QStringLiteral("SIM-CONE"), 4711, QStringLiteral("10"), false);
    const conedb::Cone before = *dm().db().cone(coneId);
    pelmora::TMainForm w(session);
    w.fillConeList(coneId);
    bool edited = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<pelmora::TConeDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // The field logger's end of a 1.00 m test, through its own connection to the file.
        conedb::TestEnd test;
        test.operatorName = QStringLiteral("OP");
        test.startDate = platform::toDayNumber(QDateTime(QDate(2025, 6, 2), QTime(9, 0)));
        test.lengthM = 1.0;
        ASSERT_TRUE(dm().db().recordTestEnd(coneId, test)) << dm().db().lastError().toStdString();
        QLineEdit* prsf = d->edit(Field::Prsf);
        prsf->setFocus();
        prsf->selectAll();
        QTest::keyClicks(prsf, QStringLiteral("3600"));
        d->okBtn->click();
        edited = d->result() == QDialog::Accepted;
    });
    w.EditBtn->click();
    ASSERT_TRUE(edited) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    const conedb::Cone after = *dm().db().cone(coneId);
    EXPECT_EQ(after.prsf, 3600.0);
    EXPECT_EQ(after.sds, *before.sds + 1.0);
    EXPECT_EQ(after.sdsok, *before.sdsok + 1.0);
    EXPECT_EQ(after.sdsnk, *before.sdsnk - 1.0);
    EXPECT_EQ(dm().db().tests(coneId).size(), 1u);
    EXPECT_EQ(w.fields["SDS"]->text(), QStringLiteral("101"));
    EXPECT_EQ(w.fields["SDSNK"]->text(), QStringLiteral("1489"));
}

}  // namespace
