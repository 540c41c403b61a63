#pragma once
// The field logger program in-process for the whole-program tests: an installed field logger's
// settings (cone on COM7 through Ports.ini, test files in the test's folder, the user flag texts), the
// simulated cone's records and the start-up main() runs before its main window.
#include "RecordingE2eSupport.h"

#include "vardex/MainMenu.h"
#include "vardex/Program.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/PortMap.h"

#include <QApplication>
#include <QTimer>

#include <functional>

using namespace recording;
using namespace recording::testing;
using simcone::DeviceKind;

// Runs `act` on the modal window of type W as soon as it is the active modal window (modal windows
// run their own event loop, so the test answers them from a timer). W has its own meta-object, so the
// cast tells it from any other dialog.
template <class W>
void whenModal(std::function<void(W&)> act, int triesLeft = 500) {
    static_assert(QtPrivate::HasQ_OBJECT_Macro<W>::Value, "a window class the cast can tell apart");
    QTimer::singleShot(triesLeft == 500 ? 0 : 10, [act = std::move(act), triesLeft]() mutable {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            act(*w);
            return;
        }
        if (triesLeft > 0) whenModal<W>(std::move(act), triesLeft - 1);
    });
}

class ProgramFixture : public RecordingE2eFixture {
protected:
    static constexpr int kComNumber = 7;

    void SetUp() override {
        RecordingE2eFixture::SetUp();
        // The settings of an installed field logger: the first run is over, the cone on COM7, the
        // test files in the test's folder.
        QDir().mkpath(QString::fromStdString(state().folders.DataFolder));
        platform::IniFile ini(state().session.IniFileName);
        ini.writeBool("Flags", "FirstRun", false);
        ini.writeInteger("COMM", "Port", kComNumber);
        ini.writeString("Paths", "DataDir", (dataDir + QLatin1Char('/')).toStdString());
        // The user flag texts, as the flags dialog saved them. (Without them the settings leave
        // texts 0 to 9 empty, and so does the list of flags at the end of the test file.)
        const char* const flags[10] = {"Alarm, Tilt Derivative",
                                       "Point Resistance Alarm",
                                       "System3",
                                       "System4",
                                       "System5",
                                       "User1",
                                       "User2",
                                       "User3",
                                       "User4",
                                       "User5"};
        for (int f = 0; f < 10; ++f) ini.writeString("Flags", std::to_string(f), flags[f]);
        ASSERT_TRUE(ini.save());
    }

    // The simulated cone behind COM7 of the data folder's Ports.ini.
    void plugConeIntoPorts(DeviceKind kind) {
        startSimOnly(kind);
        platform::setPortMap(nullptr);
        platform::IniFile ports(QDir(platform::dataFolder()).filePath(QStringLiteral("Ports.ini")).toStdString());
        ports.writeString("Ports", "COM" + std::to_string(kComNumber), sim->slavePath());
        ASSERT_TRUE(ports.save());
        platform::reloadPortMap();
        ASSERT_EQ(platform::portMap().devicePath(kComNumber), sim->slavePath());
    }

    // What main() does before the main window.
    void startProgram() {
        vardex::initialiseUnits(state());
        ASSERT_TRUE(vardex::createDataModule(state().session, dm()))
            << shownTexts().join(QStringLiteral(" | ")).toStdString();
        vardex::recordTestsOfLastRun(dm());
    }
};
