/*
 * Tests the two settings stores. The channel settings go to Plotra.cfg, a fixed 11642-byte image
 * that must round-trip byte for byte with each field at a set offset. Texts are clamped to their
 * fields. Any short, foreign or empty file is refused with a reason, and the defaults stay. The
 * program options go to Plotra.ini, written in a fixed order and read key by key, a bad value
 * falling back to that key's default without stopping the keys after it. Colour names are checked
 * last.
 */
#include "presentation/model/HatchLibrary.h"
#include "presentation/settings/PresentationSettings.h"
#include "presentation/settings/ProgramIni.h"

#include "PresentationTestSupport.h"

#include <platform/IniFile.h>

#include <cstring>

using namespace presentation;
using presentation::testing::fixture;
using presentation::testing::readBytes;
using presentation::testing::writeBytes;

namespace {

class SettingsTest : public presentation::testing::PresentationTest {
protected:
    // Settings with a value in every kind of field.
    PresentationSettings filled() {
        // applyChannelDefaults fills the default channels' texts; the loop below names only
        // channels past kDefaultChannels, so both kinds of name reach the file.
        PresentationSettings s;
        s.applyChannelDefaults(state->Texts, true);
        s.PageWindowStart = 1.5;
        s.PageWindowEnd = 21.25;
        for (int g = 1; g <= kGraphCount; ++g)
            s.GraphChannelFlags[static_cast<std::size_t>(g)][static_cast<std::size_t>(g)] = 1;
        for (std::size_t c = 1; c <= kChannelCount; ++c) {
            if (c > kDefaultChannels) s.Names[c] = "Channel " + std::to_string(c);
            // Channel c gets factor 1 + c/8, maximum 3c and minimum −c, so no two channels share a
            // value; channel 8's factor, 1 + 8/8 = 2.0, is checked after the round trip.
            s.UnitFactors[c] = 1.0 + static_cast<double>(c) / 8;
            s.Maxima[c] = static_cast<double>(c) * 3;
            s.Minima[c] = -static_cast<double>(c);
            s.NormShifts[c] = 0.5;
            // Every third channel gets a step and the rest an empty one, so both filled and
            // zero-length texts are written.
            s.AxisSteps[c] = c % 3 == 0 ? "0.5" : "";
        }
        s.ExportFlags[100] = 1;
        s.Decimals[50] = 7;
        return s;
    }
};

}  // namespace

TEST_F(SettingsTest, SettingsFileRoundTripsByteForByte) {
    const std::string first = cfgFileBytes(filled());
    // The file opens with a length byte of 7, then CPT-001, then nine zero bytes filling a
    // 16-character field: 17 bytes in all.
    ASSERT_EQ(first.size(), 11642u);
    EXPECT_EQ(first.substr(0, 17), std::string("\x07"
                                               "CPT-001\0\0\0\0\0\0\0\0\0",
                                               17));
    ASSERT_TRUE(WriteCfgFile(filled(), state->ProgramDir));
    EXPECT_EQ(readBytes(path("Plotra.cfg")), first);

    PresentationSettings read;
    EXPECT_TRUE(ReadCfgFile(read, state->ProgramDir, state->Texts));
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(cfgFileBytes(read), first);
    EXPECT_DOUBLE_EQ(read.PageWindowEnd, 21.25);
    EXPECT_EQ(read.Names[57], "Channel 57");
    EXPECT_EQ(read.Decimals[50], 7);
    EXPECT_DOUBLE_EQ(read.UnitFactors[8], 2.0);
}

TEST_F(SettingsTest, FieldsSitAtTheirOffsets) {
    PresentationSettings s;
    s.PageWindowStart = 2.0;
    s.GraphChannelFlags[2][5] = 1;
    s.Names[1] = "Qc";
    s.Symbols[2] = "fs";
    s.Units[3] = "kPa";
    s.Decimals[4] = 3;
    s.UnitFactors[1] = 0.5;
    s.Maxima[1] = 4.0;
    s.Minima[1] = -1.0;
    s.NormShifts[1] = 8.0;
    s.ExportFlags[0] = 9;
    s.AxisSteps[100] = "2";
    // The offsets follow from the field sizes. Graph g's flags start at 33 + (g − 1) × 101, one
    // byte per channel 0 to 100. Names start at 841, 41 bytes each (length byte and 40). Symbols
    // start at 4941 and units at 6041, 11 bytes each. Decimals take one byte each from 7141, and
    // four 800-byte arrays of doubles start at 7241. Export flags for channels 0 to 100 start at
    // 10441, and axis steps start at 10542, 11 bytes each.
    const std::string b = cfgFileBytes(s);
    auto dbl = [&b](std::size_t at) {
        double v;
        std::memcpy(&v, b.data() + at, 8);
        return v;
    };
    EXPECT_DOUBLE_EQ(dbl(17), 2.0);
    EXPECT_EQ(b[33 + 101 + 5], 1);
    EXPECT_EQ(b.substr(841, 3), "\x02Qc");
    EXPECT_EQ(b.substr(4941 + 11, 3),
              "\x02"
              "fs");
    EXPECT_EQ(b.substr(6041 + 22, 4), "\x03kPa");
    EXPECT_EQ(b[7141 + 3], 3);
    EXPECT_DOUBLE_EQ(dbl(7241), 0.5);
    EXPECT_DOUBLE_EQ(dbl(8041), 4.0);
    EXPECT_DOUBLE_EQ(dbl(8841), -1.0);
    EXPECT_DOUBLE_EQ(dbl(9641), 8.0);
    EXPECT_EQ(b[10441], 9);
    // Channel 100's step sits at 10542 + 99 × 11 = 11631, the file's last 11 bytes.
    EXPECT_EQ(b.substr(10542 + 99 * 11, 2),
              "\x01"
              "2");
}

// Over-long texts keep their first bytes: the 60-character name gets length 40, and the
// 30-character symbol and step get 10. The next field's length byte stays 0, so the size is
// unchanged.
TEST_F(SettingsTest, LongTextsAreClampedToTheirFields) {
    PresentationSettings s;
    s.Names[1] = std::string(60, 'n');
    s.Symbols[1] = std::string(30, 's');
    s.AxisSteps[100] = std::string(30, 'a');
    const std::string b = cfgFileBytes(s);
    ASSERT_EQ(b.size(), 11642u);
    EXPECT_EQ(static_cast<uint8_t>(b[841]), 40);
    EXPECT_EQ(b[841 + 41], '\0');  // channel 2's length byte untouched
    EXPECT_EQ(static_cast<uint8_t>(b[4941]), 10);
    EXPECT_EQ(static_cast<uint8_t>(b[10542 + 99 * 11]), 10);
    // A file whose length bytes exceed the fields is read within them.
    std::string bad = b;
    // A length byte of 200 in channel 2's name would run into channel 3's; the reader stops at the
    // field's 40 bytes.
    bad[841 + 41] = static_cast<char>(200);
    PresentationSettings read;
    ASSERT_TRUE(readCfgBytes(read, bad, state->Texts));
    EXPECT_EQ(read.Names[2].size(), 40u);
}

// A file cut short (a crash or a full disk while it was written) is not used in part: every field
// keeps its default, and the caller is told why.
TEST_F(SettingsTest, AShortFileIsNotUsedInPart) {
    // The cut points are 17 (the version text alone), 5000 and one byte short of the whole. Each
    // reason counts the bytes found against 11642, and no prompt is shown.
    const std::string whole = cfgFileBytes(filled());
    for (const std::size_t size : {std::size_t{17}, std::size_t{5000}, cfg::kFileSize - 1}) {
        writeBytes(path("Plotra.cfg"), whole.substr(0, size));
        PresentationSettings read;
        QString why;
        EXPECT_FALSE(ReadCfgFile(read, state->ProgramDir, state->Texts, &why)) << size;
        EXPECT_EQ(why, QStringLiteral("it ends after %1 of its 11642 bytes").arg(size));
        PresentationSettings defaults;
        defaults.applyChannelDefaults(state->Texts, true);
        EXPECT_EQ(cfgFileBytes(read), cfgFileBytes(defaults)) << size;
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(SettingsTest, AMissingOrForeignFileKeepsUsableDefaults) {
    PresentationSettings missing;
    // The result is ignored here: with no file, the channel defaults, factor 1 on every channel,
    // are in place and nothing is shown.
    ReadCfgFile(missing, state->ProgramDir, state->Texts);
    EXPECT_TRUE(prompts.shown.empty());
    for (std::size_t c = 1; c <= kChannelCount; ++c) EXPECT_DOUBLE_EQ(missing.UnitFactors[c], 1.0) << c;
    EXPECT_EQ(missing.Names[1], "Point resistance");
    EXPECT_EQ(missing.Symbols[16], "Rf(NEN)");
    EXPECT_EQ(missing.Units[5],
              "\xB0"
              "C");
    EXPECT_EQ(missing.Decimals[7], 1);

    std::string foreign = cfgFileBytes(filled());
    // Byte 1 is the version text's first character; changed, the file is refused before any field
    // is taken, so the window end stays 0.0.
    foreign[1] = 'X';
    writeBytes(path("Plotra.cfg"), foreign);
    PresentationSettings read;
    QString why;
    EXPECT_FALSE(ReadCfgFile(read, state->ProgramDir, state->Texts, &why));
    EXPECT_EQ(why, "CFG version error");
    EXPECT_DOUBLE_EQ(read.PageWindowEnd, 0.0);
    EXPECT_DOUBLE_EQ(read.UnitFactors[5], 1.0);
    EXPECT_EQ(read.Names[1], "Point resistance");
    // An empty file is of no kind at all.
    writeBytes(path("Plotra.cfg"), "");
    EXPECT_FALSE(ReadCfgFile(read, state->ProgramDir, state->Texts, &why));
    EXPECT_EQ(why, "CFG version error");
    EXPECT_TRUE(prompts.shown.empty());
}

// With SavePalette on and the other options at their defaults, the output must equal the fixture
// byte for byte.
TEST_F(SettingsTest, FreshIniFileIsWrittenInItsSectionAndKeyOrder) {
    ProgramOptions o;
    o.SavePalette = true;
    TSzrafury hatches;
    ASSERT_TRUE(WriteProgramIni(path("Plotra.ini"), o, "/data/cpt/", "/data/list/", hatches));
    const std::string written = readBytes(path("Plotra.ini"));
    EXPECT_EQ(written, fixture("fresh_Plotra.ini"));
}

TEST_F(SettingsTest, IniValuesReadBackAndBadValuesFallBackPerKey) {
    writeBytes(
        path("Plotra.ini"),
        "[Path]\r\nCPTDataDir=/d/\r\n[General]\r\nOrientacja=poLandscape\r\nAutoscale=0\r\nImageScale=30\r\n"
        "SamplesColor=green\r\nLastFilterIndex=3\r\n[CPT]\r\nKolor1=x12\r\nKolor2=$FF\r\nKolor3=clRed\r\n"
        "[Genaral]\r\nPrn=4\r\nQcReduced=abc\r\nDepthGridStep=2.5\r\nDepthGridAuto=1\r\nFsNorm=3\r\nVisibleWater=0\r\n"
        "[Macro4]\r\nShiftKan2=57\r\n[PLOTRA]\r\nPageForm=2\r\nLM=150\r\nLineWidth=3\r\nLogoFileName=none.bmp\r\n"
        "[Colors]\r\nBack=clTeal\r\n");
    ProgramOptions o;
    std::string data, list;
    TSzrafury hatches;
    ReadProgramIni(path("Plotra.ini"), o, data, list, hatches, state->ProgramDir);
    EXPECT_EQ(data, "/d/");
    EXPECT_EQ(list, "/d/");  // defaults to the data folder
    EXPECT_EQ(o.Page.Orientation, 1);
    EXPECT_FALSE(o.AutoScale);
    EXPECT_DOUBLE_EQ(hatches.Scale, 0.5);  // 30 % is below the smallest scale
    EXPECT_EQ(o.SamplesColor, 0u);         // not a colour: the default
    EXPECT_EQ(o.Colours[1], 255u);         // not a number: the default red
    EXPECT_EQ(o.Colours[2], 255u);         // "$FF"
    EXPECT_EQ(o.Colours[4], 128u);         // absent
    // Keys after the bad values are still read.
    EXPECT_EQ(o.Prn, 4);
    // The file's 57 for ShiftKan2 is read as 0.057.
    EXPECT_DOUBLE_EQ(o.QcReduced, 0.1);
    EXPECT_DOUBLE_EQ(o.DepthGridStep, 2.5);
    EXPECT_FALSE(o.DepthGridAuto);
    EXPECT_EQ(o.FsNorm, 3);
    EXPECT_FALSE(o.VisibleWater);
    EXPECT_DOUBLE_EQ(o.ShiftKan2, 0.057);
    EXPECT_EQ(o.Page.PaperFormat, 2);
    EXPECT_EQ(o.Page.Orientation, 1);  // from Orientacja, applied after the margins
    // Landscape swaps the table's sides: the height takes format 2's width, and the width takes
    // its height. RightMargin is absent and keeps 80.
    EXPECT_EQ(o.Page.PageHeight, drawing::PaperFormatWidth(2));
    EXPECT_EQ(o.Page.PageWidth, drawing::PaperFormatHeight(2));
    EXPECT_EQ(o.Page.LeftMargin, 150);
    EXPECT_EQ(o.Page.RightMargin, 80);
    EXPECT_EQ(o.LineWidth, 3);
    EXPECT_EQ(o.LogoFileName, "Logo.bmp");  // the named file does not exist
    EXPECT_EQ(o.LastFilterIndex, 3);
    EXPECT_EQ(o.BackColour, 0x808000u);
}

TEST_F(SettingsTest, ScalesAndDistancesAreWrittenRounded) {
    struct Case {
        const char* imageScale;
        double scale;
        const char* written;
    };
    // The scale is the percent over 100: 30 is raised to 0.5 and written as 50, 57 gives 0.57 and
    // 57 again, and a bad or empty value gives 1.0, written as 100.
    const Case cases[] = {
        {"30", 0.5, "50"}, {"250", 2.5, "250"}, {"57", 0.57, "57"}, {"abc", 1.0, "100"}, {"", 1.0, "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageScale);
        writeBytes(path("Plotra.ini"),
                   std::string("[General]\r\nImageScale=") + c.imageScale + "\r\n[Macro4]\r\nShiftKan3=57\r\n");
        ProgramOptions o;
        std::string data, list;
        TSzrafury hatches;
        ReadProgramIni(path("Plotra.ini"), o, data, list, hatches, state->ProgramDir);
        EXPECT_DOUBLE_EQ(hatches.Scale, c.scale);
        ASSERT_TRUE(WriteProgramIni(path("Plotra.ini"), o, data, list, hatches));
        const platform::IniFile ini(path("Plotra.ini"));
        EXPECT_EQ(ini.readString("General", "ImageScale", ""), c.written);
        EXPECT_EQ(ini.readString("Macro4", "ShiftKan3", ""), "57");
        EXPECT_EQ(ini.readString("Genaral", "DepthGridAuto", ""), "0");
    }
}

TEST_F(SettingsTest, PlotraOrientationOverridesOrientacja) {
    struct Case {
        const char* file;
        int orientation;
    };
    // Only poPortrait gives portrait; any other text gives landscape, and Orientation under
    // [PLOTRA] wins when present.
    const Case cases[] = {{"[General]\r\nOrientacja=poPortrait\r\n", 0},
                          {"[General]\r\nOrientacja=poLandscape\r\n", 1},
                          {"[General]\r\nOrientacja=anything\r\n", 1},
                          {"[General]\r\nOrientacja=poLandscape\r\n[PLOTRA]\r\nOrientation=0\r\n", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeBytes(path("Plotra.ini"), c.file);
        ProgramOptions o;
        std::string data, list;
        TSzrafury hatches;
        ReadProgramIni(path("Plotra.ini"), o, data, list, hatches, state->ProgramDir);
        EXPECT_EQ(o.Page.Orientation, c.orientation);
    }
}

TEST_F(SettingsTest, APaperFormatOutsideTheTableKeepsThePage) {
    writeBytes(path("Plotra.ini"), "[PLOTRA]\r\nPageForm=99\r\nLM=10\r\n");
    ProgramOptions o;
    std::string data, list;
    TSzrafury hatches;
    ReadProgramIni(path("Plotra.ini"), o, data, list, hatches, state->ProgramDir);
    // Format 99 is not in the paper table, so the default page stays: format 4, 2970 by 2100. The
    // margin after it is still read.
    EXPECT_EQ(o.Page.PaperFormat, 4);
    EXPECT_EQ(o.Page.PageHeight, 2970);
    EXPECT_EQ(o.Page.PageWidth, 2100);
    EXPECT_EQ(o.Page.LeftMargin, 10);
}

TEST_F(SettingsTest, ColourNames) {
    // The cl prefix matches in any case, and plain decimals are read as numbers. A name without
    // the prefix is refused. Writing gives the name where one matches and the decimal value
    // otherwise.
    EXPECT_EQ(colourFromText("clNavy"), 0x800000u);
    EXPECT_EQ(colourFromText("CLRED"), 0xFFu);
    EXPECT_EQ(colourFromText("12345"), 12345u);
    EXPECT_FALSE(colourFromText("navy"));
    EXPECT_EQ(colourToText(0x800000), "clNavy");
    EXPECT_EQ(colourToText(12345), "12345");
}
