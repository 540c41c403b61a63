// The logger state: binary images of the test header and the cone parameter block, start values,
// the test buffers, time stamps, failure counting and the manual lookup.
#include "programinfo/Manual.h"
#include "recording/Decoder.h"
#include "recording/LoggerState.h"
#include "testsupport/LoggerParts.h"
#include "testsupport/LoggerFixture.h"

#include <platform/Clock.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <cstring>
#include <random>

using namespace recording;

namespace {

// Fixture that pins the platform clock to one fixed moment, so date texts such as the test date
// and the tally date come from the fake clock. TearDown unsets the clock before the base fixture
// tears down, so no installed pointer is left to a FakeClock that is about to be destroyed.
class StateTest : public testsupport::LoggerFixture {
protected:
    void SetUp() override {
        LoggerFixture::SetUp();
        // "Today" is the test clock's day, not the day the test happens to run.
        clock.setNow(QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)));
        platform::setClock(&clock);
    }
    void TearDown() override {
        platform::setClock(nullptr);
        LoggerFixture::TearDown();
    }
    platform::FakeClock clock;
};

// Returns the bit pattern of the double as eight bytes, least significant first. It shifts the
// 64-bit integer rather than copying memory, so the result does not depend on the host byte order;
// the image checks below expect this little-endian layout.
std::array<uint8_t, 8> le64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    std::array<uint8_t, 8> b{};
    for (int i = 0; i < 8; ++i) b[static_cast<std::size_t>(i)] = static_cast<uint8_t>(bits >> (8 * i));
    return b;
}

// Compares consecutive image bytes from offset at against the listed values and reports the
// absolute byte index on each mismatch. The length of the list decides how many bytes are checked,
// and the caller keeps at plus that length within N.
template <std::size_t N>
void expectBytes(const std::array<uint8_t, N>& image, std::size_t at, std::initializer_list<uint8_t> bytes) {
    std::size_t i = at;
    for (uint8_t b : bytes) {
        EXPECT_EQ(image[i], b) << "byte " << i;
        ++i;
    }
}

// Checks that the eight bytes at offset at hold v in the little-endian order built by le64.
template <std::size_t N>
void expectDouble(const std::array<uint8_t, N>& image, std::size_t at, double v) {
    const auto b = le64(v);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(image[at + i], b[i]) << "byte " << at + i;
}

}  // namespace

// The test header image is 160 bytes of length-prefixed strings and unaligned doubles with no
// padding. Each string field is a length byte plus 12 bytes of room: the operator name takes bytes
// 0..12, so the project number starts at 13, and the first double sits at 52. Deserializing and
// serializing again must give back the image byte for byte.
TEST(TestHeaderImage, FieldsSitAtTheirOffsets) {
    TDaneOtworu h;
    h.OperatorName = "JAN";
    h.ProjectNo = "P-0123456789AB";  // 14 characters: cut to 12
    h.BoreholeNo = "B1";
    h.TestNo = "T7";
    h.GroundLevel = 12.5;
    h.PreDrillingDepth = 1.23;
    h.FirstLayerDensity = 1800;
    h.WaterTable = "2.0";
    h.WaterDepth = -3.25;
    h.CoordX = 1234567.89;
    h.CoordY = -0.5;
    h.Longitude = "16 12 3 E";
    h.Latitude = "52 1 4 N";
    h.RoadSection = "R";
    h.LeftSide = "L12";
    h.RightSide =
        "\xB1"
        "R";  // a Windows-1250 byte is kept as it is

    const auto img = serialize(h);
    ASSERT_EQ(img.size(), 160u);
    expectBytes(img, 0, {3, 'J', 'A', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0});
    expectBytes(img, 13, {12, 'P', '-', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
    expectBytes(img, 26, {2, 'B', '1', 0});
    expectBytes(img, 39, {2, 'T', '7', 0});
    expectDouble(img, 52, 12.5);
    expectDouble(img, 60, 1.23);
    expectDouble(img, 68, 1800);
    expectBytes(img, 76, {3, '2', '.', '0', 0});
    expectDouble(img, 89, -3.25);
    expectDouble(img, 97, 1234567.89);
    expectDouble(img, 105, -0.5);
    expectBytes(img, 113, {0, 0, 0, 0, 0, 0, 0, 0});  // text references are nil in the image
    expectBytes(img, 121, {1, 'R', 0});
    expectBytes(img, 134, {3, 'L', '1', '2', 0});
    // The length byte 2 covers the raw 0xB1 byte plus 'R'; the other ten bytes of the 12-byte room
    // are zero.
    expectBytes(img, 147, {2, 0xB1, 'R', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    const TDaneOtworu back = deserializeTestHeader(img.data());
    EXPECT_EQ(back.OperatorName, "JAN");
    EXPECT_EQ(back.ProjectNo, "P-0123456789");
    EXPECT_EQ(back.WaterDepth, -3.25);
    EXPECT_EQ(back.CoordX, 1234567.89);
    EXPECT_EQ(back.RightSide,
              "\xB1"
              "R");
    // Longitude was set, yet it reads back empty because its slot in the image holds no text. The
    // reserialized image still matches because that slot is zero either way.
    EXPECT_TRUE(back.Longitude.empty());
    EXPECT_EQ(serialize(back), img);
}

// A length byte above the 12-byte room is clamped. With 200 the reader takes exactly the twelve
// 'x' bytes and does not run on into the project number field.
TEST(TestHeaderImage, OverlongLengthByteIsReadAsTwelve) {
    std::array<uint8_t, 160> img{};
    img[0] = 200;
    for (int i = 1; i <= 12; ++i) img[static_cast<std::size_t>(i)] = 'x';
    EXPECT_EQ(deserializeTestHeader(img.data()).OperatorName, std::string(12, 'x'));
}

// A default ConeParamsBlock serializes to 126 bytes. The name field is a length byte plus 20
// characters (bytes 0..20), and little-endian doubles follow from 21. A lone byte at 93 sits
// between two doubles, and the last two bytes hold a 16-bit word.
TEST(ConeParamsImage, StartValuesGiveTheKnownBytes) {
    const auto img = serialize(ConeParamsBlock());
    expectBytes(img, 0, {1, '0', 0});
    expectDouble(img, 21, 3500);
    expectDouble(img, 29, 5000);
    expectDouble(img, 37, 1500);
    expectDouble(img, 45, 1.0);
    expectDouble(img, 53, 0.0);
    expectDouble(img, 61, 10);
    expectDouble(img, 69, 150);
    expectDouble(img, 77, 0);
    expectDouble(img, 85, 0);
    EXPECT_EQ(img[93], 0);
    expectDouble(img, 94, 88706);
    expectDouble(img, 102, -0.9798);
    expectDouble(img, 110, 1.0);
    expectBytes(img, 118, {0, 0, 0, 0, 0, 0});
    expectBytes(img, 124, {0xF0, 0x3F});  // 16368
}

// Fifty images of seeded random bytes must come back unchanged from deserialize and then
// serialize, so the conversion has to carry every byte, including doubles whatever their bit
// pattern. The fixed seed makes each run the same.
TEST(ConeParamsImage, EveryByteSurvivesARoundTrip) {
    std::mt19937 rng(4711);
    for (int run = 0; run < 50; ++run) {
        std::array<uint8_t, 126> img{};
        for (auto& b : img) b = static_cast<uint8_t>(rng());
        img[0] = static_cast<uint8_t>(rng() % 21);  // a valid name length; the slack keeps its bytes
        const ConeParamsBlock p = deserializeConeParams(img.data());
        EXPECT_EQ(serialize(p), img) << "run " << run;
    }
}

// Values set through the fields come back from the image, and the 16-bit word lands low byte first
// in the last two bytes.
TEST(ConeParamsImage, FieldsReadFromTheirOffsets) {
    ConeParamsBlock p;
    p.ConeName = "S15CFIIP.1234";
    p.PRSF = 1.5;
    p.HasMemory = 1;
    p.ECBSF = -2;
    p.ConeParamsWord = 0x1234;
    const auto img = serialize(p);
    const ConeParamsBlock q = deserializeConeParams(img.data());
    EXPECT_EQ(q.ConeName, "S15CFIIP.1234");
    EXPECT_EQ(q.PRSF, 1.5);
    EXPECT_EQ(q.HasMemory, 1);
    EXPECT_EQ(q.ECBSF, -2);
    EXPECT_EQ(q.ConeParamsWord, 0x1234);
    expectBytes(img, 124, {0x34, 0x12});
}

// A fresh LoggerState, before any settings are read. Its folders come from the fixture's temporary
// root and program directories, and it holds the built-in channel names and units. Channel arrays
// count from 1, and graph windows 1..4 show channels 1..4.
TEST_F(StateTest, StartValues) {
    LoggerState s;
    EXPECT_EQ(s.folders.DataFolder, tmp.filePath("root").toStdString() + "/Terrava/Vardex/");
    EXPECT_EQ(s.session.IniFileName, s.folders.DataFolder + "Vardex.ini");
    EXPECT_EQ(s.session.ExeFolder, tmp.filePath("prog").toStdString() + "/");
    EXPECT_EQ(s.channels.ChannelNames[1], "Point resistance");
    EXPECT_EQ(s.channels.ChannelNames[15], "Force");
    EXPECT_STREQ(ChannelCodes[13], "Rf(Qt)");
    EXPECT_EQ(ChannelDecimals[1][ch::Fs], 4);
    EXPECT_EQ(ChannelDecimals[2][ch::Qc], 4);
    EXPECT_EQ(ChannelDecimals[0][ch::Speed], 0);
    // Units 1 to 13 are set at start-up; 14 and 15 only when the settings are read.
    EXPECT_EQ(s.channels.UserUnits[7].ShortCut,
              "\xB0"
              "C");
    EXPECT_EQ(s.channels.UserUnits[13].Multiplier, 1.0);
    EXPECT_TRUE(s.channels.UserUnits[14].ShortCut.empty());
    EXPECT_EQ(s.channels.UserUnits[15].Multiplier, 0.0);
    EXPECT_EQ(s.test.EndCode, 90);
    EXPECT_EQ(s.flags.EndCodeTexts[5], "The test are aborted.");
    EXPECT_EQ(s.flags.EndCodeTexts[9], "No description.");
    EXPECT_EQ(s.flags.FlagTexts[16], "Mechanical cone cycle start");
    EXPECT_FALSE(s.session.TotalForceEnabled);
    EXPECT_EQ(s.session.TotalForceScaling, 1.0);
    // The test date text is built at construction; it must not be empty and must fit 12
    // characters.
    EXPECT_LE(s.test.TestDate.size(), 12u);
    EXPECT_FALSE(s.test.TestDate.empty());
    for (int w = 1; w <= 4; ++w) EXPECT_EQ(s.display.GraphWindows[static_cast<std::size_t>(w)].Channel, w);
}

TEST_F(StateTest, LanguageTableFillsEverySlotEvenWhenShort) {
    LoggerState s;
    std::array<const char*, 23> table{};
    const std::string longName(40, 'n');
    table[0] = longName.c_str();
    table[1] = "Lokalne tarcie";
    table[13] = "Alarm A";
    table[22] = "User Z";
    s.applyDeklGlobTexts(table.data(), 23);
    EXPECT_EQ(s.channels.ChannelNames[1], std::string(30, 'n'));
    EXPECT_EQ(s.channels.ChannelNames[2], "Lokalne tarcie");
    EXPECT_EQ(s.channels.ChannelNames[3], "");  // a null slot
    EXPECT_EQ(s.flags.FlagTexts[0], "Alarm A");
    EXPECT_EQ(s.flags.FlagTexts[9], "User Z");
    EXPECT_EQ(s.channels.ChannelNames[14], "Resistivity");  // 14 and 15 keep the built-in names

    // A table of 5 slots: the rest are defined (empty), not read beyond the table.
    s.applyDeklGlobTexts(table.data(), 5);
    // With a count of 5 only slots 0..4 are read. Channel 6 and flag 9 are cleared to empty even
    // though the earlier call had set flag 9.
    EXPECT_EQ(s.channels.ChannelNames[6], "");
    EXPECT_EQ(s.flags.FlagTexts[9], "");

    // The overload that takes string arrays has the same mapping: names index 12 becomes channel
    // 13, and flags index 4 becomes flag text 4.
    std::array<std::string, 13> names;
    std::array<std::string, 10> flags;
    names[12] = "Rf";
    flags[4] = "Sys5";
    s.applyDeklGlobTexts(names, flags);
    EXPECT_EQ(s.channels.ChannelNames[13], "Rf");
    EXPECT_EQ(s.flags.FlagTexts[4], "Sys5");
}

// AllocTestBuffers also resets the per-test state: alarm levels, minima, the graph window count
// and channels, and the tally number return to fixed values, overriding the 77, 3 and 9 set here.
// The tally date is taken from today's date text, and every channel buffer and the line-time
// buffer start empty. FreeTestBuffers releases them and also clears header texts such as
// WaterTable.
TEST_F(StateTest, AllocAndFreeTestBuffers) {
    LoggerState s;
    s.channels.ChannelLevel1[ch::Qc] = 77;
    s.display.GraphWindowCount = 3;
    s.test.TallyNumber = 9;
    s.test.TestHeader.WaterTable = "1.5 m";
    s.AllocTestBuffers();
    ASSERT_TRUE(s.measurements.buffersAllocated());
    EXPECT_EQ(s.channels.ChannelLevel1[ch::Qc], 10);
    EXPECT_EQ(s.channels.ChannelLevel2[ch::Resistivity], 10000);
    EXPECT_EQ(s.channels.ChannelMinValue[ch::U], -0.1);
    EXPECT_EQ(s.display.GraphWindowCount, 1);
    for (int w = 1; w <= 4; ++w) EXPECT_EQ(s.display.GraphWindows[static_cast<std::size_t>(w)].Channel, 1);
    EXPECT_EQ(s.test.TallyNumber, 1);
    // todayDateText reads the fixture's fake clock, so the expected tally date does not depend on
    // when the test runs.
    EXPECT_EQ(s.test.TallyNumberDate, todayDateText().substr(0, 16));
    for (int c = 1; c <= kChannelCount; ++c) EXPECT_EQ(s.measurements.channelBuffer(c).Count, 0);
    EXPECT_EQ(s.measurements.lineTimes().Count, 0);

    s.FreeTestBuffers();
    EXPECT_FALSE(s.measurements.buffersAllocated());
    EXPECT_TRUE(s.test.TestHeader.WaterTable.empty());
}

// SampleBuffer holds at most kMaxSamples depth/value pairs, and once full append returns false and
// leaves Count and the samples untouched. Indexing counts from 1: value(kMaxSamples) is the last
// stored value, 1.0 rather than the refused 2.0, and depth(1) is the first depth, 0.
// LineTimeBuffer has the same limit.
TEST(SampleBufferTest, StopsTakingSamplesWhenFull) {
    auto b = std::make_unique<SampleBuffer>();
    for (int i = 0; i < kMaxSamples; ++i) ASSERT_TRUE(b->append(static_cast<float>(i), 1.0f));
    EXPECT_FALSE(b->append(1e6f, 2.0f));
    EXPECT_EQ(b->Count, kMaxSamples);
    EXPECT_EQ(b->value(kMaxSamples), 1.0f);
    EXPECT_EQ(b->depth(1), 0.0f);
    auto t = std::make_unique<LineTimeBuffer>();
    for (int i = 0; i < kMaxSamples; ++i) ASSERT_TRUE(t->append(0, i));
    EXPECT_FALSE(t->append(0, -1));
}

// TFlagi keeps flags in insertion order with Codes in parallel. hasAt needs both the code and the
// depth to match, and two flags at the same depth are both kept.
TEST(FlagListTest, FlagsKeepTheirOrderAndDepths) {
    TFlagi f;
    f.add("Tilt", "11", 1240);
    f.add("User1", "6", 1240);
    EXPECT_EQ(f.size(), 2u);
    EXPECT_TRUE(f.hasAt("11", 1240));
    EXPECT_FALSE(f.hasAt("11", 1260));
    EXPECT_FALSE(f.hasAt("12", 1240));
    EXPECT_EQ(f.Codes[1], "6");
    f.clear();
    EXPECT_EQ(f.size(), 0u);
    EXPECT_TRUE(f.List.empty());
}

// allZ tells whether every letter pushed since the last clear was 'Z', and it is true when none
// arrived. It is kept apart from the stored letters, so one 'C' followed by 200 'Z's still gives
// false. size counts all 401 pushes, and clear resets both.
TEST(RecordLetterListTest, AllZCountsEveryLetterSinceTheClear) {
    RecordLetterList l;
    EXPECT_TRUE(l.allZ());  // also when none arrived
    for (int i = 0; i < 200; ++i) l.push_back('Z');
    EXPECT_TRUE(l.allZ());
    l.push_back('C');
    for (int i = 0; i < 200; ++i) l.push_back('Z');
    EXPECT_FALSE(l.allZ());  // the C is long out of the kept window but still counts
    EXPECT_EQ(l.size(), 401u);
    EXPECT_EQ(l.last(), 'Z');
    l.clear();
    EXPECT_TRUE(l.empty());
    EXPECT_TRUE(l.allZ());
}

// Each call adds one failure. The thousandth call returns true and sets the count back to zero in
// the same call, so counting starts again from 1.
TEST_F(StateTest, DecodeFailuresRestartAfterAThousand) {
    DecodeFailureCount s;
    for (int i = 1; i < 1000; ++i) ASSERT_FALSE(s.countDecodeFailure()) << i;
    EXPECT_EQ(s.DecodeFailures, 999);
    EXPECT_TRUE(s.countDecodeFailure());
    EXPECT_EQ(s.DecodeFailures, 0);
    EXPECT_FALSE(s.countDecodeFailure());
    EXPECT_EQ(s.DecodeFailures, 1);
}

// resetForNewTest must clear the decoder's own state (depth counter, Z-record count, both limit
// flags, derived values and tilt history) together with the shared CurrentDepth, MaxDepth and
// decode failure count. The lines before it set each of these to a non-zero value.
TEST_F(StateTest, NewTestResetsDepthAndTiltHistory) {
    testsupport::DecoderParts s;
    s.measurements.allocateBuffers();
    s.session.TransmissionMode = 1;  // no division by 32
    s.cone.ConeParams.PRSF = 24.4;   // qc = raw count
    Decoder d = s.decoder();
    // A test 4 m deep: the tilt from 0 to 1 degree over 20 mm (50 degrees per metre, over the limit of
    // 10) and qc 25 (over 20) raise both alarms, u and fs give the friction ratios, and the signal is
    // lost for five Z records.
    for (const char* l : {"C,25,0,3980,0,1", "C,25,10,4000,0,2", "F,1,1,4000,0,3"})
        ASSERT_EQ(d.DecodeDataLine(l), DecodeResult::Decoded) << l;
    for (int i = 0; i < 5; ++i) ASSERT_EQ(d.DecodeDataLine("Z,0,0,4000,0,4"), DecodeResult::Decoded);
    ASSERT_EQ(d.depthCounter(), 4000);
    ASSERT_EQ(d.zRecordCount(), 5);
    ASSERT_TRUE(d.tiltLimitExceeded());
    ASSERT_TRUE(d.qcLimitExceeded());
    ASSERT_GT(d.derivedCount(), 0);
    s.measurements.CurrentDepth = 5000;
    s.measurements.MaxDepth = 6000;
    s.failures.DecodeFailures = 7;

    d.resetForNewTest();
    EXPECT_EQ(d.depthCounter(), 0);
    EXPECT_EQ(s.measurements.CurrentDepth, 0);
    EXPECT_EQ(s.measurements.MaxDepth, 0);
    EXPECT_EQ(d.zRecordCount(), 0);
    EXPECT_FALSE(d.tiltLimitExceeded());
    EXPECT_FALSE(d.qcLimitExceeded());
    EXPECT_EQ(d.derivedCount(), 0);
    EXPECT_EQ(s.failures.DecodeFailures, 0);
    // The tilt history is gone: the next reading (5 degrees, 4 more than the last) changes nothing.
    EXPECT_EQ(d.tiltDerivative(), 0);
    ASSERT_EQ(d.DecodeDataLine("C,0,50,20,0,5"), DecodeResult::Decoded);
    EXPECT_EQ(d.tiltDerivative(), 0);
}

// Normally GetTimeStamp returns the clock tick minus the session's reference tick: with the clock
// at 5000 and the reference at 5000 − 1234, the result is 1234. For a USB memory cone it returns
// the wall-clock time packed as decimal digits yyyyMMddhhmmsszzz instead. The local FakeClock is
// unset before it goes out of scope.
TEST_F(StateTest, TimeStamps) {
    platform::FakeClock clock;
    platform::setClock(&clock);
    conelink::ConeSession s;
    clock.advance(5000);
    s.TimeStampReferenceTick = clock.tickMs() - 1234;
    EXPECT_EQ(conelink::GetTimeStamp(s), 1234);
    s.TimeStampReferenceTick = clock.tickMs() + 750;  // before the reference tick: negative
    EXPECT_EQ(conelink::GetTimeStamp(s), -750);

    s.ConeSearchResult.ConeType = conelink::ConeTypeUsbMemory;
    clock.setNow(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4, 32)));
    EXPECT_EQ(conelink::GetTimeStamp(s), 20240307090504032LL);
    platform::setClock(nullptr);
}


// manualPath reads the manual's file name from man.ini in the program folder and returns the path
// under the Manual subfolder only when that file exists. Otherwise it returns nothing and writes
// the missing path into error. The folder may be passed with or without a trailing slash, and both
// forms give single-slash paths.
TEST_F(StateTest, ManualLookup) {
    const std::string prog = tmp.filePath("prog").toStdString();
    std::string error;
    EXPECT_FALSE(programinfo::manualPath(prog + "/", &error));
    EXPECT_EQ(error, "File not found: " + prog + "/man.ini");

    QFile ini(tmp.filePath("prog/man.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The ini file uses CRLF line endings and a Manual section with a File key, the form
    // manualPath reads.
    ini.write("[Manual]\r\nFile=Vardex.pdf\r\n");
    ini.close();
    EXPECT_FALSE(programinfo::manualPath(prog, &error));
    EXPECT_EQ(error, "File not found: " + prog + "/Manual/Vardex.pdf");

    QDir().mkpath(tmp.filePath("prog/Manual"));
    QFile pdf(tmp.filePath("prog/Manual/Vardex.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    const auto found = programinfo::manualPath(prog, &error);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, prog + "/Manual/Vardex.pdf");
}
