// The search for a cone with memory on the COM ports and the reading of its clock, against simulated
// cones.
#include "comport_fixture.h"

#include "platform/SerialDevice.h"
#include "conelink/ConeSearch.h"

namespace conelink {
namespace {

using simcone::DeviceKind;

// Every test here scans COM1 to COM8 unless it sets its own count, so each port the tests plug
// below lies inside the scan.
class ConeSearchTest : public testing::DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        state().ComPortScanCount = 8;
    }
    // The search writes its findings into the session, so this reads what the last search or clock
    // reading left there.
    const TConeSearchResult& result() { return state().ConeSearchResult; }
};

// COM1 is an interface, COM2 never answers the opening, another program holds COM3, and COM5 holds
// the memory cone, so the search has to pass over every other kind of port before it stops.
TEST_F(ConeSearchTest, FindsTheConeWithMemoryAndPassesOverEveryOtherPort) {
    simcone::SimCone& iface = plug(1, DeviceKind::Interface);
    simcone::SimCone& silent = plug(2, DeviceKind::UsbMemoryCone);
    silent.silent = true;
    simcone::SimCone& held = plug(3, DeviceKind::UsbMemoryCone);
    platform::SerialDevice otherProgram;
    // While this handle is open, the search cannot take COM3 and must move on without writing to
    // it.
    ASSERT_TRUE(otherProgram.open(held.slavePath()));
    simcone::SimCone& memory = plug(5, DeviceKind::UsbMemoryCone);
    memory.serial = 4711;

    TfrmSearchForCone w(state());
    ASSERT_TRUE(w.SearchForCone());
    EXPECT_EQ(result().Port, 5);
    EXPECT_EQ(result().Serial, 4711);
    EXPECT_EQ(result().ConeType, ConeTypeUsbMemory);
    EXPECT_TRUE(w.CommPortDriver1.Connected());
    // Progress stands at 5 because the search stopped on COM5, the port it found.
    EXPECT_EQ(w.progress(), 5);

    // Whatever reached the cones is read now.
    for (simcone::SimCone* cone : {&iface, &silent, &held, &memory}) cone->pump();
    // Every port that opened got the same opening. Only ports that answered it were asked VER, and
    // only the memory cone was then asked TIME.
    EXPECT_EQ(iface.received(), "\x03\r>\rVER\r");
    EXPECT_EQ(silent.received(), "\x03\r>\r");
    EXPECT_EQ(held.received(), "");  // a port another program holds is never written to
    EXPECT_EQ(memory.received(), "\x03\r>\rVER\rTIME\r");
    EXPECT_TRUE(prompter.shown.empty());
}

// Although the scan reaches 256, only COM2 answers. ScanForMemoryCone then returns false with no
// message, and the result keeps that interface's port and kind with a zero serial.
TEST_F(ConeSearchTest, ScanWithoutAConeEndsWithoutSuccessOrMessage) {
    plug(2, DeviceKind::Interface);
    state().ComPortScanCount = 256;
    EXPECT_FALSE(ScanForMemoryCone(state(), nullptr));
    EXPECT_EQ(result().Port, 2);  // the last port that answered the prompt
    EXPECT_EQ(result().Serial, 0);
    EXPECT_EQ(result().ConeType, ConeTypeInterface);
    EXPECT_TRUE(prompter.shown.empty());
}

// Each reply starts with the echoed command. A cone counts as found only when a version line of
// the memory kind comes first and is followed by a serial line holding a number. A serial line
// before the version, or after an interface version, leaves the serial at 0. A version of an
// unknown kind keeps the serial but sets ConeTypeNone.
TEST_F(ConeSearchTest, VersionAndSerialLinesDecideTheKind) {
    struct Case {
        const char* name;
        std::string reply;  // to "VER"
        uint8_t type;
        int32_t serial;
        bool found;
    } cases[] = {
        {"interface", "VER\r\nVER 1.2D\r\n", ConeTypeInterface, 0, false},
        {"serial after interface", "VER\r\nVER 1.2D\r\nSERIAL 555\r\n", ConeTypeInterface, 0, false},
        {"memory cone", "VER\r\nVER 2.0P\r\nSERIAL 555\r\n", ConeTypeUsbMemory, 555, true},
        {"serial before version", "VER\r\nSERIAL 555\r\nVER 2.0P\r\n", ConeTypeUsbMemory, 0, false},
        {"unknown kind", "VER\r\nVER 9.9X\r\nSERIAL 555\r\n", ConeTypeNone, 555, false},
        {"serial no number", "VER\r\nVER 2.0P\r\nSERIAL abc\r\n", ConeTypeUsbMemory, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case keeps one case's result from carrying into the next.
        // Clearing the ports before plugging puts a new cone on COM1.
        ConeSession session;  // a fresh search result for each case
        session.ComPortScanCount = 1;
        ports.clear();
        simcone::SimCone& cone = plug(1, DeviceKind::UsbMemoryCone);
        // Only VER gets the case's reply. Returning false leaves every other command to the cone's
        // own answers.
        cone.onCommand = [&cone, &c](const std::string& cmd) {
            if (cmd != "VER") return false;
            // The reply ends with the ">" prompt, just as the cone's own replies do.
            cone.sendRaw(c.reply + ">");
            return true;
        };
        TfrmSearchForCone w(session);
        EXPECT_EQ(w.SearchForCone(), c.found);
        EXPECT_EQ(session.ConeSearchResult.ConeType, c.type);
        EXPECT_EQ(session.ConeSearchResult.Serial, c.serial);
    }
}

// The reply to VER has already marked the cone as the memory kind, yet a TIME reply of all zeros
// still makes the search fail.
TEST_F(ConeSearchTest, AConeClockAtMidnightFailsTheTimeCheck) {
    simcone::SimCone& cone = plug(1, DeviceKind::UsbMemoryCone);
    cone.timeReply = "000000";
    TfrmSearchForCone w(state());
    EXPECT_FALSE(w.SearchForCone());
    EXPECT_EQ(result().ConeType, ConeTypeUsbMemory);
}

class ClockDifferenceTest : public ConeSearchTest {
protected:
    void SetUp() override {
        ConeSearchTest::SetUp();
        clock.stepMs = 0;  // the PC moments are those the test sets
        // The reading goes to COM1 without a search, and each test plugs its cone there.
        state().ConeSearchResult.Port = 1;
        state().ConeClockDifference = 0;
    }
    // These give the cone's own clock in the six-digit forms the DATE and TIME replies use.
    static std::string coneDate(const simcone::SimCone& c) { return c.coneNow().toString("yyMMdd").toStdString(); }
    static std::string coneTime(const simcone::SimCone& c) { return c.coneNow().toString("HHmmss").toStdString(); }
};

// The PC reads 12:00:05 and the cone 11:59:55 on the same day, so PC minus cone is +10 s. The cone
// is asked DATE first and then TIME.
TEST_F(ClockDifferenceTest, DifferenceIsPcMinusConeInWholeSeconds) {
    simcone::SimCone& cone = plug(1, DeviceKind::UsbMemoryCone);
    clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(12, 0, 5)));
    cone.dateReply = "240310";
    cone.timeReply = "115955";
    EXPECT_TRUE(ReadConeClockDifference(state()));
    EXPECT_EQ(state().ConeClockDifference, 10);
    EXPECT_EQ(cone.received(), "\x03\rDATE\rTIME\r");
}

// A day that does not exist in its month is the one failure that shows the conversion message, and
// the old difference of 77 survives it. The later failures show nothing.
TEST_F(ClockDifferenceTest, UnreadableOrImpossibleClockFails) {
    simcone::SimCone& cone = plug(1, DeviceKind::UsbMemoryCone);
    cone.dateReply = "240230";
    cone.timeReply = "120000";
    state().ConeClockDifference = 77;  // kept when nothing new was read
    EXPECT_FALSE(ReadConeClockDifference(state()));
    EXPECT_EQ(shownTexts(), QStringList{"Conversion of cone date and/or time failed."});
    EXPECT_EQ(state().ConeClockDifference, 77);

    prompter.shown.clear();
    cone.dateReply = "24-03-10";  // not a six-digit number: never taken as the date
    // With the clock moving on its own again, waits for replies that are rejected or never come
    // can run out.
    clock.stepMs = 50;
    EXPECT_FALSE(ReadConeClockDifference(state()));
    // With no reply set for DATE and a time of only four digits, neither value can be read.
    cone.dateReply.reset();
    cone.timeReply = "2500";
    EXPECT_FALSE(ReadConeClockDifference(state()));
    cone.silent = true;
    EXPECT_FALSE(ReadConeClockDifference(state()));
    EXPECT_TRUE(prompter.shown.empty());
}

// The PC starts at 23:59:59.500 and the cone reads 23:59:54.500. After the date is read, the PC
// passes midnight (00:00:00.300) while the cone is still on the old day at 23:59:55.300. The
// result must be 5, not a whole day off.
TEST_F(ClockDifferenceTest, PcMidnightBetweenTheTwoReadingsDoesNotShiftTheResultByADay) {
    simcone::SimCone& cone = plug(1, DeviceKind::UsbMemoryCone);
    clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(23, 59, 59, 500)));
    cone.clockOffsetMs = -5000;  // the cone is 5 s behind
    cone.onCommand = [&](const std::string& cmd) {
        if (cmd != "DATE") return false;
        cone.sendRaw(coneDate(cone) + "\r\n>");
        clock.advance(800);  // the PC's midnight passes before the time is asked
        return true;
    };
    EXPECT_TRUE(ReadConeClockDifference(state()));
    EXPECT_EQ(state().ConeClockDifference, 5);
}

TEST_F(ClockDifferenceTest, ConeMidnightBetweenTheTwoReadingsDoesNotShiftTheResultByADay) {
    simcone::SimCone& cone = plug(1, DeviceKind::UsbMemoryCone);
    clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(23, 59, 54, 500)));
    cone.clockOffsetMs = 5000;  // the cone is 5 s ahead: its midnight comes first
    int dates = 0;
    cone.onCommand = [&](const std::string& cmd) {
        if (cmd != "DATE") return false;
        cone.sendRaw(coneDate(cone) + "\r\n>");
        // Only the first DATE moves the clock, so the second one finds the cone already on the new
        // day.
        if (++dates == 1) clock.advance(800);  // the cone's midnight passes before the time is asked
        return true;
    };
    EXPECT_TRUE(ReadConeClockDifference(state()));
    EXPECT_EQ(state().ConeClockDifference, -5);
    // The date was read once more after the time, to belong to the same day.
    EXPECT_EQ(cone.received(), "\x03\rDATE\rTIME\rDATE\r");
}

}  // namespace
}  // namespace conelink
