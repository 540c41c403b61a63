// The launcher's logic: where it finds the installers, the driver folder of each system, the
// centring of the panel, and what it says when an installer is missing or cannot start.
#include "install/Launcher.h"
#include "TestSystems.h"

#include "platform/Prompter.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace install;
using install::testing::kLinux;

namespace {

const SystemInfo kWindows81{QStringLiteral("winnt"), QStringLiteral("windows"), QStringLiteral("8.1")};
const SystemInfo kWindows10{QStringLiteral("winnt"), QStringLiteral("windows"), QStringLiteral("10")};

// Makes a file (and its folders) below `root`; executable when `script` is given.
void makeFile(const QString& root, const QString& relative, const QByteArray& script = QByteArray()) {
    // Folders above the file are made first. Without a script, the file holds a line of text and
    // is not executable; with one, it gets the owner's execute bit.
    const QString path = root + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(script.isEmpty() ? QByteArray("installer\n") : script);
    f.close();
    if (!script.isEmpty()) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// Each test gets an empty temporary medium and a scripted prompter that records messages instead
// of showing them.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(medium.isValid()); }
    QString root() const { return medium.path(); }

    QTemporaryDir medium;
    platform::ScriptedPrompter prompter;
    // Declared after prompter, so prompter is built first and outlives the ScopedPrompter that
    // points at it.
    platform::ScopedPrompter scoped{&prompter};
};

}  // namespace

TEST(DriverFolder, ByTheRunningSystem) {
    struct Case {
        SystemInfo system;
        const char* folder;
    };
    // Windows 7 and 8 share the plain Windows folder. An Ubuntu reporting 8.1 still gets Linux
    // because the kernel is checked first.
    const Case cases[] = {
        {kWindows81, "Windows 8.1"},
        {kWindows10, "Windows"},
        {{QStringLiteral("winnt"), QStringLiteral("windows"), QStringLiteral("7")}, "Windows"},
        {{QStringLiteral("winnt"), QStringLiteral("windows"), QStringLiteral("8")}, "Windows"},
        {kLinux, "Linux"},
        {{QStringLiteral("linux"), QStringLiteral("ubuntu"), QStringLiteral("8.1")}, "Linux"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(driverFolderName(c.system), QString::fromLatin1(c.folder))
            << c.system.productType.toStdString() << " " << c.system.productVersion.toStdString();
        // driverPlace puts the chosen folder under Drivers.
        EXPECT_EQ(driverPlace(c.system).folders,
                  (QStringList{QStringLiteral("Drivers"), QString::fromLatin1(c.folder)}));
    }
}

TEST_F(LauncherTest, FindsTheInstallersBesideTheLauncher) {
    struct Case {
        const char* what;
        std::vector<const char*> files;  // on the medium
        bool drivers;                    // the driver installer (else the setup program)
        SystemInfo system;
        const char* found;  // relative path, nullptr: not found
    };
    // The cases cover case-insensitive matching at every level and the bare name beating ".exe".
    // They also cover a file standing where a folder is needed and the reverse, and a driver
    // folder chosen per system.
    const Case cases[] = {
        {"setup present", {"Setup/setup"}, false, kLinux, "Setup/setup"},
        {"setup with .exe", {"Setup/setup.exe"}, false, kLinux, "Setup/setup.exe"},
        {"setup in other case", {"SETUP/Setup.EXE"}, false, kLinux, "SETUP/Setup.EXE"},
        {"the Linux name before the .exe", {"Setup/setup.exe", "Setup/setup"}, false, kLinux, "Setup/setup"},
        {"setup missing", {"Drivers/Linux/CDM_Setup"}, false, kLinux, nullptr},
        {"setup is a folder", {"Setup/setup/readme"}, false, kLinux, nullptr},
        {"Setup is a file", {"Setup"}, false, kLinux, nullptr},
        {"another name", {"Setup/setup.sh"}, false, kLinux, nullptr},
        {"Linux driver installer", {"Drivers/Linux/CDM_Setup"}, true, kLinux, "Drivers/Linux/CDM_Setup"},
        {"Linux driver installer in other case",
         {"drivers/LINUX/cdm_setup.exe"},
         true,
         kLinux,
         "drivers/LINUX/cdm_setup.exe"},
        {"only Windows drivers on Linux", {"Drivers/Windows/CDM_Setup.exe"}, true, kLinux, nullptr},
        {"Windows 8.1 driver folder",
         {"Drivers/Windows/CDM_Setup.exe", "Drivers/Windows 8.1/CDM_Setup.exe"},
         true,
         kWindows81,
         "Drivers/Windows 8.1/CDM_Setup.exe"},
        {"Windows 10 driver folder",
         {"Drivers/Windows/CDM_Setup.exe", "Drivers/Windows 8.1/CDM_Setup.exe"},
         true,
         kWindows10,
         "Drivers/Windows/CDM_Setup.exe"},
        {"drivers missing", {"Setup/setup"}, true, kLinux, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh folder per case, so files from one case never satisfy another.
        QTemporaryDir dir;
        for (const char* f : c.files) makeFile(dir.path(), QString::fromLatin1(f));
        const InstallerPlace place = c.drivers ? driverPlace(c.system) : setupPlace();
        const auto found = findInstaller(dir.path(), place);
        if (c.found) {
            ASSERT_TRUE(found.has_value()) << c.what;
            // The expected path keeps the case written on the medium, since findInstaller returns
            // the name it found.
            EXPECT_EQ(*found, dir.path() + QLatin1Char('/') + QString::fromLatin1(c.found)) << c.what;
        } else {
            EXPECT_FALSE(found.has_value()) << c.what << ": " << found.value_or(QString()).toStdString();
        }
    }
}

TEST(PanelCentring, HalfTheWindowLessHalfThePanelRoundedDown) {
    struct Case {
        QSize window, panel;
        QPoint expected;
    };
    // A 1024x768 window and 400x300 panel give 512 - 200 = 312 and 384 - 150 = 234. A 1023x767
    // window gives 511 - 200 = 311 and 383 - 150 = 233.
    const Case cases[] = {
        {{1024, 768}, {400, 300}, {312, 234}},
        {{1025, 769}, {401, 301}, {312, 234}},  // each half rounded down on its own
        {{1024, 768}, {401, 301}, {312, 234}},
        {{1025, 769}, {400, 300}, {312, 234}},
        {{1023, 767}, {400, 300}, {311, 233}},
        {{400, 300}, {400, 300}, {0, 0}},
        {{300, 200}, {401, 301}, {-50, -50}},  // a panel larger than the window overhangs both sides
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredPanelPosition(c.window, c.panel), c.expected)
            << c.window.width() << "x" << c.window.height() << " " << c.panel.width() << "x" << c.panel.height();
}

TEST_F(LauncherTest, AMissingInstallerIsNamedInItsMessage) {
    // A trailing '/' is passed to show that it is dropped.
    Launcher launcher(root() + QStringLiteral("/"), kLinux);
    EXPECT_EQ(launcher.installFolder(), root());  // without the trailing separator
    EXPECT_FALSE(launcher.installSoftware());
    EXPECT_FALSE(launcher.installConeDrivers());
    // Both calls report their missing installer, in call order, with the path as shownPath builds
    // it.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("File: ") + root() + QStringLiteral("/Setup/setup not found"));
    EXPECT_EQ(prompter.shown[1].text,
              QStringLiteral("File: ") + root() + QStringLiteral("/Drivers/Linux/CDM_Setup not found"));
    EXPECT_FALSE(launcher.installerRunning());
}

TEST_F(LauncherTest, AnInstallerThatCannotStartIsReported) {
    // Found through the case-insensitive lookup of setup, but without execute permission the start
    // fails.
    makeFile(root(), QStringLiteral("Setup/Setup"));  // not executable
    Launcher launcher(root(), kLinux);
    QSignalSpy running(&launcher, &Launcher::runningChanged);
    EXPECT_FALSE(launcher.installSoftware());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, platform::MsgKind::Error);
    // The message names the file as it is on the medium, with its capital S.
    const QString prefix = QStringLiteral("File: ") + root() + QStringLiteral("/Setup/Setup could not be started: ");
    EXPECT_TRUE(prompter.shown[0].text.startsWith(prefix)) << prompter.shown[0].text.toStdString();
    EXPECT_GT(prompter.shown[0].text.size(), prefix.size());  // the reason follows
    // No runningChanged is sent when the start fails.
    EXPECT_EQ(running.count(), 0);
    EXPECT_FALSE(launcher.installerRunning());
}

TEST_F(LauncherTest, OneInstallerAtATimeInItsOwnFolderAndItsEndReported) {
    // The installer notes its folder and waits for the word to end.
    makeFile(root(), QStringLiteral("Drivers/Linux/cdm_setup.exe"),
             "#!/bin/sh\npwd > started\nwhile [ ! -e ../../end ]; do sleep 0.02; done\n");
    // The installer is found as cdm_setup.exe despite the other case and the extension. It writes
    // its working folder to "started" there, then waits for root/end, two folders up.
    Launcher launcher(root(), kLinux);
    QSignalSpy running(&launcher, &Launcher::runningChanged);
    QSignalSpy ended(&launcher, &Launcher::installerEnded);

    // Starting sends runningChanged(true) once.
    ASSERT_TRUE(launcher.installConeDrivers()) << prompter.shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(launcher.installerRunning());
    ASSERT_EQ(running.count(), 1);
    EXPECT_TRUE(running[0][0].toBool());

    // While it runs, neither button starts another, and nothing is said.
    makeFile(root(), QStringLiteral("Setup/setup"), "#!/bin/sh\ntouch ../setup-ran\n");
    // Setup/setup now exists and would create setup-ran, yet both calls are refused silently while
    // the driver installer runs.
    EXPECT_FALSE(launcher.installSoftware());
    EXPECT_FALSE(launcher.installConeDrivers());
    EXPECT_TRUE(prompter.shown.empty());

    makeFile(root(), QStringLiteral("end"));
    // Making the end file lets the installer exit; its end sends runningChanged(false) and
    // installerEnded once each.
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(ended.count(), 1);
    ASSERT_EQ(running.count(), 2);
    EXPECT_FALSE(running[1][0].toBool());
    EXPECT_FALSE(launcher.installerRunning());
    QFile started(root() + QStringLiteral("/Drivers/Linux/started"));
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    // canonicalPath on both sides keeps the comparison true when the temporary folder is reached
    // through a symlink.
    EXPECT_EQ(QDir(QString::fromLocal8Bit(started.readAll().trimmed())).canonicalPath(),
              QDir(root() + QStringLiteral("/Drivers/Linux")).canonicalPath());
    // The refused call never ran setup.
    EXPECT_FALSE(QFile::exists(root() + QStringLiteral("/setup-ran")));

    // Now the next one starts.
    ASSERT_TRUE(launcher.installSoftware());
    // QSignalSpy::wait waits for a new emission, so this waits for the end of the setup script,
    // which exits at once.
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_TRUE(QFile::exists(root() + QStringLiteral("/setup-ran")));
}
