/*
 * Holds the default texts and numbers for channels, flags and end codes, the fixed-offset binary
 * images of a test header and a cone parameter block, and the small record types built from them.
 * Channel tables are indexed by slot, with slot 0 left empty so that channel c sits at index c.
 * Each serialize function and its deserialize partner use the same byte offsets field for field;
 * doubles are written least significant byte first and strings as a length byte followed by
 * characters. The constructors of ChannelTable, FlagTable and TestRecord fill in defaults that
 * applyDeklGlobTexts and the settings loader can then overwrite.
 */
#include "recording/Channels.h"
#include "recording/ConeSettings.h"
#include "recording/Measurements.h"
#include "recording/TestRecord.h"

#include <platform/Clock.h>
#include <platform/Cp1250.h>
#include <platform/DayDate.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace recording {

// Index 0 is the empty slot. ChannelTable's constructor copies the names of channels 1 onward.
const std::array<const char*, kChannelSlots> kDefaultChannelNames = {
    "",
    "Point resistance",
    "Local friction",
    "Pore pressure",
    "Friction ratio (Qc)",
    "Tilt angle",
    "Elec. conductivity",
    "Temperature",
    "Penetration speed",
    "Battery voltage",
    "Dissipation",
    "Conductivity",
    "ConductivityB",
    "Friction ratio (Qt)",
    "Resistivity",
    "Force",
};

// The codes follow the same slot order as the channel names.
const std::array<const char*, kChannelSlots> ChannelCodes = {
    "", "qc", "fs", "u", "Rf(Qc)", "TA", "Ec", "O", "B", "BV", "Di", "M", "CB", "Rf(Qt)", "RM", "A",
};

// resetUserUnits and ReadUserUnits take their default units from this table. The temperature unit
// is split into two literals so that the hex escape stops after its two digits and does not take
// the following C as a third digit.
const std::array<const char*, kChannelSlots> kDefaultUnits = {
    "",
    "MPa",
    "MPa",
    "MPa",
    "%",
    "deg",
    "mm/s",
    "\xB0"
    "C",
    "mm/s",
    "V",
    "MPa",
    "mS/m",
    "mS/m",
    "%",
    "Ohm",
    "kN",
};

// There are three rows of decimal places for each channel slot; endDissipation formats the
// dissipation value with row 0.
const std::array<std::array<int, kChannelSlots>, 3> ChannelDecimals = {{
    {0, 3, 3, 3, 3, 1, 1, 1, 0, 1, 2, 1, 1, 3, 2, 2},
    {0, 3, 4, 3, 2, 1, 1, 1, 0, 1, 2, 1, 1, 2, 2, 2},
    {0, 4, 4, 4, 2, 2, 1, 1, 0, 1, 3, 2, 2, 3, 3, 2},
}};

// These are the default levels for each slot. resetLevels copies them, and any Level1 or Level2
// values read from the settings file replace them.
const std::array<double, kChannelSlots> DefaultLevel1 = {0,  10, 0.1, 0.5, 10, 10, 100,  20,
                                                         50, 25, 1,   50,  1,  10, 5000, 50};
const std::array<double, kChannelSlots> DefaultLevel2 = {0,   50, 0.5, 2.5, 20,  20, 200,   50,
                                                         500, 50, 2,   100, 100, 20, 10000, 200};
// Only slot 3, pore pressure, has a default minimum below zero.
const std::array<double, kChannelSlots> DefaultMinValue = {0, 0, 0, -0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// startDissipation pairs flag code "16" with index 15 of this table.
const std::array<const char*, kFlagCount> kDefaultFlagTexts = {
    "Alarm, Tilt Derivative",
    "Point Resistance Alarm",
    "System3",
    "System4",
    "System5",
    "User1",
    "User2",
    "User3",
    "User4",
    "User5",
    "Tilt derivative alarm",
    "Point resistance alarm",
    "Depth unchanged for 5 second",
    "Transmission lost",
    "End of test",
    "Dissipation start",
    "Mechanical cone cycle start",
};

const std::array<const char*, kEndCodeCount> kDefaultEndCodeTexts = {
    "The test are ended without any stop in the ground.",
    "Could not penetrate the soil any further.",
    "Stop against a stone or a stone block.",
    "Stop against a stone or stone block or rock.",
    "Stop against probably the rock.",
    "The test are aborted.",
    "No description.",
    "No description.",
    "No description.",
    "No description.",
};

// Returns at most n leading bytes; a shorter text comes back whole.
std::string cutTo(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, std::min(n, text.size())));
}

// ---------------------------------------------------------------------------------------------------
// Binary images

namespace {

void putF64(uint8_t* at, double v) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Reverses putF64, rebuilding the bits in the same byte order.
double getF64(const uint8_t* at) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(at[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

// Length byte + characters, zero filled to the field's width.
void putShort(uint8_t* at, const std::string& s, std::size_t width) {
    // Longer text is cut to width. The length byte holds n, so only widths up to 255 fit in it.
    const std::size_t n = std::min(s.size(), width);
    at[0] = static_cast<uint8_t>(n);
    std::memcpy(at + 1, s.data(), n);
    std::memset(at + 1 + n, 0, width - n);
}

std::string getShort(const uint8_t* at, std::size_t width) {
    // A stored length larger than the field is capped at width, so a damaged length byte never
    // reads past the field.
    const std::size_t n = std::min<std::size_t>(at[0], width);
    return std::string(reinterpret_cast<const char*>(at + 1), n);
}

}  // namespace

// The offsets give each string field one length byte plus kShortLen characters, and each double 8
// bytes. Because b starts zeroed, the unused gap stays zero.
std::array<uint8_t, TDaneOtworu::kImageSize> serialize(const TDaneOtworu& h) {
    std::array<uint8_t, TDaneOtworu::kImageSize> b{};
    uint8_t* p = b.data();
    constexpr std::size_t w = TDaneOtworu::kShortLen;
    putShort(p + 0, h.OperatorName, w);
    putShort(p + 13, h.ProjectNo, w);
    putShort(p + 26, h.BoreholeNo, w);
    putShort(p + 39, h.TestNo, w);
    putF64(p + 52, h.GroundLevel);
    putF64(p + 60, h.PreDrillingDepth);
    putF64(p + 68, h.FirstLayerDensity);
    putShort(p + 76, h.WaterTable, w);
    putF64(p + 89, h.WaterDepth);
    putF64(p + 97, h.CoordX);
    putF64(p + 105, h.CoordY);
    // 113 and 117: text references, nil.
    putShort(p + 121, h.RoadSection, w);
    putShort(p + 134, h.LeftSide, w);
    putShort(p + 147, h.RightSide, w);
    return b;
}

// Reads the same offsets that serialize writes. The caller supplies at least a whole image of
// bytes.
TDaneOtworu deserializeTestHeader(const uint8_t* p) {
    TDaneOtworu h;
    constexpr std::size_t w = TDaneOtworu::kShortLen;
    h.OperatorName = getShort(p + 0, w);
    h.ProjectNo = getShort(p + 13, w);
    h.BoreholeNo = getShort(p + 26, w);
    h.TestNo = getShort(p + 39, w);
    h.GroundLevel = getF64(p + 52);
    h.PreDrillingDepth = getF64(p + 60);
    h.FirstLayerDensity = getF64(p + 68);
    h.WaterTable = getShort(p + 76, w);
    h.WaterDepth = getF64(p + 89);
    h.CoordX = getF64(p + 97);
    h.CoordY = getF64(p + 105);
    h.RoadSection = getShort(p + 121, w);
    h.LeftSide = getShort(p + 134, w);
    h.RightSide = getShort(p + 147, w);
    return h;
}

// The name field is a length byte followed by 20 bytes. The bytes past the name come from
// ConeNameSlack, so whatever followed the name in a file that was read is written back unchanged.
// Kept77 and Kept110 are copied back as read.
std::array<uint8_t, ConeParamsBlock::kImageSize> serialize(const ConeParamsBlock& c) {
    std::array<uint8_t, ConeParamsBlock::kImageSize> b{};
    uint8_t* p = b.data();
    const std::size_t n = std::min<std::size_t>(c.ConeName.size(), 20);
    p[0] = static_cast<uint8_t>(n);
    std::memcpy(p + 1, c.ConeName.data(), n);
    for (std::size_t i = n; i < 20; ++i) p[1 + i] = c.ConeNameSlack[i];
    putF64(p + 21, c.PRSF);
    putF64(p + 29, c.LFSF);
    putF64(p + 37, c.PPSF);
    putF64(p + 45, c.A);
    putF64(p + 53, c.B);
    putF64(p + 61, c.TAR);
    putF64(p + 69, c.SAR);
    std::memcpy(p + 77, c.Kept77.data(), c.Kept77.size());
    p[93] = c.HasMemory;
    putF64(p + 94, c.ECASF);
    putF64(p + 102, c.ECBSF);
    std::memcpy(p + 110, c.Kept110.data(), c.Kept110.size());
    // ConeParamsWord is stored low byte first: 0x1234 puts 0x34 at offset 124 and 0x12 at offset
    // 125.
    p[124] = static_cast<uint8_t>(c.ConeParamsWord & 0xFF);
    p[125] = static_cast<uint8_t>(c.ConeParamsWord >> 8);
    return b;
}

void ConeSettings::nameCone(std::string_view name) {
    // A name longer than 20 bytes is cut to the width of the field.
    if (ConeParams.ConeName != name) ConeParams.ConeName = cutTo(name, 20);
}

ConeParamsBlock deserializeConeParams(const uint8_t* p) {
    ConeParamsBlock c;
    // The name is capped at 20 bytes. All 20 raw bytes go into ConeNameSlack, and then the part
    // under the name is zeroed, so only the bytes past the name are kept for serialize.
    c.ConeName = getShort(p, 20);
    std::memcpy(c.ConeNameSlack.data(), p + 1, 20);
    for (std::size_t i = 0; i < c.ConeName.size(); ++i) c.ConeNameSlack[i] = 0;
    c.PRSF = getF64(p + 21);
    c.LFSF = getF64(p + 29);
    c.PPSF = getF64(p + 37);
    c.A = getF64(p + 45);
    c.B = getF64(p + 53);
    c.TAR = getF64(p + 61);
    c.SAR = getF64(p + 69);
    std::memcpy(c.Kept77.data(), p + 77, c.Kept77.size());
    c.HasMemory = p[93];
    c.ECASF = getF64(p + 94);
    c.ECBSF = getF64(p + 102);
    std::memcpy(c.Kept110.data(), p + 110, c.Kept110.size());
    c.ConeParamsWord = static_cast<uint16_t>(p[124] | (p[125] << 8));
    return c;
}

// ---------------------------------------------------------------------------------------------------
// Records

void TFlagi::add(std::string text, std::string code, double depth) {
    // List, Codes and Depths are parallel: entry i of each describes the same flag, and every
    // change here touches all three.
    List.push_back(std::move(text));
    Codes.push_back(std::move(code));
    Depths.push_back(depth);
}

void TFlagi::clear() {
    List.clear();
    Codes.clear();
    Depths.clear();
}

// Depths are compared exactly, so a lookup must use the same double that was stored, as
// startDissipation does with nextGridDepth.
bool TFlagi::hasAt(std::string_view code, double depth) const {
    for (std::size_t i = 0; i < Codes.size(); ++i)
        if (Depths[i] == depth && Codes[i] == code) return true;
    return false;
}

// Whole arrays assigned (a memset), not filled cell by cell: sanitizer builds instrument every cell.
void SampleBuffer::clear() {
    Count = 0;
    Accumulator = 0;
    Depths = {};
    Values = {};
}

void LineTimeBuffer::clear() {
    Count = 0;
    Accumulator = 0;
    Depths = {};
    Times = {};
}

// ---------------------------------------------------------------------------------------------------
// Parts

std::string todayDateText() { return platform::toCp1250(platform::shortDate(platform::nowLocal().date())); }

// Slot 0 is left as it is; channels 1 to kChannelCount receive their default names, levels and
// units.
ChannelTable::ChannelTable() {
    for (int c = 1; c <= kChannelCount; ++c)
        ChannelNames[static_cast<std::size_t>(c)] = kDefaultChannelNames[static_cast<std::size_t>(c)];
    resetLevels();
    resetUserUnits();
}

void ChannelTable::resetUserUnits() {
    // Only slots 1 to 13 are reset here; any higher slots keep the units they had.
    for (int c = 1; c <= 13; ++c) {
        auto& u = UserUnits[static_cast<std::size_t>(c)];
        u.ShortCut = kDefaultUnits[static_cast<std::size_t>(c)];
        u.Multiplier = 1.0;
        u.Index = 0;
    }
}

void ChannelTable::resetLevels() {
    ChannelLevel1 = DefaultLevel1;
    ChannelLevel2 = DefaultLevel2;
    ChannelMinValue = DefaultMinValue;
}

FlagTable::FlagTable() {
    for (int f = 0; f < kFlagCount; ++f)
        FlagTexts[static_cast<std::size_t>(f)] = kDefaultFlagTexts[static_cast<std::size_t>(f)];
    for (int i = 0; i < kEndCodeCount; ++i)
        EndCodeTexts[static_cast<std::size_t>(i)] = kDefaultEndCodeTexts[static_cast<std::size_t>(i)];
}

// Table entries 0 to 12 become the names of channels 1 to 13, cut to 30 bytes. Entries 13 to 22
// become the texts of flags 0 to 9; entry 13, for example, goes to FlagTexts[0]. A null table, a
// null entry or an index at or past count gives an empty string.
void applyDeklGlobTexts(ChannelTable& channels, FlagTable& flags, const char* const* table, int count) {
    auto slot = [&](int i) -> std::string {
        if (table == nullptr || i >= count || table[i] == nullptr) return std::string();
        return table[i];
    };
    for (int i = 0; i <= 12; ++i) channels.ChannelNames[static_cast<std::size_t>(i + 1)] = cutTo(slot(i), 30);
    for (int i = 13; i <= 22; ++i) flags.FlagTexts[static_cast<std::size_t>(i - 13)] = slot(i);
}

// Uses the same mapping as the table form: channelNames[0] names channel 1, and flagTexts fill
// flags from index 0 without being cut.
void applyDeklGlobTexts(ChannelTable& channels, FlagTable& flags, const std::array<std::string, 13>& channelNames,
                        const std::array<std::string, 10>& flagTexts) {
    for (std::size_t i = 0; i < channelNames.size(); ++i) channels.ChannelNames[i + 1] = cutTo(channelNames[i], 30);
    for (std::size_t i = 0; i < flagTexts.size(); ++i) flags.FlagTexts[i] = flagTexts[i];
}

// TestDate starts as today's date, cut to 12 bytes.
TestRecord::TestRecord() : TestDate(cutTo(todayDateText(), 12)) {}

// Counts up to 1000 and then starts again at 0, returning true once for each 1000 failures.
// Starting from 0, the 1000th call returns true and leaves the count at 0.
bool DecodeFailureCount::countDecodeFailure() {
    if (DecodeFailures < 1000) ++DecodeFailures;
    if (DecodeFailures >= 1000) {
        DecodeFailures = 0;
        return true;
    }
    return false;
}

}  // namespace recording
