// Stream decoding: the conversion table, the record forms, grid filling, the alarms and flags, the
// zero-test and dissipation paths, the derived channels, the power-on line and failure counting.
#include "recording/Decoder.h"
#include "testsupport/LoggerParts.h"
#include "testsupport/FolderFixture.h"

#include <platform/Clock.h>
#include <platform/Prompter.h>
#include <platform/ScopedValue.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

using namespace recording;

namespace {

// Keeps what the decoder reports, and the cone's name as the recording controller does.
struct RecordingSink : DecoderSink {
    // Holds a reference to the cone settings rather than a copy, so a name passed to coneNamed
    // lands in the same ConeSettings the decoder reads. The sink must not outlive that object.
    explicit RecordingSink(ConeSettings& cone) : cone(cone) {}
    void alarm(const QString& text) override { alarms.push_back(text); }
    void flagAdded() override { ++flags; }
    void coneNamed(std::string_view name) override { cone.nameCone(name); }
    ConeSettings& cone;
    std::vector<QString> alarms;
    // Counts flagAdded calls only; the flag contents are checked through the test's TestFlags.
    int flags = 0;
};

// The texts are read by position. The tilt and point-resistance alarms start with the first two
// strings, and the thousandth decode failure shows the third string as its warning.
const char* const kDecodeTexts[3] = {
    "Alarm!! Tilt derivate [degree/m] = ", "Point Resistance Alarm, Qc = ", "Decode line error"};

using testsupport::DecoderParts;

// Each test gets its own parts, decoder and sink. Settings changed in one test therefore never
// reach the next.
class DecoderTest : public testsupport::FolderFixture {
protected:
    // The steps run in order. The base fixture comes first, then the texts and buffers, then the
    // session and channel settings, and only then the Decoder, which is built from those parts.
    // The sink is attached last.
    void SetUp() override {
        FolderFixture::SetUp();
        setDecodeTexts(s->failures, kDecodeTexts, 3);
        s->measurements.allocateBuffers();
        s->session.TransmissionMode = 1;  // no division by 32: round numbers
        // Speed is marked present so Z records, which repeat the present channels, also put the
        // interface's speed on the grid.
        s->measurements.ChannelPresent[ch::Speed] = true;
        d = std::make_unique<Decoder>(s->session, s->cone, s->channels, s->flags, s->test, s->alarms, s->dissipation,
                                      s->measurements, s->demo, s->failures);
        // Without a sink the alarm, flag and cone-name checks below would have nothing to read.
        d->setSink(&sink);
    }

    // This path does not count failures; tests that check DecodeFailures call decodeCounted or
    // DrainLineQueue instead.
    DecodeResult line(const std::string& text) { return d->DecodeDataLine(text); }
    // Channels are numbered from 1 to kChannelCount, which is how the loops over all buffers index
    // them.
    SampleBuffer& buf(int c) { return s->measurements.channelBuffer(c); }

    DecoderParts parts;
    DecoderParts* s = &parts;
    std::unique_ptr<Decoder> d;
    // Declared after parts, so parts.cone already exists when the sink binds to it.
    RecordingSink sink{parts.cone};
};

}  // namespace

// Each count has its channel's zero count of 32 taken off before scaling. The force zero is
// LatestRawForce 500, and a conductivity of a·c^b uses a = ECASF = 2 and b = ECBSF = 1.
TEST_F(DecoderTest, ConversionTable) {
    s->measurements.DecoderState.ZeroRawQc = 32;
    s->measurements.DecoderState.ZeroRawFs = 32;
    s->measurements.DecoderState.ZeroRawU = 32;
    s->measurements.DecoderState.LatestRawForce = 500;
    s->session.TotalForceScaling = 2;
    s->cone.ConeParams.ECASF = 2;
    s->cone.ConeParams.ECBSF = 1;
    struct Case {
        int mode;
        int channel;
        int64_t raw, second;
        bool usb;
        double expected;
    };
    // Worked case: Qc 3232 − 32 = 3200, times 24.4/3500, gives 22.3086 in mode 1, and mode 0
    // divides that by 32. Tilt 320 gives 32 without the division and 1 with it. Force 1500 − 500 =
    // 1000, times scaling 2, over 100, gives 20. Conductivity 10000 = 2·5000^1.
    const Case cases[] = {
        // cable and the second wireless kind divide by 32
        {0, ch::Qc, 3232, 0, false, 3200 * 24.4 / 3500 / 32},
        {0, ch::Fs, 6432, 0, false, 0.0488},
        {0, ch::U, 1532, 0, false, 0.07625},
        {0, ch::Tilt, 320, 0, false, 1.0},
        {0, ch::Ec, 55, 0, false, 5.5},
        {0, ch::Temperature, 35200, 0, false, 10.0},
        {0, ch::Speed, 17, 0, false, 17.0},
        {0, ch::Battery, 38400, 0, false, 12.0},
        {2, ch::Qc, 3232, 0, false, 3200 * 24.4 / 3500 / 32},
        {2, ch::Battery, 38400, 0, false, 12.0},
        {2, ch::Temperature, 35200, 0, false, 10.0},
        // the first wireless kind does not
        {1, ch::Qc, 3232, 0, false, 22.308571428571428},
        {1, ch::Fs, 6432, 0, false, 1.5616},
        {1, ch::U, 1532, 0, false, 2.44},
        {1, ch::Tilt, 320, 0, false, 32.0},
        {1, ch::Temperature, 1100, 0, false, 10.0},
        {1, ch::Battery, 1200, 0, false, 12.0},
        // transmission not set: the load channels give 0, the others convert without /32
        {3, ch::Qc, 3232, 0, false, 0.0},
        {3, ch::Fs, 6432, 0, false, 0.0},
        {3, ch::U, 1532, 0, false, 0.0},
        {3, ch::Tilt, 320, 0, false, 32.0},
        {3, ch::Temperature, 1100, 0, false, 10.0},
        // conductivity: a x c^b with c from both counts
        {0, ch::Conductivity, 1, 904, false, 10000.0},
        {0, ch::Conductivity, 3, 300000, true, 6144.0},
        {0, ch::Conductivity, 3, 1000, true, 2000.0},
        {1, ch::Force, 1500, 0, false, 20.0},
        {0, ch::RfQc, 100, 0, false, 0.0},
        {0, ch::Dissipation, 100, 0, false, 0.0},
        {0, ch::Resistivity, 100, 0, false, 0.0},
    };
    // The mode and USB flag are set anew for every case, so no case depends on the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " channel " << c.channel << " raw " << c.raw);
        s->session.TransmissionMode = static_cast<uint8_t>(c.mode);
        s->cone.UsbCone = c.usb;
        EXPECT_NEAR(d->ConvertChannelValue(c.raw, c.second, c.channel), c.expected, 1e-9);
    }
}

// A classic record has a letter and five fields: two counts, depth, speed and time stamp. A USB
// cone's record has a letter, two counts and a stamp. Dissipation timing adds a time at the end,
// and total force adds two fields before the stamp.
TEST_F(DecoderTest, RecordForms) {
    struct Case {
        const char* line;
        bool usb, totalForce, dissipation;
        DecodeResult expected;
    };
    // A wrong field count can give Skipped or Failed depending on the form. Non-numbers, inf, an
    // empty stamp and counts beyond 32 bits all fail. Signs, an exponent and a '$'-prefixed count
    // are accepted.
    const Case cases[] = {
        {"C,100,20,40,12.5,1000", false, false, false, DecodeResult::Decoded},
        {" C , 100 , 20 , 40 , 12.5 , 1000 ", false, false, false, DecodeResult::Decoded},
        {"C,100,20,1000", false, false, false, DecodeResult::Skipped},  // classic with 3 fields
        {"C,100,20,1000", true, false, false, DecodeResult::Decoded},   // USB cone with 3 fields
        {"C,100,1000", true, false, false, DecodeResult::Skipped},
        {"C,1", false, false, false, DecodeResult::Skipped},                   // 4 characters or shorter
        {"C,100,20,40,12.5,1000", false, false, true, DecodeResult::Skipped},  // dissipation time missing
        {"C,100,20,40,12.5,1000,1500.5", false, false, true, DecodeResult::Decoded},
        {"C,100,20,40,12.5,0,900,1000", false, true, false, DecodeResult::Decoded},
        {"C,100,20,40,12.5,0,900", false, true, false, DecodeResult::Failed},  // 7 items: stamp missing
        {"C,100,20,40,12.5,0,900,1000", false, true, true, DecodeResult::Failed},
        {"Q,100,20,40,12.5,1000", false, false, false, DecodeResult::Failed},  // unknown letter
        {"CC,100,20,40,12.5,1000", false, false, false, DecodeResult::Failed},
        {"C,1x0,20,40,12.5,1000", false, false, false, DecodeResult::Failed},  // not a number
        {"C,100,20,40,fast,1000", false, false, false, DecodeResult::Failed},
        {"C,100,20,40,inf,1000", false, false, false, DecodeResult::Failed},
        {"C,100,20,40,12.5,", false, false, false, DecodeResult::Failed},              // empty time stamp
        {"C,99999999999,20,40,12.5,1000", false, false, false, DecodeResult::Failed},  // beyond 32 bits
        {"C,$1F,-20,+40,-1.5e1,1000", false, false, false, DecodeResult::Decoded},
        {"Z,0,0,40,0,1000", false, false, false, DecodeResult::Decoded},
        {"X,0,0,40,0,1000", false, false, false, DecodeResult::Decoded},
        {"@,0001,1234,1000", true, false, false, DecodeResult::Decoded},
    };
    // Lines within this loop share one decoder, so the depth reached by earlier cases carries into
    // the later ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        s->cone.UsbCone = c.usb;
        s->session.TotalForceEnabled = c.totalForce;
        s->session.DissipationTiming = c.dissipation;
        EXPECT_EQ(line(c.line), c.expected);
    }
}

// Each record letter shows and stores its own two values and no others: the panels it updates, the
// channels it fills on the grid and the value each receives (first and second raw count in record order).
TEST_F(DecoderTest, EachLetterShowsAndStoresItsOwnChannels) {
    s->cone.ConeParams.ECASF = 2;
    s->cone.ConeParams.ECBSF = 1;
    using P = DecoderPanels;
    struct Case {
        char letter;
        uint32_t panels;              // besides Depth and Speed
        std::vector<int> first, second;  // the channels filled with the first and the second count
    };
    // B fills ConductivityB as its second channel and also adds Resistivity. G fills only Battery
    // from its second count, and its first field names the cone instead.
    const Case cases[] = {
        {'A', P::Temperature | P::U | P::Signal, {ch::Temperature}, {ch::U}},
        {'B', P::Conductivity | P::Signal, {ch::Conductivity}, {ch::ConductivityB}},
        {'C', P::Qc | P::Tilt | P::Signal, {ch::Qc}, {ch::Tilt}},
        {'D', P::U | P::Battery | P::Signal, {ch::U}, {ch::Battery}},
        {'E', P::U | P::Qc | P::Signal, {ch::U}, {ch::Qc}},
        {'F', P::U | P::Fs | P::Signal, {ch::U}, {ch::Fs}},
        {'G', P::Battery | P::ConeName | P::Signal, {}, {ch::Battery}},
        {'Z', 0, {}, {}},
        {'@', P::Signal, {}, {}},
        {'X', P::Signal, {}, {}},
    };
    // Every line below is at depth 20 with speed 19.5 and stamp 1000. After the reset, the samples
    // fall on grid depths 0 and 20.
    const int32_t raw1 = 1100, raw2 = 1300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        // Fresh buffers and a reset decoder make each letter start from depth 0. Clearing the
        // panel bits leaves only the bits this line sets.
        s->measurements.allocateBuffers();
        d->resetForNewTest();
        d->panels().changed = 0;
        const std::string text = std::string(1, c.letter) + "," + std::to_string(raw1) + "," + std::to_string(raw2) +
                                 ",20,19.5,1000";
        ASSERT_EQ(line(text), DecodeResult::Decoded);
        // Depth and Speed are marked changed for every letter, including Z, which changes no other
        // panel.
        EXPECT_EQ(d->panels().changed, c.panels | P::Depth | P::Speed);
        std::vector<int> filled;
        for (int channel = 1; channel <= kChannelCount; ++channel)
            if (buf(channel).Count > 0) filled.push_back(channel);
        // Speed is on the grid for every letter because the fixture marks it present.
        std::vector<int> expected = {ch::Speed};
        for (const std::vector<int>* list : {&c.first, &c.second}) expected.insert(expected.end(), list->begin(), list->end());
        if (c.letter == 'B') expected.push_back(ch::Resistivity);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(filled, expected);
        // Samples at 0 and 20 mm, each with the line's value.
        for (int channel : c.first) {
            ASSERT_EQ(buf(channel).Count, 2);
            // Only B passes its second count into the first channel's conversion, because
            // conductivity is computed from both counts.
            EXPECT_EQ(buf(channel).value(2), static_cast<float>(d->ConvertChannelValue(raw1, c.letter == 'B' ? raw2 : 0, channel)));
        }
        for (int channel : c.second) {
            ASSERT_EQ(buf(channel).Count, 2);
            // ConductivityB is expected to hold 0, not a converted count.
            const double v = channel == ch::ConductivityB ? 0.0 : d->ConvertChannelValue(raw2, 0, channel);
            EXPECT_EQ(buf(channel).value(2), static_cast<float>(v));
        }
        // 19.5 is rounded to 20 before it is stored.
        EXPECT_EQ(buf(ch::Speed).value(2), 20.0f);
        EXPECT_EQ(s->measurements.lineTimes().Count, 2);
    }
}

// The pre-drilling depth of 1.23 m puts the first grid depth at 1230 mm. Line depths are added to
// it.
TEST_F(DecoderTest, AJumpOfThreeIntervalsFillsThreeSamplesOnTheGrid) {
    s->test.TestHeader.PreDrillingDepth = 1.23;
    ASSERT_EQ(line("C,100,20,0,12.4,1000"), DecodeResult::Decoded);
    ASSERT_EQ(line("C,150,30,60,17.6,1200"), DecodeResult::Decoded);
    // 1230 + 65 = 1295 stays below the next grid depth of 1310, so this line adds no sample.
    ASSERT_EQ(line("C,170,40,65,17.6,1300"), DecodeResult::Decoded);  // no new grid depth reached
    const SampleBuffer& qc = buf(ch::Qc);
    const SampleBuffer& tilt = buf(ch::Tilt);
    ASSERT_EQ(qc.Count, 4);
    ASSERT_EQ(tilt.Count, 4);
    // The second line's depth is 60, giving 1290. That crosses 1250, 1270 and 1290, and each of
    // those gets the second line's values.
    const float depths[] = {1230, 1250, 1270, 1290};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(qc.depth(k), depths[k - 1]);
        EXPECT_EQ(tilt.depth(k), depths[k - 1]);
    }
    EXPECT_NEAR(qc.value(1), 100 * 24.4 / 3500, 1e-6);
    for (int k = 2; k <= 4; ++k) {
        EXPECT_NEAR(qc.value(k), 150 * 24.4 / 3500, 1e-6);
        // A tilt count of 30 in mode 1 is 30/10 = 3 degrees.
        EXPECT_FLOAT_EQ(tilt.value(k), 3.0f);
    }
    EXPECT_EQ(qc.Accumulator, 80);
    // The speed is rounded and filled on the same grid; the line times record the stamps.
    EXPECT_EQ(buf(ch::Speed).Count, 4);
    // 12.4 rounds to 12; 17.6 rounds to 18.
    EXPECT_EQ(buf(ch::Speed).value(1), 12.0f);
    EXPECT_EQ(buf(ch::Speed).value(4), 18.0f);
    const LineTimeBuffer& lt = s->measurements.lineTimes();
    ASSERT_EQ(lt.Count, 4);
    EXPECT_EQ(lt.Times[0], 1000);
    // All three samples crossed by the second line carry its stamp, 1200.
    EXPECT_EQ(lt.Times[3], 1200);
    EXPECT_EQ(lt.Depths[3], 1290.0f);
    EXPECT_EQ(s->measurements.CurrentDepth, 1295);
    EXPECT_EQ(s->measurements.MaxDepth, 1295);
    // The panel shows the current depth in metres: 1295 mm is 1.295.
    EXPECT_DOUBLE_EQ(d->panels().depth, 1.295);
    EXPECT_DOUBLE_EQ(d->panels().speed, 18.0);
}

// The mode is read for each line, so switching it between lines changes how each line's counts are
// scaled.
TEST_F(DecoderTest, DivisionBy32DependsOnTheTransmission) {
    s->session.TransmissionMode = 0;
    line("C,3200,320,0,0,1");
    s->session.TransmissionMode = 1;
    line("C,3200,320,20,0,2");
    EXPECT_NEAR(buf(ch::Qc).value(2), buf(ch::Qc).value(1) * 32, 1e-4);
    EXPECT_FLOAT_EQ(buf(ch::Tilt).value(1), 1.0f);
    EXPECT_FLOAT_EQ(buf(ch::Tilt).value(2), 32.0f);
}

// The depth 300000 is 15000 steps of 20, more than kMaxSamples. Filling stops at the limit for the
// value channels and for the line times alike.
TEST_F(DecoderTest, BufferStopsAtTenThousandSamples) {
    line("D,100,900,0,0,1");
    line("D,100,900,300000,0,2");  // far beyond 10,000 steps
    EXPECT_EQ(buf(ch::U).Count, kMaxSamples);
    EXPECT_EQ(buf(ch::Battery).Count, kMaxSamples);
    EXPECT_EQ(s->measurements.lineTimes().Count, kMaxSamples);
    line("D,100,900,300020,0,3");
    EXPECT_EQ(buf(ch::U).Count, kMaxSamples);
}

// Two Z records in a row keep the signal; the third marks it lost. Any other record sets it back
// to Ok and clears the Z count.
TEST_F(DecoderTest, SignalStateFollowsTheZRecords) {
    auto signal = [&] { return d->panels().signal; };
    line("Z,0,0,0,0,1");
    line("Z,0,0,0,0,2");
    EXPECT_NE(signal(), SignalState::Lost);
    line("Z,0,0,0,0,3");
    EXPECT_EQ(signal(), SignalState::Lost);
    line("A,35200,100,0,0,4");
    EXPECT_EQ(signal(), SignalState::Ok);
    EXPECT_EQ(d->zRecordCount(), 0);

    // With MemoryOnly set, the same run of Z records reports MemoryMode instead of Lost.
    s->cone.MemoryOnly = true;
    for (int i = 0; i < 3; ++i) line("Z,0,0,0,0,5");
    EXPECT_EQ(signal(), SignalState::MemoryMode);
    s->cone.MemoryOnly = false;
    // With MemoryOnly cleared and a mechanical cone type, a single Z record reports Mechanical.
    s->session.ConeSearchResult.ConeType = conelink::ConeTypeMechanical;
    line("Z,0,0,0,0,6");
    EXPECT_EQ(signal(), SignalState::Mechanical);
    // All eight lines' letters are kept. The A record makes the history not all Z.
    EXPECT_TRUE(s->measurements.RecordLetters.size() >= 8);
    EXPECT_FALSE(s->measurements.RecordLetters.allZ());
}

TEST_F(DecoderTest, TiltAlarmOnlyBelowHalfAMetreAndOneFlagPerGridDepth) {
    // Tilt counts 0 to 40 are 0 to 4 degrees in mode 1.
    s->alarms.MaxTiltAngle = 10;  // degrees per metre; one degree over 20 mm is 50
    line("C,0,0,380,0,1");  // first tilt reading: no derivative
    EXPECT_EQ(d->tiltDerivative(), 0);
    // 1 degree over 400 − 380 = 20 mm is 50 deg/m. That is above the limit of 10, but 0.4 m is
    // above half a metre, so no alarm is raised.
    line("C,0,10,400,0,2");  // 50 deg/m at 0.4 m: no alarm
    EXPECT_DOUBLE_EQ(d->tiltDerivative(), 50);
    EXPECT_TRUE(sink.alarms.empty());
    EXPECT_FALSE(d->panels().tiltColoured);

    // The flag goes on the first grid depth after LastWrittenDepth: 580 gives 600.
    s->test.LastWrittenDepth = 580;
    line("C,0,20,600,0,3");  // at 0.6 m
    line("C,0,30,610,0,4");
    // Both lines past 0.5 m raise an alarm. While LastWrittenDepth stays at 580, only one flag is
    // written.
    ASSERT_EQ(sink.alarms.size(), 2u);
    EXPECT_EQ(sink.alarms[0], "Alarm!! Tilt derivate [degree/m] = 50.00");
    ASSERT_EQ(s->test.TestFlags.size(), 1u);  // once per grid depth
    EXPECT_EQ(s->test.TestFlags.Codes[0], "11");
    EXPECT_EQ(s->test.TestFlags.Depths[0], 600);
    // Flag code "11" takes its text from FlagTexts at index 10.
    EXPECT_EQ(s->test.TestFlags.List[0], s->flags.FlagTexts[10]);
    EXPECT_EQ(sink.flags, 1);
    EXPECT_TRUE(d->tiltLimitExceeded());
    EXPECT_TRUE(d->panels().tiltColoured);
    EXPECT_TRUE(d->panels().tiltAlarm);

    // Moving LastWrittenDepth to 600 lets a new flag go at 620.
    s->test.LastWrittenDepth = 600;
    line("C,0,40,620,0,5");
    ASSERT_EQ(s->test.TestFlags.size(), 2u);
    EXPECT_EQ(s->test.TestFlags.Depths[1], 620);

    // The tilt is unchanged from 620 to 640, so the derivative is 0. That clears the limit and the
    // panel alarm and raises no further alarm; the third alarm came from the 620 line.
    line("C,0,40,640,0,6");  // steady again
    EXPECT_FALSE(d->tiltLimitExceeded());
    EXPECT_FALSE(d->panels().tiltAlarm);
    EXPECT_EQ(sink.alarms.size(), 3u);
}

TEST_F(DecoderTest, APreDrilledTestStartsItsTiltHistoryAtItsFirstReading) {
    s->test.TestHeader.PreDrillingDepth = 2.0;
    // Without this, the 5 degrees at 2 m would be compared with a reading left from before, giving
    // a large derivative.
    d->forgetTiltHistory();  // what a previous test or the start value left
    line("C,0,50,0,0,1");  // 5 degrees at 2 m
    EXPECT_EQ(d->tiltDerivative(), 0);
    EXPECT_TRUE(sink.alarms.empty());
    EXPECT_EQ(s->test.TestFlags.size(), 0u);
}

TEST_F(DecoderTest, PointResistanceAlarm) {
    // With PRSF 24.4, qc = count·24.4/24.4, the raw count itself. So 25 exceeds the limit of 20.
    s->alarms.MaxPointResistance = 20;
    s->cone.ConeParams.PRSF = 24.4;  // qc = raw count
    s->channels.UserUnits[ch::Qc].Multiplier = 1000;
    // The next grid depth after 110 from LastWrittenDepth 100 is 120, where the flag is written.
    s->test.LastWrittenDepth = 100;
    line("C,25,0,110,0,1");
    ASSERT_EQ(sink.alarms.size(), 1u);
    EXPECT_EQ(sink.alarms[0], "Point Resistance Alarm, Qc = 25.0");
    ASSERT_EQ(s->test.TestFlags.size(), 1u);
    EXPECT_EQ(s->test.TestFlags.Codes[0], "12");
    EXPECT_EQ(s->test.TestFlags.Depths[0], 120);
    EXPECT_TRUE(d->qcLimitExceeded());
    // The panel shows qc in user units: 25 × 1000.
    EXPECT_DOUBLE_EQ(d->panels().qc, 25000);
    // An E record carries qc as its second count. It still alarms, but no second flag is written
    // while LastWrittenDepth is unchanged.
    line("E,0,30,115,0,2");  // qc as the second value of an E record
    EXPECT_EQ(s->test.TestFlags.size(), 1u);
    EXPECT_EQ(sink.alarms.size(), 2u);
    line("C,10,0,120,0,3");
    EXPECT_FALSE(d->qcLimitExceeded());

    // The test-file writer may supply the grid depth.
    d->setNextGridDepth([] { return 2000.0; });
    line("C,25,0,130,0,4");
    ASSERT_EQ(s->test.TestFlags.size(), 2u);
    EXPECT_EQ(s->test.TestFlags.Depths[1], 2000);
}

TEST_F(DecoderTest, TotalForceRecordsFillChannel15AndRaiseTheForceAlarm) {
    // The force is (count − LatestRawForce) × scaling / 100. 6000 gives 5000/100 = 50, and 21000
    // gives 200, which exceeds MaxForce 100.
    s->session.TotalForceEnabled = true;
    s->measurements.DecoderState.LatestRawForce = 1000;
    s->session.TotalForceScaling = 1;
    s->alarms.MaxForce = 100;
    ASSERT_EQ(line("C,0,0,0,0,0,6000,1"), DecodeResult::Decoded);
    ASSERT_EQ(line("C,0,0,20,0,0,21000,2"), DecodeResult::Decoded);
    EXPECT_EQ(buf(ch::Force).Count, 2);
    EXPECT_FLOAT_EQ(buf(ch::Force).value(1), 50.0f);
    EXPECT_FLOAT_EQ(buf(ch::Force).value(2), 200.0f);
    ASSERT_EQ(sink.alarms.size(), 1u);
    EXPECT_EQ(sink.alarms[0], "ALARM! Force [kN] = 200.00");
    EXPECT_DOUBLE_EQ(d->panels().force, 200);
}

TEST_F(DecoderTest, NonFiniteConversionsFailTheLineAndStoreNothing) {
    int warnings = 0;
    // The hook replaces DecodeWarning only for this test's scope and counts any warning shown.
    const platform::ScopedValue<DecodeWarningHandler> hook(s->failures.DecodeWarning,
                                                           [&](const QString&) { ++warnings; });
    // Each case makes one conversion non-finite or too large for a float. The line must then fail
    // before any buffer, line time or panel is touched.
    s->cone.ConeParams.PRSF = 0;  // a scale factor of 0
    EXPECT_EQ(d->decodeCounted(std::string_view("C,100,0,40,0,1")), DecodeResult::Failed);
    s->cone.ConeParams.PRSF = 3500;
    s->cone.ConeParams.ECBSF = -1;
    EXPECT_EQ(d->decodeCounted(std::string_view("B,0,0,40,0,2")), DecodeResult::Failed);  // 0 ^ -1
    s->cone.ConeParams.ECBSF = 1;
    EXPECT_EQ(d->decodeCounted(std::string_view("B,0,0,40,0,3")), DecodeResult::Failed);  // 1000 / 0
    s->test.MeasureInterval = 0;
    EXPECT_EQ(d->decodeCounted(std::string_view("C,100,5,40,0,4")), DecodeResult::Failed);  // tilt / 0
    s->test.MeasureInterval = 20;
    // Finite, but beyond what a sample (a 32-bit float) can hold.
    EXPECT_EQ(d->decodeCounted(std::string_view("C,100,20,40,1e300,5")), DecodeResult::Failed);  // speed
    EXPECT_EQ(s->failures.DecodeFailures, 5);
    for (int c = 1; c <= kChannelCount; ++c) EXPECT_EQ(buf(c).Count, 0) << c;
    EXPECT_EQ(s->measurements.lineTimes().Count, 0);
    EXPECT_EQ(d->panels().changed & (DecoderPanels::Qc | DecoderPanels::Conductivity), 0u);
    // Five failures are far below the warning threshold, so no warning is shown.
    EXPECT_EQ(warnings, 0);
}

TEST_F(DecoderTest, AThousandFailuresShowTheWarningOnceAndRestartTheCount) {
    std::vector<QString> warnings;
    const platform::ScopedValue<DecodeWarningHandler> hook(s->failures.DecodeWarning,
                                                           [&](const QString& t) { warnings.push_back(t); });
    // 1500 bad lines come first, then one good line. The queue is drained completely and every
    // line is counted.
    std::deque<std::string> queue;
    for (int i = 0; i < 1500; ++i) queue.push_back("garbage,line,with,no,numbers,1");
    queue.push_back("C,100,0,0,0,1");
    d->DrainLineQueue(queue);
    EXPECT_TRUE(queue.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Decode line error");
    // The warning fires once at the thousandth failure and the count restarts at zero. The
    // remaining 500 failures stay counted.
    EXPECT_EQ(s->failures.DecodeFailures, 500);
    EXPECT_EQ(buf(ch::Qc).Count, 1);

    // The command layer counts a line it had to cut the same way.
    countDecodeFailure(s->failures);
    EXPECT_EQ(s->failures.DecodeFailures, 501);
}

TEST_F(DecoderTest, DefaultWarningGoesThroughThePrompter) {
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(&prompter);
    // Starting at 999 makes this call the thousandth failure. With no hook set, the warning goes
    // to the installed prompter.
    s->failures.DecodeFailures = 999;
    countDecodeFailure(s->failures);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Decode line error");
}

// DrainLineQueue accepts a QStringList as well as a deque of std::string, and empties it the same
// way.
TEST_F(DecoderTest, QueuesOfQtStrings) {
    QStringList queue{"C,100,0,0,0,1", "C,100,0,20,0,2"};
    d->DrainLineQueue(queue);
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(buf(ch::Qc).Count, 2);
}

// During a zero test, counts are collected as raw zero data and the channels seen are marked
// present. Nothing goes into the sample buffers.
TEST_F(DecoderTest, ZeroTestCollectsRawCountsAndDetectsChannels) {
    s->measurements.ZeroTestRunning = true;
    d->startChannelDetection();
    s->session.TotalForceEnabled = true;
    s->session.TransmissionMode = 0;
    // The force count is the field before the stamp, so LatestRawForce ends as 782, from the last
    // line.
    line("E,1000,2000,0,0,0,777,1");
    line("F,1100,3000,0,0,0,778,2");
    line("C,2100,64,0,0,0,779,3");
    line("D,1200,3200,0,0,0,780,4");
    line("A,35200,1300,0,0,0,781,5");
    line("B,1,904,0,0,0,782,6");
    const auto& z = s->measurements.DecoderState;
    EXPECT_EQ(z.LatestRawU, 1300);
    // U comes from E, F and D as the first count and from A as the second: 1000 + 1100 + 1200 +
    // 1300 over four readings.
    EXPECT_EQ(z.CountU, 4);
    EXPECT_EQ(z.SumU, 1000 + 1100 + 1200 + 1300);
    EXPECT_EQ(z.LatestRawQc, 2100);
    // Qc is the second count of E (2000) and the first count of C (2100), summing to 4100.
    EXPECT_EQ(z.CountQc, 2);
    EXPECT_EQ(z.SumQc, 4100);
    EXPECT_EQ(z.LatestRawFs, 3000);
    EXPECT_EQ(z.CountFs, 1);
    // The raw tilt count is kept as received. The /32 of mode 0 is not applied here.
    EXPECT_EQ(z.LatestRawTilt, 64);
    EXPECT_EQ(z.LatestRawForce, 782);
    // In mode 0 the battery count 3200 is kept as 3200/32 = 100. Temperature 35200 converts to 10.
    EXPECT_EQ(z.BatteryRaw, 100);  // 3200 / 32
    EXPECT_DOUBLE_EQ(z.Temperature, 10);
    for (int c : {1, 2, 3, 5, 7, 9, 11, 12, 14, 15})
        EXPECT_TRUE(s->measurements.ChannelPresent[static_cast<std::size_t>(c)]) << c;
    for (int c : {4, 6, 10, 13}) EXPECT_FALSE(s->measurements.ChannelPresent[static_cast<std::size_t>(c)]) << c;
    for (int c = 1; c <= kChannelCount; ++c) EXPECT_EQ(buf(c).Count, 0) << c;
}

TEST_F(DecoderTest, ZRecordsRepeatThePresentChannelsAndCarryTheInterfaceSpeed) {
    // Only channels marked present are repeated by Z records. Tilt is not marked, so it keeps only
    // the C record's sample.
    s->measurements.ChannelPresent[ch::Qc] = true;
    s->measurements.ChannelPresent[ch::Temperature] = true;
    s->cone.ConeParams.PRSF = 24.4;
    line("C,7,0,0,3,1");
    // Depth 40 crosses grid depths 20 and 40. Qc repeats 7 at both, and Temperature gets zeros
    // because no A record has arrived.
    line("Z,0,0,40,8,2");
    EXPECT_EQ(buf(ch::Qc).Count, 3);
    EXPECT_FLOAT_EQ(buf(ch::Qc).value(3), 7.0f);
    EXPECT_EQ(buf(ch::Temperature).Count, 3);  // no temperature yet: zeros
    EXPECT_EQ(buf(ch::Temperature).value(3), 0.0f);
    ASSERT_EQ(buf(ch::Speed).Count, 3);
    EXPECT_EQ(buf(ch::Speed).value(1), 3.0f);
    EXPECT_EQ(buf(ch::Speed).value(3), 8.0f);  // the speed the interface measured, not a copy
    EXPECT_DOUBLE_EQ(d->panels().speed, 8);
    EXPECT_EQ(buf(ch::Tilt).Count, 1);  // not marked present
    EXPECT_EQ(buf(ch::Dissipation).Count, 0);

    // Recording into memory only: the cone's channels stay empty, the interface's speed goes on.
    s->cone.MemoryOnly = true;
    line("Z,0,0,80,9,3");
    EXPECT_EQ(buf(ch::Qc).Count, 3);
    ASSERT_EQ(buf(ch::Speed).Count, 5);
    EXPECT_EQ(buf(ch::Speed).value(5), 9.0f);
}

TEST_F(DecoderTest, ConductivityRecordsFillResistivityAtTheSameDepth) {
    s->cone.ConeParams.ECASF = 2;
    s->cone.ConeParams.ECBSF = 1;
    // With a = 2 and b = 1, the counts (0, 250) give conductivity 500. Resistivity is 1000/500 =
    // 2; the later 1000 gives 1.
    line("B,0,250,0,0,1");
    line("B,0,500,40,0,2");
    ASSERT_EQ(buf(ch::Conductivity).Count, 3);
    ASSERT_EQ(buf(ch::Resistivity).Count, 3);
    EXPECT_FLOAT_EQ(buf(ch::Conductivity).value(1), 500.0f);
    EXPECT_FLOAT_EQ(buf(ch::Resistivity).value(1), 2.0f);
    EXPECT_FLOAT_EQ(buf(ch::Resistivity).value(3), 1.0f);
    EXPECT_EQ(buf(ch::Resistivity).depth(3), buf(ch::Conductivity).depth(3));
    // The panel shows the last conductivity, 1000.
    EXPECT_DOUBLE_EQ(d->panels().conductivity, 1000);
}

TEST_F(DecoderTest, FrictionRatiosAreNeverNegative) {
    // With PRSF 24.4 and PPSF 2.44, qc and u come out as 10 and 1 from the counts below.
    s->cone.ConeParams.A = 0.8;
    s->cone.ConeParams.B = 0.1;
    s->cone.ConeParams.PRSF = 24.4;
    s->cone.ConeParams.LFSF = 1.22;
    s->cone.ConeParams.PPSF = 2.44;
    // qc, fs, u as raw counts: E gives u and qc, F gives u and fs.
    line("E,1,10,0,0,1");
    line("F,1,1,0,0,2");
    ASSERT_EQ(buf(ch::RfQc).Count, 1);
    // The friction ratio against qc is 10, which is 1 over 10 times 100.
    EXPECT_NEAR(buf(ch::RfQc).value(1), 10.0, 1e-5);
    // The expected ratio against qt uses A and B: (1 − 0.1) × 100 / (10 + 0.2), about 8.82.
    EXPECT_NEAR(buf(ch::RfQt).value(1), (1 - 0.1) * 100 / (10 + 0.2), 1e-4);
    line("E,1,0,20,0,3");   // qc 0: the division fails
    line("F,1,-5,20,0,4");  // negative fs
    // The failing and negative cases still add a sample, at depth 20. Its ratios are 0, not a
    // negative or failed value.
    ASSERT_EQ(buf(ch::RfQc).Count, 2);
    EXPECT_EQ(buf(ch::RfQc).value(2), 0.0f);
    EXPECT_EQ(buf(ch::RfQt).value(2), 0.0f);
    EXPECT_EQ(buf(ch::RfQc).depth(2), 20.0f);
    EXPECT_EQ(d->derivedCount(), 2);
}

TEST_F(DecoderTest, ADissipationTimeBeyondTheSampleRangeFailsTheLine) {
    s->session.DissipationTiming = true;
    s->measurements.LastDissipationTime = -30.0;
    // A time of 1e300 ms overflows a float sample, so the whole line fails and no channel is
    // touched.
    EXPECT_EQ(d->decodeCounted(std::string_view("E,100,7,500,0,1,1e300")), DecodeResult::Failed);
    EXPECT_EQ(s->failures.DecodeFailures, 1);
    for (int c = 1; c <= kChannelCount; ++c) EXPECT_EQ(buf(c).Count, 0) << c;
}

TEST_F(DecoderTest, DissipationIntervalsAndSamples) {
    struct Case {
        double t;
        int expected;
    };
    // The interval grows with the elapsed time in seconds. Under 100 it is 0, 100 to 199 gives 1,
    // 300 gives 2, 25599 gives 128, and it stops at 256.
    for (const Case& c : {Case{0, 0}, Case{99.9, 0}, Case{100, 1}, Case{199, 1}, Case{300, 2}, Case{25599, 128},
                          Case{25600, 256}, Case{1e6, 256}}) {
        EXPECT_EQ(d->DissipationInterval(c.t), c.expected) << c.t;
    }

    s->session.DissipationTiming = true;
    // Starting at −30 s makes the first stored sample due almost at once. Times arrive in
    // milliseconds and samples use seconds as their depth.
    s->measurements.LastDissipationTime = -30.0;
    s->cone.ConeParams.PPSF = 2.44;
    s->cone.ConeParams.PRSF = 24.4;
    line("E,100,7,500,0,1,5");       // t = 0.005 s: below 0.01 s, but the due time is taken
    line("E,110,8,500,0,2,1000");    // 1 s
    line("A,0,120,500,0,3,1500");    // 1.5 s
    line("Z,0,0,500,0,4,2000");      // repeats the last values at 2 s
    line("E,130,9,500,0,5,150000");  // 150 s
    // 150.5 − 150 is below the 1 s interval due at 150 s, so no sample is stored.
    line("E,140,9,500,0,6,150500");  // 150.5 s: not due (1 s interval)
    const SampleBuffer& di = buf(ch::Dissipation);
    ASSERT_EQ(di.Count, 4);
    EXPECT_FLOAT_EQ(di.depth(1), 1.0f);
    // The dissipation channel stores U: the first count of E and the second count of A.
    EXPECT_FLOAT_EQ(di.value(1), 110.0f);
    EXPECT_FLOAT_EQ(di.depth(2), 1.5f);
    EXPECT_FLOAT_EQ(di.value(2), 120.0f);
    EXPECT_FLOAT_EQ(di.depth(3), 2.0f);
    EXPECT_FLOAT_EQ(di.value(3), 120.0f);
    EXPECT_FLOAT_EQ(di.depth(4), 150.0f);
    // qc follows channel 10 sample by sample: the Z record repeated it at 2 s, and the next qc value
    // fills every sample of channel 10 that buffer 1 does not have yet.
    const SampleBuffer& d1 = s->measurements.dissipationBuffer(1);
    ASSERT_EQ(d1.Count, 4);
    EXPECT_FLOAT_EQ(d1.depth(1), 1.0f);
    EXPECT_FLOAT_EQ(d1.value(1), 8.0f);
    EXPECT_FLOAT_EQ(d1.depth(2), 2.0f);
    EXPECT_FLOAT_EQ(d1.value(2), 8.0f);
    EXPECT_FLOAT_EQ(d1.depth(3), di.depth(3));
    EXPECT_FLOAT_EQ(d1.value(3), 9.0f);
    EXPECT_FLOAT_EQ(d1.depth(4), 150.0f);
    EXPECT_FLOAT_EQ(d1.value(4), 9.0f);
    // Buffer 2 has only the sample the Z record wrote.
    EXPECT_EQ(s->measurements.dissipationBuffer(2).Count, 1);  // from the Z record only
    // No depth samples are stored while dissipation timing is on.
    EXPECT_EQ(buf(ch::Qc).Count, 0);              // no depth samples meanwhile
    EXPECT_DOUBLE_EQ(s->measurements.LastDissipationTime, 150.0);
}

TEST_F(DecoderTest, MechanicalConeRecordsOnlyMoveTheDepth) {
    // For a mechanical cone, a C record's counts are dropped; only its depth moves the counter.
    s->session.ConeSearchResult.ConeType = conelink::ConeTypeMechanical;
    line("C,100,0,40,0,1");
    EXPECT_EQ(s->measurements.CurrentDepth, 40);
    EXPECT_EQ(buf(ch::Qc).Count, 0);
    EXPECT_EQ(buf(ch::Speed).Count, 0);
    EXPECT_EQ(s->measurements.lineTimes().Count, 0);
    line("Z,0,0,60,0,2");
    // The Z record at 60 fills Speed at 0, 20, 40 and 60.
    EXPECT_EQ(buf(ch::Speed).Count, 4);
}

// A mechanical cone's interface streams "Z" records of the total-force form: depth, speed and the
// total-force count. Their force and speed are the test's data, on the grid, and the zero test takes
// the force zero from them.
TEST_F(DecoderTest, MechanicalConeTotalForceRecordsFillForceAndSpeed) {
    s->session.ConeSearchResult.ConeType = conelink::ConeTypeMechanical;
    s->session.TotalForceEnabled = true;
    s->session.TotalForceScaling = 2.5;
    s->test.MeasureInterval = 10;
    s->test.TestHeader.PreDrillingDepth = 1.23;

    // The zero test takes the force zero from the Z record's count, 1000, and marks Force present
    // without storing samples.
    s->measurements.ZeroTestRunning = true;
    d->startChannelDetection();
    line("Z,0,0,0,0.0,0,1000,1");
    s->measurements.ZeroTestRunning = false;
    d->stopChannelDetection();
    EXPECT_EQ(s->measurements.DecoderState.LatestRawForce, 1000);
    EXPECT_TRUE(s->measurements.ChannelPresent[ch::Force]);
    for (int c = 1; c <= kChannelCount; ++c) EXPECT_EQ(buf(c).Count, 0) << c;

    struct Step {
        const char* line;
        int forceCount, speedCount;
        float force, speed;  // the last sample's values
    };
    // Worked case: 1400 − 1000 = 400, times 2.5, over 100, gives 10 at depth 1240. Then 2200 gives
    // 30 at both 1250 and 1260, and 15.6 rounds to 16.
    const Step steps[] = {
        {"Z,0,0,2,12.0,0,1000,2", 1, 1, 0.0f, 12.0f},       {"Z,0,0,12,12.4,0,1400,3", 2, 2, 10.0f, 12.0f},
        {"C,900,900,40,30.0,0,9000,4", 2, 2, 10.0f, 12.0f},  // no cone records for a mechanical cone
        {"Z,0,0,32,15.6,0,2200,5", 4, 4, 30.0f, 16.0f},      // two steps passed: both get the values
        {"Z,0,0,33,0.0,0,2600,6", 4, 4, 30.0f, 16.0f},       // no new grid depth
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.line);
        ASSERT_EQ(line(st.line), DecodeResult::Decoded);
        ASSERT_EQ(buf(ch::Force).Count, st.forceCount);
        ASSERT_EQ(buf(ch::Speed).Count, st.speedCount);
        EXPECT_FLOAT_EQ(buf(ch::Force).lastValue(), st.force);
        EXPECT_FLOAT_EQ(buf(ch::Speed).lastValue(), st.speed);
    }
    EXPECT_FLOAT_EQ(buf(ch::Force).value(3), 30.0f);
    EXPECT_FLOAT_EQ(buf(ch::Force).depth(1), 1230.0f);
    // With interval 10 from 1230, the fourth sample is at 1260.
    EXPECT_FLOAT_EQ(buf(ch::Force).depth(4), 1260.0f);
    EXPECT_EQ(s->measurements.lineTimes().Count, 4);
    EXPECT_EQ(buf(ch::Qc).Count, 0);
    EXPECT_EQ(buf(ch::Dissipation).Count, 0);
    // The panel shows the last line's force: (2600 − 1000) × 2.5 / 100 = 40.
    EXPECT_DOUBLE_EQ(d->panels().force, 40);
}

TEST_F(DecoderTest, SerialRecordNamesTheConeAndBatteryFollows) {
    // In mode 0 the battery count 1600 is divided by 32 and then by 100, giving 0.5 V.
    s->session.TransmissionMode = 0;
    line("G,12345678,1600,0,0,1");
    // The first field of a G record goes through the sink to nameCone.
    EXPECT_EQ(s->cone.ConeParams.ConeName, "12345678");
    EXPECT_DOUBLE_EQ(d->panels().battery, 0.5);
    EXPECT_EQ(buf(ch::Battery).Count, 1);
    EXPECT_TRUE(d->panels().changed & DecoderPanels::ConeName);
}

TEST_F(DecoderTest, DemoReplaySuppliesDepthAndFrictionValues) {
    // While demo replay is active, the demo values replace the record's depth and its friction and
    // pore values.
    s->demo.DemoActive = true;
    s->demo.DemoDepth = 40;
    s->demo.DemoFs = 0.05;
    s->demo.DemoU = 0.3;
    line("F,999,999,9999,0,1");
    EXPECT_EQ(d->depthCounter(), 40);
    // Demo depth 40 crosses grid depths 0, 20 and 40, each with DemoFs.
    ASSERT_EQ(buf(ch::Fs).Count, 3);
    EXPECT_FLOAT_EQ(buf(ch::Fs).value(1), 0.05f);
    EXPECT_FLOAT_EQ(buf(ch::U).value(3), 0.3f);
    EXPECT_DOUBLE_EQ(d->panels().u, 0.3);
}

TEST_F(DecoderTest, USBConeRecordsUseTheTimerDepth) {
    s->cone.UsbCone = true;
    // The timer depth of 40 with speed 2 is used for the following USB record, which has no depth
    // field.
    d->advanceDepth(40, 2.0);
    ASSERT_EQ(line("C,100,10,1000"), DecodeResult::Decoded);
    EXPECT_EQ(buf(ch::Qc).Count, 3);
    EXPECT_EQ(buf(ch::Speed).value(1), 2.0f);
}

TEST_F(DecoderTest, PowerOnLinesConfirmTheSerialAfterThreeEqualReadings) {
    // The fake clock fixes the time the reference tick is computed from. It is removed at the end
    // of the test.
    platform::FakeClock clock;
    platform::setClock(&clock);
    // Odd steps carry the first half of the serial and even steps the second. The pair must read
    // the same three times before it is confirmed.
    const char* lines[] = {"@,0001,1234", "@,0002,5678", "@,0003,1234", "@,0004,5678", "@,0005,1234", "@,0006,5678"};
    bool confirmed = false;
    for (int i = 0; i < 6; ++i) {
        confirmed = d->ParsePowerOnLine(lines[i]);
        if (i < 5) {
            EXPECT_FALSE(confirmed) << i;
        }
        if (i == 4) {
            // The reference tick is now plus 375 ms per step, plus 375 ms more, at step 5.
            EXPECT_EQ(s->session.TimeStampReferenceTick, clock.tickMs() + 375 * 5 + 375);
        }
    }
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(s->session.PowerOnStep, 6);
    EXPECT_EQ(s->session.PowerOnSerial, "12345678");
    // At step 6 the same rule gives 6 × 375 + 375 = 2625 ms.
    EXPECT_EQ(s->session.PowerOnStep * 375 + 375, 2625);

    // After the reset, a negative or non-numeric step, the wrong letter and a missing reading are
    // all rejected. None of them sets a serial.
    d->resetPowerOnParser();
    EXPECT_FALSE(d->ParsePowerOnLine("@,-001,1234"));
    EXPECT_FALSE(d->ParsePowerOnLine("@,00x1,1234"));
    EXPECT_FALSE(d->ParsePowerOnLine("C,0001,1234"));
    EXPECT_FALSE(d->ParsePowerOnLine("@,0001"));
    EXPECT_TRUE(s->session.PowerOnSerial.empty());
    platform::setClock(nullptr);
}

TEST_F(DecoderTest, PowerOnReadingThatDiffersEmptiesTheList) {
    // Two equal readings have been collected so far.
    for (const char* l : {"@,0001,1111", "@,0002,2222", "@,0003,1111", "@,0004,2222"}) d->ParsePowerOnLine(l);
    EXPECT_EQ(s->session.PowerOnSerials.size(), 2u);
    // A reading that differs from the others empties the list, so the following line cannot
    // confirm.
    d->ParsePowerOnLine("@,0005,9999");
    EXPECT_FALSE(d->ParsePowerOnLine("@,0006,2222"));
    EXPECT_TRUE(s->session.PowerOnSerials.empty());
    // A missed odd line: the serial would grow beyond 8; the 8 characters are kept.
    for (const char* l : {"@,0007,1111", "@,0008,2222", "@,0010,3333"}) d->ParsePowerOnLine(l);
    EXPECT_EQ(s->session.PowerOnSerial, "11112222");
}
