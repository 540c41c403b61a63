#pragma once
// The device link's session: what the command layer, the cone search, the clock synchronisation, the
// power-on pairing, the interface settings and the communication log read and write while a program
// talks to a cone. The field logger's state is a session (it carries the link's fields with the
// recording's); the cone database program holds a session of its own.
#include <QDateTime>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace conelink {

enum ConeTypeCode : uint8_t {
    ConeTypeNone = 0,
    ConeTypeInterface = 1,
    ConeTypeUsbMemory = 2,
    ConeTypeUsbNoMemory = 3,
    ConeTypeMechanical = 4,
};

struct TConeSearchResult {
    int32_t Port = 0;             // COM port number of the last port that answered; 0 = none
    int32_t Serial = 0;           // serial read from the cone; 0 = none
    uint8_t ConeType = 0;         // ConeTypeCode
    int32_t ConfirmedSerial = 0;  // serial confirmed by the cone database
    int32_t ConeId = -1;          // ID of the cone's row in table cone; -1 = none
    bool UsbCone = false;         // the chosen cone record is a USB cone
};

struct ConeSession {
    ConeSession() = default;
    ConeSession(const ConeSession&) = default;
    ConeSession(ConeSession&&) = default;
    ConeSession& operator=(const ConeSession&) = default;
    ConeSession& operator=(ConeSession&&) = default;
    virtual ~ConeSession() = default;

    // Counts a measurement line the link had to drop (a line without a line end, the wrong baud
    // rate). The field logger counts these with the decoder's failures and warns at the 1,000th; by
    // default they are dropped uncounted.
    virtual void countFailedLine() {}

    // Folders and files: the program folder (ending in "/", where the communication log marker
    // lies), the settings file and the current test file (the communication log is written beside it).
    std::string ExeFolder;
    std::string IniFileName;
    std::string TestFileName;
    int32_t ProgramVersion = 5030;

    // Transmission of the current test: 0 cable, 1/2 wireless, 2 memory only, 3 not set.
    uint8_t TransmissionMode = 3;
    TConeSearchResult ConeSearchResult;
    int32_t ComPortScanCount = 256;

    // The interface's settings: total force and the rod length (0.1 mm).
    bool TotalForceEnabled = false;
    double TotalForceScaling = 1.0;
    int32_t RodLengthValue = 10000;

    // Time stamps of queued lines: the reference tick (ms) set by the power-on synchronisation, and
    // during a dissipation test the tick at its start.
    int64_t TimeStampReferenceTick = 0;
    bool DissipationTiming = false;
    int64_t DissipationStartTick = 0;  // ms

    // The last reading of the cone's clock (PC clock minus cone clock, whole seconds), the PC moment
    // at which the last clock-setting attempt began, the interface's rod length state (0 not checked,
    // 1 the interface gives no rod length, 2 known) and whether the interface answered the version
    // check and has not failed a reset since.
    int64_t ConeClockDifference = 0;
    QDateTime SynchronizationMoment;
    int32_t RodLengthState = 0;
    bool InterfaceReady = false;

    // The communication log: enabled by its marker file, armed when a new test is prepared and
    // disarmed once it is written.
    bool CommLogEnabled = false;
    bool CommLogArmed = false;

    // Power-on synchronisation line parser.
    std::string PowerOnSerial;                // probe serial collected so far
    std::vector<std::string> PowerOnSerials;  // confirmed 8-character readings
    int32_t PowerOnStep = 0;                  // step counter n kept for the count-down
};

// Milliseconds since TimeStampReferenceTick, or for a USB cone with memory (ConeType 2) the PC clock as
// the 17-digit number yyyymmddhhnnsszzz. Uses platform::clock().
int64_t GetTimeStamp(const ConeSession& s);

// Starts reading power-on lines afresh.
void resetPowerOnParser(ConeSession& s);
// Reads one power-on line ("@", the step counter in characters 1-6, half the probe serial in
// characters 8-11). True when three equal 8-character serials were read; s.PowerOnStep then holds
// the step counter for the count-down and s.PowerOnSerial the serial.
bool parsePowerOnLine(ConeSession& s, std::string_view line);

}  // namespace conelink
