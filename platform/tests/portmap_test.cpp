// The port map: Ports.ini entries and the serial devices present.
#include "platform/PortMap.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using platform::PortMap;

// The parent folders are made first, so that sysfs-style files such as sys/<name>/type can be
// written. A failing ASSERT returns only from this helper, not from the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test gets its own temporary folder, with dev and sys subfolders that PortMap::load reads
// instead of the system ones.
class PortMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        dev = tmp.filePath("dev");
        sys = tmp.filePath("sys");
        QDir().mkpath(dev);
        QDir().mkpath(sys);
    }
    // A uartType of -1 writes no class entry. Otherwise a type file is written, where 0 marks a
    // node with no UART behind it.
    void device(const QString& name, int uartType = -1) {
        writeFile(dev + "/" + name, "");
        if (uartType >= 0) writeFile(sys + "/" + name + "/type", QByteArray::number(uartType) + "\n");
    }
    PortMap load(const QByteArray& ini) {
        const QString path = tmp.filePath("Ports.ini");
        writeFile(path, ini);
        return PortMap::load(path.toStdString(), dev.toStdString(), sys.toStdString());
    }
    std::string devPath(const char* name) const { return (dev + "/" + name).toStdString(); }

    QTemporaryDir tmp;
    QString dev;
    QString sys;
};

// Ini entries keep their numbers, and key case is ignored; COM300 and the non-COM key are not
// mapped. The free numbers go to present devices: ttyS by number (0, 2, 10, numeric rather than
// text order), then ttyUSB, then ttyACM. ttyS1 (type 0), ttyUSBx and tty0 get no number. ttyUSB0
// is already named by COM5, so it gets no second number.
TEST_F(PortMapTest, EntriesFirstThenPresentDevicesInGroupAndNumberOrder) {
    device("ttyS0", 4);
    device("ttyS1", 0);  // a UART node with no UART behind it
    device("ttyS10", 4);
    device("ttyS2");  // no class entry: present
    device("ttyUSB0");
    device("ttyACM0");
    device("ttyUSBx");  // not a numbered device
    device("tty0");
    const PortMap map = load("[Ports]\r\ncom2=/dev/pts/7\r\nCOM5=" + QByteArray::fromStdString(devPath("ttyUSB0")) +
                             "\r\nCOM300=/dev/x\r\nOther=1\r\n");
    EXPECT_EQ(map.devicePath(1), devPath("ttyS0"));
    EXPECT_EQ(map.devicePath(2), "/dev/pts/7");
    EXPECT_EQ(map.devicePath(3), devPath("ttyS2"));
    EXPECT_EQ(map.devicePath(4), devPath("ttyS10"));
    EXPECT_EQ(map.devicePath(5), devPath("ttyUSB0"));
    EXPECT_EQ(map.devicePath(6), devPath("ttyACM0"));
    EXPECT_EQ(map.devicePath(7), std::nullopt);
    EXPECT_EQ(map.mappedNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(PortMapTest, ResolvesComNamesAndPassesPathsThrough) {
    const PortMap map = load("[Ports]\r\nCOM3=/dev/pts/3\r\nCOM12=/dev/pts/12\r\n");
    struct Case {
        const char* name;
        std::optional<std::string> path;
    } cases[] = {
        {"COM3", "/dev/pts/3"},        {"\\\\.\\COM12", "/dev/pts/12"},  {"com12", "/dev/pts/12"},
        {"\\\\.\\COM4", std::nullopt}, {"/dev/ttyUSB1", "/dev/ttyUSB1"}, {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(map.resolveName(c.name), c.path) << c.name;
    EXPECT_EQ(PortMap::comNumberOf("COM256"), 256);
    EXPECT_EQ(PortMap::comNumberOf("COM257"), 0);
    EXPECT_EQ(PortMap::comNumberOf("COM0"), 0);
    EXPECT_EQ(PortMap::comNumberOf("COMx"), 0);
}

// The process map is loaded from Terrava/Vardex/Ports.ini under the data root. setPortMap installs
// a map owned by the caller in its place, and nullptr goes back to the loaded one. The final reset
// means the local map is no longer installed once this test ends and own is destroyed.
TEST_F(PortMapTest, ProcessMapComesFromTheDataFolderAndCanBeReplaced) {
    qputenv("TERRAVA_DATA_ROOT", tmp.filePath("root").toUtf8());
    writeFile(tmp.filePath("root/Terrava/Vardex/Ports.ini"), "[Ports]\r\nCOM9=/dev/pts/99\r\n");
    platform::reloadPortMap();
    EXPECT_EQ(platform::portMap().devicePath(9), "/dev/pts/99");

    PortMap own;
    own.setEntry(1, "/dev/pts/1");
    platform::setPortMap(&own);
    EXPECT_EQ(platform::portMap().devicePath(1), "/dev/pts/1");
    EXPECT_EQ(platform::portMap().devicePath(9), std::nullopt);
    EXPECT_EQ(platform::currentPortMap().devicePath(1), "/dev/pts/1") << "an installed map stays";
    platform::setPortMap(nullptr);
    EXPECT_EQ(platform::portMap().devicePath(9), "/dev/pts/99");
    platform::setPortMap(nullptr);
}

// currentPortMap picks up COM7, which was written to Ports.ini after its previous call, with no
// call to reloadPortMap.
TEST_F(PortMapTest, TheCurrentMapSeesAPortAddedSinceTheLastUse) {
    qputenv("TERRAVA_DATA_ROOT", tmp.filePath("root").toUtf8());
    writeFile(tmp.filePath("root/Terrava/Vardex/Ports.ini"), "[Ports]\r\nCOM9=/dev/pts/99\r\n");
    platform::reloadPortMap();
    EXPECT_EQ(platform::currentPortMap().devicePath(7), std::nullopt);
    writeFile(tmp.filePath("root/Terrava/Vardex/Ports.ini"), "[Ports]\r\nCOM9=/dev/pts/99\r\nCOM7=/dev/pts/77\r\n");
    EXPECT_EQ(platform::currentPortMap().devicePath(7), "/dev/pts/77");
    platform::setPortMap(nullptr);
}

}  // namespace
