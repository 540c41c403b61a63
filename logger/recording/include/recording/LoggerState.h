#pragma once
// The field logger's shared state: folders and file names, the channel table, the user's units, the
// header of the current test, the flags, end codes, view and alarm settings, the cone parameter block,
// the cone search result, the decoder's state and the sample buffers of the test in progress.
//
// Channel numbers run from 1 to 15 and index every per-channel array directly (slot 0 unused), as the
// stream's channel codes and the test files use these numbers. Graph windows run from 1 to 4 and the
// dissipation buffers from 1 to 2 in the same way.
//
// Texts are kept as Windows-1250 bytes (std::string); "short strings" keep at most their declared
// number of characters and are stored at full width in binary images. Paths (the folders and file
// names) are kept as the file system's bytes (UTF-8) and end in "/" where they name a folder.
#include "conelink/ConeSession.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace recording {

// ---------------------------------------------------------------------------------------------------
// Constants

inline constexpr int kChannelCount = 15;                 // channels 1..15
inline constexpr int kChannelSlots = kChannelCount + 1;  // per-channel arrays, index 0 unused
inline constexpr int kGraphWindowCount = 4;              // graph windows 1..4
inline constexpr int kMaxSamples = 10000;                // samples per channel buffer
inline constexpr float kMissingValue = 9999.0f;          // a sample value that is missing
inline constexpr double kFeetPerMetre = 3.2808398950131235;
inline constexpr int kFlagCount = 17;      // flags 0..16
inline constexpr int kUserFlagCount = 10;  // flags 0..9
inline constexpr int kEndCodeCount = 10;   // end codes 90..99
inline constexpr int kDeklGlobSlots = 23;  // language table of the global unit (0..22)

// Channel numbers by name.
namespace ch {
inline constexpr int Qc = 1;    // point resistance
inline constexpr int Fs = 2;    // local friction
inline constexpr int U = 3;     // pore pressure
inline constexpr int RfQc = 4;  // friction ratio (qc)
inline constexpr int Tilt = 5;  // tilt angle
inline constexpr int Ec = 6;    // elec. conductivity
inline constexpr int Temperature = 7;
inline constexpr int Speed = 8;  // penetration speed
inline constexpr int Battery = 9;
inline constexpr int Dissipation = 10;
inline constexpr int Conductivity = 11;
inline constexpr int ConductivityB = 12;
inline constexpr int RfQt = 13;  // friction ratio (qt)
inline constexpr int Resistivity = 14;
inline constexpr int Force = 15;  // total force
}  // namespace ch

// The channel table (index = channel number; entry 0 empty). Names are the built-in texts; names 1 to
// 13 are replaced from the language table at start-up (applyDeklGlobTexts).
extern const std::array<const char*, kChannelSlots> kDefaultChannelNames;
extern const std::array<const char*, kChannelSlots> ChannelCodes;   // "qc", "fs", ... never change
extern const std::array<const char*, kChannelSlots> kDefaultUnits;  // Windows-1250 ("\xB0""C")
// Decimal counts: row 0 on screen, row 1 in the test file with TransmissionMode 1, row 2 otherwise.
extern const std::array<std::array<int, kChannelSlots>, 3> ChannelDecimals;
extern const std::array<double, kChannelSlots> DefaultLevel1;
extern const std::array<double, kChannelSlots> DefaultLevel2;
extern const std::array<double, kChannelSlots> DefaultMinValue;
// Channels copied to the sibling product, in this order.
inline constexpr std::array<int, 7> SharedChannels = {1, 2, 3, 5, 11, 7, 8};

// The built-in flag and end-code texts (start values).
extern const std::array<const char*, kFlagCount> kDefaultFlagTexts;
extern const std::array<const char*, kEndCodeCount> kDefaultEndCodeTexts;

// Cuts a text to at most n bytes (short strings).
std::string cutTo(std::string_view text, std::size_t n);

// ---------------------------------------------------------------------------------------------------
// Records

struct TUserUnit {
    std::string ShortCut;   // unit name shown for the channel
    double Multiplier = 0;  // factor applied for display
    int32_t Index = 0;      // the unit chosen in the units dialog
};

// The header record of the current test; its 160-byte image is binding (sibling product's header).
struct TDaneOtworu {
    static constexpr std::size_t kImageSize = 160;
    static constexpr std::size_t kShortLen = 12;  // short strings: length byte + 12 characters

    std::string OperatorName;      // @0   short string 12 (HQ)
    std::string ProjectNo;         // @13  short string 12 (HJ)
    std::string BoreholeNo;        // @26  short string 12 (HK)
    std::string TestNo;            // @39  short string 12 (ME)
    double GroundLevel = 0;        // @52  m (HZ)
    double PreDrillingDepth = 0;   // @60  m (HO); depth of the first sample
    double FirstLayerDensity = 0;  // @68  kg/m3 (MF)
    std::string WaterTable;        // @76  short string 12 (HG)
    double WaterDepth = 0;         // @89  m (HP)
    double CoordX = 0;             // @97  m (HX)
    double CoordY = 0;             // @105 m (HY)
    std::string Longitude;         // @113 text reference (HR); the image carries a nil reference
    std::string Latitude;          // @117 text reference (HS); the image carries a nil reference
    std::string RoadSection;       // @121 short string 12 (HL)
    std::string LeftSide;          // @134 short string 12 (HV)
    std::string RightSide;         // @147 short string 12 (HH)
};
using TestHeaderRecord = TDaneOtworu;

// The 160-byte image: little-endian, field by field. Short strings longer than 12 characters are cut;
// the bytes after a short string's text are zero. The two text references are written as nil (0):
// a reference has no meaning outside this process.
std::array<uint8_t, TDaneOtworu::kImageSize> serialize(const TDaneOtworu& h);
// The inverse; Longitude and Latitude come back empty. A length byte above 12 is taken as 12.
TDaneOtworu deserializeTestHeader(const uint8_t* image160);

// The cone parameter block: 126 bytes (the 124-byte block followed by ConeParamsWord); Normal.con is
// exactly this image. Bytes the program does not interpret are kept unchanged through a round trip.
struct ConeParamsBlock {
    static constexpr std::size_t kImageSize = 126;

    std::string ConeName = "0";        // @0   short string 20
    double PRSF = 3500;                // @21  point resistance scaling factor
    double LFSF = 5000;                // @29  local friction scaling factor
    double PPSF = 1500;                // @37  pore pressure scaling factor
    double A = 1.0;                    // @45  cone area factor a
    double B = 0.0;                    // @53  cone area factor b
    double TAR = 10;                   // @61  tip area, cm2
    double SAR = 150;                  // @69  sleeve area, cm2
    std::array<uint8_t, 16> Kept77{};  // @77  two floats, kept (0, 0)
    uint8_t HasMemory = 0;             // @93  1 = the cone records into its own memory
    double ECASF = 88706;              // @94  conductivity factor a
    double ECBSF = -0.9798;            // @102 conductivity exponent b
    std::array<uint8_t, 14> Kept110{0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0};  // @110 float 1.0 + 6 bytes
    uint16_t ConeParamsWord = 16368;                                                  // @124

    // The bytes of the name field after the name's text (kept so that a round trip is exact).
    std::array<uint8_t, 20> ConeNameSlack{};
};
using TConeParams = ConeParamsBlock;

std::array<uint8_t, ConeParamsBlock::kImageSize> serialize(const ConeParamsBlock& p);
ConeParamsBlock deserializeConeParams(const uint8_t* image126);

// The zero raw counts and zero readings used by the conversions and the test file.
struct TDecoderState {
    double Temperature = 0;
    int32_t ZeroRawQc = 0, ZeroRawU = 0, ZeroRawFs = 0, ZeroRawTilt = 0;
    int32_t LatestRawQc = -1, LatestRawU = -1, LatestRawFs = -1, LatestRawTilt = -1, LatestRawForce = -1;
    double SumQc = 0, SumFs = 0, SumU = 0;
    int32_t CountQc = 0, CountFs = 0, CountU = 0;
    double ZeroQc = 0, ZeroU = 0, ZeroFs = 0;
    double BatteryRaw = 0;

    void clear() { *this = TDecoderState(); }
};

// The flags of the current test, in the order set; entry i of each collection belongs to flag i.
struct TFlagi {
    std::vector<std::string> List;   // the flag's text
    std::vector<std::string> Codes;  // "0".."9" user flags, "11".."17" system flags
    std::vector<double> Depths;      // mm below the surface, on the data-line grid

    void add(std::string text, std::string code, double depth);
    void clear();
    std::size_t size() const { return Codes.size(); }
    // True when a flag with this code lies at exactly this depth.
    bool hasAt(std::string_view code, double depth) const;
};

// The record letters received since the signal timer last looked. Only the last 64 letters are kept
// (the list is emptied every few seconds); allZ() and size() count every letter since the last clear.
class RecordLetterList {
public:
    void push_back(char letter) {
        if (letter != 'Z') ++nonZ_;
        letters_[static_cast<std::size_t>(count_ % kKept)] = letter;
        ++count_;
    }
    void add(char letter) { push_back(letter); }
    void clear() {
        count_ = 0;
        nonZ_ = 0;
    }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return static_cast<std::size_t>(count_); }
    // True when every letter since the last clear is "Z" (also when none arrived).
    bool allZ() const { return nonZ_ == 0; }
    // The most recent letter; 0 when none.
    char last() const { return count_ ? letters_[static_cast<std::size_t>((count_ - 1) % kKept)] : '\0'; }

private:
    static constexpr int64_t kKept = 64;
    std::array<char, kKept> letters_{};
    int64_t count_ = 0;
    int64_t nonZ_ = 0;
};

// The readings of the previous accepted zero test of this test; every zero window shows its readings
// relative to them (so the start test shows absolute readings and the end test the drift).
struct ZeroTestBaseRecord {
    int32_t rawQc = 0, rawU = 0, rawFs = 0, rawForce = 0;
    double qc = 0, u = 0, fs = 0, force = 0;
};

struct MechanicalZeroBaseRecord {
    int32_t rawForce = 0;
    double force = 0;
};

// What the zero tests of the current test leave for the next one and for the test file.
struct ZeroTestRecords {
    ZeroTestBaseRecord base;
    MechanicalZeroBaseRecord mechanicalBase;
    // "0" until a zero test of a cone with memory sets the 17-digit PC time stamp (ZTE).
    std::string stamp = "0";
};

// One live graph window (geometry is filled by the recording window).
struct TGraphWindow {
    int32_t Channel = 1;
    double DepthScale = 0;   // pixels per mm of depth
    double DepthOffset = 0;  // pixel row of depth 0
    double ValueScale = 0;   // pixels per channel unit
    double ValueOffset = 0;  // pixel column of value 0
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// One channel's samples: at most 10,000 (depth mm below the surface, value in the channel's unit).
// Sample k (1-based) is depths[k-1], values[k-1]. The accumulator is the next grid depth (mm below
// the pre-drilling depth) at which a sample is due.
struct SampleBuffer {
    int32_t Count = 0;
    int32_t Accumulator = 0;
    std::array<float, kMaxSamples> Depths{};
    std::array<float, kMaxSamples> Values{};

    bool full() const { return Count >= kMaxSamples; }
    float depth(int k) const { return Depths[static_cast<std::size_t>(k - 1)]; }
    float value(int k) const { return Values[static_cast<std::size_t>(k - 1)]; }
    float lastValue() const { return Count > 0 ? Values[static_cast<std::size_t>(Count - 1)] : 0.0f; }
    // Appends a sample; false (nothing stored) when full.
    bool append(float depthMm, float value) {
        if (Count >= kMaxSamples) return false;
        Depths[static_cast<std::size_t>(Count)] = depthMm;
        Values[static_cast<std::size_t>(Count)] = value;
        ++Count;
        return true;
    }
    // Count and accumulator 0, every cell 0.
    void clear();
};

// One entry per grid depth reached: the depth (mm below the surface) and the time stamp of the line
// that reached it. Entry k (1-based) is Depths[k-1], Times[k-1].
struct LineTimeBuffer {
    int32_t Count = 0;
    int32_t Accumulator = 0;
    std::array<float, kMaxSamples> Depths{};
    std::array<int64_t, kMaxSamples> Times{};

    bool append(float depthMm, int64_t stamp) {
        if (Count >= kMaxSamples) return false;
        Depths[static_cast<std::size_t>(Count)] = depthMm;
        Times[static_cast<std::size_t>(Count)] = stamp;
        ++Count;
        return true;
    }
    void clear();
};

// The test buffers, allocated for the life of one recording window.
struct TestBuffers {
    std::array<SampleBuffer, kChannelSlots> ChannelBuffers;  // 1..15
    std::array<SampleBuffer, 3> DissipationBuffers;          // 1..2
    LineTimeBuffer LineTimes;
};

// ---------------------------------------------------------------------------------------------------
// The logger state

// The field logger's state is the device link's session too (the link's fields are the base's: the
// program and settings files, the test file, the transmission, the cone search result, the clock and
// interface state); it counts the lines the link drops with the decoder's failures.
struct LoggerState : conelink::ConeSession {
    LoggerState();

    // Counts a dropped line as a decode failure (the 1,000th shows "Decode line error").
    void countFailedLine() override;

    // Folders and file names (paths in this system's form, ending in "/").
    std::string DataRoot;
    std::string DataSubFolder = "/Terrava/Vardex";
    std::string DataFolder;    // DataRoot + DataSubFolder + "/"
    std::string TestDataDir;   // default folder of test files, ending in "/"

    // Channel table (index = channel number).
    std::array<std::string, kChannelSlots> ChannelNames;  // short strings of 30
    std::array<TUserUnit, kChannelSlots> UserUnits;
    std::array<double, kChannelSlots> ChannelLevel1{};
    std::array<double, kChannelSlots> ChannelLevel2{};
    std::array<double, kChannelSlots> ChannelMinValue{};

    // Current test.
    TDaneOtworu TestHeader;
    std::string TestDate;            // short string 12
    std::string TestLatitude = "N";  // hemisphere letters
    std::string TestLongitude = "E";
    uint8_t SoundingType = 0;      // 1 = a water depth is given
    int32_t MeasureInterval = 20;  // mm between data lines
    int32_t TallyNumber = 1;       // test number of the day (HB)
    std::string TallyNumberDate;   // short string 16

    // Cone and transmission.
    int32_t ConeTransmissionType = -1;  // 0 cable, 1 wireless, 2 memory only
    bool MemoryOnly = false;
    bool UsbCone = false;
    int32_t LastConeIndex = -1;
    ConeParamsBlock ConeParams;

    // Flags and end codes.
    std::array<std::string, kFlagCount> FlagTexts;  // 0..9 user, 10..16 system
    uint8_t FlagsView = 0;                          // 0..3
    TFlagi TestFlags;
    int32_t EndCode = 90;
    std::array<std::string, kEndCodeCount> EndCodeTexts;

    // View and alarm settings.
    int32_t GraphWindowCount = 1;
    std::array<TGraphWindow, kGraphWindowCount + 1> GraphWindows;  // 1..4
    bool DepthInFeet = false;
    double DepthAxisFrom = 0.0, DepthAxisTo = 10.0;    // m
    double SavedDepthMin = 0.0, SavedDepthMax = 10.0;  // m
    double DepthAxisStep = 5.0;                        // m
    bool DepthAutoScale = true;
    bool BoldFont = true;
    std::string GraphFontName = "Ms Sans Serif";
    double MaxTiltAngle = 10.0;
    double MaxPointResistance = 20.0;
    double MaxForce = 100.0;
    bool AlarmsSetManually = false;
    bool ForceLimitManual = false;
    bool StartWithDron = true;
    QString VersionText;  // the version the main window shows (and the about box); empty until shown

    // Colours ($00BBGGRR values) of the recording window.
    uint32_t PanelColor = 0x800000;  // clNavy
    uint32_t ButtonColor = 0xF3A080;
    uint32_t ButtonColorFrom = 0xF7E2CD;
    uint32_t ButtonEnabledColor = 0xF3A080;
    uint32_t LabelColor = 0xFFFFFF;      // clWhite
    uint32_t LabelFontColor = 0x000000;  // clBlack
    bool LabelTransparent = false;

    // Link to the sibling product.
    int32_t MiravoSendCount = 1;
    std::string MiravoPath;
    bool MiravoEnable = true;

    // Dissipation recording (Disscfg.ini): bounds in s since the start, speeds in s between lines.
    std::array<int32_t, 10> DissipationIntervals = {0, 100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600};
    std::array<int32_t, 10> DissipationSpeeds = {0, 1, 2, 4, 8, 16, 32, 64, 128, 256};

    // Decoder.
    TDecoderState DecoderState;
    int32_t DepthCounter = 0;  // mm below the pre-drilling depth
    double SpeedRaw = 0;
    double CurrentDepth = 0;  // mm below the surface
    double MaxDepth = 0;      // mm below the surface
    int32_t ZCount = 0;       // consecutive Z records
    std::array<bool, kChannelSlots> ChannelPresent{};
    bool DetectChannels = false;
    double PreviousTilt = 0;
    bool PreviousTiltValid = false;  // false until the first tilt reading of the test
    double TiltDerivative = 0;
    bool TiltLimitExceeded = false;
    bool QcLimitExceeded = false;
    RecordLetterList RecordLetters;  // letters received since the signal timer last looked
    int32_t DecodeFailures = 0;      // 0..1000
    bool ZeroTestRunning = false;
    double LastDissipationTime = -30.0;
    int32_t DerivedCount = 0;  // samples of channels 4 and 13 computed so far
    bool DemoActive = false;
    int32_t DemoDepth = 0;
    int32_t DemoRow = 0;
    double DemoFs = 0, DemoU = 0;  // replayed fs and u of the demo row

    // The depth (mm below the surface) of the last data line written to the test file; flags are set
    // at the next grid depth, LastWrittenDepth + MeasureInterval. Kept by the test-file writer.
    double LastWrittenDepth = 0;
    double nextGridDepth() const { return LastWrittenDepth + MeasureInterval; }

    // Zero tests of the current test.
    ZeroTestRecords ZeroTests;

    // The texts of the decoder's messages (language table LuDECODE, slots 0..2; null slots give empty
    // texts) and the window that shows "Decode line error" (without one the prompter shows it).
    std::array<const char*, 3> DecodeTexts{};
    std::function<void(const QString& text)> DecodeWarning;

    // Test buffers (allocated by AllocTestBuffers, released by FreeTestBuffers).
    std::unique_ptr<TestBuffers> Buffers;
    bool buffersAllocated() const { return Buffers != nullptr; }
    SampleBuffer& channelBuffer(int channel) { return Buffers->ChannelBuffers[static_cast<std::size_t>(channel)]; }
    SampleBuffer& dissipationBuffer(int n) { return Buffers->DissipationBuffers[static_cast<std::size_t>(n)]; }
    LineTimeBuffer& lineTimes() { return Buffers->LineTimes; }

    // Start-up: the folders (from platform::dataRoot/programFolder), the test date, the first 13 user
    // units, total force off and the end-code texts. Called by the constructor; tests call it again
    // after setting TERRAVA_DATA_ROOT / TERRAVA_PROGRAM_DIR.
    void initialise();
    // Copies the language table of the global unit: slots 0..12 into ChannelNames 1..13 (cut to 30),
    // slots 13..22 into FlagTexts 0..9. Null slots and slots beyond `count` give empty texts.
    void applyDeklGlobTexts(const char* const* table, int count);
    // The same from the early copies of the language binding (channel names 1..13, flag texts 0..9).
    void applyDeklGlobTexts(const std::array<std::string, 13>& channelNames,
                            const std::array<std::string, 10>& flagTexts);

    // Copies the default levels, allocates the buffers (counts 0), one graph window showing channel 1
    // in each of the four, TallyNumber 1 and today's date as the tally date.
    void AllocTestBuffers();
    // Releases the buffers and empties the WaterTable field of TestHeader.
    void FreeTestBuffers();

    // Resets the depth and alarm state of the decoder for a new test: DepthCounter 0, CurrentDepth,
    // MaxDepth 0, ZCount 0, the tilt history (the next tilt reading becomes PreviousTilt), the alarm
    // flags, DecodeFailures 0, DerivedCount 0.
    void resetDecoderForNewTest();

    // Counts one decode failure (at most 1000). Returns true when the count reached 1000: the caller
    // shows the "Decode line error" warning; the count then restarts at 0.
    bool countDecodeFailure();
};

// Today's date in the system's short date format (Windows-1250 bytes).
std::string todayDateText();

}  // namespace recording
