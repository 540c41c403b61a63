// Cone clock synchronisation against the simulated cone, over records of the test's own: how the dialog
// takes the cone's replies, what the link hands the records and how it reports their failures. The
// records of the field logger's cone database are tested with the field logger.
#include "comport_fixture.h"

#include "conelink/ClockSync.h"

#include <map>
#include <vector>

namespace conelink {
namespace {

using simcone::DeviceKind;

// Records kept in memory: the cones in use by serial, whether each has been synchronised, the rows
// written, and the failure each read or write gives when a test sets one.
class TestRecords : public SyncRecords {
public:
    struct Cone {
        int id;
        bool synchronized;
    };
    struct Row {
        int coneId;
        QDateTime moment;
        int64_t clockDifference;
    };
    std::map<int, Cone> cones;  // by serial
    std::vector<Row> rows;
    QString coneReadError, syncReadError, writeError;

    std::optional<int> coneInUseBySerial(int serial, QString& error) override {
        if (!coneReadError.isEmpty()) {
            error = coneReadError;
            return std::nullopt;
        }
        const auto found = cones.find(serial);
        if (found == cones.end()) return std::nullopt;
        return found->second.id;
    }
    bool hasSynchronization(int coneId, QString& error) override {
        if (!syncReadError.isEmpty()) {
            error = syncReadError;
            return false;
        }
        for (const auto& [serial, cone] : cones)
            if (cone.id == coneId) return cone.synchronized;
        return false;
    }
    bool addSynchronization(int coneId, const QDateTime& moment, int64_t clockDifference, QString& error) override {
        if (!writeError.isEmpty()) {
            error = writeError;
            return false;
        }
        rows.push_back({coneId, moment, clockDifference});
        return true;
    }
};

// Fires the dialog's timer at once.
class ImmediateSyncPresenter : public ClockSyncPresenter {
public:
    void runSync(TfrmSynchro* d) override {
        d->Timer1Interval = 0;
        d->RunUnseen();
    }
    void setSyncProgress(int) override {}
};

class ClockSyncTest : public testing::DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        state().ComPortScanCount = 4;
        // The PC clock stands at this moment unless a test lets it run.
        clock.stepMs = 0;
        clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(9, 5, 7)));
        // A USB cone with memory, synchronised when it was added.
        records.cones[4711] = {7, true};
    }

    TestRecords records;
    ImmediateSyncPresenter presenter;
    // The synchronisation's windows: the dialog, the search unseen.
    DeviceLinkPresenters windows() { return {.clock = &presenter}; }
};

// A cone that does not echo the command ends each reply with its prompt, so the prompt of the date's
// reply stands at the start of the time's reply line ">090507": it is skipped, and the time confirms.
TEST_F(ClockSyncTest, APromptBeforeTheRepliedValueIsSkipped) {
    simcone::SimCone& cone = plug(1, DeviceKind::UsbMemoryCone);
    cone.serial = 4711;
    cone.echo = false;
    cone.clockOffsetMs = -42000;
    clock.stepMs = 50;  // a wait for a reply that is not taken runs out
    EXPECT_EQ(SynchronizeConeClock(records, state(), windows()), SyncOutcome::Synchronized) << shownTexts().join("|").toStdString();
    EXPECT_TRUE(prompter.shown.empty()) << shownTexts().join("|").toStdString();
    cone.pump();
    const std::string& sent = cone.received();
    const auto times = sent.find("TIME 0");
    ASSERT_NE(times, std::string::npos) << sent;
    EXPECT_EQ(sent.find("TIME 0", times + 1), std::string::npos) << sent;  // set on the first attempt
}

// The records are handed the cone found by its serial, the moment the clock was set and how far the
// cone's clock had drifted.
TEST_F(ClockSyncTest, TheRecordsGetTheConeTheMomentAndTheDrift) {
    simcone::SimCone& cone = plug(2, DeviceKind::UsbMemoryCone);
    cone.serial = 4711;
    cone.clockOffsetMs = -42000;
    EXPECT_EQ(SynchronizeConeClock(records, state(), windows()), SyncOutcome::Synchronized);
    EXPECT_TRUE(prompter.shown.empty()) << shownTexts().join("|").toStdString();
    EXPECT_EQ(state().ConeSearchResult.ConeId, 7);
    EXPECT_EQ(state().ConeSearchResult.ConfirmedSerial, 4711);
    ASSERT_EQ(records.rows.size(), 1u);
    EXPECT_EQ(records.rows[0].coneId, 7);
    EXPECT_EQ(records.rows[0].moment, QDateTime(QDate(2024, 3, 10), QTime(9, 5, 7)));
    EXPECT_EQ(records.rows[0].clockDifference, 42);
}

// A read of the records that fails stops the synchronisation before the cone's clock is touched, with
// the records' own text; a row the records refuse makes a set clock no success.
TEST_F(ClockSyncTest, TheRecordsFailuresAreShownInTheirOwnWords) {
    struct Case {
        const char* name;
        QString TestRecords::*failure;
        QStringList messages;
        int coneId;      // ConeSearchResult.ConeId afterwards
        bool clockSet;   // the cone's date and time were sent
    } cases[] = {
        {"the cone cannot be read", &TestRecords::coneReadError,
         {"The cones cannot be read.", "The relevant cone haven't been detected."}, -1, false},
        {"its synchronisations cannot be read", &TestRecords::syncReadError,
         {"The synchronisations cannot be read.", "The relevant cone haven't been detected."}, 7, false},
        {"the row is refused", &TestRecords::writeError, {"The row was not written."}, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.shown.clear();
        ports.clear();
        simcone::installPortMap(ports);
        TestRecords failing = records;
        failing.*c.failure = c.messages.front();
        simcone::SimCone& cone = plug(3, DeviceKind::UsbMemoryCone);
        cone.serial = 4711;
        EXPECT_EQ(SynchronizeConeClock(failing, state(), windows()), SyncOutcome::Failed);
        EXPECT_EQ(shownTexts(), c.messages);
        EXPECT_EQ(state().ConeSearchResult.ConeId, c.coneId);
        EXPECT_TRUE(failing.rows.empty());
        cone.pump();
        EXPECT_EQ(cone.received().find("DATE 240310") != std::string::npos, c.clockSet) << cone.received();
    }
}

}  // namespace
}  // namespace conelink
