#include "presentation/PresentationState.h"
#include "presentation/files/TestLoad.h"
#include "presentation/files/CpdFile.h"
#include "presentation/files/Dispatcher.h"
#include "presentation/files/TextLines.h"

#include "GefTestSupport.h"
#include "OtherUser.h"
#include "PresentationTestSupport.h"

#include "presentation/files/GefReader.h"
#include "presentation/files/GefWriter.h"
#include "presentation/files/GmeReader.h"
#include "presentation/plugins/PluginAbi.h"

#include <drawing/Shapes.h>
#include <platform/IniFile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cstring>
#include <optional>

using namespace presentation;
using presentation::testing::expectSameSounding;
using presentation::testing::readBytes;
using presentation::testing::writeBytes;

namespace {

using StateTest = presentation::testing::PresentationTest;

// Every channel removed and no samples counted; the depths, the flags and the fields stay.
void removeEveryChannel(TDaneSondowania& s) {
    for (int c = 1; c <= kChannelCount; ++c) s.FreeChannel(c);
    s.Count = 0;
}

// A sounding with every field, every sample, every flag and every channel set to something other than
// a fresh sounding's value.
void fillWholly(TDaneSondowania& s) {
    for (std::string* t : {&s.X, &s.Y, &s.Z, &s.TestNo, &s.ProbeNo, &s.Date, &s.Operator, &s.ProjectNo,
                           &s.BoreholeNo, &s.WaterTable, &s.Client, &s.Company, &s.Location, &s.ProbeType,
                           &s.Project, &s.Comments, &s.TopLevel})
        *t = "text";
    for (double* v : {&s.XValue, &s.YValue, &s.ZValue, &s.FinalDepth, &s.A, &s.B, &s.AT, &s.AS, &s.TestDate,
                      &s.DepthStep, &s.FirstLayerDens})
        *v = 7.5;
    s.Count = kMaxSamples;
    s.Predriling = 2.5f;
    s.DepthToReference = true;
    s.TopIsGround = true;
    std::fill(s.SampleFlags().begin(), s.SampleFlags().end(), uint8_t{1});
    std::fill_n(s.Depth(), kMaxSamples, 3.0f);
    for (int c = 1; c <= kChannelCount; ++c) std::fill_n(s.NeedChannel(c), kMaxSamples, -1.0f);
}

}  // namespace

TEST(SoundingReset, AWhollyFilledSoundingResetsToAFreshOne) {
    const TDaneSondowania fresh;
    // Channels removed one by one, all at once, or left in place before the reset.
    for (int removal = 0; removal < 3; ++removal) {
        SCOPED_TRACE(removal);
        TDaneSondowania s;
        fillWholly(s);
        if (removal == 1) s.FreeChannel(ChannelQc);
        if (removal == 2) removeEveryChannel(s);
        s.reset();
        expectSameSounding(s, fresh);
        // Twice over: the kept storage of the first reset is cleared again.
        fillWholly(s);
        s.reset();
        expectSameSounding(s, fresh);
    }
}

TEST(SoundingReset, ARemovedChannelComesBackWithZeroSamples) {
    TDaneSondowania s;
    fillWholly(s);
    s.FreeChannel(ChannelFs);
    removeEveryChannel(s);
    s.reset();
    for (int c : {ChannelQc, ChannelFs, kChannelCount}) {
        SCOPED_TRACE(c);
        ASSERT_FALSE(s.has(c));
        const float* values = s.NeedChannel(c);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(std::count(values, values + kMaxSamples, 0.0f), kMaxSamples);
    }
}

TEST(SoundingReset, ACopyOverASoundingWithKeptStorageIsExact) {
    TDaneSondowania source;
    fillWholly(source);
    source.FreeChannel(ChannelU);
    source.channel(ChannelQc)[kMaxSamples - 1] = 42.0f;
    TDaneSondowania target;
    fillWholly(target);
    removeEveryChannel(target);  // every channel's storage kept, with the old values in it
    target = source;
    expectSameSounding(target, source);
    TDaneSondowania fresh;
    target = fresh;
    expectSameSounding(target, fresh);
}

// Every sample of a sounding's arrays, beyond Count too; a channel that is absent is empty.
struct Samples {
    std::vector<float> depth;
    std::vector<uint8_t> flags;
    std::vector<std::vector<float>> channels;
    bool operator==(const Samples&) const = default;
};

Samples samplesOf(const TDaneSondowania& s) {
    Samples r{std::vector<float>(s.Depth(), s.Depth() + kMaxSamples), s.SampleFlags(), {}};
    r.channels.resize(kChannelCount + 1);
    for (int c = 1; c <= kChannelCount; ++c)
        if (s.has(c)) r.channels[static_cast<std::size_t>(c)].assign(s.channel(c), s.channel(c) + kMaxSamples);
    return r;
}

// Each way of writing samples that the program's code uses, followed by each way of clearing them, on
// soundings that wrote and cleared before in every way: what is cleared holds 0 in every sample, beyond
// Count too, and the rest stays as it was; a copy of the sounding is the same, sample by sample.
TEST(SoundingReset, WrittenSamplesAreClearedWhereverTheyWereWritten) {
    struct Writing {
        const char* name;
        void (*write)(TDaneSondowania&);
    };
    const Writing writings[] = {
        // A reader: sample Count written, then counted; the next line refused with the test, Count back to 0.
        {"reader refused",
         [](TDaneSondowania& s) {
             for (int i = 0; i < 700; ++i) {
                 s.Depth()[s.Count] = 1.0f + static_cast<float>(i);
                 ++s.Count;
                 s.NeedChannel(ChannelQc);
                 s.channel(ChannelQc)[s.Count - 1] = 2.0f;
                 s.SampleFlags()[static_cast<std::size_t>(s.Count)] = 1;
             }
             s.Depth()[s.Count] = 9.0f;  // the next line's depth, the line refused
             s.Count = 0;
         }},
        // Depths and a channel written through pointers taken before Count was set.
        {"rows at once",
         [](TDaneSondowania& s) {
             float* depth = s.Depth();
             float* qc = s.NeedChannel(ChannelQc);
             s.Count = 900;
             std::fill_n(depth, 900, 4.0f);
             std::fill_n(qc, 900, 5.0f);
             s.NeedChannel(ChannelFs);
         }},
        // Samples shifted up and the count lowered.
        {"shifted",
         [](TDaneSondowania& s) {
             s.Count = 800;
             float* fs = s.NeedChannel(ChannelFs);
             std::fill_n(fs, 800, 6.0f);
             s.channel(ChannelFs);
             s.Count = 790;
         }},
        // The plug-ins' channel table, written at its last sample with no samples counted.
        {"plug-in table",
         [](TDaneSondowania& s) {
             s.NeedChannel(ChannelU);
             PlotraChannelTable table;
             s.fillChannelTable(table);
             table.Channels[ChannelU][kMaxSamples - 1] = 7.0f;
             table.Channels[0][kMaxSamples - 1] = 8.0f;
         }},
    };
    const std::vector<int> needed = {ChannelQc, ChannelFs, ChannelU};
    const std::vector<float> zeros(kMaxSamples, 0.0f);
    struct Clearing {
        const char* name;
        void (*clear)(TDaneSondowania&);
        // What the clearing leaves of the samples before it.
        void (*expect)(Samples&, const std::vector<int>&, const std::vector<float>&);
    };
    const Clearing clearings[] = {
        {"reset", [](TDaneSondowania& s) { s.reset(); },
         [](Samples& e, const std::vector<int>&, const std::vector<float>&) { e = samplesOf(TDaneSondowania()); }},
        {"cleared, channels needed",
         [](TDaneSondowania& s) {
             removeEveryChannel(s);
             s.clearSampleFlags();
             for (int c : {ChannelU, ChannelQc, ChannelFs}) s.NeedChannel(c);
         },
         [](Samples& e, const std::vector<int>& needed, const std::vector<float>& zeros) {
             std::fill(e.flags.begin(), e.flags.end(), uint8_t{0});
             for (auto& c : e.channels) c.clear();
             for (int c : needed) e.channels[static_cast<std::size_t>(c)] = zeros;
         }},
        {"channels needed again",
         [](TDaneSondowania& s) {
             for (int c : {ChannelQc, ChannelFs, ChannelU}) s.NeedChannel(c);
         },
         [](Samples& e, const std::vector<int>& needed, const std::vector<float>& zeros) {
             for (int c : needed) e.channels[static_cast<std::size_t>(c)] = zeros;
         }},
        {"removed, needed again",
         [](TDaneSondowania& s) {
             for (int c : {ChannelQc, ChannelFs, ChannelU}) s.FreeChannel(c);
             for (int c : {ChannelU, ChannelFs, ChannelQc}) s.NeedChannel(c);
         },
         [](Samples& e, const std::vector<int>& needed, const std::vector<float>& zeros) {
             for (int c : needed) e.channels[static_cast<std::size_t>(c)] = zeros;
         }},
        {"copy of a fresh one", [](TDaneSondowania& s) { s = TDaneSondowania(); },
         [](Samples& e, const std::vector<int>&, const std::vector<float>&) { e = samplesOf(TDaneSondowania()); }},
    };
    for (const Writing& w : writings) {
        for (const Clearing& c : clearings) {
            SCOPED_TRACE(std::string(w.name) + ", " + c.name);
            for (bool before : {false, true}) {
                TDaneSondowania s;
                // Written and cleared in every way before, in the same sounding.
                for (const Writing& earlier : writings) {
                    if (!before) break;
                    earlier.write(s);
                    c.clear(s);
                    for (const Clearing& other : clearings) {
                        earlier.write(s);
                        other.clear(s);
                    }
                }
                w.write(s);
                Samples expected = samplesOf(s);
                c.expect(expected, needed, zeros);
                c.clear(s);
                ASSERT_TRUE(samplesOf(s) == expected) << (before ? "after earlier tests" : "fresh");
                TDaneSondowania copy;
                writings[0].write(copy);
                copy = s;
                EXPECT_TRUE(samplesOf(copy) == expected) << "copy";
                EXPECT_EQ(copy.Count, s.Count);
            }
        }
    }
}

TEST_F(StateTest, StartValues) {
    const PresentationState& st = *state;
    EXPECT_EQ(st.ProgramDir, path(""));
    EXPECT_EQ(st.TemplateDir, path("Template/"));
    EXPECT_EQ(st.userTemplateDir(), st.ConfigDir + "Template/");
    EXPECT_EQ(st.DataDir, path("Demodata/"));
    EXPECT_EQ(st.FileListDir, path("Demodata/"));
    EXPECT_EQ(st.ColumnFileExt, ".b01");
    EXPECT_EQ(st.Settings.ExportFlags[99], 1);
    EXPECT_EQ(st.Settings.ExportFlags[100], 0);
    EXPECT_EQ(st.Options.Colours[1], 255u);
    EXPECT_EQ(st.Options.Colours[7], 8421376u);
    EXPECT_EQ(st.Options.Colours[8], 0u);
    EXPECT_EQ(st.CurrentSounding.ProbeNo, "0");
    EXPECT_DOUBLE_EQ(st.CurrentSounding.AS, 150);
    EXPECT_EQ(st.Texts.DefaultFlagNames[5], "User1");
    ASSERT_TRUE(st.UserObjects);
    ASSERT_TRUE(st.SeriesObjects);
    EXPECT_EQ(st.UserObjects->Count(), 0);
    EXPECT_NE(st.UserObjects.get(), st.SeriesObjects.get());
    EXPECT_EQ(st.Options.Page, drawing::TPageSetup());  // A4 portrait, margins 200, 80, 80, 80
}

TEST_F(StateTest, ResetForgetsTheLoadedTestAndTheSettings) {
    writeBytes(path("t.CPT"), "$\r\nHA=1\r\n#\r\nD=1.0,QC=1,FS=1,U=1\r\n#$\r\n");
    ASSERT_TRUE(loadTest(*state, path("t.CPT"), TestFormat::Cpt));
    state->Settings.Names[40] = "x";
    state->Options.LineWidth = 4;
    state->ColumnFileExt = ".b07";
    state->UserObjects->Add(std::make_unique<drawing::TPunkt>(10, 20, 3, 0));
    state->Labels[0] = "label";
    state->TextCharset = 238;  // as a label file of another character set leaves it
    state->reset();
    EXPECT_EQ(state->UserObjects->Count(), 0);
    EXPECT_EQ(state->CurrentFileName, "");
    EXPECT_EQ(state->CurrentSounding.Count, 0);
    EXPECT_FALSE(state->CurrentSounding.has(ChannelQc));
    EXPECT_EQ(state->Settings.Names[40], "");
    EXPECT_EQ(state->Options.LineWidth, 1);
    EXPECT_EQ(state->ColumnFileExt, ".b01");
    EXPECT_EQ(state->Labels[0], state->Texts.DefaultTitleLabels[0]);
    EXPECT_EQ(state->TextCharset, 1);
    EXPECT_EQ(state->ProgramDir, path(""));
}

TEST_F(StateTest, ResetAfterAFullSoundingGivesAFreshSounding) {
    writeBytes(path("t.CPT"), "$\r\nHA=1\r\n#\r\nD=1.0,QC=1,FS=1,U=1\r\nD=1.02,QC=2,FS=2,U=2\r\n#$\r\n");
    ASSERT_TRUE(loadTest(*state, path("t.CPT"), TestFormat::Cpt));
    ASSERT_EQ(state->CurrentSounding.Count, 2);
    fillWholly(state->CurrentSounding);
    state->reset();
    expectSameSounding(state->CurrentSounding, TDaneSondowania());
    // The next load reads as it does into a fresh state.
    ASSERT_TRUE(loadTest(*state, path("t.CPT"), TestFormat::Cpt));
    PresentationState other(path(""), presentation::testing::englishTexts());
    other.ConfigDir = state->ConfigDir;
    ASSERT_TRUE(loadTest(other, path("t.CPT"), TestFormat::Cpt));
    expectSameSounding(state->CurrentSounding, other.CurrentSounding);
}

// A state filled as a full load and the user's changes fill it, then reset, equals a fresh state in
// every field the program or a file written from it shows; twice over, as the kept storage is reused.
TEST_F(StateTest, ResetAfterAFullLoadAndTheUsersChangesEqualsAFreshState) {
    writeBytes(path("t.CPT"), "$\r\nHA=1\r\n#\r\nD=1.0,QC=1,FS=1,U=1\r\nD=1.02,QC=2,FS=2,U=2\r\n#$\r\n");
    const PresentationState fresh(path(""), presentation::testing::englishTexts());
    // The INI file written from a state: options, folders and hatches.
    const auto iniBytes = [&](const PresentationState& st, const std::string& name) {
        EXPECT_TRUE(WriteProgramIni(path(name), st.Options, st.DataDir, st.FileListDir, st.Hatches));
        return readBytes(path(name));
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        PresentationState& st = *state;
        ASSERT_TRUE(loadTest(st, path("t.CPT"), TestFormat::Cpt));
        ASSERT_FALSE(st.HeaderLines.empty());
        fillWholly(st.CurrentSounding);
        st.DataDir = st.FileListDir = "/elsewhere/";
        st.CurrentFileName = "t.CPT";
        st.DissipationTests.Runs.push_back({});
        st.DissipationTests.Runs.back().Times = {1.0f, 2.0f};
        st.DissipationTests.Runs.back().Values = {0.5f, 0.4f};
        st.TestFlags.push_back({"F1", 1.5, "flag"});
        st.SoilColumn.X = "x";
        st.SoilColumn.Layers.push_back({});
        st.SoilColumn.Method = "method";
        st.ClassificationMethods.Current = 3;
        st.EvaluationMethods.Current = 2;
        st.Hatches.Names[7] = "hatch";
        st.Hatches.Colours[7] = 0x123456;
        st.Hatches.Scale = 2.0;
        for (int c = 1; c <= kChannelCount; ++c) {
            st.Settings.setDefinition(c, std::string(40, 'n'), "sym", "unit", 3, 5);
            st.Settings.AxisSteps[c] = "0.5";
            st.Settings.UnitFactors[c] = 2.0;
        }
        st.Settings.GraphChannelFlags[3][7] = 1;
        st.Settings.PageWindowEnd = 20;
        st.Options.LineWidth = 4;
        st.Options.LogoFileName = "Other.bmp";
        st.Options.Colours[50] = 7;
        st.Options.ClassificationDone = st.Options.RecalcNeeded = true;
        st.ColumnFileExt = ".b07";
        st.MissingRuns.Starts[ChannelQc].push_back(1);
        st.CorrelateToPhysical = true;
        st.TitleData.Project = "project";
        st.Labels[0] = "label";
        st.TextCharset = 238;
        st.Logo.FileName = "/elsewhere/logo.bmp";
        st.Logo.Width = 30;
        st.Logo.CreateLogoBox(10, 10);
        for (drawing::TListaRysowana* list : {st.UserObjects.get(), st.SeriesObjects.get()}) {
            list->Add(std::make_unique<drawing::TPunkt>(10, 20, 3, 0));
            drawing::TWspolrzedne mapping;
            mapping.winExtX = 5;
            list->SetMapping(mapping);
            list->SelectItem(0);
        }
        drawing::TListaRysowana* const userObjects = st.UserObjects.get();

        st.reset();
        EXPECT_EQ(st.UserObjects.get(), userObjects);  // the program's views keep their list
        EXPECT_EQ(st.ProgramDir, fresh.ProgramDir);
        EXPECT_EQ(st.TemplateDir, fresh.TemplateDir);
        EXPECT_EQ(st.DataDir, fresh.DataDir);
        EXPECT_EQ(st.FileListDir, fresh.FileListDir);
        EXPECT_EQ(st.CurrentFileName, fresh.CurrentFileName);
        EXPECT_EQ(st.HeaderLines, fresh.HeaderLines);
        expectSameSounding(st.CurrentSounding, fresh.CurrentSounding);
        EXPECT_EQ(st.DissipationTests.Count(), 0);
        EXPECT_TRUE(st.TestFlags.empty());
        EXPECT_EQ(st.SoilColumn.FileBytes(), fresh.SoilColumn.FileBytes());
        EXPECT_EQ(st.SoilColumn.Method, fresh.SoilColumn.Method);
        EXPECT_EQ(st.SoilColumn.X, fresh.SoilColumn.X);
        EXPECT_EQ(st.ClassificationMethods.Folder, fresh.ClassificationMethods.Folder);
        EXPECT_EQ(st.ClassificationMethods.Current, fresh.ClassificationMethods.Current);
        EXPECT_TRUE(st.ClassificationMethods.Items.empty());
        EXPECT_EQ(st.EvaluationMethods.Folder, fresh.EvaluationMethods.Folder);
        EXPECT_EQ(st.EvaluationMethods.Current, fresh.EvaluationMethods.Current);
        EXPECT_EQ(st.Hatches.Names, fresh.Hatches.Names);
        EXPECT_EQ(st.Hatches.Colours, fresh.Hatches.Colours);
        EXPECT_EQ(st.Hatches.Scale, fresh.Hatches.Scale);
        EXPECT_EQ(st.Hatches.Count, fresh.Hatches.Count);
        EXPECT_EQ(cfgFileBytes(st.Settings), cfgFileBytes(fresh.Settings));
        EXPECT_EQ(st.Settings.AuxBytes, fresh.Settings.AuxBytes);  // not in the file
        EXPECT_EQ(iniBytes(st, "reset.ini"), iniBytes(fresh, "fresh.ini"));
        EXPECT_EQ(st.Options.ClassificationDone, fresh.Options.ClassificationDone);
        EXPECT_EQ(st.Options.RecalcNeeded, fresh.Options.RecalcNeeded);
        EXPECT_EQ(st.Options.Page, fresh.Options.Page);
        EXPECT_EQ(st.ColumnFileExt, fresh.ColumnFileExt);
        for (int c = 0; c <= kChannelCount; ++c) {
            EXPECT_EQ(st.MissingRuns.Starts[c], fresh.MissingRuns.Starts[c]) << c;
            EXPECT_EQ(st.MissingRuns.Ends[c], fresh.MissingRuns.Ends[c]) << c;
        }
        EXPECT_EQ(st.CorrelateToPhysical, fresh.CorrelateToPhysical);
        EXPECT_EQ(st.TitleData, fresh.TitleData);
        EXPECT_EQ(st.Labels, fresh.Labels);
        EXPECT_EQ(st.TextCharset, fresh.TextCharset);
        EXPECT_EQ(st.Logo.FileName, fresh.Logo.FileName);
        EXPECT_EQ(st.Logo.Width, fresh.Logo.Width);
        EXPECT_EQ(st.Logo.Height, fresh.Logo.Height);
        EXPECT_EQ(st.Logo.CellWidth, fresh.Logo.CellWidth);
        EXPECT_EQ(st.Logo.Box(), nullptr);
        const std::pair<const drawing::TListaRysowana*, const drawing::TListaRysowana*> pairs[] = {
            {st.UserObjects.get(), fresh.UserObjects.get()}, {st.SeriesObjects.get(), fresh.SeriesObjects.get()}};
        for (const auto& [list, freshList] : pairs) {
            EXPECT_EQ(list->Count(), 0);
            EXPECT_EQ(list->SelectedIndex(), freshList->SelectedIndex());
            EXPECT_EQ(list->IsDragging(), freshList->IsDragging());
            EXPECT_EQ(list->LaidOut(), freshList->LaidOut());
            EXPECT_EQ(list->Mapping().toTransform(), freshList->Mapping().toTransform());
            EXPECT_EQ(list->LoadWarnings(), freshList->LoadWarnings());
        }
    }
}

// The runs of missing samples go with the test at a reset, as in a fresh state, and the next load
// builds them as a fresh state does.
TEST_F(StateTest, ResetAfterALoadWithMissingSamplesLeavesNoRuns) {
    writeBytes(path("t.CPT"),
               "$\r\nHA=1\r\n#\r\nD=1.0,QC=9999,FS=1,U=9999\r\nD=1.02,QC=9999,FS=2,U=9999\r\nD=1.04,QC=3,FS=3,U=9999\r\n"
               "D=1.06,QC=4,FS=9999,U=4\r\n#$\r\n");
    ASSERT_TRUE(loadTest(*state, path("t.CPT"), TestFormat::Cpt));
    ASSERT_GT(state->MissingRuns.Starts[ChannelQc].size(), 1u);  // the load found runs
    state->reset();
    const MissingValueRuns fresh;
    for (int c = 0; c <= kChannelCount; ++c) {
        EXPECT_EQ(state->MissingRuns.Starts[c], fresh.Starts[c]) << c;
        EXPECT_EQ(state->MissingRuns.Ends[c], fresh.Ends[c]) << c;
    }
    ASSERT_TRUE(loadTest(*state, path("t.CPT"), TestFormat::Cpt));
    PresentationState other(path(""), presentation::testing::englishTexts());
    other.ConfigDir = state->ConfigDir;
    ASSERT_TRUE(loadTest(other, path("t.CPT"), TestFormat::Cpt));
    for (int c = 0; c <= kChannelCount; ++c) {
        EXPECT_EQ(state->MissingRuns.Starts[c], other.MissingRuns.Starts[c]) << c;
        EXPECT_EQ(state->MissingRuns.Ends[c], other.MissingRuns.Ends[c]) << c;
    }
}

// A dispatcher kept for the program's run keeps the storage of the staged sounding from load to load;
// whatever a load before left there, each load gives what a dispatcher made for that load alone gives:
// the same sounding field by field and sample by sample, header lines, flags and runs.
TEST_F(StateTest, AKeptDispatchersLoadsEqualThoseOfANewDispatcherPerLoad) {
    writeBytes(path("full.CPT"),
               "$\r\nHA=1,HD=05.03.2026,HJ=P-17,HQ=J.Smith,HX=1000.50,HZ=12.35,ME=CPT1,MA=0.8\r\n#\r\n"
               "D=1.00,QC=1.5,FS=10,U=9999,TA=1,O=2,M=3,B=4,A=5,F=1\r\nD=1.02,QC=2.0,FS=20,U=100,TA=2\r\n"
               "D=1.04,QC=2.5,FS=30,U=9999\r\n#$\r\n1:first flag\r\n");
    writeBytes(path("bad.CPT"), "$\r\nHA=1\r\n#\r\nD=1.0,QC=x\r\n#$\r\n");
    // A long test, and one refused after many lines, each line with other channels and flags.
    std::string longTest = "$\r\nHA=1,HD=01.02.2025\r\n#\r\n";
    for (int i = 0; i < 600; ++i)
        longTest += "D=" + std::to_string(2 + i) + ".5,QC=" + std::to_string(i % 7) + ",O=3,M=" + std::to_string(i) +
                    (i % 50 == 0 ? ",F=2" : "") + "\r\n";
    writeBytes(path("long.CPT"), longTest + "#$\r\n");
    writeBytes(path("late.CPT"), longTest.substr(0, longTest.size() / 2) + "D=99,FS=1,QC=x\r\n#$\r\n");
    {
        // A test of the program's own format with two channels only.
        TDaneSondowania s;
        s.TestNo = "small";
        s.Count = 2;
        s.Depth()[0] = 0.5f;
        s.Depth()[1] = 0.52f;
        s.NeedChannel(ChannelQc)[1] = 7.0f;
        s.NeedChannel(ChannelFs)[0] = 0.25f;
        ASSERT_TRUE(WriteCpd(s, state->Settings, path("small.cpd")));
    }
    const std::vector<std::vector<std::string>> sequences = {
        {"full.CPT", "small.cpd"},
        {"full.CPT", "bad.CPT", "small.cpd"},
        {"small.cpd", "full.CPT", "full.CPT"},
        {"full.CPT", "bad.CPT"},
        {"small.cpd", "bad.CPT", "full.CPT"},
        {"long.CPT", "full.CPT"},
        {"full.CPT", "long.CPT"},
        {"long.CPT", "late.CPT"},
        {"long.CPT", "late.CPT", "small.cpd"},
        {"late.CPT", "full.CPT"},
    };
    // As the program loads, and with the kept state reset before each load (as the fuzz targets load)
    // against a new state for each load.
    for (bool reset : {false, true}) for (const auto& files : sequences) {
        SCOPED_TRACE(files.front() + " .. " + files.back() + (reset ? ", reset" : ""));
        state->reset();
        std::optional<PresentationState> fresh;
        TestFileDispatcher kept(*state);
        for (const std::string& f : files) {
            if (reset || !fresh) {
                fresh.emplace(path(""), presentation::testing::englishTexts());
                fresh->ConfigDir = state->ConfigDir;
            }
            if (reset) state->reset();
            const ReadOutcome a = kept.LoadTestFile(FormatUnknown, path(f), false);
            const ReadOutcome b = TestFileDispatcher(*fresh).LoadTestFile(FormatUnknown, path(f), false);
            ASSERT_EQ(a, b) << f;
        }
        const PresentationState& other = *fresh;
        expectSameSounding(state->CurrentSounding, other.CurrentSounding);
        EXPECT_EQ(state->CurrentFileName, other.CurrentFileName);
        EXPECT_EQ(state->HeaderLines, other.HeaderLines);
        ASSERT_EQ(state->TestFlags.size(), other.TestFlags.size());
        for (std::size_t i = 0; i < state->TestFlags.size(); ++i) {
            EXPECT_EQ(state->TestFlags[i].Code, other.TestFlags[i].Code);
            EXPECT_EQ(state->TestFlags[i].Text, other.TestFlags[i].Text);
        }
        for (int c = 0; c <= kChannelCount; ++c) {
            EXPECT_EQ(state->MissingRuns.Starts[c], other.MissingRuns.Starts[c]) << c;
            EXPECT_EQ(state->MissingRuns.Ends[c], other.MissingRuns.Ends[c]) << c;
        }
    }
}

// The GeoMil reader into one sounding and state kept from load to load and reset before each (as the
// fuzz target loads) gives what a new sounding and state give, sample by sample: a long test, a short
// one with other channels, a set that cannot be read, in turn.
TEST_F(StateTest, GeoMilLoadsIntoAKeptSoundingEqualThoseIntoANewOne) {
    class Accepting : public GmeImportPrompt {
    public:
        std::optional<GmeProbeConstants> askProbeConstants(const GmeImportQuestion& q) override { return q.Constants; }
    } prompt;
    const std::string head = presentation::testing::fixture("gme/T1.001");
    std::string longData;
    for (int i = 0; i < 500; ++i)
        longData += std::to_string(100 + i) + "|" + std::to_string(i % 9) + "|30|" + std::to_string(i % 150) +
                    "|0|0|" + std::to_string(12 + i / 100) + "|" + std::to_string(i % 100) + "|0\r\n";
    writeBytes(path("long.001"), head);
    writeBytes(path("long.101"), longData);
    std::string otherHead = head;
    otherHead.replace(otherHead.find("c10cfpi.5"), 9, "c10ce.5");
    writeBytes(path("short.001"), otherHead);
    writeBytes(path("short.101"), presentation::testing::fixture("gme/T1.101"));
    const std::vector<std::vector<std::string>> sequences = {
        {"long", "short"}, {"short", "long"}, {"long", "none", "short"}, {"long", "none"}, {"long", "long"},
    };
    const GmeTexts texts = gmeTextsFromLanguage();
    for (const auto& files : sequences) {
        SCOPED_TRACE(files.front() + " .. " + files.back());
        TDaneSondowania kept;
        for (const std::string& f : files) {
            const std::string file = path(f + ".001");
            state->reset();
            kept.reset();
            state->CurrentFileName = file;
            const ReadOutcome a = ReadGme(*state, kept, file, false, prompt, texts);
            PresentationState freshState(path(""), presentation::testing::englishTexts());
            freshState.ConfigDir = state->ConfigDir;
            freshState.CurrentFileName = file;
            TDaneSondowania fresh;
            const ReadOutcome b = ReadGme(freshState, fresh, file, false, prompt, texts);
            ASSERT_EQ(a, b) << f;
            EXPECT_EQ(kept.Count, f == "long" ? 500 : f == "short" ? 2 : 0);
            expectSameSounding(kept, fresh);
        }
    }
}

TEST_F(StateTest, ProgramStartReadsAndProgramEndWritesBothSettingsFiles) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(PRESENTATION_PLUGIN_DIR "/plugin_named_method.so"),
                            QString::fromStdString(path("Metoda4.so"))));
    writeBytes(path("Plotra.ini"), "[General]\r\nImageScale=250\r\n[PLOTRA]\r\nLineWidth=2\r\n");
    QDir().mkpath(QString::fromStdString(path("Images")));
    writeBytes(path("Images/CODES.ASC"), "5;none;Peat\r\n");
    prompts.defaultAnswer = platform::Answer::Yes;
    loadProgramSettings(*state);
    EXPECT_EQ(state->Hatches.Names[5], "Peat");
    EXPECT_DOUBLE_EQ(state->Hatches.Scale, 2.5);
    EXPECT_EQ(state->Options.LineWidth, 2);
    ASSERT_EQ(state->ClassificationMethods.Items.size(), 1u);
    EXPECT_EQ(platform::IniFile(state->ConfigDir + "Methods.ini").readString("FileType", "b04", ""),
              "Layered soil test method");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(state->userTemplateDir())).isDir());
    EXPECT_EQ(state->Settings.Names[2], "Local friction");

    state->Options.DepthGridAuto = true;
    ASSERT_TRUE(saveProgramSettings(*state));
    EXPECT_EQ(readBytes(state->ConfigDir + "Plotra.cfg").size(), 11642u);
    const platform::IniFile ini(state->ConfigDir + "Plotra.ini");
    EXPECT_EQ(ini.readString("General", "ImageScale", ""), "250");
    EXPECT_EQ(ini.readString("Genaral", "DepthGridAuto", ""), "0");
    EXPECT_EQ(ini.readString("PLOTRA", "LineWidth", ""), "2");
}

// The program folder holds the installation's defaults and is never written (it is not writable for
// an installed program); what the user changes is kept in the user's folder and wins at the next start.
TEST_F(StateTest, TheUsersSettingsAreKeptApartFromTheProgramFoldersDefaults) {
    const std::string defaults = "[PLOTRA]\r\nLineWidth=2\r\nLM=250\r\n[Genaral]\r\nFsNorm=3\r\n";
    writeBytes(path("Plotra.ini"), defaults);
    PresentationSettings programCfg;
    programCfg.Names[30] = "From the program folder";
    ASSERT_TRUE(WriteCfgFile(programCfg, path("")));
    const std::string programCfgBytes = readBytes(path("Plotra.cfg"));

    loadProgramSettings(*state);
    EXPECT_EQ(state->Options.LineWidth, 2);
    EXPECT_EQ(state->Settings.Names[30], "From the program folder");
    state->Options.LineWidth = 4;
    state->Settings.Names[30] = "Changed by the user";
    QString error;
    ASSERT_TRUE(saveProgramSettings(*state, &error)) << error.toStdString();
    EXPECT_EQ(readBytes(path("Plotra.ini")), defaults);
    EXPECT_EQ(readBytes(path("Plotra.cfg")), programCfgBytes);

    PresentationState next(path(""), state->Texts);
    next.ConfigDir = state->ConfigDir;
    loadProgramSettings(next);
    EXPECT_EQ(next.Options.LineWidth, 4);
    EXPECT_EQ(next.Options.Page.LeftMargin, 250);
    EXPECT_EQ(next.Options.FsNorm, 3);
    EXPECT_EQ(next.Settings.Names[30], "Changed by the user");

    // A settings folder that cannot be made or written: false, and the reason names the place.
    writeBytes(path("blocked"), "a file");
    next.ConfigDir = path("blocked/Plotra/");
    EXPECT_FALSE(saveProgramSettings(next, &error));
    EXPECT_TRUE(error.contains(QString::fromStdString(next.ConfigDir))) << error.toStdString();
}

// A settings file that cannot be read whole (cut short by a crash or a full disk, of another kind, random
// bytes, empty) is not used in part: the user is told once which file it was and that the defaults are
// used; the user's file is kept aside whole, and the next save writes a clean file beside it. The
// program folder's file, which is never written, is named and left as it is.
TEST_F(StateTest, ASettingsFileThatCannotBeReadWholeIsKeptAsideAndTheDefaultsAreUsed) {
    PresentationSettings mine;
    mine.applyChannelDefaults(state->Texts, true);
    for (std::size_t c = 1; c <= kChannelCount; ++c) mine.Maxima[c] = 40.0 + static_cast<double>(c);
    const std::string cfg = cfgFileBytes(mine);
    std::string randomBytes(3000, '\0');
    uint32_t v = 55;
    for (char& ch : randomBytes) ch = static_cast<char>((v = v * 1664525u + 1013904223u) >> 24);
    const std::string programIni = "[PLOTRA]\r\nLineWidth=3\r\n";
    writeBytes(path("Plotra.ini"), programIni);
    PresentationSettings programCfg;
    programCfg.Maxima[1] = 25.0;
    ASSERT_TRUE(WriteCfgFile(programCfg, path("")));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(state->ConfigDir)));
    const std::string userCfg = state->ConfigDir + "Plotra.cfg", userIni = state->ConfigDir + "Plotra.ini";

    struct Case {
        const char* what;
        std::string cfg;  // the user's settings file
        std::string ini;  // the user's INI file
        QString why;      // what the box says of the settings file
    };
    const Case cases[] = {
        {"cut short", cfg.substr(0, 5000), "[PLOTRA]\r\nLineWidth=4\r\n",
         QStringLiteral("(it ends after 5000 of its 11642 bytes)")},
        {"random bytes", randomBytes, randomBytes, QStringLiteral("(CFG version error)")},
        {"empty", std::string(), randomBytes, QStringLiteral("(CFG version error)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& f : {userCfg, userIni, userCfg + ".unreadable", userIni + ".unreadable"})
            QFile::remove(QString::fromStdString(f));
        writeBytes(userCfg, c.cfg);
        writeBytes(userIni, c.ini);
        const bool iniDamaged = c.ini == randomBytes;
        PresentationState st(path(""), state->Texts);
        st.ConfigDir = state->ConfigDir;
        prompts.shown.clear();
        loadProgramSettings(st);

        // One box: which files, where they were kept, and that the defaults are used.
        ASSERT_EQ(prompts.shown.size(), 1u);
        const QString told = prompts.shown[0].text;
        EXPECT_TRUE(told.contains(QStringLiteral("The settings file %1 could not be read").arg(qpath(userCfg))))
            << told.toStdString();
        EXPECT_TRUE(told.contains(
            QStringLiteral("it was kept as %1.unreadable and the default settings are used").arg(qpath(userCfg))))
            << told.toStdString();
        EXPECT_TRUE(told.contains(c.why)) << told.toStdString();
        EXPECT_EQ(told.contains(qpath(userIni)), iniDamaged) << told.toStdString();
        EXPECT_EQ(readBytes(userCfg + ".unreadable"), c.cfg);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(userCfg)));
        // Nothing of the damaged files is used: the program folder's settings are the defaults.
        EXPECT_DOUBLE_EQ(st.Settings.Maxima[1], 25.0);
        EXPECT_DOUBLE_EQ(st.Settings.Maxima[2], 0.0);
        EXPECT_EQ(st.Options.LineWidth, iniDamaged ? 3 : 4);
        if (iniDamaged) {
            EXPECT_EQ(readBytes(userIni + ".unreadable"), c.ini);
        }

        // The next save writes whole files of their own, and the next start says nothing.
        ASSERT_TRUE(saveProgramSettings(st));
        EXPECT_EQ(readBytes(userCfg), cfgFileBytes(st.Settings));
        // No byte of the damaged INI file comes back in the new one.
        if (iniDamaged) {
            EXPECT_EQ(readBytes(userIni).rfind("[Path]\r\n", 0), 0u);
        }
        EXPECT_EQ(readBytes(userCfg + ".unreadable"), c.cfg);
        PresentationState next(path(""), state->Texts);
        next.ConfigDir = state->ConfigDir;
        prompts.shown.clear();
        loadProgramSettings(next);
        EXPECT_TRUE(prompts.shown.empty());
        EXPECT_EQ(next.Options.LineWidth, iniDamaged ? 3 : 4);
    }

    // The program folder's own files, damaged: named, not used, left as they are.
    for (const std::string& f : {userCfg, userIni}) QFile::remove(QString::fromStdString(f));
    writeBytes(path("Plotra.cfg"), cfg.substr(0, 5000));
    writeBytes(path("Plotra.ini"), randomBytes);
    PresentationState st(path(""), state->Texts);
    st.ConfigDir = state->ConfigDir;
    prompts.shown.clear();
    loadProgramSettings(st);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(
        prompts.shown[0].text,
        QStringLiteral("The settings file %1 could not be read (it ends after 5000 of its 11642 bytes); it is not "
                       "used and the default settings are used.\nThe settings file %2 could not be read; it is "
                       "not used and the default settings are used.")
            .arg(qpath(path("Plotra.cfg")), qpath(path("Plotra.ini"))));
    EXPECT_DOUBLE_EQ(st.Settings.Maxima[1], 0.0);
    EXPECT_EQ(st.Options.LineWidth, 1);
    EXPECT_EQ(readBytes(path("Plotra.cfg")), cfg.substr(0, 5000));
    EXPECT_EQ(readBytes(path("Plotra.ini")), randomBytes);
}

// A program folder that cannot be written (an installed program) gives the defaults; what the user
// changes (the GEF quantity maps, the GEF export entries, the method list, saved templates) goes to
// the user's folder, and no load or export says that a file cannot be written.
TEST_F(StateTest, AReadOnlyProgramFolderGivesTheDefaultsAndTheUsersFolderTakesTheChanges) {
    const std::string program = path("prog/"), user = path("user/");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(program)));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(user)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PRESENTATION_PLUGIN_DIR "/plugin_named_method.so"),
                            QString::fromStdString(program + "Metoda4.so")));
    writeBytes(program + kGefMapFile, "[GEFTOCPT]\r\n5=72\r\n[CPTTOGEF]\r\n20=100\r\n");
    GefExportOptions defaults;
    defaults.CompanyName = "From the program folder";
    writeBytes(program + kGefSettingsFile, gefSettingsBytes(defaults));
    const QStringList programFiles = QDir(QString::fromStdString(program)).entryList(QDir::Files);
    ASSERT_EQ(::chmod(user.c_str(), 0777), 0);
    ASSERT_TRUE(platform::test::makeReadOnlyForOthers(QString::fromStdString(path("prog")), dir.path()));

    const int result = platform::test::runAsOtherUser([&] {
        PresentationState st(program, state->Texts);
        st.ConfigDir = user;
        prompts.shown.clear();
        loadProgramSettings(st);
        TGEFHeader header(st.settingsFolders());
        if (header.GefToChannel[5] != 72) return 1;
        std::array<std::string, kGefQuantities + 1> cells{};
        cells[5] = "73";
        if (applyImportGrid(cells, header, st.Settings, st.TestDefinitions, presentation::testing::gefEnglishTexts()))
            return 2;
        GefExportOptions o;
        if (!ReadGefSettings(st.settingsFolders(), o) || o.CompanyName != defaults.CompanyName) return 3;
        o.CompanyName = "Mine";
        if (!SaveGefSettings(st.settingsFolders(), o)) return 4;
        if (!prompts.shown.empty()) return 10 + static_cast<int>(prompts.shown.size());
        return 0;
    });
    ::chmod(path("prog").c_str(), 0755);
    EXPECT_EQ(result, 0);

    EXPECT_EQ(QDir(QString::fromStdString(program)).entryList(QDir::Files), programFiles);
    const platform::IniFile map(user + kGefMapFile);
    EXPECT_EQ(map.readString("GEFTOCPT", "5", ""), "73");
    EXPECT_EQ(map.readString("CPTTOGEF", "20", ""), "100");
    EXPECT_EQ(platform::IniFile(user + "Methods.ini").readString("FileType", "b04", ""), "Layered soil test method");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(user + "Template")).isDir());
    GefExportOptions saved;
    ASSERT_TRUE(readGefSettingsBytes(readBytes(user + kGefSettingsFile), saved));
    EXPECT_EQ(saved.CompanyName, "Mine");
    // The next start reads the user's files over the program folder's.
    PresentationState next(program, state->Texts);
    next.ConfigDir = user;
    EXPECT_EQ(TGEFHeader(next.settingsFolders()).GefToChannel[5], 73);
}

TEST(StateTemplateFolder, AFolderThatCannotBeMadeIsReportedAtStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file where the user's template folder should be.
    const std::string program = dir.path().toStdString() + "/prog/";
    QDir().mkpath(QString::fromStdString(program + "config"));
    presentation::testing::writeBytes(program + "config/Template", "not a folder");
    platform::ScriptedPrompter prompts;
    platform::ScopedPrompter scoped(&prompts);
    PresentationState st(program, presentation::testing::englishTexts());
    st.ConfigDir = program + "config/";
    loadProgramSettings(st);
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown[0].text, "Template folder create error");
}
