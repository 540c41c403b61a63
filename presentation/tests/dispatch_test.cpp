// The test-file dispatcher: format table, detection, the load through each bound reader with its
// completion and its failures, the save, and the channel helpers.
#include "GefTestSupport.h"
#include "PresentationTestSupport.h"

#include "presentation/PresentationState.h"
#include "presentation/files/AgsExport.h"
#include "presentation/files/AgsFile.h"
#include "presentation/files/CpdFile.h"
#include "presentation/files/Dispatcher.h"
#include "presentation/files/EnviFile.h"
#include "presentation/files/GefReader.h"
#include "presentation/files/GefWriter.h"
#include "presentation/files/GmeReader.h"
#include "presentation/files/HogenReader.h"
#include "presentation/files/TestLoad.h"
#include "presentation/files/TextLines.h"
#include "presentation/files/VdBergReader.h"
#include "presentation/model/DerivedChannels.h"
#include "presentation/model/PhysicalUnits.h"

#include <drawing/Shapes.h>
#include <drawing/TextObject.h>

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace presentation;
using namespace presentation::testing;

namespace {

constexpr float M = 9999.0f;

// Records what the load asks of the main window, in order.
class RecordingHost : public TestLoadHost {
public:
    void ResetPageWindow() override { calls.push_back("reset page window"); }
    void FillTitleBlock() override { calls.push_back("fill title block"); }
    void ChooseGraphChannels() override { calls.push_back("choose channels"); }
    void ShowPageView() override { calls.push_back("show page view"); }
    void SetButtonsAfterLoad() override { calls.push_back("buttons after load"); }
    void SetStatusText(int field, const QString& text) override {
        calls.push_back("status " + std::to_string(field) + " " + text.toStdString());
    }
    void ClearGraphType() override { calls.push_back("clear graph type"); }
    std::vector<std::string> calls;
};

const std::string kCpt =
    "$\r\nHA=1,HB=2,HC=VARDEX-2.00,HD=05.03.2026,HJ=P-17,HQ=J.Smith,HX=1000.50,HY=-20.13,HZ=12.35,ME=CPT1\r\n"
    "RN=\r\n#\r\nD=1.00,QC=1.5,FS=0.01,U=0.1\r\nD=1.02,QC=2.0,FS=0.02,U=0.1\r\nD=1.04,QC=2.5,FS=0.03,U=0.1\r\n#$\r\n";

class DispatchTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        state->DataDir = path("");
        inout = std::make_unique<TestFileDispatcher>(*state, &host);
    }
    // A foreign reader that fills the staged sounding with `count` samples of qc (with the values
    // given) and a header line, then answers `outcome`.
    FormatReader fakeReader(ReadOutcome outcome, std::vector<float> qc) {
        return [this, outcome, qc](PresentationState& st, TDaneSondowania& staged, const std::string& fileName,
                                   bool interactive) {
            readerCalls.push_back(fileName + (interactive ? " interactive" : " quiet"));
            st.HeaderLines.push_back("#COMPANYID= Test");
            staged.TestNo = "F-1";
            staged.Count = static_cast<int>(qc.size());
            float* c = staged.NeedChannel(ChannelQc);
            float* fs = staged.NeedChannel(ChannelFs);
            for (std::size_t i = 0; i < qc.size(); ++i) {
                c[i] = qc[i];
                fs[i] = 0.1f;
                staged.Depth()[i] = 0.02f * static_cast<float>(i + 1);
            }
            return outcome;
        };
    }

    // The test on show saved as CPD and exported as GEF, both under one name in the folder `out` of their
    // own (so that the files may hold their names): the bytes of both.
    std::pair<std::string, std::string> saveAndExport(TestFileDispatcher& d, PresentationState& st,
                                                      const std::string& out) {
        EXPECT_TRUE(QDir().mkpath(QString::fromStdString(path(out))));
        const std::string saved = path(out + "/test.cpd"), exported = path(out + "/test.GEF");
        EXPECT_TRUE(d.SaveTestFile(saved));
        GefExportOptions options;
        options.TestId = "T";
        options.Date = QDate(2026, 1, 1);
        EXPECT_TRUE(WriteGefFile(st, options, TGEFHeader(st.settingsFolders()).ExportMap, exported, gefEnglishTexts()));
        return {readBytes(saved), readBytes(exported)};
    }

    RecordingHost host;
    std::unique_ptr<TestFileDispatcher> inout;
    std::vector<std::string> readerCalls;
};

// ---------------------------------------------------------------------------------------------------
// Format table

TEST_F(DispatchTest, OpenFilterListsTheEightFormatsInCodeOrder) {
    EXPECT_EQ(inout->BuildOpenFilter(),
              "Miravo files (*.CPD)|*.CPD|Terrava (*.CPT)|*.CPT|GeoMil (*.0*)|*.0*|v.d. Berg 2 (*.0?\?)|*.0?\?|"
              "Hogentogler USA (*.CPD)|*.CPD|GEF (*.GEF)|*.GEF|Envi 94 (*.STD)|*.STD|AGS (*.AGS)|*.AGS");
    const std::vector<std::pair<int, int>> cases = {
        {1, FormatCpd},  {2, FormatCpt}, {3, FormatGme},     {4, FormatVdBerg},  {5, FormatHogentogler}, {6, FormatGef},
        {7, FormatEnvi}, {8, FormatAgs}, {0, FormatUnknown}, {9, FormatUnknown}, {-1, FormatUnknown}};
    for (const auto& [index, code] : cases) EXPECT_EQ(inout->FormatFromFilterIndex(index), code) << index;
}

TEST_F(DispatchTest, OpenFilterLeavesOutFurtherRowsWithoutAName) {
    PresentationTexts texts = state->Texts;
    texts.FormatNames[2] = "";  // GeoMil
    texts.FormatNames[7] = "";  // AGS
    PresentationState other(path("other"), texts);
    TestFileDispatcher d(other);
    EXPECT_EQ(d.BuildOpenFilter(),
              "Miravo files (*.CPD)|*.CPD|Terrava (*.CPT)|*.CPT|v.d. Berg 2 (*.0?\?)|*.0?\?|"
              "Hogentogler USA (*.CPD)|*.CPD|GEF (*.GEF)|*.GEF|Envi 94 (*.STD)|*.STD");
}

// ---------------------------------------------------------------------------------------------------
// Detection

TEST_F(DispatchTest, DetectsTheFormatFromTheNameAndTheFirstLines) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no such file
        int code;
    };
    const Case cases[] = {
        {"test.CPD", "[TEST]\r\nFile version=CPD-002\r\n", FormatCpd},
        {"old.cpd", "[TEST]\r\nFile version=CPD-001\r\n", FormatCpd},
        {"test.CPD", "Hogentogler sounding test 12\r\n1.0 2.0\r\n", FormatHogentogler},
        {"test.CPD", "[TEST]\r\nFile version=CPD-003\r\n", FormatHogentogler},  // "[TEST]" holds the name
        {"site.CPD", "[TEST]\r\nFile version=CPD-003\r\n", FormatUnknown},
        {"site.CPD", "some other first line\r\n", FormatUnknown},
        {"gone.CPD", nullptr, FormatUnknown},
        {"run.001", "first\r\n<GORILLA! header>\r\nthird\r\n", FormatVdBerg},
        {"run.001", "first\r\nsecond\r\n   <GORILLA! header>  \r\n", FormatVdBerg},
        {"run.001", "<GORILLA! header>\r\nsecond\r\nthird\r\n<GORILLA! header>\r\n", FormatGme},
        {"run.012", "first\r\nsecond\r\nthird\r\n", FormatGme},
        {"short.0", "one line only", FormatGme},
        {"gone.003", nullptr, FormatUnknown},
        {"a.CPT", nullptr, FormatCpt},
        {"b.gef", nullptr, FormatGef},
        {"c.Ags", nullptr, FormatAgs},
        {"d.STD", nullptr, FormatEnvi},
        {"x.txt", "[TEST]\r\nFile version=CPD-002\r\n", FormatUnknown},
        {"noextension", nullptr, FormatUnknown},
    };
    for (const Case& c : cases) {
        QFile::remove(QString::fromStdString(path(c.name)));
        if (c.content != nullptr) writeBytes(path(c.name), c.content);
        EXPECT_EQ(inout->DetectFileFormat(c.name), c.code) << c.name << " / " << (c.content ? c.content : "(none)");
    }
}

// ---------------------------------------------------------------------------------------------------
// Loading

TEST_F(DispatchTest, AnUnknownExtensionIsRefusedWithItsFileType) {
    writeBytes(path("x.txt"), "anything\r\n");
    ASSERT_EQ(inout->DetectFileFormat("x.txt"), FormatUnknown);
    EXPECT_EQ(inout->LoadTestFile(FormatUnknown, path("x.txt"), true), ReadOutcome::Failed);
    EXPECT_EQ(prompts.shownTexts(), QStringList{QString::fromStdString(path("x.txt")) + ": Unknown \".TXT\" file type"});
    EXPECT_EQ(state->CurrentFileName, "");
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(DispatchTest, CodeZeroPicksTheNativeReaderByExtension) {
    writeBytes(path("t.cpt"), kCpt);
    writeBytes(path("c.CPD"), fixture("cpd_basic.CPD"));
    ASSERT_EQ(inout->LoadTestFile(FormatUnknown, path("t.cpt"), false), ReadOutcome::Read);
    EXPECT_EQ(inout->CurrentFormat, FormatCpt);
    EXPECT_EQ(state->CurrentSounding.Count, 3);
    EXPECT_EQ(state->CurrentSounding.TestNo, "CPT1");
    ASSERT_EQ(inout->LoadTestFile(FormatUnknown, path("c.CPD"), false), ReadOutcome::Read);
    EXPECT_EQ(inout->CurrentFormat, FormatCpd);
    EXPECT_EQ(state->CurrentSounding.TestNo, "CPT1");
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("; ").toStdString();
}

TEST_F(DispatchTest, AFileOfAnotherFormatThanTheChosenOneOpensWithItsOwnFormat) {
    writeBytes(path("t.cpt"), kCpt);
    writeBytes(path("c.CPD"), fixture("cpd_basic.CPD"));
    writeBytes(path("plain.CPD"), "no header here\r\n");
    struct Case {
        int chosen;
        std::string file;
        int opened;
    };
    const Case cases[] = {
        {FormatCpd, "t.cpt", FormatCpt},          // the extension names the format
        {FormatHogentogler, "c.CPD", FormatCpd},  // the file version names it
        {FormatGef, "c.CPD", FormatCpd},
        {FormatHogentogler, "plain.CPD", FormatHogentogler},  // nothing named: the choice stands
        {FormatCpd, "x.txt", FormatCpd},
    };
    for (const Case& c : cases) EXPECT_EQ(inout->FormatToOpen(c.chosen, path(c.file)), c.opened) << c.file;

    ASSERT_EQ(inout->LoadTestFile(inout->FormatToOpen(FormatCpd, path("t.cpt")), path("t.cpt"), false),
              ReadOutcome::Read);
    EXPECT_EQ(state->CurrentSounding.TestNo, "CPT1");
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("; ").toStdString();
}

TEST_F(DispatchTest, AFileTheReaderRefusesIsToldOnce) {
    struct Case {
        int format;
        std::string file;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        // The readers say why; no read error follows.
        {FormatCpd, "a.cpt", kCpt, path("a.cpt") + " is not CPT file"},
        {FormatCpt, "b.CPT", "just text\r\n", path("b.CPT") + ": This is not correct CPT File"},
        {FormatCpt, "missing.CPT", "", "File " + path("missing.CPT") + " does not exist..."},
    };
    for (const Case& c : cases) {
        if (!c.bytes.empty()) writeBytes(path(c.file), c.bytes);
        prompts.shown.clear();
        EXPECT_EQ(inout->LoadTestFile(c.format, path(c.file), false), ReadOutcome::Failed) << c.file;
        EXPECT_EQ(prompts.shownTexts(), QStringList{QString::fromStdString(c.message)}) << c.file;
    }
    // A reader that fails without a word leaves the read error to the load.
    inout->bindReader(FormatEnvi, [](PresentationState&, TDaneSondowania&, const std::string&, bool) {
        return ReadOutcome::Failed;
    });
    writeBytes(path("e.STD"), "x\r\n");
    prompts.shown.clear();
    EXPECT_EQ(inout->LoadTestFile(FormatEnvi, path("e.STD"), false), ReadOutcome::Failed);
    EXPECT_EQ(prompts.shownTexts(),
              QStringList{QString::fromStdString("File " + path("e.STD") + " read error or file does not exist")});
}

TEST_F(DispatchTest, AReadLoadCompletesTheTestAndTheMainWindow) {
    inout->bindReader(FormatGef, fakeReader(ReadOutcome::Read, {5, M, M, 7, M}));
    // A dissipation side file beside the test and a soil column with its method.
    writeBytes(path("f.GEF"), "x\r\n");
    writeBytes(path("f.dpt"), "$\r\nMIRAVO-1.00\r\n#\r\nAD=0.0,U=0.5,D=1.5\r\nAD=1.0,U=0.4\r\n");
    writeBytes(path("f.b01"), fixture("column.b01"));
    state->SoilColumn.Samples.Items.resize(2);
    state->TestFlags.push_back({"1", 1.0, "old flag"});
    state->Options.ClassificationDone = true;

    ASSERT_EQ(inout->LoadTestFile(FormatGef, path("f.GEF"), true), ReadOutcome::Read);
    EXPECT_EQ(readerCalls, std::vector<std::string>{path("f.GEF") + " interactive"});
    const TDaneSondowania& s = state->CurrentSounding;
    EXPECT_EQ(s.TestNo, "F-1");
    EXPECT_EQ(s.Count, 5);
    EXPECT_FLOAT_EQ(static_cast<float>(s.DepthStep), 0.02f);
    EXPECT_FLOAT_EQ(static_cast<float>(s.FinalDepth), 0.10f);
    EXPECT_TRUE(s.has(ChannelRfNEN));  // derived channels computed
    EXPECT_EQ(state->CurrentFileName, path("f.GEF"));
    EXPECT_EQ(inout->CurrentFormat, FormatGef);
    EXPECT_EQ(state->DissipationTests.Count(), 1);
    EXPECT_EQ(state->SoilColumn.LayerCount(), 2);
    EXPECT_TRUE(state->SoilColumn.Samples.Items.empty());
    EXPECT_TRUE(state->TestFlags.empty());
    EXPECT_TRUE(state->Options.RecalcNeeded);
    EXPECT_FALSE(state->Options.ClassificationDone);
    EXPECT_EQ(state->MissingRuns.Starts[ChannelQc], (std::vector<int>{0, 2}));
    EXPECT_EQ(state->MissingRuns.Ends[ChannelQc], (std::vector<int>{0, 3}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reset page window", "fill title block", "choose channels",
                                                    "show page view", "buttons after load", "status 0 f.GEF",
                                                    "status 2 Identification Layered soil test method"}));
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("; ").toStdString();

    // A quiet load leaves the title block and the channel choice alone.
    host.calls.clear();
    ASSERT_EQ(inout->LoadTestFile(FormatGef, path("f.GEF"), false), ReadOutcome::Read);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "fill title block"), 0);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "choose channels"), 0);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "buttons after load"), 1);
}

TEST_F(DispatchTest, ALoadThatDoesNotReadLeavesNoTestBehind) {
    struct Case {
        ReadOutcome outcome;
        QStringList messages;
    };
    const Case cases[] = {
        {ReadOutcome::Failed,
         QStringList{QString::fromStdString("File " + path("f.GEF") + " read error or file does not exist")}},
        {ReadOutcome::Cancelled, QStringList{}},
    };
    writeBytes(path("f.GEF"), "x\r\n");
    for (const Case& c : cases) {
        writeBytes(path("good.CPT"), kCpt);
        ASSERT_EQ(inout->LoadTestFile(FormatCpt, path("good.CPT"), false), ReadOutcome::Read);
        writeBytes(path("f.dpt"), "$\r\nMIRAVO-1.00\r\n#\r\nAD=1.50,U=0.5,D=0.0\r\n");
        inout->bindReader(FormatGef, fakeReader(c.outcome, {1, 2, 3}));
        prompts.shown.clear();
        host.calls.clear();

        EXPECT_EQ(inout->LoadTestFile(FormatGef, path("f.GEF"), true), c.outcome);
        EXPECT_EQ(prompts.shownTexts(), c.messages);
        EXPECT_EQ(state->CurrentFileName, "");
        EXPECT_EQ(inout->CurrentFormat, FormatUnknown);
        EXPECT_EQ(state->CurrentSounding.Count, 0);
        EXPECT_EQ(state->CurrentSounding.TestNo, "");
        for (int ch = 1; ch <= kChannelCount; ++ch) EXPECT_FALSE(state->CurrentSounding.has(ch)) << ch;
        EXPECT_TRUE(state->HeaderLines.empty());
        EXPECT_EQ(state->DissipationTests.Count(), 0);
        EXPECT_TRUE(host.calls.empty());
        // Nothing can be saved over the file that failed.
        EXPECT_FALSE(inout->SaveTestFile());
        EXPECT_FALSE(fileExists(path("f.cpd")));
    }
}

// Only files are opened: a named pipe would keep the program waiting in open() for a writer, for good.
// Anything that is not a file is refused with what it is, before a reader or the detection opens it.
TEST_F(DispatchTest, WhatIsNotAFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(path("pipe.GEF").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(path("pipe.001").c_str(), 0600), 0);
    QDir().mkpath(QString::fromStdString(path("folder.CPT")));
    ASSERT_EQ(::symlink("loop.AGS", path("loop.AGS").c_str()), 0);
    ASSERT_EQ(::symlink("nothing.CPD", path("gone.CPD").c_str()), 0);
    const struct {
        const char* name;
        int code;
        const char* what;
    } cases[] = {
        {"pipe.GEF", FormatGef, "it is a named pipe, not a file"},
        {"pipe.001", FormatGme, "it is a named pipe, not a file"},
        {"folder.CPT", FormatCpt, "it is a folder, not a file"},
        {"loop.AGS", FormatAgs, "it is a link that leads in a circle"},
        {"gone.CPD", FormatCpd, "it is a link to a file that does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inout->bindReader(c.code, fakeReader(ReadOutcome::Read, {1}));
        readerCalls.clear();
        prompts.shown.clear();
        EXPECT_EQ(inout->LoadTestFile(c.code, path(c.name), true), ReadOutcome::Failed);
        EXPECT_TRUE(readerCalls.empty());
        EXPECT_EQ(prompts.shownTexts(),
                  QStringList{QString::fromStdString(path(c.name) + " cannot be read: " + c.what)});
        EXPECT_EQ(state->CurrentFileName, "");
    }
    // The detection reads the first lines of ".0*" files: a pipe is not known, and not waited on.
    EXPECT_EQ(inout->DetectFileFormat("pipe.001"), FormatUnknown);
    EXPECT_FALSE(readFileBytes(path("pipe.GEF")));
    EXPECT_FALSE(readLines(path("pipe.GEF")));
}

// A test file cut inside its last line is shown as far as it was read, and the user is told.
TEST_F(DispatchTest, AFileCutInsideALineIsShownWithAWord) {
    writeBytes(path("t.CPT"), kCpt);
    ASSERT_EQ(inout->LoadTestFile(FormatCpt, path("t.CPT"), false), ReadOutcome::Read);
    ASSERT_TRUE(inout->SaveTestFile());
    const std::string whole = readBytes(path("t.cpd"));
    ASSERT_EQ(whole.substr(whole.size() - 2), "\r\n");

    prompts.shown.clear();
    ASSERT_EQ(inout->LoadTestFile(FormatCpd, path("t.cpd"), false), ReadOutcome::Read);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("; ").toStdString();

    writeBytes(path("t.cpd"), whole.substr(0, whole.size() - 2));  // the line ends are gone
    ASSERT_EQ(inout->LoadTestFile(FormatCpd, path("t.cpd"), false), ReadOutcome::Read);
    EXPECT_EQ(state->CurrentSounding.Count, 3);
    EXPECT_EQ(
        prompts.shownTexts(),
        QStringList{QString::fromStdString("The file " + path("t.cpd") +
                                           " ends inside a line: it may have been cut short, and its last line may be "
                                           "incomplete. The test is shown as far as it was read, down to 1.04 m.")});
}

// Whether a file was cut short is told by its last line, not by its last byte: a complete GEF file whose
// last line has no line end, or that closes with an end-of-file mark, loads without a word.
TEST_F(DispatchTest, OnlyALastLineThatIsReallyIncompleteIsReportedAsCutShort) {
    struct NoQuestion : GefImportPrompt {
        bool confirmImport(TGEFHeader&, PresentationSettings&, TestChannelDefinitions&) override { return true; }
    } gefPrompt;
    inout->bindReader(FormatGef, [&](PresentationState& st, TDaneSondowania& staged, const std::string& f, bool) {
        return ReadGef(st, staged, f, false, gefPrompt, gefEnglishTexts());
    });
    const std::string gef = "#GEFID= 1, 1, 0\r\n#COLUMN= 2\r\n#COLUMNINFO= 1, m, penetration length, 1\r\n"
                            "#COLUMNINFO= 2, MPa, cone resistance, 2\r\n#EOH=\r\n0.02 1.5\r\n";
    writeBytes(path("t.CPT"), kCpt);
    ASSERT_EQ(inout->LoadTestFile(FormatCpt, path("t.CPT"), false), ReadOutcome::Read);
    ASSERT_TRUE(inout->SaveTestFile());
    const std::string cpd = readBytes(path("t.cpd"));
    const struct {
        const char* what;
        const char* name;
        int code;
        std::string bytes;
        int count;
        const char* message;  // "" for none
    } cases[] = {
        {"a GEF file whose last line has no line end", "a.GEF", FormatGef, gef + "0.04 1.6", 2, ""},
        {"a GEF file closed by an end-of-file mark", "b.GEF", FormatGef, gef + "0.04 1.6\r\n\x1a", 2, ""},
        {"a GEF file whose last line has no line end and an end-of-file mark", "c.GEF", FormatGef,
         gef + "0.04 1.6\x1a", 2, ""},
        {"a GEF file cut inside its last line", "d.GEF", FormatGef, gef + "0.04", 1,
         " ends inside line 7, which is not read: it was cut short. The test is shown as far as it was read, down "
         "to 0.02 m."},
        {"a test file closed by an end-of-file mark", "e.cpd", FormatCpd, cpd + "\x1a", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path(c.name), c.bytes);
        prompts.shown.clear();
        ASSERT_EQ(inout->LoadTestFile(c.code, path(c.name), false), ReadOutcome::Read);
        EXPECT_EQ(state->CurrentSounding.Count, c.count);
        const QStringList expected = *c.message ? QStringList{QString::fromStdString("The file " + path(c.name) +
                                                                                     c.message)}
                                                : QStringList{};
        EXPECT_EQ(prompts.shownTexts(), expected);
    }
}

TEST_F(DispatchTest, AFormatWithoutABoundReaderFailsWithTheReadError) {
    writeBytes(path("r.AGS"), "\"PROJ\"\r\n");
    EXPECT_EQ(inout->LoadTestFile(FormatAgs, path("r.AGS"), false), ReadOutcome::Failed);
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(state->CurrentFileName, "");
}

TEST_F(DispatchTest, TheHeaderDialogsCorrelationMultipliesByTheUnitFactors) {
    writeBytes(path("e.STD"), "x\r\n");
    state->Settings.UnitFactors[ChannelQc] = 2.0;
    inout->bindReader(FormatEnvi, [this](PresentationState& st, TDaneSondowania& staged, const std::string& f, bool i) {
        st.CorrelateToPhysical = true;
        return fakeReader(ReadOutcome::Read, {1, 2, 3})(st, staged, f, i);
    });
    prompts.answers = {platform::Answer::Yes};
    ASSERT_EQ(inout->LoadTestFile(FormatEnvi, path("e.STD"), false), ReadOutcome::Read);
    EXPECT_FLOAT_EQ(state->CurrentSounding.channel(ChannelQc)[2], 6.0f);
    // The next load without the dialog's request leaves the values alone.
    inout->bindReader(FormatEnvi, fakeReader(ReadOutcome::Read, {1, 2, 3}));
    ASSERT_EQ(inout->LoadTestFile(FormatEnvi, path("e.STD"), false), ReadOutcome::Read);
    EXPECT_FLOAT_EQ(state->CurrentSounding.channel(ChannelQc)[2], 3.0f);
}

TEST_F(DispatchTest, APendingFileIsDetectedLoadedAndForgotten) {
    QDir().mkpath(QString::fromStdString(path("data")));
    writeBytes(path("data/p.CPT"), kCpt);
    state->UserObjects->Add(std::make_unique<drawing::TPunkt>(10, 20, 3, 0));
    state->SeriesObjects->Add(std::make_unique<drawing::TPunkt>(10, 20, 3, 0));
    inout->PendingFileName = path("data/p.CPT");
    inout->OpenPendingFile();
    EXPECT_EQ(inout->PendingFileName, "");
    EXPECT_EQ(state->DataDir, path("data/"));
    EXPECT_EQ(state->CurrentFileName, path("data/p.CPT"));
    EXPECT_EQ(state->CurrentSounding.Count, 3);
    EXPECT_EQ(state->UserObjects->Count(), 0);
    EXPECT_EQ(state->SeriesObjects->Count(), 0);
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.front(), "clear graph type");
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "fill title block"), 1);  // interactive

    host.calls.clear();
    inout->OpenPendingFile();  // nothing pending: nothing happens
    EXPECT_TRUE(host.calls.empty());
}

// A file named on the command line opens without a question: its reader runs without its dialogs, the
// title block is filled and no channel choice is asked for.
TEST_F(DispatchTest, APendingFileOpensWithoutAsking) {
    inout->bindReader(FormatGef, fakeReader(ReadOutcome::Read, {1, 2, 3}));
    writeBytes(path("g.GEF"), "x\r\n");
    inout->PendingFileName = path("g.GEF");
    inout->OpenPendingFile();
    EXPECT_EQ(state->CurrentFileName, path("g.GEF"));
    EXPECT_EQ(readerCalls, std::vector<std::string>{path("g.GEF") + " quiet"});
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "choose channels"), 0);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "fill title block"), 1);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("; ").toStdString();
}

// A file named on the command line that cannot be opened is told in one box that names it and says why.
TEST_F(DispatchTest, APendingFileThatCannotBeOpenedIsToldOnceWithItsName) {
    writeBytes(path("empty.cpt"), "");
    writeBytes(path("noextension"), "anything\r\n");
    const struct {
        std::string file;
        QString says;
    } cases[] = {
        {path("missing.GEF"), "File " + QString::fromStdString(path("missing.GEF")) + " does not exist..."},
        {path("missing.CPD"), "File " + QString::fromStdString(path("missing.CPD")) + " does not exist..."},
        {path("empty.cpt"), QString::fromStdString(path("empty.cpt")) + ": This is not correct CPT File"},
        {path("noextension"), QString::fromStdString(path("noextension")) + ": Unknown \"\" file type"},
        {"/dev/zero", "/dev/zero cannot be read: it is a device, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        prompts.shown.clear();
        inout->PendingFileName = c.file;
        inout->OpenPendingFile();
        EXPECT_EQ(prompts.shownTexts(), QStringList{c.says});
        EXPECT_EQ(state->CurrentFileName, "");
    }
}

// ---------------------------------------------------------------------------------------------------
// Saving

TEST_F(DispatchTest, SaveWritesTheTestAsCpdWithItsColumnAndChangedDissipation) {
    struct Case {
        bool saveClassification;
        std::deque<platform::Answer> answers;
        bool columnWritten;
        int questions;
    };
    const Case cases[] = {
        {false, {}, true, 0},
        {true, {platform::Answer::Yes}, true, 1},
        {true, {platform::Answer::No}, false, 1},
    };
    for (const Case& c : cases) {
        for (const char* f : {"t.cpd", "t.b01", "t.dpt"}) QFile::remove(QString::fromStdString(path(f)));
        writeBytes(path("t.CPT"), kCpt);
        ASSERT_EQ(inout->LoadTestFile(FormatCpt, path("t.CPT"), false), ReadOutcome::Read);
        state->SoilColumn.Layers = {{0.0, 1.2, 3, 12, "sand", 0}};
        state->DissipationTests.Runs.push_back({1.5, {0.0f, 1.0f}, {0.5f, 0.4f}, 0.4f});
        state->DissipationTests.Changed = true;
        state->Options.SaveClassification = c.saveClassification;
        state->Settings.Decimals[ChannelQc] = 2;
        prompts.answers = c.answers;
        prompts.shown.clear();
        host.calls.clear();

        ASSERT_TRUE(inout->SaveTestFile());
        EXPECT_EQ(state->CurrentFileName, path("t.cpd"));
        EXPECT_EQ(static_cast<int>(prompts.shown.size()), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(prompts.shown[0].text, "Save classification to file?");
        }
        EXPECT_EQ(fileExists(path("t.b01")), c.columnWritten);
        EXPECT_TRUE(fileExists(path("t.dpt")));
        EXPECT_FALSE(state->DissipationTests.Changed);
        EXPECT_EQ(host.calls, std::vector<std::string>{"status 0 t.cpd"});

        TDaneSondowania back;
        PresentationSettings settings = state->Settings;
        ASSERT_TRUE(ReadCpd(back, settings, path("t.cpd"), state->Texts));
        EXPECT_EQ(back.Count, 3);
        EXPECT_FLOAT_EQ(back.channel(ChannelQc)[2], 2.5f);
        EXPECT_EQ(back.X, "1000.50");
    }
}

TEST_F(DispatchTest, SaveReportsAFileThatCannotBeWritten) {
    writeBytes(path("t.CPT"), kCpt);
    ASSERT_EQ(inout->LoadTestFile(FormatCpt, path("t.CPT"), false), ReadOutcome::Read);
    QDir().mkpath(QString::fromStdString(path("t.cpd")));  // a folder where the file should go
    EXPECT_FALSE(inout->SaveTestFile());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Error);
    EXPECT_EQ(prompts.shown[0].text, QString::fromStdString("File " + path("t.cpd") +
                                                            " cannot be written: " + path("t.cpd") + " is a folder"));
}

// The test file is written but its soil column and dissipation file are not (no room, or something in
// their place): the save fails and one message names each file that was not written, with the reason.
TEST_F(DispatchTest, SaveChecksEveryFileItWrites) {
    writeBytes(path("t.CPT"), kCpt);
    ASSERT_EQ(inout->LoadTestFile(FormatCpt, path("t.CPT"), false), ReadOutcome::Read);
    state->SoilColumn.Layers = {{0.0, 1.2, 3, 12, "sand", 0}};
    state->DissipationTests.Runs.push_back({1.5, {0.0f, 1.0f}, {0.5f, 0.4f}, 0.4f});
    state->DissipationTests.Changed = true;
    for (const char* f : {"t.b01", "t.dpt"}) QDir().mkpath(QString::fromStdString(path(f)));
    prompts.shown.clear();

    EXPECT_FALSE(inout->SaveTestFile());
    EXPECT_TRUE(fileExists(path("t.cpd")));
    EXPECT_TRUE(state->DissipationTests.Changed);  // still to be saved
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Error);
    const auto line = [this](const std::string& f) {
        return QString::fromStdString("File " + path(f) + " cannot be written: " + path(f) + " is a folder");
    };
    EXPECT_EQ(prompts.shown[0].text, line("t.b01") + "\n" + line("t.dpt"));
}

// A save replaces without asking only the files the test was read from or saved to. Any other file in
// the way (another test's, beside a GEF file of the same name, or one that appeared after the load) is
// replaced only after Yes to a question that names it, No by default; after No nothing of the save is
// written and every file stays as it was, byte for byte. The test file chosen in the save dialog, which
// asked itself, is not named again; its side files are.
TEST_F(DispatchTest, ASaveReplacesAnotherTestsFilesOnlyWhenTheUserSaysSo) {
    const std::string otherCpd = "[TEST]\r\nFile version=CPD-002\r\nTestNo=OTHER\r\n\r\n[DATA]\r\nD:1.00\r\n";
    const std::string otherColumn = "[TEST]\r\nFile version=TRELVO-001\r\nMethod=other\r\n";
    const std::string otherDissipation = "$\r\nMIRAVO-1.00\r\n#\r\nAD=2.0,U=100,D=3.00\r\n";
    // The test of t.CPT with a soil column and changed dissipation runs, which a save writes too.
    const auto openWithSideData = [this] {
        writeBytes(path("t.CPT"), kCpt);
        ASSERT_EQ(inout->LoadTestFile(FormatCpt, path("t.CPT"), false), ReadOutcome::Read);
        state->SoilColumn.Layers = {{0.0, 1.2, 3, 12, "sand", 0}};
        state->DissipationTests.Runs.push_back({1.5, {0.0f, 1.0f}, {0.5f, 0.4f}, 0.4f});
        state->DissipationTests.Changed = true;
    };
    const auto otherTestAs = [&](const std::string& base) {
        writeBytes(path(base + ".cpd"), otherCpd);
        writeBytes(path(base + ".b01"), otherColumn);
        writeBytes(path(base + ".dpt"), otherDissipation);
    };
    struct Case {
        const char* what;
        std::function<void()> open;       // opens the test and puts the other files in place
        std::string saveAs;               // "" for Save
        std::vector<std::string> others;  // the files of something else that the save would replace
        std::string chosen;               // the one of them chosen in the save dialog: not asked about
    };
    const Case cases[] = {
        {"the test file beside a GEF file of the same name",
         [&] {
             writeBytes(path("clash.GEF"), "x");
             writeBytes(path("clash.cpd"), otherCpd);
             inout->bindReader(FormatGef, fakeReader(ReadOutcome::Read, {1, 2, 3}));
             ASSERT_EQ(inout->LoadTestFile(FormatGef, path("clash.GEF"), false), ReadOutcome::Read);
         },
         "",
         {"clash.cpd"},
         ""},
        {"the test file and both side files under the name of a Save As",
         [&] {
             openWithSideData();
             otherTestAs("other");
         },
         "other",
         {"other.cpd", "other.b01", "other.dpt"},
         ""},
        {"the side files of the test file chosen in the save dialog",
         [&] {
             openWithSideData();
             otherTestAs("other");
         },
         "other.cpd",
         {"other.cpd", "other.b01", "other.dpt"},
         "other.cpd"},
        {"a side file that appeared after the load",
         [&] {
             openWithSideData();
             writeBytes(path("t.b01"), otherColumn);
         },
         "",
         {"t.b01"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"clash.cpd", "t.cpd", "t.b01", "t.dpt", "other.cpd", "other.b01", "other.dpt"})
            QFile::remove(QString::fromStdString(path(f)));
        c.open();
        std::map<std::string, std::string> before;
        for (const std::string& f : c.others) before[f] = readBytes(path(f));
        const std::string openFile = state->CurrentFileName;
        QStringList named;
        for (const std::string& f : c.others)
            if (f != c.chosen) named << QString::fromStdString(path(f));

        for (const platform::Answer answer : {platform::Answer::No, platform::Answer::Yes}) {
            SCOPED_TRACE(answer == platform::Answer::Yes ? "Yes" : "No");
            prompts.shown.clear();
            prompts.answers = {answer};
            const bool saved = inout->SaveTestFile(c.saveAs.empty() ? std::string() : path(c.saveAs));
            ASSERT_EQ(prompts.shown.size(), 1u) << prompts.shownTexts().join("; ").toStdString();
            EXPECT_EQ(prompts.shown[0].buttons, platform::Buttons::YesNoDefaultNo);
            for (const QString& f : named) EXPECT_TRUE(prompts.shown[0].text.contains(f)) << f.toStdString();
            if (!c.chosen.empty()) {
                EXPECT_FALSE(prompts.shown[0].text.contains(QString::fromStdString(path(c.chosen) + "\n")));
            }
            EXPECT_EQ(saved, answer == platform::Answer::Yes);
            if (answer == platform::Answer::No) {
                for (const auto& [f, bytes] : before) EXPECT_EQ(readBytes(path(f)), bytes) << f;
                EXPECT_EQ(state->CurrentFileName, openFile);
                continue;
            }
            // Replaced by the test, as a save writes it.
            const std::string written = state->CurrentFileName;
            EXPECT_EQ(readBytes(written), cpdBytes(state->CurrentSounding, state->Settings));
            for (const auto& [f, bytes] : before) EXPECT_NE(readBytes(path(f)), bytes) << f;
            if (state->SoilColumn.LayerCount() > 0) {
                EXPECT_EQ(readBytes(withExtension(written, ".b01")), state->SoilColumn.FileBytes());
            }
        }
        // Saved there once, its files are the test's own: the next save asks nothing.
        prompts.shown.clear();
        EXPECT_TRUE(inout->SaveTestFile());
        EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("; ").toStdString();
    }
}

// The files a test was read from are its own: saving it asks nothing, and a test read from a ".CPD" file
// is written back into that file, not beside it.
TEST_F(DispatchTest, ATestIsSavedIntoItsOwnFilesWithoutAQuestion) {
    writeBytes(path("t.CPT"), kCpt);
    ASSERT_EQ(inout->LoadTestFile(FormatCpt, path("t.CPT"), false), ReadOutcome::Read);
    state->SoilColumn.Layers = {{0.0, 1.2, 3, 12, "sand", 0}};
    ASSERT_TRUE(WriteCpd(state->CurrentSounding, state->Settings, path("T.CPD")));
    ASSERT_TRUE(state->SoilColumn.Write(path("T.b01")));
    writeBytes(path("T.dpt"), "$\r\nMIRAVO-1.00\r\n#\r\nAD=2.0,U=100,D=3.00\r\n");

    ASSERT_EQ(inout->LoadTestFile(FormatCpd, path("T.CPD"), false), ReadOutcome::Read);
    ASSERT_EQ(state->SoilColumn.LayerCount(), 1);
    state->DissipationTests.Changed = true;
    state->CurrentSounding.TestNo = "CPT1-B";
    prompts.shown.clear();
    ASSERT_TRUE(inout->SaveTestFile());
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("; ").toStdString();
    EXPECT_EQ(state->CurrentFileName, path("T.CPD"));
    const QStringList files = QDir(QString::fromStdString(path(""))).entryList(QDir::Files);
    EXPECT_TRUE(files.contains("T.CPD"));
    EXPECT_FALSE(files.contains("T.cpd"));
    EXPECT_NE(readBytes(path("T.CPD")).find("TestNo=CPT1-B\r\n"), std::string::npos);
}

// Import questions answered as they are put: each reader takes what it proposes.
struct AcceptEveryImport : GefImportPrompt, AgsImportPrompt, GmeImportPrompt, HogenHeaderPrompt, BergHeaderPrompt {
    bool confirmImport(TGEFHeader&, PresentationSettings&, TestChannelDefinitions&) override { return true; }
    bool confirmImport(const TAgsSections&, const std::vector<AgsHole>&, std::size_t&) override { return true; }
    std::optional<GmeProbeConstants> askProbeConstants(const GmeImportQuestion& q) override { return q.Constants; }
    std::optional<HogenHeaderAnswer> ShowHogenHeaderDialog(const std::vector<std::string>&,
                                                           const HogenHeaderAnswer& current) override {
        return current;
    }
    std::optional<BergHeaderAnswer> ShowHeaderDialog(const std::vector<std::string>&,
                                                     const BergHeaderAnswer& current) override {
        return current;
    }
    HogenImportChoices hogenChoices;
};

// Every reader bound as the program binds it, asking `prompts`.
void bindEveryReader(TestFileDispatcher& d, AcceptEveryImport& prompts) {
    d.bindReader(FormatGef, [&prompts](PresentationState& s, TDaneSondowania& staged, const std::string& fileName,
                                       bool interactive) { return ReadGef(s, staged, fileName, interactive, prompts); });
    d.bindReader(FormatAgs, agsFormatReader(prompts));
    d.bindReader(FormatEnvi, enviFormatReader());
    d.bindReader(FormatGme, gmeFormatReader(prompts, gmeTextsFromLanguage()));
    d.bindReader(FormatHogentogler, hogenFormatReader(prompts, prompts.hogenChoices, hogenTextsFromLanguage()));
    d.bindReader(FormatVdBerg, bergFormatReader(prompts, bergTextsFromLanguage()));
}

// The program started anew in `programDir` with `settings`, every reader bound as the program binds it.
struct FreshProgram {
    FreshProgram(const std::string& programDir, const std::string& configDir, const PresentationSettings& settings)
        : st(programDir, englishTexts()), d(st) {
        st.ConfigDir = configDir;
        st.Settings = settings;
        bindEveryReader(d, answers);
    }
    PresentationState st;
    AcceptEveryImport answers;
    TestFileDispatcher d;
};

// A file opened after a file of any format is the test it is when it is the first file opened: every
// field and sample of the sounding, the file a save writes and the AGS file the export proposes. The
// earlier file's probe data, borehole, operator, location, top level and axis choices, among others,
// do not pass into a test whose file does not give them.
TEST_F(DispatchTest, EachFileOpensAsTheTestItIsWhenOpenedFirst) {
    struct Source {
        const char* Name;
        int Code;
    };
    const Source sources[] = {
        {"every_field.CPD", FormatCpd}, {"probe.CPT", FormatCpt}, {"T1.001", FormatGme},
        {"RUN.001", FormatVdBerg},      {"T12.CPD", FormatHogentogler}, {"survey.GEF", FormatGef},
        {"basic.STD", FormatEnvi},      {"basic.ags", FormatAgs},
    };
    for (const char* f : {"reset/every_field.CPD", "gme/T1.001", "gme/T1.101", "gme/T1.D01", "gme/T1.D03",
                          "vdberg/RUN.001", "hogen/T12.CPD", "gef/survey.GEF", "gef/_diss_1survey.GEF",
                          "agsenvi/basic.STD", "agsenvi/basic.ags"})
        writeBytes(path(fileNameOf(f)), fixture(f));
    // A field logger's test with the probe's area factors, areas and number, and a borehole.
    writeBytes(path("probe.CPT"),
               "$\r\nHA=1,HD=05.03.2026,HJ=P-17,HK=BH-CPT,HQ=J.Smith,HX=1000.50,HZ=12.35,ME=CPT1,MA=0.58,MB=0.02,"
               "MC=15.1,MD=198.95,MF=1750\r\nRN=\r\n#\r\nD=1.00,QC=1.5,FS=10,U=100\r\nD=1.02,QC=2.0,FS=20,U=110\r\n#$\r\n");

    struct Opened {
        TDaneSondowania Sounding;
        std::string Saved;
        std::string AgsProposed;
        PresentationSettings SettingsBefore;  // the user's settings as the last file was opened
    };
    // Opens `files` in turn in a new state with `settings`, as the user opens them, and saves the last
    // as `saveAs`.
    const auto openInTurn = [&](const std::vector<Source>& files, const PresentationSettings& settings,
                                const std::string& saveAs) {
        FreshProgram program(path(""), state->ConfigDir, settings);
        PresentationState& st = program.st;
        TestFileDispatcher& d = program.d;
        Opened o;
        for (const Source& f : files) {
            o.SettingsBefore = st.TestDefinitions.usersSettings(st.Settings);
            EXPECT_EQ(d.LoadTestFile(f.Code, path(f.Name), true), ReadOutcome::Read) << f.Name;
        }
        o.Sounding = st.CurrentSounding;
        EXPECT_TRUE(d.SaveTestFile(path(saveAs)));
        o.Saved = readBytes(path(saveAs));
        o.AgsProposed = AgsFileBytes(AgsExportDefaults(st.CurrentSounding), st.CurrentSounding, st.Settings);
        return o;
    };
    // The program's channel definitions, which belong to the program and not to a test, as they are at
    // a start without a settings file.
    PresentationSettings defaults;
    defaults.applyChannelDefaults(englishTexts(), true);
    for (const Source& second : sources) {
        for (const Source& before : sources) {
            SCOPED_TRACE(std::string(before.Name) + ", then " + second.Name);
            const std::string pair = std::string(before.Name) + "_" + second.Name;
            const Opened after = openInTurn({before, second}, defaults, "after_" + pair + ".cpd");
            // The same file opened first, with the user's settings as the other file left them.
            const Opened first = openInTurn({second}, after.SettingsBefore, "first_" + pair + ".cpd");
            ASSERT_GT(first.Sounding.Count, 0);
            expectSameSounding(after.Sounding, first.Sounding);
            EXPECT_EQ(after.Saved, first.Saved);
            EXPECT_EQ(after.AgsProposed, first.AgsProposed);
        }
    }
}

// A GeoMil test names and rounds the conductivity and inclination it brings its own way while it is on
// show; the next test, of any format, has the user's definitions again: it is shown, saved and exported
// as when it is the first file opened.
TEST_F(DispatchTest, AGeoMilTestsChannelDefinitionsDoNotPassToTheNextTest) {
    // A GeoMil cone with conductivity (E) and inclination (I).
    std::string gme = fixture("gme/T1.001");
    const std::size_t cone = gme.find("c10cfpi.5");
    ASSERT_NE(cone, std::string::npos);
    writeBytes(path("T1.001"), gme.replace(cone, 9, "c10cfpei.5"));
    writeBytes(path("T1.101"), fixture("gme/T1.101"));
    // A test with inclination and conductivity (6 and 10 in the file), and one with inclination.
    writeBytes(path("ec.CPD"),
               "[TEST]\r\nFile version=CPD-002\r\nTestNo=EC-1\r\n\r\n[CHANNELS]\r\n"
               "Channels=1,6,10\r\n\r\n[DATA]\r\nD:0.02,1:1.250,6:1.234,10:12.345\r\n"
               "D:0.04,1:2.500,6:2.345,10:23.456\r\n");
    writeBytes(path("tilt.GEF"),
               "#GEFID= 1, 1, 0\r\n#COLUMN= 3\r\n#COLUMNINFO= 1, m, penetration length, 1\r\n"
               "#COLUMNINFO= 2, MPa, cone resistance, 2\r\n#COLUMNINFO= 3, deg, inclination, 8\r\n"
               "#COLUMNSEPARATOR= ;\r\n#TESTID= TILT-1\r\n#EOH=\r\n"
               "0.02;1.250;1.234;\r\n0.04;2.500;2.345;\r\n");
    // The user's definitions, their own for both channels.
    PresentationSettings users;
    users.applyChannelDefaults(englishTexts(), true);
    users.setDefinition(ChannelTilt, "Tilt", "TA", "deg", 3, 0);
    users.Units[ChannelConductivity] = "mS/m";

    struct Definition {
        std::string Name, Symbol, Unit;
        int Decimals;
        bool operator==(const Definition&) const = default;
    };
    struct Opened {
        std::array<Definition, 2> Definitions;  // inclination, conductivity
        std::string Saved, Exported;
    };
    const auto definitions = [](const PresentationSettings& s) {
        std::array<Definition, 2> d;
        for (std::size_t k = 0; k < d.size(); ++k) {
            const auto c = static_cast<std::size_t>(k == 0 ? ChannelTilt : ChannelConductivity);
            d[k] = {s.Names[c], s.Symbols[c], s.Units[c], s.Decimals[c]};
        }
        return d;
    };
    // Opens `files` in turn in a new state with the user's settings; the last saved as CPD and
    // exported as GEF.
    const auto openInTurn = [&](const std::vector<std::string>& files, const std::string& out) {
        FreshProgram program(path(""), state->ConfigDir, users);
        PresentationState& st = program.st;
        TestFileDispatcher& d = program.d;
        for (const std::string& f : files)
            EXPECT_EQ(d.LoadTestFile(d.FormatToOpen(FormatUnknown, path(f)), path(f), true), ReadOutcome::Read) << f;
        Opened o;
        o.Definitions = definitions(st.Settings);
        std::tie(o.Saved, o.Exported) = saveAndExport(d, st, out);
        return o;
    };

    // The GeoMil test itself shows and writes its own definitions.
    const Opened geoMil = openInTurn({"T1.001"}, "gme");
    EXPECT_EQ(geoMil.Definitions[0], (Definition{"Inclination", "Incl.", "Deg", 1}));
    EXPECT_EQ(geoMil.Definitions[1], (Definition{"Conductivity", "Conduct.", "mS/cm", 2}));
    EXPECT_NE(geoMil.Saved.find("\r\n10=Conductivity;Conduct.;mS/cm;2;"), std::string::npos) << geoMil.Saved;

    for (const char* second : {"ec.CPD", "tilt.GEF"}) {
        SCOPED_TRACE(second);
        const Opened first = openInTurn({second}, std::string("first_") + second);
        const Opened after = openInTurn({"T1.001", second}, std::string("after_") + second);
        ASSERT_FALSE(first.Saved.empty());
        ASSERT_FALSE(first.Exported.empty());
        EXPECT_EQ(first.Definitions, definitions(users));
        EXPECT_EQ(after.Definitions, first.Definitions);
        EXPECT_EQ(after.Saved, first.Saved);
        EXPECT_EQ(after.Exported, first.Exported);
    }
}

// The settings the program keeps for the user hold the user's definitions while a GeoMil test shows its
// own, also after a load the user cancelled; a field the user changed meanwhile is the user's and stays.
TEST_F(DispatchTest, TheUsersSettingsKeepTheUsersDefinitionsUnderAGeoMilTest) {
    for (const char* name : {"T1.001", "T1.101"}) writeBytes(path(name), fixture(std::string("gme/") + name));
    writeBytes(path("t.CPT"), kCpt);
    state->Settings.applyChannelDefaults(englishTexts(), true);
    state->Settings.Decimals[ChannelTilt] = 3;
    state->Options.AutoScale = false;  // the ranges stay as the user set them
    const PresentationSettings users = state->Settings;
    AcceptEveryImport answers;
    bindEveryReader(*inout, answers);
    const auto writtenAtTheEnd = [this] {
        EXPECT_TRUE(saveProgramSettings(*state));
        PresentationSettings read;
        EXPECT_TRUE(ReadCfgFile(read, state->ConfigDir, state->Texts));
        return cfgFileBytes(read);
    };

    ASSERT_EQ(inout->LoadTestFile(FormatGme, path("T1.001"), false), ReadOutcome::Read);
    EXPECT_EQ(state->Settings.Names[ChannelTilt], "Inclination");
    EXPECT_EQ(state->Settings.Decimals[ChannelTilt], 1);
    EXPECT_EQ(writtenAtTheEnd(), cfgFileBytes(users));
    EXPECT_EQ(state->Settings.Decimals[ChannelTilt], 1);  // the test on show keeps its own

    // A load cancelled leaves the GeoMil test on show, with its definitions over the user's.
    std::unique_ptr<TestFileDispatcher::ShownTest> shown = inout->keepShownTest();
    inout->bindReader(FormatCpt, fakeReader(ReadOutcome::Cancelled, {1}));
    ASSERT_EQ(inout->LoadTestFile(FormatCpt, path("t.CPT"), true), ReadOutcome::Cancelled);
    inout->restoreShownTest(std::move(shown));
    EXPECT_EQ(state->Settings.Units[ChannelTilt], "Deg");
    EXPECT_EQ(writtenAtTheEnd(), cfgFileBytes(users));

    // The user renames the inclination and leaves the rest of its row as it shows.
    ParameterTable table = parameterTable(state->Settings);
    table[ChannelTilt][1] = "Tilt X";
    ASSERT_EQ(applyParameterTable(table, *state), 0);
    PresentationSettings changed = users;
    changed.Names[ChannelTilt] = "Tilt X";
    EXPECT_EQ(writtenAtTheEnd(), cfgFileBytes(changed));
    EXPECT_EQ(state->Settings.Units[ChannelTilt], "Deg");

    inout->bindReader(FormatCpt, fakeReader(ReadOutcome::Read, {1}));
    ASSERT_EQ(inout->LoadTestFile(FormatCpt, path("t.CPT"), false), ReadOutcome::Read);
    EXPECT_EQ(cfgFileBytes(state->Settings), cfgFileBytes(changed));
}

// The GEF import taking the grid the user filled in (quantity -> channel cell), for the files it is set for.
struct GridImport : AcceptEveryImport {
    bool confirmImport(TGEFHeader& header, PresentationSettings& settings, TestChannelDefinitions& own) override {
        if (!withGrid) return true;
        return !applyImportGrid(cells, header, settings, own, gefEnglishTexts()).has_value();
    }
    std::array<std::string, kGefQuantities + 1> cells{};
    bool withGrid = false;
};

// The extra channels 71..100 a CPD file declares, and those the GEF import grid names, are the test's own:
// the test shows them, the next test of any format shows, saves and exports as when it is the first file
// opened, and the settings the program writes at the end hold the user's.
TEST_F(DispatchTest, ExtraChannelDefinitionsOfATestDoNotPassToTheNextTest) {
    // A CPD declaring two extra channels, a CPD that declares none, a GEF whose pore pressure (5) the grid
    // puts into channel 72, and a GEF the grid is not asked for.
    writeBytes(path("extra.CPD"),
               "[TEST]\r\nFile version=CPD-002\r\nTestNo=X-1\r\n\r\n[CHANNELS]\r\nChannels=1,71,72\r\n"
               "71=Temperature;Tmp;degC;3;4\r\n72=Salinity;Sal;ppt;0;7\r\n\r\n[DATA]\r\n"
               "D:0.02,1:1.250\r\nD:0.04,1:2.500\r\n");
    writeBytes(path("plain.CPD"),
               "[TEST]\r\nFile version=CPD-002\r\nTestNo=P-1\r\n\r\n[CHANNELS]\r\nChannels=1\r\n\r\n[DATA]\r\n"
               "D:0.02,1:1.250\r\nD:0.04,1:2.500\r\n");
    const std::string gefHead =
        "#GEFID= 1, 1, 0\r\n#COLUMN= 3\r\n#COLUMNINFO= 1, m, penetration length, 1\r\n"
        "#COLUMNINFO= 2, MPa, cone resistance, 2\r\n";
    writeBytes(path("grid.GEF"), gefHead +
                                     "#COLUMNINFO= 3, MPa, pore pressure u1, 5\r\n#TESTID= G-1\r\n#EOH=\r\n"
                                     "0.02 1.5 0.3\r\n0.04 2.5 0.4\r\n");
    writeBytes(path("plain.GEF"), gefHead +
                                      "#COLUMNINFO= 3, MPa, local friction, 3\r\n#TESTID= F-1\r\n#EOH=\r\n"
                                      "0.02 1.5 0.01\r\n0.04 2.5 0.02\r\n");
    // The user's own definitions of the channels the files give.
    PresentationSettings users;
    users.applyChannelDefaults(englishTexts(), true);
    users.setDefinition(71, "Extra A", "XA", "kPa", 1, 0);
    users.setDefinition(72, "Extra B", "XB", "-", 2, 0);

    using Definition = std::tuple<std::string, std::string, std::string, int, int>;
    const auto extraDefinitions = [](const PresentationSettings& s) {
        std::vector<Definition> d;
        for (std::size_t c = 71; c <= kChannelCount; ++c)
            d.emplace_back(s.Names[c], s.Symbols[c], s.Units[c], s.Decimals[c], s.AuxBytes[c]);
        return d;
    };
    struct Opened {
        std::vector<std::vector<Definition>> Shown;  // channels 71..100 as each file was on show
        std::string Saved, Exported;
        PresentationSettings WrittenAtTheEnd;  // as read back
    };
    // Opens `files` in turn in a new state with the user's settings, the grid taken for grid.GEF; the
    // last saved as CPD and exported as GEF, then the program's settings written as at Quit.
    const auto openInTurn = [&](const std::vector<std::string>& files, const std::string& out) {
        PresentationState st(path(""), englishTexts());
        st.ConfigDir = path(out + "_cfg/");
        EXPECT_TRUE(QDir().mkpath(QString::fromStdString(st.ConfigDir)));
        st.Settings = users;
        st.Options.AutoScale = false;  // the ranges stay as the user set them
        TestFileDispatcher d(st);
        GridImport answers;
        answers.cells[5] = "72";
        bindEveryReader(d, answers);
        Opened o;
        for (const std::string& f : files) {
            answers.withGrid = f == "grid.GEF";
            EXPECT_EQ(d.LoadTestFile(d.FormatToOpen(FormatUnknown, path(f)), path(f), true), ReadOutcome::Read) << f;
            o.Shown.push_back(extraDefinitions(st.Settings));
        }
        std::tie(o.Saved, o.Exported) = saveAndExport(d, st, out);
        EXPECT_TRUE(saveProgramSettings(st));
        EXPECT_TRUE(ReadCfgFile(o.WrittenAtTheEnd, st.ConfigDir, st.Texts));
        return o;
    };

    // Each test on show has its own definitions over the user's.
    std::vector<Definition> cpdOwn = extraDefinitions(users);
    cpdOwn[0] = {"Temperature", "Tmp", "degC", 3, 4};
    cpdOwn[1] = {"Salinity", "Sal", "ppt", 0, 7};
    std::vector<Definition> gridOwn = extraDefinitions(users);
    gridOwn[1] = {"pore pressure u1", "u1", "MPa", 2, 0};
    const struct {
        const char* First;
        std::vector<Definition> FirstOwn;
        const char* Second;
    } cases[] = {
        {"extra.CPD", cpdOwn, "plain.GEF"}, {"extra.CPD", cpdOwn, "plain.CPD"}, {"extra.CPD", cpdOwn, "grid.GEF"},
        {"grid.GEF", gridOwn, "plain.CPD"}, {"grid.GEF", gridOwn, "extra.CPD"},
    };
    // The settings file written at the end is the user's, byte for byte.
    const auto expectUsers = [&](const PresentationSettings& written) {
        EXPECT_EQ(extraDefinitions(written), extraDefinitions(users));
        EXPECT_TRUE(cfgFileBytes(written) == cfgFileBytes(users));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.First) + ", then " + c.Second);
        const std::string pair = std::string(c.First) + "_" + c.Second;
        const Opened alone = openInTurn({c.First}, "alone_" + pair);
        EXPECT_EQ(alone.Shown[0], c.FirstOwn);
        expectUsers(alone.WrittenAtTheEnd);
        const Opened first = openInTurn({c.Second}, "first_" + pair);
        const Opened after = openInTurn({c.First, c.Second}, "after_" + pair);
        ASSERT_FALSE(first.Saved.empty());
        ASSERT_FALSE(first.Exported.empty());
        EXPECT_EQ(after.Shown[0], c.FirstOwn);
        EXPECT_EQ(after.Shown[1], first.Shown[0]);
        EXPECT_EQ(after.Saved, first.Saved);
        EXPECT_EQ(after.Exported, first.Exported);
        expectUsers(after.WrittenAtTheEnd);
    }
}

// A channel that holds data but has no place in the test file is named when the test is saved, so that the
// user knows what stays only while the test is open. Channels without data, and ratios the program
// computes again from the channels kept, are not named.
TEST_F(DispatchTest, ASaveTellsWhichChannelsTheTestFileHasNoPlaceFor) {
    writeBytes(path("t.CPT"), kCpt);
    ASSERT_EQ(inout->LoadTestFile(FormatCpt, path("t.CPT"), false), ReadOutcome::Read);
    prompts.shown.clear();
    ASSERT_TRUE(inout->SaveTestFile());  // the reader's empty channels (9, 18, 19, 20, DPPR) are no data
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("; ").toStdString();

    TDaneSondowania& s = state->CurrentSounding;
    float* inclination = s.NeedChannel(21);
    std::fill(inclination, inclination + s.Count, 0.5f);
    state->Settings.Names[21] = "Inclination X";
    s.channel(9)[1] = 1.0f;
    s.channel(18)[0] = M;              // missing only: no data
    s.channel(ChannelDPPR)[2] = 0.3f;  // computed again from u and the water table
    prompts.shown.clear();
    ASSERT_TRUE(inout->SaveTestFile());
    EXPECT_EQ(prompts.shownTexts(), QStringList{QString::fromStdString(path("t.cpd")) +
                                                " has no place for these channels of the test, which are not saved "
                                                "in it: channel 9, Inclination X."});
    EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Warning);
    EXPECT_EQ(readBytes(path("t.cpd")), cpdBytes(s, state->Settings));
}

// What the user drew on the page goes into the test file and comes back with it; a page section that
// cannot be read is left out with a word, and the test still opens.
TEST_F(DispatchTest, WhatWasDrawnOnThePageIsSavedWithTheTest) {
    writeBytes(path("t.CPT"), kCpt);
    ASSERT_EQ(inout->LoadTestFile(FormatCpt, path("t.CPT"), false), ReadOutcome::Read);
    state->UserObjects->Add(std::make_unique<drawing::TTekst>(500, 700, QStringLiteral("MY NOTE")));
    ASSERT_TRUE(inout->SaveTestFile());
    const std::string saved = readBytes(path("t.cpd"));

    ASSERT_EQ(inout->LoadTestFile(FormatCpt, path("t.CPT"), false), ReadOutcome::Read);
    EXPECT_EQ(state->UserObjects->Count(), 0);  // the CPT file keeps no page objects
    ASSERT_EQ(inout->LoadTestFile(FormatCpd, path("t.cpd"), false), ReadOutcome::Read);
    ASSERT_EQ(state->UserObjects->Count(), 1);
    const auto* note = dynamic_cast<const drawing::TTekst*>(state->UserObjects->GetItem(0));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, QStringLiteral("MY NOTE"));
    EXPECT_EQ(state->SeriesObjects->Count(), 0);
    EXPECT_EQ(inout->SaveContents().substr(0, saved.size()), saved);  // as read, as saved

    // A page section spoilt by hand.
    const std::size_t at = saved.find("User1=");
    ASSERT_NE(at, std::string::npos);
    writeBytes(path("t.cpd"), saved.substr(0, at) + "User1=#!" + saved.substr(at + 6));
    prompts.shown.clear();
    ASSERT_EQ(inout->LoadTestFile(FormatCpd, path("t.cpd"), false), ReadOutcome::Read);
    EXPECT_EQ(state->UserObjects->Count(), 0);
    EXPECT_EQ(state->CurrentSounding.Count, 3);
    EXPECT_EQ(prompts.shownTexts(), QStringList{QString::fromStdString(path("t.cpd")) +
                                                ": what was drawn on the page cannot be read and is left out."});
}

// A side file is named as the folder spells it: the name itself when it exists as given (as an absolute
// path without ".", ".." or doubled slashes), else the folder's entry that differs only in case, from the
// cleaned folder; the name as given when there is none.
TEST_F(DispatchTest, AnExistingFileIgnoringCaseIsNamedAsTheFolderHasIt) {
    writeBytes(path("Side.DPT"), "x");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("sub"))));
    const std::string folder = dir.path().toStdString();
    const struct {
        std::string in, out;
    } cases[] = {
        {path("Side.DPT"), path("Side.DPT")},
        {path("side.dpt"), path("Side.DPT")},
        {path("none.dpt"), path("none.dpt")},
        {path("sub"), path("sub")},
        {folder + "//Side.DPT", path("Side.DPT")},
        {folder + "/./Side.DPT", path("Side.DPT")},
        {folder + "/sub/../Side.DPT", path("Side.DPT")},
        {folder + "/sub/../side.dpt", path("Side.DPT")},
        {folder + "/sub/", folder + "/sub/"},
        {path("SUB"), path("sub")},
        {path("gone/side.dpt"), path("gone/side.dpt")},
        {path("Side.DPT/x"), path("Side.DPT/x")},
    };
    for (const auto& c : cases) EXPECT_EQ(existingIgnoringCase(c.in), c.out) << c.in;
    // Only a regular file exists as a file.
    EXPECT_TRUE(fileExists(path("Side.DPT")));
    EXPECT_FALSE(fileExists(path("side.dpt")));
    EXPECT_FALSE(fileExists(path("sub")));
    EXPECT_FALSE(fileExists(""));
}

// A date of blanks alone (as Latin-1 text) is no date, whatever the test said before.
TEST(DispatchDates, ABlankDateGivesNoTestDate) {
    for (const char* date : {"", "   ", "\t \r\n", "\xA0", " \x85 "}) {
        TDaneSondowania s;
        s.TestDate = 12345;
        s.Date = date;
        s.updateAfterLoad();
        EXPECT_EQ(s.TestDate, 0.0) << "\"" << date << "\"";
    }
}

// ---------------------------------------------------------------------------------------------------
// Channel helpers

TEST(DispatchChannels, ShiftMovesSamplesUpAndFillsTheEndWithMissingValues) {
    struct Case {
        std::vector<float> in;
        int k;
        std::vector<float> out;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 2, {3, 4, M, M}}, {{1, 2, 3, 4}, 0, {1, 2, 3, 4}}, {{1, 2, 3, 4}, -1, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, 4, {M, M, M, M}}, {{1, 2, 3, 4}, 9, {M, M, M, M}}, {{7}, 1, {M}},
    };
    for (const Case& c : cases) {
        TDaneSondowania s;
        s.Count = static_cast<int>(c.in.size());
        float* v = s.NeedChannel(ChannelFs);
        std::copy(c.in.begin(), c.in.end(), v);
        v[s.Count] = 42;  // beyond the samples: untouched
        ShiftChannelBySamples(s, ChannelFs, c.k);
        EXPECT_EQ(std::vector<float>(v, v + s.Count), c.out) << c.k;
        EXPECT_EQ(v[s.Count], 42);
        ShiftChannelBySamples(s, ChannelQc, c.k);  // absent: left alone
        EXPECT_FALSE(s.has(ChannelQc));
    }
}

TEST(DispatchChannels, MissingValueRunsMarkEachRunOnce) {
    struct Case {
        std::vector<float> values;
        std::vector<int> starts, ends;
    };
    const Case cases[] = {
        {{5, M, M, 7, M}, {0, 2}, {0, 3}},  // the last sample is not a start
        {{M, M, M}, {0, 1}, {0, 3}},
        {{1, M, 2, M, M}, {0, 2, 4}, {0, 2, 5}},
        {{M, 1}, {0, 1}, {0, 1}},
        {{M}, {0}, {0}},
        {{1, 2, 3}, {0}, {0}},
        {{}, {0}, {0}},
    };
    for (const Case& c : cases) {
        TDaneSondowania s;
        s.Count = static_cast<int>(c.values.size());
        std::copy(c.values.begin(), c.values.end(), s.NeedChannel(ChannelU));
        MissingValueRuns runs;
        runs.Starts[ChannelQc] = {0, 4, 8};  // stale runs of a channel that is now absent
        BuildMissingValueRuns(s, runs);
        EXPECT_EQ(runs.Starts[ChannelU], c.starts) << ::testing::PrintToString(c.values);
        EXPECT_EQ(runs.Ends[ChannelU], c.ends) << ::testing::PrintToString(c.values);
        EXPECT_EQ(runs.Starts[ChannelQc], std::vector<int>{0});
        EXPECT_EQ(runs.Ends[kChannelCount], std::vector<int>{0});
    }
}

// One buffer of lines, and readLines, give every file's lines as the line reader gives them one by
// one: line ends of both kinds, a last line without its end, a carriage return alone, a line cut at
// the longest a line may be (with a carriage return where it is cut), the limit of lines; and a file
// read after a longer one gives nothing of it. What cannot be read gives nothing.
TEST_F(DispatchTest, OneBufferOfLinesReadsEveryFileAsTheLineReader) {
    const std::size_t longest = platform::TextFileReader::kMaxLineBytes;
    std::string cutAtCr(longest + 5, 'x');
    cutAtCr[longest - 1] = '\r';
    const std::string files[] = {
        "",
        "\n",
        "a",
        "a\n",
        "a\r\nb\r\n",
        "\r",
        "a\r\r\nb",
        "a\n\n\nb\n",
        "one\ntwo\nthree\nfour\n",
        std::string(longest + 10, 'y') + "\nafter\n",
        cutAtCr + "\r\nafter",
        std::string(longest - 1, 'z') + "\r\r\n",
        "short\n",
    };
    FileLines lines;
    for (const std::size_t maxLines : {SIZE_MAX, std::size_t{2}}) {
        for (const std::string& f : files) {
            SCOPED_TRACE(::testing::PrintToString(f.substr(0, 20)) + " of " + std::to_string(f.size()) + " bytes");
            writeBytes(path("lines.txt"), f);
            TextFileReader reader(path("lines.txt"));
            ASSERT_TRUE(reader.open());
            std::vector<std::string> expected;
            for (std::string line; expected.size() < maxLines && reader.next(line);) expected.push_back(line);
            ASSERT_TRUE(lines.read(path("lines.txt"), maxLines));
            EXPECT_EQ(std::vector<std::string>(lines.lines().begin(), lines.lines().end()), expected);
            EXPECT_EQ(readLines(path("lines.txt"), maxLines), expected);
        }
    }
    ASSERT_EQ(::mkfifo(path("pipe.txt").c_str(), 0600), 0);
    for (const char* name : {"pipe.txt", "missing.txt"}) {
        ASSERT_FALSE(readLines(path(name)).has_value());
        EXPECT_FALSE(lines.read(path(name)));
        EXPECT_TRUE(lines.lines().empty()) << name;
    }
}

// The folder and the name of a path are those of Qt's file info, for clean and unclean, absolute and
// relative paths, resource paths and names that are not UTF-8.
TEST(DispatchPaths, TheFolderAndNameOfAPathAreThoseOfAFileInfo) {
    const char* const paths[] = {"/a/b.001", "/b.001",  "/",       "/a/b/",    "/a//b",  "/a/./b",  "/a/../b",
                                 "//a/b",    "rel/b",   "b",       "",         "./b",    "../b",    ":x",
                                 ":/a/b",    "/a/c:d",  "/a\\b",   "/a/\xE2\x82/b\xFF", "/a/b\xE2\x82",
                                 "/a/b.",    "/a/.b",   "/.."};
    for (const char* p : paths) {
        const QFileInfo info(QString::fromStdString(p));
        EXPECT_EQ(absoluteFolderOf(p), info.absolutePath()) << ::testing::PrintToString(std::string(p));
        EXPECT_EQ(qFileNameOf(p), info.fileName()) << ::testing::PrintToString(std::string(p));
    }
}

}  // namespace
