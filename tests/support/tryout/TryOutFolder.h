#pragma once
// The data folder of a try-out without hardware: the field logger's settings with its test port on
// COM1, the port map pointing COM1 at the simulated cone, and a cone database that holds the
// simulated cone, calibrated as the cone streams.
#include "simcone/SoundingProfile.h"

#include <QString>

#include <string>

namespace tryout {

// The simulated cone as the cone database knows it.
inline constexpr char kConeName[] = "SIM-CONE";
inline constexpr int kConeSerial = 4711;

// Makes <dataRoot>/Terrava/Vardex with Vardex.ini, Ports.ini and Data/vardex.kdb (from the empty
// database `emptyDatabase`), and <dataRoot>/Tests for the test files. False with the reason in `error`.
bool makeDataFolder(const QString& dataRoot, const std::string& conePort, const QString& emptyDatabase,
                    const simcone::InterfaceCalibration& calibration, QString* error);

// <dataRoot>/Terrava/Vardex and <dataRoot>/Tests.
QString dataFolder(const QString& dataRoot);
QString testFolder(const QString& dataRoot);

}  // namespace tryout
