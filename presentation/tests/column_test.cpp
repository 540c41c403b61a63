/*
 * Tests for the soil column reader and writer, the samples list read beside a column, and the
 * hatch library built from an images folder. Each test writes its input into the fixture's folder
 * through path() and writeBytes. It then compares a saved file with a golden fixture, or a
 * read-back column with the values it was built from. A column file is a [TEST] header of
 * key=value lines followed by a [DATA] section of semicolon-separated layer lines, and Read and
 * ReadBytes are held to the same results. Messages the library shows go to the prompts stub, whose
 * queued answers decide what it does next.
 */
#include "presentation/model/HatchLibrary.h"
#include "presentation/model/SoilColumn.h"

#include "PresentationTestSupport.h"

#include <QDir>
#include <QImage>

using namespace presentation;
using presentation::testing::fixture;
using presentation::testing::readBytes;
using presentation::testing::writeBytes;

namespace {

using ColumnTest = presentation::testing::PresentationTest;

// A header shared by the layer tests: version, position and method keys, a blank line, then
// [DATA], so appending layer lines gives a whole file.
const std::string kColumnHead =
    "[TEST]\r\nFile version=TRELVO-001\r\nX=10\r\nY=20\r\nZ=5.5\r\nMethod=M\r\n\r\n[DATA]\r\n";

}  // namespace

TEST_F(ColumnTest, WriterGivesTheGoldenFileAndReadsItBack) {
    TSlupek col;
    TDaneSondowania s;
    s.X = "1000.50";
    s.Y = "abc";
    s.Z = "12.5";
    col.CopyPosition(s);
    col.Method = "Layered soil test method";
    // Layers begin with depth, thickness, class number and image number. The second layer starts
    // at 1.2 and is 3.8 thick, so the column bottom is 1.2 + 3.8 = 5.0. The first description
    // holds a semicolon, which is the layer line's field separator.
    col.Layers = {{0.0, 1.2, 3, 12, "sand; silty", 0}, {1.2, 3.8, 7, 4, "clay", 0}};
    ASSERT_TRUE(col.Write(path("t.b01")));
    EXPECT_EQ(readBytes(path("t.b01")), fixture("column.b01"));

    TSlupek back;
    ASSERT_TRUE(back.Read(path("t.b01"), state->Texts));
    EXPECT_EQ(back.ReadStatus, "");
    ASSERT_EQ(back.LayerCount(), 2);
    // The semicolon in the description comes back as a comma, so the saved line still splits into
    // the right fields.
    EXPECT_EQ(back.Layers[0].Description, "sand, silty");
    EXPECT_EQ(back.Layers[1].ClassNo, 7);
    EXPECT_DOUBLE_EQ(back.BottomDepth, 5.0);
    // Y was "abc", which is no number, so its numeric value reads as zero.
    EXPECT_DOUBLE_EQ(back.YValue, 0.0);
    // A layer's level is the column's Z less the layer's depth: 12.5 − 1.2 = 11.3.
    EXPECT_DOUBLE_EQ(back.Layers[1].Level, 12.5 - 1.2);
    EXPECT_EQ(back.Method, "Layered soil test method");
    EXPECT_EQ(back.FileName, path("t.b01"));
}

// A column file saved right after it was read keeps its text: the positions keep their blanks and
// quotes through the reader's trimming and the writer's quoting (the first input was found by fuzzing).
TEST_F(ColumnTest, SavingWhatWasReadIsAFixedPoint) {
    // Each case pairs a Y position as it stands in the file with the value the reader must give.
    // Surrounding single or double quotes are taken off, while blanks and doubled quotes inside
    // them stay. An unquoted value loses its outer blanks.
    const struct {
        const char* position;
        const char* value;
    } cases[] = {
        {"'a'' b '", "a'' b "},
        {"\" lead\"", " lead"},
        {"\"'q'\"", "'q'"},
        {"  plain  ", "plain"},
    };
    // Each case goes read, write, read again, write again, and Y must match after both reads.
    for (const auto& c : cases) {
        writeBytes(path("in.b01"), "[TEST]\r\nFile version=TRELVO-001\r\nY=" + std::string(c.position) +
                                       "\r\n[DATA]\r\n0.000;1.000;2;3;clay\r\n");
        TSlupek read;
        ASSERT_TRUE(read.Read(path("in.b01"), state->Texts)) << c.position;
        EXPECT_EQ(read.Y, c.value) << c.position;
        ASSERT_TRUE(read.Write(path("first.b01")));
        TSlupek again;
        ASSERT_TRUE(again.Read(path("first.b01"), state->Texts));
        EXPECT_EQ(again.Y, c.value) << c.position;
        ASSERT_TRUE(again.Write(path("second.b01")));
        // The second save is compared with the first, not with the input, since the writer may
        // quote a value differently from the file it was read from.
        EXPECT_EQ(readBytes(path("second.b01")), readBytes(path("first.b01"))) << c.position;
    }
}

// A layer's numbers are written with three decimals, which can make its line longer than the one it was
// read from and longer than 255 characters: the layer, its description whole, reads back from the saved
// file.
TEST_F(ColumnTest, ALayerWhoseSavedLineIsLongReadsBackWhole) {
    // 245 characters of description after the ten of "1e3;2;3;4;" make the input line exactly 255
    // long. The writer's 1000.000 and 2.000 in place of 1e3 and 2 push the saved line past 255. In
    // the second case, 1E200 written with three decimals takes over two hundred digits.
    const std::string longText(245, 'd');
    const struct {
        std::string line;
        double depth, thickness;
        std::string description;
    } cases[] = {
        {"1e3;2;3;4;" + longText, 1000.0, 2.0, longText},
        {"0.000;+1E200;3;12;sand, silty, with some gravel and shell fragments", 0.0, 1e200,
         "sand, silty, with some gravel and shell fragments"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 30));
        // The input lines stay within 255 characters, so any length past that comes from the
        // writer alone.
        ASSERT_LE(c.line.size(), 255u);
        writeBytes(path("in.b01"), kColumnHead + c.line + "\r\n");
        TSlupek read;
        ASSERT_TRUE(read.Read(path("in.b01"), state->Texts));
        ASSERT_TRUE(read.Write(path("first.b01")));
        const std::string saved = readBytes(path("first.b01"));
        // Adding 8 skips "[DATA]\r\n" to reach the only layer line, which runs to the end of the
        // file.
        const std::size_t layerLine = saved.find("[DATA]\r\n") + 8;
        ASSERT_GT(saved.size() - 2 - layerLine, 255u);  // the layer's line, without its line end
        TSlupek again;
        ASSERT_TRUE(again.Read(path("first.b01"), state->Texts));
        EXPECT_EQ(again.ReadStatus, "");
        ASSERT_EQ(again.LayerCount(), 1);
        // Compared exactly: the decimals written must read back as the same double.
        EXPECT_EQ(again.Layers[0].Depth, c.depth);
        EXPECT_EQ(again.Layers[0].Thickness, c.thickness);
        EXPECT_EQ(again.Layers[0].Description, c.description);
        ASSERT_TRUE(again.Write(path("second.b01")));
        EXPECT_EQ(readBytes(path("second.b01")), readBytes(path("first.b01")));
    }
}

TEST_F(ColumnTest, ReadingEdgeCases) {
    struct Case {
        const char* name;
        std::string file;
        bool ok;
        int layers;
        std::string status;  // "FILE" stands for the file's name
    };
    // In the last case, the first layer's class is no number, so that layer is dropped. Past the
    // blank line, the next layer is still read, yet the read as a whole reports failure.
    const Case cases[] = {
        {"any version is accepted", "[TEST]\r\nFile version=XYZ\r\n[DATA]\r\n1.5;2.25;3;12;sand; silty\r\n", true, 1,
         ""},
        {"no version", "[TEST]\r\nX=1\r\n[DATA]\r\n1;1;1;1;a\r\n", false, 0, "FILE is not a soil data file."},
        {"no data segment", "[TEST]\r\nFile version=A\r\n", false, 0, "No data segment in file FILE"},
        {"a bad line is dropped and reading goes on", kColumnHead + "1;1;x;1;a\r\n\r\n2;1;1;1;b\r\n", false, 1,
         "Data load error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("e.b01"), c.file);
        std::string status = c.status;
        // Expected statuses name the file through the FILE marker, which is replaced here by the
        // real path.
        if (const auto at = status.find("FILE"); at != std::string::npos) status.replace(at, 4, path("e.b01"));
        // The file by its name, and its bytes in memory, read alike.
        for (const bool fromBytes : {false, true}) {
            SCOPED_TRACE(fromBytes ? "from bytes" : "from the file");
            TSlupek col;
            EXPECT_EQ(
                fromBytes ? col.ReadBytes(c.file, path("e.b01"), state->Texts) : col.Read(path("e.b01"), state->Texts),
                c.ok);
            EXPECT_EQ(col.LayerCount(), c.layers);
            EXPECT_EQ(col.ReadStatus, status);
            // The file name is kept when the read succeeds or yields at least one layer, and is
            // left empty otherwise.
            EXPECT_EQ(col.FileName, c.ok || c.layers > 0 ? path("e.b01") : "");
        }
    }
    // The accepted-version file is read once more to check each field of its layer.
    writeBytes(path("e.b01"), "[TEST]\r\nFile version=XYZ\r\n[DATA]\r\n1.5;2.25;3;12;sand; silty\r\n");
    TSlupek col;
    ASSERT_TRUE(col.Read(path("e.b01"), state->Texts));
    EXPECT_DOUBLE_EQ(col.Layers[0].Depth, 1.5);
    EXPECT_DOUBLE_EQ(col.Layers[0].Thickness, 2.25);
    EXPECT_EQ(col.Layers[0].ImageNo, 12);
    // The description stops at the semicolon, since on reading it separates fields.
    EXPECT_EQ(col.Layers[0].Description, "sand");
    // A file that does not exist fails the read.
    EXPECT_FALSE(col.Read(path("missing.b01"), state->Texts));
}

TEST_F(ColumnTest, MoreThanAThousandLayersKeepTheFirstThousand) {
    std::string file = kColumnHead;
    // Each layer has depth i and thickness 1. Once kMaxLayers are kept, the last one starts at
    // kMaxLayers − 1 and the bottom is kMaxLayers.
    for (int i = 0; i < kMaxLayers + 10; ++i) file += std::to_string(i) + ";1;1;1;l\r\n";
    writeBytes(path("big.b01"), file);
    TSlupek col;
    // Too many layers make the read report failure, though the layers that fit are kept.
    EXPECT_FALSE(col.Read(path("big.b01"), state->Texts));
    EXPECT_EQ(col.LayerCount(), kMaxLayers);
    EXPECT_DOUBLE_EQ(col.BottomDepth, kMaxLayers);
    EXPECT_NE(col.ReadStatus.find("more than 1000 layers"), std::string::npos);
    TSlupek fromBytes;
    EXPECT_FALSE(fromBytes.ReadBytes(file, path("big.b01"), state->Texts));
    EXPECT_EQ(fromBytes.ReadStatus, col.ReadStatus);
    // Reading the same bytes from memory ends in the same status and the same FileBytes() as
    // reading the file.
    EXPECT_EQ(fromBytes.FileBytes(), col.FileBytes());
}

TEST_F(ColumnTest, SamplesAreReadBesideTheColumn) {
    // The samples file shares the column's base name with a .sam extension, and reading the column
    // reads it too.
    writeBytes(path("s.b01"), kColumnHead + "0;1;1;1;a\r\n");
    std::string sam =
        "[General]\r\nTestNo=T1\r\nProbeCount=3\r\nDepthUnit=FT\r\n"
        "[Probe1]\r\nDate=01.02.2026\r\nType=U100\r\nDepth=2.0\r\nLength=0.5\r\nTestCount=2\r\n"
        "TestName1=w\r\nTestValue1=21\r\nTestLab1=L\r\nTestName2=gamma\r\n"
        "[Probe2]\r\nDepth=4.0\r\nLength=1.0\r\nTestCount=15\r\n"
        "[Probe3]\r\nDepth=x\r\n";
    // The fifteen test names are appended after [Probe3]'s Depth line, so they fall in the third
    // probe's section.
    for (int t = 1; t <= 15; ++t) sam += "TestName" + std::to_string(t) + "=t" + std::to_string(t) + "\r\n";
    writeBytes(path("s.sam"), sam);
    TSlupek col;
    ASSERT_TRUE(col.Read(path("s.b01"), state->Texts));
    const TListaProbek& p = col.Samples;
    EXPECT_EQ(p.TestNo, "T1");
    EXPECT_FALSE(p.DepthInFeet);  // only "ft" exactly
    ASSERT_EQ(p.Items.size(), 3u);
    EXPECT_EQ(p.Items[0].Type, "U100");
    // Tests are indexed from 1 as in the file, so Tests[1] holds TestName1 and TestValue1.
    EXPECT_EQ(p.Items[0].Tests[1].Value, "21");
    EXPECT_EQ(p.Items[0].Tests[2].Name, "gamma");
    // Probe2 asks for 15 tests, more than kMaxSampleTests, and its count is cut to that limit.
    EXPECT_EQ(p.Items[1].TestCount, kMaxSampleTests);
    // A depth that is no number reads as 0.
    EXPECT_DOUBLE_EQ(p.Items[2].Depth, 0.0);

    // 4.3 falls within probe 2, which starts at 4.0 and is 1.0 long, so index 1 is returned and d
    // moves to 4.0. 3.0 lies past probe 1's 2.0 + 0.5 and before 4.0, so -1 comes back and d is
    // left alone.
    double d = 4.3;
    EXPECT_EQ(p.FindByDepth(d), 1);
    EXPECT_DOUBLE_EQ(d, 4.0);
    d = 3.0;
    EXPECT_EQ(p.FindByDepth(d), -1);
    EXPECT_DOUBLE_EQ(d, 3.0);

    // The samples file's bytes in memory read as the file does, into an emptied list.
    TListaProbek fromText;
    // Five leftover items before reading show that ReadText replaces them: three come out.
    fromText.Items.resize(5);
    fromText.ReadText(sam, state->Texts.SampleSection);
    EXPECT_EQ(fromText.TestNo, "T1");
    ASSERT_EQ(fromText.Items.size(), 3u);
    EXPECT_EQ(fromText.Items[0].Tests[2].Name, "gamma");
    EXPECT_EQ(fromText.Items[1].TestCount, kMaxSampleTests);
}

TEST_F(ColumnTest, HatchLibraryFromCodesAndColours) {
    const std::string images = path("Images");
    QDir().mkpath(QString::fromStdString(images));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(images + "/SAND.bmp"), "BMP"));
    // Codes lines are code;picture;name. A blank line is skipped and code 100 gets no name. Clay's
    // name is cut to 32 characters and its picture is missing. Code 3 reuses the SAND picture.
    writeBytes(images + "/codes.asc",
               "1;SAND;Sand\r\n\r\n100;rock;Rock\r\n2;clay;Clay with a name longer than thirty-two characters\r\n"
               "3;SAND;Again\r\n");
    // The leading 2 limits the colours to two lines. The second line has 300, which becomes 255,
    // and x, which becomes 0. The third line is not taken, so code 3 keeps the grey default
    // 191,191,191.
    writeBytes(images + "/COLORS.ASC", "2\r\n255,0,0\r\n0,300,x\r\n9,9,9\r\n");
    // One Yes answers the prompt for the missing clay picture, so reading goes on to code 3.
    prompts.answers = {platform::Answer::Yes};
    TSzrafuryLitologii lib(images, state->Texts);
    EXPECT_EQ(lib.Names[1], "Sand");
    EXPECT_FALSE(lib.Pictures[1].isNull());
    EXPECT_EQ(lib.Names[100], "");
    EXPECT_EQ(lib.Names[2], "Clay with a name longer than thi");
    EXPECT_TRUE(lib.Pictures[2].isNull());
    EXPECT_EQ(lib.Names[3], "Again");
    // Code 100 brings no prompt although no rock picture exists, so it is dropped before its
    // picture is looked for.
    ASSERT_EQ(prompts.shown.size(), 1u);  // the missing clay picture
    EXPECT_TRUE(prompts.shown[0].text.endsWith("clay.BMP does not exist. Continue?"))
        << prompts.shown[0].text.toStdString();
    EXPECT_EQ(lib.Colours[1], rgbColour(255, 0, 0));
    EXPECT_EQ(lib.Colours[2], rgbColour(0, 255, 0));
    EXPECT_EQ(lib.Colours[3], rgbColour(191, 191, 191));
    EXPECT_DOUBLE_EQ(lib.Scale, 1.0);
}

TEST_F(ColumnTest, HatchLibraryStopsOnNoAndOnABadNumber) {
    const std::string images = path("Images");
    QDir().mkpath(QString::fromStdString(images));
    writeBytes(images + "/CODES.ASC", "1;none;First\r\n2;none;Second\r\n");
    // No answers the prompt for the first code's missing picture: that code keeps its name, but
    // reading stops before the second.
    prompts.answers = {platform::Answer::No};
    TSzrafuryLitologii stopped(images, state->Texts);
    EXPECT_EQ(stopped.Names[1], "First");
    EXPECT_EQ(stopped.Names[2], "");
    EXPECT_EQ(stopped.Colours[5], rgbColour(191, 191, 191));  // grey without a colour file

    prompts.shown.clear();
    // A code that is no number ends reading with a single message.
    writeBytes(images + "/CODES.ASC", "x;a;Bad\r\n");
    TSzrafuryLitologii bad(images, state->Texts);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "*.EMF images read error");

    // Without the folder every colour stays 0, unlike the grey given when only the colour file is
    // missing.
    TSzrafuryLitologii none(path("nowhere"), state->Texts);
    EXPECT_EQ(none.Colours[1], 0u);
}
