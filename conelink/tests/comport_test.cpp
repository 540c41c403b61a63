// The serial-port component against a simulated cone on a pseudo-terminal.
#include "comport_fixture.h"

#include "platform/SerialDevice.h"
#include "conelink/CommPortDriver.h"

#include <QFile>
#include <QTimer>

namespace conelink {
namespace {

using testing::DeviceFixture;

class CommPortDriverTest : public DeviceFixture {
protected:
    // Collects what the receive event delivers.
    void listen(TCommPortDriver& d) {
        d.OnReceiveData = [this](const char* data, uint32_t size) {
            received.append(data, size);
            chunkSizes.push_back(size);
        };
    }
    std::string received;
    std::vector<uint32_t> chunkSizes;
};

TEST_F(CommPortDriverTest, PropertyWritesFollowTheComponentsRules) {
    TCommPortDriver d;
    EXPECT_EQ(d.Port(), pnCOM2);
    EXPECT_EQ(d.PortName(), "\\\\.\\COM2");
    d.setPort(5);
    EXPECT_EQ(d.PortName(), "\\\\.\\COM5");
    d.setPortName("/dev/ttyUSB3");
    EXPECT_EQ(d.Port(), pnCustom);
    d.setPort(0);
    EXPECT_EQ(d.PortName(), "/dev/ttyUSB3");

    d.setInBufSize(100);
    EXPECT_EQ(d.InBufSize(), 128u);
    d.setInBufSize(10000);
    EXPECT_EQ(d.InBufSize(), 8192u);
    d.setOutBufSize(1);
    EXPECT_EQ(d.OutBufSize(), 128u);
    d.setPollingDelay(1);
    EXPECT_EQ(d.PollingDelay(), 5);

    d.setBaudRateValue(250000);
    EXPECT_EQ(d.BaudRate(), TBaudRate::brCustom);
    d.setBaudRate(TBaudRate::br115200);
    EXPECT_EQ(d.BaudRateValue(), 115200u);

    d.setPollingDelay(50);
    d.setPacketTimeout(20);  // below the polling period: PollingDelay + 40 %
    EXPECT_EQ(d.PacketTimeout(), 70);
    d.setPacketTimeout(0);
    EXPECT_EQ(d.PacketTimeout(), -1);
    d.setInBufSize(128);
    d.setPacketSize(300);  // a packet larger than the buffer grows it
    EXPECT_EQ(d.PacketSize(), 300);
    EXPECT_EQ(d.InBufSize(), 300u);
    d.setPacketSize(-5);
    EXPECT_EQ(d.PacketSize(), -1);

    EXPECT_EQ(BaudRateValueOf(TBaudRate::br56000), 56000u);
    EXPECT_EQ(BaudRateValueOf(TBaudRate::brCustom), 0u);
    EXPECT_EQ(PacketTransferTime(TBaudRate::br9600, 96), 100u);
    EXPECT_EQ(PacketTransferTime(TBaudRate::brCustom, 96), 0u);
}

TEST_F(CommPortDriverTest, PortAndBufferCannotChangeWhileOpen) {
    simcone::SimCone& cone = plug(3);
    TCommPortDriver d;
    d.setPort(3);
    ASSERT_TRUE(d.Connect());
    EXPECT_TRUE(d.Connect());  // already open
    d.setPort(4);
    d.setPortName("/dev/null");
    d.setInBufSize(4096);
    EXPECT_EQ(d.Port(), 3);
    EXPECT_EQ(d.PortName(), "\\\\.\\COM3");
    EXPECT_EQ(d.InBufSize(), 2048u);
    // A packet larger than the receive buffer in use would overrun it: refused while open.
    d.setPacketSize(4000);
    EXPECT_EQ(d.PacketSize(), -1);
    d.setPacketSize(1000);
    EXPECT_EQ(d.PacketSize(), 1000);
    // Line settings may change while open and are applied at once.
    d.setBaudRate(TBaudRate::br19200);
    EXPECT_TRUE(d.Connected());
    d.Disconnect();
    EXPECT_FALSE(d.Connected());
    EXPECT_EQ(d.OutputFreeSpace(), -1);
    EXPECT_EQ(d.SendString("X"), false);
    EXPECT_EQ(cone.received(), "");
}

TEST_F(CommPortDriverTest, SendsExactBytesAndDeliversReceivedBytesInTimerTicks) {
    simcone::SimCone& cone = plug(1);
    TCommPortDriver d;
    d.setPort(1);
    d.setPollingDelay(5);
    listen(d);
    ASSERT_TRUE(d.Connect());
    EXPECT_TRUE(d.SendString(""));  // nothing to write is success
    EXPECT_TRUE(d.SendString("\x03\rVER\r\n"));
    ASSERT_TRUE(pumpUntil([&] { return cone.received().size() == 7; }));
    EXPECT_EQ(cone.received(), "\x03\rVER\r\n");
    ASSERT_TRUE(pumpUntil([&] { return received.find("4.12D") != std::string::npos; }));
    EXPECT_EQ(received, "\r\n>VER 4.12D\r\n>");
}

TEST_F(CommPortDriverTest, ComNumbersComeFromPortsIniInTheDataFolder) {
    simcone::SimCone& cone = plug(1);
    QFile ini(QString::fromStdString(dataFolder()) + "Ports.ini");
    QDir().mkpath(QString::fromStdString(dataFolder()));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray("[Ports]\r\nCOM4=") + QByteArray::fromStdString(cone.slavePath()) + "\r\n");
    ini.close();
    platform::reloadPortMap();
    TCommPortDriver d;
    d.setPort(4);
    ASSERT_TRUE(d.Connect());
    EXPECT_TRUE(d.SendString("DOFF\r"));
    ASSERT_TRUE(pumpUntil([&] { return cone.received() == "DOFF\r"; }));
}

TEST_F(CommPortDriverTest, ReadsAtMostTheBufferInOneTick) {
    simcone::SimCone& cone = plug(1);
    TCommPortDriver d;
    d.setPort(1);
    d.setInBufSize(128);
    d.setPollingDelay(1000);  // ticks by hand below
    listen(d);
    ASSERT_TRUE(d.Connect());
    const std::string data(300, 'x');
    cone.sendRaw(data);
    ASSERT_TRUE(pumpUntil([&] {
        d.TimerWndProc();
        return received.size() == data.size();
    }));
    ASSERT_GE(chunkSizes.size(), 3u);
    EXPECT_EQ(chunkSizes[0], 128u);
    EXPECT_EQ(*std::max_element(chunkSizes.begin(), chunkSizes.end()), 128u);
}

TEST_F(CommPortDriverTest, ATickInsideAReceiveEventDeliversNothingUntilTheEventEnds) {
    simcone::SimCone& cone = plug(1);
    TCommPortDriver d;
    d.setPort(1);
    d.setPollingDelay(1000);
    int depth = 0;
    int deepest = 0;
    d.OnReceiveData = [&](const char* data, uint32_t size) {
        ++depth;
        deepest = std::max(deepest, depth);
        received.append(data, size);
        if (received == "first") {
            // As a message box opened from the event would: more bytes come and the timer ticks.
            cone.sendRaw("second");
            EXPECT_TRUE(pumpUntil([&] { return waitingAt(cone) >= 6; }));
            d.TimerWndProc();
            EXPECT_EQ(received, "first");
        }
        --depth;
    };
    ASSERT_TRUE(d.Connect());
    cone.sendRaw("first");
    ASSERT_TRUE(pumpUntil([&] {
        d.TimerWndProc();
        return received == "firstsecond";
    }));
    EXPECT_EQ(deepest, 1);
}

TEST_F(CommPortDriverTest, PacketModeDeliversWholePacketsAndFlushesALateOne) {
    simcone::SimCone& cone = plug(1);
    TCommPortDriver d;
    d.setPort(1);
    d.setPollingDelay(1000);
    std::vector<std::string> packets;
    d.OnReceivePacket = [&](const char* p, uint32_t n) { packets.emplace_back(p, n); };
    d.setPacketSize(4);
    d.setPacketTimeout(2000);
    d.setPacketMode(TPacketMode::pmPass);
    ASSERT_TRUE(d.Connect());
    cone.sendRaw("ABCDEFGHIJ");
    ASSERT_TRUE(pumpUntil([&] {
        d.TimerWndProc();
        return packets.size() == 2;
    }));
    EXPECT_EQ(packets, (std::vector<std::string>{"ABCD", "EFGH"}));
    d.TimerWndProc();     // the rest starts a packet
    clock.advance(3000);  // ... that never completes
    d.TimerWndProc();
    EXPECT_EQ(packets, (std::vector<std::string>{"ABCD", "EFGH", "IJ"}));
}

// A cone whose process hangs leaves its line open but reads nothing: the line fills. The wait for room
// runs the event loop; after the output time-out without progress the send ends with what went out,
// and a send of which nothing at all was taken marks the line lost, so that nothing more waits on it.
TEST_F(CommPortDriverTest, StuckLineEndsSendingAfterTheOutputTimeout) {
    simcone::SimCone& cone = plug(1);
    TCommPortDriver d;
    d.setPort(1);
    ASSERT_TRUE(d.Connect());
    cone.freeze();
    // The clock must not wait for the full line to empty.
    clock.unwatchAll();
    int ticks = 0;
    QTimer painter;
    painter.setInterval(0);
    QObject::connect(&painter, &QTimer::timeout, [&] { ++ticks; });
    painter.start();
    const std::string big(1 << 20, 'a');
    int64_t before = clock.tickMs();
    const uint32_t sent = d.SendData(big.data(), static_cast<uint32_t>(big.size()));
    EXPECT_GT(sent, 0u);
    EXPECT_LT(sent, big.size());
    EXPECT_GE(clock.tickMs() - before, d.OutputTimeout());
    EXPECT_GT(ticks, 0) << "the event loop ran while the send waited";
    EXPECT_FALSE(d.LineLost()) << "part of the write was taken";
    before = clock.tickMs();
    EXPECT_FALSE(d.SendString("more"));
    EXPECT_GE(clock.tickMs() - before, d.OutputTimeout());
    EXPECT_TRUE(d.LineLost());
    // Known lost, the next send ends at once.
    before = clock.tickMs();
    EXPECT_FALSE(d.SendString("more"));
    EXPECT_LT(clock.tickMs() - before, d.OutputTimeout());
    // Connecting again takes the line anew.
    EXPECT_TRUE(d.Connect());
    EXPECT_FALSE(d.LineLost());
}

// A pulled cable is known at the next poll of the port; a send on it ends at once, without waiting for
// its time-out, and connecting again fails while the device is gone.
TEST_F(CommPortDriverTest, UnpluggedConeRaisesNoEventAndTakesNoBytes) {
    simcone::SimCone& cone = plug(1);
    cone.promptOnOpen = true;
    TCommPortDriver d;
    d.setPort(1);
    d.setPollingDelay(5);
    listen(d);
    ASSERT_TRUE(d.Connect());
    ASSERT_TRUE(pumpUntil([&] { return received == "\r\n>"; }));  // the greeting
    EXPECT_FALSE(d.LineLost());
    cone.unplug();
    received.clear();
    d.TimerWndProc();  // polls of the unplugged port
    d.TimerWndProc();
    EXPECT_EQ(received, "");
    EXPECT_TRUE(d.LineLost());
    EXPECT_TRUE(d.Connected()) << "the handle stays until the port is closed";
    const int64_t before = clock.tickMs();
    EXPECT_FALSE(d.SendString("DON\r"));
    EXPECT_EQ(d.SendDataTimed("DON\r", 4, 60000), 0u);
    EXPECT_LT(clock.tickMs() - before, d.OutputTimeout());
    EXPECT_FALSE(d.Connect());
    EXPECT_FALSE(d.Connected());
}

TEST_F(CommPortDriverTest, ListsThePortsThatOpenWithoutTouchingThem) {
    simcone::SimCone& com1 = plug(1);
    simcone::SimCone& com12 = plug(12);
    simcone::SimCone& held = plug(3);
    ports[7] = tmp.filePath("missing").toStdString();
    simcone::installPortMap(ports);
    platform::SerialDevice other;  // another program holds COM3
    ASSERT_TRUE(other.open(held.slavePath()));

    const std::vector<ComPortItem> list = ListComPorts();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "COM1");
    EXPECT_EQ(list[0].number, 1);
    EXPECT_EQ(list[1].name, "COM12");
    EXPECT_EQ(list[1].number, 12);
    // Whatever reached the cones is read now.
    for (simcone::SimCone* cone : {&com1, &com12, &held}) cone->pump();
    EXPECT_EQ(com1.received(), "");
    EXPECT_EQ(com12.received(), "");
    EXPECT_EQ(held.received(), "");
    EXPECT_EQ(com1.opens(), 0);
}

}  // namespace
}  // namespace conelink
