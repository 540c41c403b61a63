// The simulated cone's own answers, read through a serial device as a program would.
#include "simcone/SimCone.h"
#include "platform/Clock.h"
#include "platform/SerialDevice.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

using simcone::DeviceKind;
using simcone::RecordForm;
using simcone::SimCone;

// Writes `command` and collects what the cone answers until `until` has come.
std::string exchange(SimCone& cone, platform::SerialDevice& port, const std::string& command, const std::string& until,
                     int maxMs = 2000) {
    // Everything read is returned, including any bytes that arrive after the marker in the same
    // read.
    port.write(command.data(), command.size());
    std::string got;
    QElapsedTimer t;
    t.start();
    while (got.find(until) == std::string::npos && t.elapsed() < maxMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Pumping reads the cone's side directly instead of waiting for its notifier to fire.
        cone.pump();
        char buf[256];
        const int64_t n = port.read(buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<size_t>(n));
    }
    return got;
}

TEST(SimCone, RecordFormsOfEachTransmission) {
    // The fields are letter, first, second, depth, speed and force.
    const simcone::StreamRecord r{'C', 1200, 35, 1040, 20.5, 777};
    EXPECT_EQ(simcone::formatRecord(r, RecordForm::Classic), "C,1200,35,1040,20.5");
    EXPECT_EQ(simcone::formatRecord(r, RecordForm::Usb), "C,1200,35");
    EXPECT_EQ(simcone::formatRecord(r, RecordForm::TotalForce), "C,1200,35,1040,20.5,0,777");
}

TEST(SimCone, AnswersTheInterfaceCommands) {
    SimCone cone(DeviceKind::Interface);
    ASSERT_TRUE(cone.isOpen());
    platform::SerialDevice port;
    ASSERT_TRUE(port.open(cone.slavePath()));
    ASSERT_TRUE(port.applySettings({}));
    // The reset sends nothing; the "\r\n>" comes from the empty command that the "\r" ends.
    EXPECT_EQ(exchange(cone, port, "\x03\r", ">"), "\r\n>");
    EXPECT_EQ(exchange(cone, port, "VER\r\n", ">"), "VER 4.12D\r\n>");
    EXPECT_EQ(exchange(cone, port, "DRON\r", ">"), "OK\r\n>");
    // The Interface cone starts with a rod length of "M".
    EXPECT_EQ(exchange(cone, port, "STRDL\r\n", ">"), "M\r\n>");
    // Entering command mode is answered by "-" alone, with no line end.
    EXPECT_EQ(exchange(cone, port, "718205\r\n", "-"), "-");
    // The pulse value starts at 100.
    EXPECT_EQ(exchange(cone, port, "STDEC\r\n", "-"), "\r\n100\r\n-");
    // EXIT takes effect without a line end.
    EXPECT_EQ(exchange(cone, port, "EXIT", ">"), "\r\n>");
    cone.records = {{'A', 33000, 1000, 20, 20.0, 0}, {'C', 1200, 35, 40, 20.0, 5}};
    // SCAN E uses the total-force form and sends the first record at once, before sendRecords.
    EXPECT_EQ(exchange(cone, port, "SCAN E\r", "\n"), "A,33000,1000,20,20.0,0,0\r\n");
    cone.sendRecords(2);
    // After the records the stream goes on with Z records at the last depth.
    EXPECT_EQ(exchange(cone, port, "", "Z,0,0,40,0.0,0,0\r\n"), "C,1200,35,40,20.0,0,5\r\nZ,0,0,40,0.0,0,0\r\n");
    EXPECT_EQ(exchange(cone, port, "\x03\r", ">"), "\r\n>");
    EXPECT_FALSE(cone.streaming());
    EXPECT_EQ(cone.commands(), (std::vector<std::string>{"\x03", "", "VER", "DRON", "STRDL", "718205", "STDEC", "EXIT",
                                                         "SCAN E", "\x03", ""}));
}

TEST(SimCone, UsbConeEchoesAndSendsPowerOnLinesAndItsClock) {
    // Earlier in the day than the time set, and between two seconds: the cone must still read exactly
    // the time it was set to.
    platform::FakeClock clock;
    clock.setNow(QDateTime(QDate(2026, 12, 13), QTime(1, 18, 4, 750)));
    platform::setClock(&clock);
    struct RestoreClock {
        ~RestoreClock() { platform::setClock(nullptr); }
    } restore;
    SimCone cone(DeviceKind::UsbMemoryCone);
    platform::SerialDevice port;
    ASSERT_TRUE(port.open(cone.slavePath()));
    ASSERT_TRUE(port.applySettings({}));
    // The USB memory cone echoes each command and adds its serial to the version reply.
    EXPECT_EQ(exchange(cone, port, "VER\r", ">"), "VER\r\nVER 2.05P\r\nSERIAL 12345678\r\n>");
    cone.dateReply = "240310";
    EXPECT_EQ(exchange(cone, port, "DATE\r", ">"), "DATE\r\n240310\r\n>");
    cone.dateReply.reset();
    EXPECT_EQ(exchange(cone, port, "TIME 090507\r", ">"), "TIME 090507\r\n090507\r\n>");
    EXPECT_EQ(cone.coneNow().time(), QTime(9, 5, 7));
    // Setting the time leaves the date unchanged.
    EXPECT_EQ(cone.coneNow().date(), QDate(2026, 12, 13));
    cone.queuePowerOn("12345678", 3, 2);
    // The queued power-on lines take the place of the first record.
    EXPECT_EQ(exchange(cone, port, "SCAN\r", "@,0002,5678\r\n"), "SCAN\r\n@,0003,1234\r\n@,0002,5678\r\n");
}

TEST(SimCone, SilentOrUnpluggedConeAnswersNothing) {
    SimCone cone(DeviceKind::Interface);
    platform::SerialDevice port;
    ASSERT_TRUE(port.open(cone.slavePath()));
    cone.silent = true;
    // A silent cone still logs every byte it receives.
    EXPECT_EQ(exchange(cone, port, "\x03\r", "never", 100), "");
    EXPECT_EQ(cone.received(), "\x03\r");
    cone.unplug();
    char buf[8];
    // Once the cone is unplugged, the port read fails.
    EXPECT_EQ(port.read(buf, sizeof buf), -1);
}

}  // namespace
