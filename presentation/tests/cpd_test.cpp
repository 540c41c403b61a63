/*
 * Tests for reading and writing the CPD sounding format and for loading a test into the shared
 * state. The fixture builds one three-sample sounding with a header of every kind of field. It
 * also applies the default channel settings before each test, so writing has export flags and
 * channel definitions to use. WriteCpd and cpdBytes turn a sounding and the settings into file
 * text. ReadCpd fills a sounding, the settings' channel definitions and, when asked, page objects,
 * while cpdFileNumber and cpdInternalChannel map channels to file numbers and back. Messages go to
 * the prompts stub, and most tests check that none, or exactly one, was shown.
 */
#include "presentation/files/CpdFile.h"
#include "presentation/files/TestLoad.h"
#include "presentation/model/DerivedChannels.h"

#include "PresentationTestSupport.h"

#include <tuple>

using namespace presentation;
using presentation::testing::fixture;
using presentation::testing::readBytes;
using presentation::testing::writeBytes;

namespace {

// Fixture whose sample() gives the sounding behind the golden file cpd_basic.CPD and whose
// settings() reach the shared state's settings.
class CpdTest : public presentation::testing::PresentationTest {
protected:
    // Three samples of qc, fs, u, the derived qt, Rf(qt), Rf(NEN) and HP, and the dissipation channel
    // (no file number).
    TDaneSondowania sample() {
        TDaneSondowania s;
        s.X = "1000.50";
        s.Y = "-20.13";
        s.Z = "12.35";
        s.Date = "05.03.2026";
        s.TestNo = "CPT1";
        s.Predriling = 1.0f;
        s.FirstLayerDens = 1800;
        s.WaterTable = "2.5";
        s.Client = "Client A";
        s.Project = "Ring road";
        s.ProbeNo = "S15CFIU";
        s.A = 0.8;
        s.B = 0.01;
        s.ProbeType = "electric";
        // Each channel is asked for with NeedChannel before its samples are set through channel().
        const int channels[] = {ChannelQc,   ChannelFs,    ChannelU,  ChannelQt,
                                ChannelRfQt, ChannelRfNEN, ChannelHP, ChannelDissipation};
        for (int c : channels) s.NeedChannel(c);
        s.Count = 3;
        for (int i = 0; i < 3; ++i) {
            // Depths are 1.02, 1.04 and 1.06; the last becomes the written FinalDepth.
            s.Depth()[i] = static_cast<float>(1.02 + 0.02 * i);
            s.channel(ChannelQc)[i] = static_cast<float>(1.5 + 0.37 * i);
            s.channel(ChannelFs)[i] = static_cast<float>(0.0105 + 0.0021 * i);
            s.channel(ChannelU)[i] = static_cast<float>(0.0305 - 0.0123 * i);
            s.channel(ChannelQt)[i] = static_cast<float>(1.6 + i);
            s.channel(ChannelRfQt)[i] = 1.0f;
            s.channel(ChannelRfNEN)[i] = static_cast<float>(0.25 * (i + 1));
            s.channel(ChannelHP)[i] = 0.0f;
            s.channel(ChannelDissipation)[i] = 0.5f;
        }
        // The third u sample is missing, and that must survive a round trip.
        s.channel(ChannelU)[2] = kMissing;
        return s;
    }
    // A reference to the shared settings; tests that change export flags or read into settings
    // work on a copy.
    PresentationSettings& settings() { return state->Settings; }
    void SetUp() override {
        PresentationTest::SetUp();
        // Every test starts from the default channel settings that the writer and reader rely on.
        settings().applyChannelDefaults(state->Texts, true);
    }
};

}  // namespace

TEST_F(CpdTest, WriterGivesTheGoldenFile) {
    TDaneSondowania s = sample();
    ASSERT_TRUE(WriteCpd(s, settings(), path("basic.CPD")));
    EXPECT_EQ(readBytes(path("basic.CPD")), fixture("cpd_basic.CPD"));
    // Writing sets FinalDepth to the last depth, 1.02 + 2 × 0.02 = 1.06.
    EXPECT_FLOAT_EQ(s.FinalDepth, 1.06f);
}

// For each case, the sample is written with at most one channel's export flag cleared, then read
// back. Every channel, depth and header field is compared.
TEST_F(CpdTest, WriteThenReadGivesTheSameSounding) {
    struct Case {
        const char* name;
        int exportOff;  // a channel whose export flag is cleared (0: none)
        std::vector<int> expected;
    };
    // Rf(qt) and the dissipation channel are never in the expected lists: they have no file
    // number, so they are not written.
    const Case cases[] = {
        {"every written channel", 0, {ChannelQc, ChannelFs, ChannelU, ChannelQt, ChannelRfNEN, ChannelHP}},
        {"u not exported", ChannelU, {ChannelQc, ChannelFs, ChannelQt, ChannelRfNEN, ChannelHP}},
        {"Rf(NEN) not exported", ChannelRfNEN, {ChannelQc, ChannelFs, ChannelU, ChannelQt, ChannelHP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PresentationSettings written = settings();
        // Export flags are indexed by channel number; a cleared flag keeps that channel out of the
        // file.
        if (c.exportOff != 0) written.ExportFlags[static_cast<std::size_t>(c.exportOff)] = 0;
        TDaneSondowania s = sample();
        s.ProjectNo = "\"P-17\"";  // a value in quotes keeps them
        ASSERT_TRUE(WriteCpd(s, written, path("rt.CPD")));
        TDaneSondowania r;
        // The reader gets its own copy of the settings, so what it reads does not touch the
        // fixture's.
        PresentationSettings read = settings();
        ASSERT_TRUE(ReadCpd(r, read, path("rt.CPD"), state->Texts));
        EXPECT_EQ(r.Count, 3);
        for (int ch = 1; ch <= kChannelCount; ++ch) {
            const bool expected = std::find(c.expected.begin(), c.expected.end(), ch) != c.expected.end();
            EXPECT_EQ(r.has(ch), expected) << "channel " << ch;
            if (!expected || !r.has(ch)) continue;
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(r.channel(ch)[i], s.channel(ch)[i], 0.00005) << "channel " << ch << " sample " << i;
        }
        // Depths keep two or three decimals, hence the coarser 0.005.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.Depth()[i], s.Depth()[i], 0.005);
        EXPECT_EQ(r.X, s.X);
        EXPECT_EQ(r.Z, s.Z);
        EXPECT_EQ(r.Date, s.Date);
        EXPECT_EQ(r.TestNo, s.TestNo);
        EXPECT_EQ(r.WaterTable, s.WaterTable);
        EXPECT_EQ(r.Client, s.Client);
        EXPECT_EQ(r.Project, s.Project);
        EXPECT_EQ(r.ProjectNo, s.ProjectNo);
        EXPECT_EQ(r.ProbeNo, s.ProbeNo);
        EXPECT_EQ(r.ProbeType, s.ProbeType);
        EXPECT_DOUBLE_EQ(r.A, 0.8);
        EXPECT_DOUBLE_EQ(r.B, 0.01);
        EXPECT_DOUBLE_EQ(r.FirstLayerDens, 1800);
        EXPECT_FLOAT_EQ(r.Predriling, 1.0f);
        // X was given as "1000.50", and its numeric value reads back as 1000.5.
        EXPECT_DOUBLE_EQ(r.XValue, 1000.5);
        if (r.has(ChannelU)) {
            EXPECT_FLOAT_EQ(r.channel(ChannelU)[2], kMissing);
        }
        EXPECT_TRUE(prompts.shown.empty());
    }
}

// What the format has no key for is kept beyond its own keys: further [TEST] keys after the format's own
// and a [DRAWINGS] section before [CHANNELS]. Taken out again, the file is the format's file as it was,
// byte for byte, so a reader of the format's own keys reads the same test; this program reads all of it
// back. A file without those keys leaves the fields empty, whatever the sounding held before.
TEST_F(CpdTest, KeepsWhatTheFormatHasNoKeyForBesideItsOwnKeys) {
    TDaneSondowania s = sample();
    s.Operator = "Dianah";
    s.BoreholeNo = "BH-CHANGED";
    s.Location = "North Quay";
    s.TopLevel = "-1.25";
    s.DepthToReference = true;
    s.TopIsGround = true;
    CpdPageObjects objects;
    for (int i = 0; i < 200; ++i) objects.User += static_cast<char>(i * 7);  // more than one line of base64
    // The explicit length of 8 keeps the zero bytes at the start of the series bytes.
    objects.Series = QByteArray("\0\1series", 8);
    ASSERT_TRUE(WriteCpd(s, settings(), path("extra.CPD"), nullptr, objects));
    const std::string bytes = readBytes(path("extra.CPD"));

    const std::string extraKeys =
        "Operator=Dianah\r\nBoreholeNo=BH-CHANGED\r\nLocation=North Quay\r\n"
        "TopLevel=-1.25\r\nDepthToReference=1\r\nTopIsGround=1\r\n";
    // The extra keys follow the empty Comments key, and a blank line closes [TEST] before [PROBE].
    const std::size_t keys = bytes.find("Comments=\r\n" + extraKeys + "\r\n[PROBE]\r\n");
    ASSERT_NE(keys, std::string::npos);
    const std::size_t section = bytes.find("\r\n\r\n[DRAWINGS]\r\n");
    const std::size_t channels = bytes.find("\r\n[CHANNELS]\r\n");
    ASSERT_NE(section, std::string::npos);
    // [DRAWINGS] must come after the probe's keys and before [CHANNELS].
    ASSERT_LT(bytes.find("Type=electric"), section);
    ASSERT_LT(section, channels);
    std::string own = bytes;
    // The later span is erased first, so the offset of the extra keys stays valid. This cut runs
    // from [DRAWINGS] up to [CHANNELS] and leaves the blank line in front of it.
    own.erase(section + 4, channels + 2 - (section + 4));
    // 11 skips "Comments=\r\n", the last of the format's own keys before the extra ones.
    own.erase(keys + 11, extraKeys.size());
    EXPECT_EQ(own, fixture("cpd_basic.CPD"));

    writeBytes(path("plain.CPD"), fixture("cpd_basic.CPD"));
    // An empty sounding gives the values the extra fields must read as from a file without them.
    TDaneSondowania none;
    // Read one after the other into one sounding: nothing of the first file's extra keys stays.
    TDaneSondowania r;
    for (const auto& [file, expected, expectedObjects] :
         {std::tuple{"extra.CPD", &s, objects}, std::tuple{"plain.CPD", &none, CpdPageObjects{}}}) {
        SCOPED_TRACE(file);
        CpdPageObjects back;
        PresentationSettings read = settings();
        // Only the samples go: the reader itself sets the header fields the format has no key for.
        for (int c = 1; c <= kChannelCount; ++c) r.FreeChannel(c);
        r.Count = 0;
        // back receives the page objects read; for the plain file they must come out empty.
        ASSERT_TRUE(ReadCpd(r, read, path(file), state->Texts, &back));
        EXPECT_EQ(r.Operator, expected->Operator);
        EXPECT_EQ(r.BoreholeNo, expected->BoreholeNo);
        EXPECT_EQ(r.Location, expected->Location);
        EXPECT_EQ(r.TopLevel, expected->TopLevel);
        EXPECT_EQ(r.DepthToReference, expected->DepthToReference);
        EXPECT_EQ(r.TopIsGround, expected->TopIsGround);
        EXPECT_EQ(back, expectedObjects);
        EXPECT_EQ(r.Count, 3);
    }
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("; ").toStdString();
}

TEST_F(CpdTest, OneChannelTableServesBothDirections) {
    for (int c = 1; c <= kChannelCount; ++c) {
        // Every channel with a file number maps back to itself, so the one table serves both
        // directions.
        if (const auto file = cpdFileNumber(c)) {
            EXPECT_EQ(cpdInternalChannel(*file), c) << "internal channel " << c;
        }
    }
    EXPECT_EQ(cpdFileNumber(ChannelRfNEN), 26);
    EXPECT_EQ(cpdFileNumber(ChannelHP), 27);
    // File number 15 reads into Rf(qt), but Rf(qt) has no file number of its own, so it is never
    // written.
    EXPECT_EQ(cpdInternalChannel(15), ChannelRfQt);  // read, never written
    EXPECT_FALSE(cpdFileNumber(ChannelRfQt));
    // These internal channels have no file number.
    for (int none : {8, 9, 15, 18, 19}) EXPECT_FALSE(cpdFileNumber(none)) << none;
}

TEST_F(CpdTest, ReadingEdgeCases) {
    // A version, an empty [PROBE] and the start of [CHANNELS], to which each case adds its
    // Channels key and data.
    const std::string head = "[TEST]\r\nFile version=CPD-002\r\n[PROBE]\r\n[CHANNELS]\r\n";
    struct Case {
        const char* name;
        std::string file;
        bool ok;
        int count;
        std::vector<std::pair<int, float>> sample0;  // channel, value of sample 0
        QString message;
    };
    // A failing data line shows one message quoting the line, and 1e39 fails because it lies
    // beyond a float's range. A file number above 100, a negative number and lines after a further
    // section are passed over without a message. A file with no data section fails silently.
    const Case cases[] = {
        {"three basic channels",
         head + "Channels=1,2,3\r\n[DATA]\r\nD:0.02,1:2.5,2:0.031,3:0.004\r\n",
         true,
         1,
         {{1, 2.5f}, {2, 0.031f}, {3, 0.004f}},
         {}},
        {"a field for a channel missing from the list",
         head + "Channels=1\r\n[DATA]\r\nD:0.02,1:2.5,68:3\r\n",
         false,
         0,
         {},
         "Error in data line: D:0.02,1:2.5,68:3"},
        {"a file number above 100 is skipped",
         head + "Channels=1\r\n[DATA]\r\nD:0.02,1:2.5,120:5\r\n",
         true,
         1,
         {{1, 2.5f}},
         {}},
        {"negative channel numbers have no channel",
         head + "Channels=-1,1\r\n[DATA]\r\nD:0.02,-1:7,1:2.5\r\n",
         true,
         1,
         {{1, 2.5f}},
         {}},
        {"an empty channel list", head + "Channels=\r\n[DATA]\r\nD:0.02\r\nD:0.04\r\n", true, 2, {}, {}},
        {"a value that is no number",
         head + "Channels=1\r\n[DATA]\r\nD:0.02,1:x\r\n",
         false,
         0,
         {},
         "Error in data line: D:0.02,1:x"},
        {"a depth that is no number",
         head + "Channels=1\r\n[DATA]\r\nD:x,1:1\r\n",
         false,
         0,
         {},
         "Error in data line: D:x,1:1"},
        {"a value beyond what a sample holds",
         head + "Channels=1\r\n[DATA]\r\nD:0.02,1:1e39\r\n",
         false,
         0,
         {},
         "Error in data line: D:0.02,1:1e39"},
        {"a depth beyond what a sample holds",
         head + "Channels=1\r\n[DATA]\r\nD:2e98,1:1\r\n",
         false,
         0,
         {},
         "Error in data line: D:2e98,1:1"},
        {"no data section", head + "Channels=1\r\n", false, 0, {}, {}},
        {"a section after the data ends it",
         head + "Channels=1\r\n[DATA]\r\nD:0.02,1:1\r\n[MORE]\r\nD:0.04,1:2\r\n",
         true,
         1,
         {{1, 1.0f}},
         {}},
        {"version CPD-001 renumbers 4..14",
         "[TEST]\r\nFile "
         "version=CPD-001\r\n[CHANNELS]\r\nChannels=1,2,3,6\r\n6=Extra;ex;kPa;3;1\r\n[DATA]\r\nD:0.02,1:1,2:2,3:3,6:"
         "4\r\n",
         true,
         1,
         {{1, 1.0f}, {2, 2.0f}, {3, 3.0f}},
         {}},
        {"a version that is not known",
         "[TEST]\r\nFile version=CPD-003\r\n[DATA]\r\nD:0.02\r\n",
         false,
         0,
         {},
         "FILE is not CPT file"},
        {"a first layer density that is no number",
         "[TEST]\r\nFile version=CPD-002\r\nFirstLayerDens=abc\r\n[DATA]\r\nD:0.02\r\n",
         false,
         0,
         {},
         "FILE: FirstLayerDens=abc is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        writeBytes(path("edge.CPD"), c.file);
        TDaneSondowania s;
        // Fresh settings for each case, so channel definitions read in one case do not reach the
        // next.
        PresentationSettings set;
        EXPECT_EQ(ReadCpd(s, set, path("edge.CPD"), state->Texts), c.ok);
        if (c.ok) {
            // The count is checked only for reads that succeed.
            EXPECT_EQ(s.Count, c.count);
        }
        for (auto [ch, v] : c.sample0) EXPECT_FLOAT_EQ(s.channel(ch)[0], v) << "channel " << ch;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.shown.empty());
        } else {
            ASSERT_EQ(prompts.shown.size(), 1u);
            EXPECT_EQ(prompts.shown[0].text,
                      QString(c.message).replace("FILE", QString::fromStdString(path("edge.CPD"))));
        }
    }
}

TEST_F(CpdTest, VersionOneDefinitionsLandAtTheirNewNumbers) {
    // Channel 6 is defined with a name of over forty characters, a symbol of over ten, and x and y
    // in the two numeric fields at the end.
    writeBytes(path("v1.CPD"),
               "[TEST]\r\nFile version=CPD-001\r\n[CHANNELS]\r\nChannels=1,6\r\n"
               "6=A very long channel name that exceeds forty characters;symbolsymbol;u;x;y\r\n[DATA]\r\n");
    TDaneSondowania s;
    PresentationSettings set;
    ASSERT_TRUE(ReadCpd(s, set, path("v1.CPD"), state->Texts));
    EXPECT_TRUE(s.has(1));
    // Its samples are not kept at number 6, and its definition lands at 76. The name is cut to 40
    // characters and the symbol to 10. A decimals field that is no integer gives 2, and a bad last
    // field gives 0.
    EXPECT_FALSE(s.has(6));
    EXPECT_EQ(set.Names[76], "A very long channel name that exceeds fo");
    EXPECT_EQ(set.Symbols[76], "symbolsymb");
    EXPECT_EQ(set.Decimals[76], 2);  // not an integer
    EXPECT_EQ(set.AuxBytes[76], 0);
}

TEST_F(CpdTest, MoreThanTenThousandDataLinesStopAtTheArraysWithAMessage) {
    std::string file = "[TEST]\r\nFile version=CPD-002\r\n[CHANNELS]\r\nChannels=1\r\n[DATA]\r\n";
    // Each line has depth i, so after kMaxSamples lines the last kept depth is kMaxSamples − 1,
    // that is 9999.
    for (int i = 0; i < kMaxSamples + 5; ++i) file += "D:" + std::to_string(i) + ",1:1.5\r\n";
    writeBytes(path("big.CPD"), file);
    TDaneSondowania s;
    // Too many lines still count as a successful read, with one message saying only the first
    // 10000 were taken.
    ASSERT_TRUE(ReadCpd(s, state->Settings, path("big.CPD"), state->Texts));
    EXPECT_EQ(s.Count, kMaxSamples);
    EXPECT_FLOAT_EQ(s.Depth()[kMaxSamples - 1], 9999.0f);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains("only the first 10000 data lines"));
}

TEST_F(CpdTest, FirstLayerDensityIsWrittenInScientificForm) {
    // The form is a sign or a blank, one digit, fourteen decimals, E and a signed four-digit
    // exponent. 1800 is 1.8 × 10^3, giving " 1.80000000000000E+0003"; −0.0125 is −1.25 × 10^−2,
    // and zero takes exponent 0000.
    EXPECT_EQ(scientificText(1800), " 1.80000000000000E+0003");
    EXPECT_EQ(scientificText(0), " 0.00000000000000E+0000");
    EXPECT_EQ(scientificText(-0.0125), "-1.25000000000000E-0002");
}

// Depths keep the format's 2 decimals where these give the depth as it is, and take a third where two
// would change it; the reader takes both, so a test in 5 mm steps comes back with every depth its own.
TEST_F(CpdTest, DepthsAreWrittenWithTheDecimalsThatKeepThem) {
    // 1.24f is not exactly 1.24 as a float, yet two decimals give it back; 0.005f, 1.236f and
    // 1.005f need a third.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.00"},     {0.005f, "0.005"}, {0.01f, "0.01"},   {1.24f, "1.24"},
        {1.236f, "1.236"},  {1.005f, "1.005"}, {25.06f, "25.06"}, {-0.015f, "-0.015"},
    };
    for (const auto& [depth, written] : cases) {
        TDaneSondowania s;
        s.NeedChannel(ChannelQc);
        s.Count = 1;
        s.Depth()[0] = depth;
        const std::string bytes = cpdBytes(s, state->Settings);
        // The same depth text appears in the data line and in the header's Depth key. The qc
        // channel, asked for but never set, is written as 0.0000.
        EXPECT_NE(bytes.find("\r\nD:" + std::string(written) + ",1:0.0000\r\n"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find("\r\nDepth=" + std::string(written) + "\r\n"), std::string::npos) << bytes;
    }

    TDaneSondowania s;
    s.NeedChannel(ChannelQc);
    s.Count = 2000;
    for (int i = 0; i < s.Count; ++i) {
        // The depth is worked out in double and then rounded to float, as reading "0.015" would
        // give it, so each depth is the float nearest its decimal text.
        s.Depth()[i] = static_cast<float>(i * 0.005);  // as a file's "0.015" is read
        s.channel(ChannelQc)[i] = 1.5f;
    }
    ASSERT_TRUE(WriteCpd(s, state->Settings, path("steps.CPD")));
    TDaneSondowania r;
    ASSERT_TRUE(ReadCpd(r, state->Settings, path("steps.CPD"), state->Texts));
    ASSERT_EQ(r.Count, s.Count);
    // Exact equality: each 5 mm step must come back as the very same float.
    for (int i = 0; i < s.Count; ++i) ASSERT_EQ(r.Depth()[i], s.Depth()[i]) << i;
}

TEST_F(CpdTest, SaveAndReloadKeepsTheDutchFrictionRatioInItsChannel) {
    TDaneSondowania s = sample();
    ASSERT_TRUE(WriteCpd(s, settings(), path("nen.CPD")));
    ASSERT_TRUE(loadTest(*state, path("nen.CPD"), TestFormat::Cpd));
    // Rf(NEN) is recomputed after the load (three samples: zeros); HP came back as HP, not as Rf(NEN).
    ASSERT_TRUE(state->CurrentSounding.has(ChannelRfNEN));
    // The loaded sounding, with its recomputed Rf(NEN), is what gets saved the second time.
    TDaneSondowania again = state->CurrentSounding;
    ASSERT_TRUE(WriteCpd(again, settings(), path("nen2.CPD")));
    TDaneSondowania r;
    PresentationSettings set = settings();
    ASSERT_TRUE(ReadCpd(r, set, path("nen2.CPD"), state->Texts));
    ASSERT_TRUE(r.has(ChannelRfNEN));
    // HP must come back in its own channel beside Rf(NEN), with its own values.
    ASSERT_TRUE(r.has(ChannelHP));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(r.channel(ChannelRfNEN)[i], again.channel(ChannelRfNEN)[i]);
        EXPECT_FLOAT_EQ(r.channel(ChannelHP)[i], again.channel(ChannelHP)[i]);
    }
}

TEST_F(CpdTest, AFailedLoadLeavesNoSoundingAndNoFileName) {
    TDaneSondowania s = sample();
    ASSERT_TRUE(WriteCpd(s, settings(), path("good.CPD")));
    // A good load fills the state first, so the checks below show that a failed load clears it.
    ASSERT_TRUE(loadTest(*state, path("good.CPD"), TestFormat::Cpd));
    std::string bad = readBytes(path("good.CPD"));
    // The last data line's depth, 1.06, becomes x.06, which is no number, so reading that line
    // fails.
    bad.replace(bad.rfind("D:1.06"), 6, "D:x.06");
    writeBytes(path("bad.CPD"), bad);
    EXPECT_FALSE(loadTest(*state, path("bad.CPD"), TestFormat::Cpd));
    // After the failure the state holds no file name, no samples and no channels.
    EXPECT_EQ(state->CurrentFileName, "");
    EXPECT_EQ(state->CurrentSounding.Count, 0);
    for (int c = 1; c <= kChannelCount; ++c) EXPECT_FALSE(state->CurrentSounding.has(c)) << c;
}
