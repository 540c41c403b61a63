// GEF CPT reports as the presentation program opens them, with a dissipation report and the quantity
// map file.
// Input: the report's bytes, optionally followed by "\n%%%%\n" and the bytes of "child.GEF" (which a
// #CHILD line may name), and by "\n%%%%\n" and the bytes of "GefToCpt.ini".
// Properties:
//  - every header line either parses or fails with GefError, nothing else;
//  - a read that succeeds holds at most 10,000 samples and at most 20 dissipation runs of at most
//    10,000 samples, each with as many times as values;
//  - the read sounding written as a GEF report reads back with the same number of samples;
//  - the report's bytes read as the stored export entries ("GefSet.cfg"), written and read again, give
//    the same record again (the stored entries reach a fixed point after one save).
// Under libFuzzer the report and its copy are read from their bytes, and the copy is made as the bytes
// the writer writes, so that an input costs only the GEF code; files are written only for what the
// reader opens by name (the map file, and the dissipation reports when the report names any). The
// replay of the seeds and of saved inputs also reads the report from a file, as the program opens it,
// writes the copy as a file, and checks that both give the same as the bytes.
#include "PresentationFuzz.h"

#include <presentation/files/GefReader.h>
#include <presentation/files/GefWriter.h>
#include <presentation/files/TextLines.h>

#include <cstring>
#include <string>

namespace {

using namespace presentation;

struct Accept : GefImportPrompt {
    bool confirmImport(TGEFHeader&, PresentationSettings&) override { return true; }
};

// True when the text holds "child" in any case: only then can a #CHILD line name a file to read.
bool mayNameChildren(std::string_view text) {
    constexpr std::string_view kWord = "CHILD";
    for (std::size_t i = 0; i + kWord.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < kWord.size() && (text[i + k] & ~0x20) == kWord[k]) ++k;
        if (k == kWord.size()) return true;
    }
    return false;
}

// The state as built, for an input. The folder is emptied only when the input before wrote files into it
// (the readers and the writer's bytes leave nothing there), and `writes` is marked when this input will.
PresentationState& nextState(fuzz::PresentationRun& run, bool writes) {
    static bool folderUsed = true;  // the first input starts with an empty (or new) folder
    if (folderUsed) fuzz::clearFolder(run.path(""));
    folderUsed = writes;
    PresentationState& st = run.state();
    st.reset();
    return st;
}

// The same outcome, samples (bit for bit), channels and dissipation runs.
void checkSameRead(ReadOutcome byBytes, const TDaneSondowania& a, std::size_t runsByBytes, ReadOutcome byPath,
                   const TDaneSondowania& b, std::size_t runsByPath) {
    FUZZ_CHECK(byPath == byBytes, "the file and its bytes read with different outcomes");
    if (byBytes != ReadOutcome::Read) return;
    FUZZ_CHECK(a.Count == b.Count, "the file gives " + std::to_string(b.Count) + " samples, its bytes " +
                                       std::to_string(a.Count));
    FUZZ_CHECK(runsByBytes == runsByPath, "the file and its bytes give different dissipation runs");
    for (int c = 0; c <= kChannelCount; ++c) {
        FUZZ_CHECK(a.has(c) == b.has(c), "channel " + std::to_string(c) + " differs in presence");
        if (c == 0 || a.has(c))
            FUZZ_CHECK(std::memcmp(a.channel(c), b.channel(c), sizeof(float) * static_cast<std::size_t>(a.Count)) == 0,
                       "channel " + std::to_string(c) + " differs");
    }
}

// Reads the file as the program opens it (replay only) and compares with the read of its bytes.
void checkByPath(PresentationState& st, const std::string& path, ReadOutcome byBytes, const TDaneSondowania& read,
                 bool interactive) {
    const std::size_t runs = st.DissipationTests.Runs.size();
    Accept accept;
    TDaneSondowania byPath;
    const ReadOutcome outcome = ReadGef(st, byPath, path, interactive, accept, GefTexts{});
    checkSameRead(byBytes, read, runs, outcome, byPath, st.DissipationTests.Runs.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto parts = fuzz::split(std::string_view(reinterpret_cast<const char*>(data), size), "\n%%%%\n");
    fuzz::PresentationRun& run = fuzz::presentationRun("gef");
    const bool replay = fuzz::replaying();
    const bool children = replay || mayNameChildren(parts[0]);
    PresentationState& st = nextState(run, children || parts.size() > 2);
    const std::string gef = run.path("fuzz.GEF");
    if (children) {
        fuzz::writeFile(gef, parts[0]);
        if (parts.size() > 1) fuzz::writeFile(run.path("child.GEF"), parts[1]);
    }
    if (parts.size() > 2) fuzz::writeFile(run.path(kGefMapFile), parts[2]);  // the program folder's map

    GefExportOptions stored;
    if (readGefSettingsBytes(parts[0], stored)) {
        const std::string saved = gefSettingsBytes(stored);
        GefExportOptions reread;
        FUZZ_CHECK(readGefSettingsBytes(saved, reread), "saved export entries do not read back");
        FUZZ_CHECK(gefSettingsBytes(reread) == saved, "saving the export entries read back changes them");
    }

    // The header as the reader makes it: its maps are also those the copy is written with.
    TGEFHeader h(st.settingsFolders());
    for (std::string_view line : lineViews(parts[0])) {
        try {
            h.ParseLine(line);
        } catch (const GefError&) {}
    }

    Accept accept;
    TDaneSondowania& staged = run.sounding(0);
    const ReadOutcome outcome = ReadGefBytes(st, staged, parts[0], gef, true, accept, GefTexts{});
    if (replay) checkByPath(st, gef, outcome, staged, true);
    if (outcome != ReadOutcome::Read) return 0;
    FUZZ_CHECK(staged.Count >= 0 && staged.Count <= kMaxSamples, "sample count " + std::to_string(staged.Count));
    const DissipationSet& d = st.DissipationTests;
    FUZZ_CHECK(d.Count() <= kMaxDissipationRuns, "runs " + std::to_string(d.Count()));
    for (const DissipationRun& r : d.Runs) {
        FUZZ_CHECK(r.SampleCount() <= kMaxDissipationSamples, "run samples " + std::to_string(r.SampleCount()));
        FUZZ_CHECK(r.Times.size() == r.Values.size(), "times and values differ in number");
    }

    st.CurrentSounding = staged;
    GefExportOptions o;
    o.SeparatorIndex = 0;
    const std::string copyPath = run.path("copy.GEF");
    const std::string copy = gefReportBytes(st, o, h.ExportMap, copyPath, GefTexts{});
    if (replay) {
        FUZZ_CHECK(WriteGefFile(st, o, h.ExportMap, copyPath, GefTexts{}), "the copy cannot be written");
        FUZZ_CHECK(fuzz::readFile(copyPath) == copy, "the copy written differs from the writer's bytes");
    }
    TDaneSondowania& back = run.sounding(1);
    const ReadOutcome again = ReadGefBytes(st, back, copy, copyPath, false, accept, GefTexts{});
    FUZZ_CHECK(again == ReadOutcome::Read, "the written copy does not read back");
    FUZZ_CHECK(back.Count == staged.Count,
               "samples " + std::to_string(staged.Count) + " read back as " + std::to_string(back.Count));
    if (replay) checkByPath(st, copyPath, again, back, false);
    return 0;
}
