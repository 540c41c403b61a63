// GEF CPT reports as the presentation program opens them, with a dissipation report and the quantity
// map file.
// Input: the report's bytes, optionally followed by "\n%%%%\n" and the bytes of "child.GEF" (which a
// #CHILD line may name), and by "\n%%%%\n" and the bytes of "GefToCpt.ini".
// Properties:
//  - every header line is either taken or refused with a reason, and nothing is thrown;
//  - a read that succeeds holds at most 10,000 samples and at most 20 dissipation runs of at most
//    10,000 samples, each with as many times as values;
//  - the read sounding written as a GEF report reads back with the same number of samples;
//  - the report's bytes read as the stored export entries ("GefSet.cfg"), written and read again, give
//    the same record again (the stored entries reach a fixed point after one save).
// Under libFuzzer the report and its copy are read from their bytes, and the copy is made as the bytes
// the writer writes, so that an input costs only the GEF code; files are written only for what the
// reader opens by name (the map file, and the dissipation reports when the report names any). The
// replay of the seeds and of saved inputs also reads the report from a file, as the program opens it,
// writes the copy as a file (removed again after the input), and checks that both give the same as the
// bytes.
#include "PresentationFuzz.h"

#include <presentation/files/GefReader.h>
#include <presentation/files/GefWriter.h>
#include <presentation/files/TextLines.h>

#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <string>

namespace {

using namespace presentation;

struct Accept : GefImportPrompt {
    bool confirmImport(TGEFHeader&, PresentationSettings&, TestChannelDefinitions&) override { return true; }
};

// What the target keeps from input to input: the run's state, the header every line of an input is
// parsed into, the export map the program reads when no map file is given, and the buffers of the
// stored export entries' records. What an input stores in them is freed within the input (libFuzzer
// runs an input again whenever it allocated more than it freed).
class GefTarget {
public:
    // The files an input may give, by the names the reader opens them by: the report (which a #CHILD
    // line may name too), "child.GEF", and the program folder's map.
    static constexpr std::array<const char*, 3> kInputFiles{"fuzz.GEF", "child.GEF", kGefMapFile};
    static constexpr std::size_t kReport = 0, kChild = 1, kMap = 2;

    GefTarget() : run_(fuzz::presentationRun("gef")), header_(emptyFolderHeader(run_)) {}

    fuzz::PresentationRun& run() { return run_; }

    // Whether the report names a file for the reader to open: every line is parsed (each either is
    // taken or refused) and the reader's header takes the lines up to "#EOH" as this one takes
    // them all, so only a #CHILD line here can name one. Parsing depends on no more of the header than
    // Reset() restores, so the kept header parses as a new one; it is reset again after the lines, so
    // that what they stored is freed within the input.
    bool namesChildren(std::string_view report) {
        header_.Reset();
        std::string_view refused;
        for (std::string_view line : lineViews(report)) header_.ParseLine(line, refused);
        const bool children = !header_.ChildFiles.empty();
        header_.Reset();
        return children;
    }

    // The export map the reader reads: the program's defaults without a map file, else the file's.
    const GefMap& exportMap(PresentationState& st, bool mapFile) {
        if (!mapFile) return unmappedExport_;
        readExport_ = TGEFHeader(st.settingsFolders()).ExportMap;
        return readExport_;
    }

    // The report's bytes read as the stored export entries: written and read again, they give the same
    // record again.
    void checkStoredEntries(std::string_view report) {
        GefExportOptions stored;
        if (!readGefSettingsBytes(report, stored)) return;
        gefSettingsBytes(stored, saved_);
        GefExportOptions reread;
        FUZZ_CHECK(readGefSettingsBytes(saved_, reread), "saved export entries do not read back");
        gefSettingsBytes(reread, resaved_);
        FUZZ_CHECK(resaved_ == saved_, "saving the export entries read back changes them");
    }

private:
    // The header made in the emptied folder: its export map is the one read without a map file.
    static TGEFHeader emptyFolderHeader(fuzz::PresentationRun& run) {
        fuzz::clearFolder(run.path(""));
        return TGEFHeader(run.state().settingsFolders());
    }

    fuzz::PresentationRun& run_;
    TGEFHeader header_;
    const GefMap unmappedExport_ = header_.ExportMap;
    GefMap readExport_{};
    std::string saved_, resaved_;  // the stored entries' records (their size is fixed)
};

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
    static const auto target = std::make_unique<GefTarget>();
    const auto parts = fuzz::split(std::string_view(reinterpret_cast<const char*>(data), size), "\n%%%%\n");
    fuzz::PresentationRun& run = target->run();
    const bool replay = fuzz::replaying();
    const bool mapFile = parts.size() > 2;
    const bool children = target->namesChildren(parts[0]) || replay;
    // The files the reader opens by name: the report and its child when the report names any (the
    // replay writes them always and reads the report by path too), and the map file.
    std::array<fuzz::PresentationRun::InputFile, GefTarget::kInputFiles.size()> files{};
    std::size_t fileCount = 0;
    if (children) {
        files[fileCount++] = {GefTarget::kInputFiles[GefTarget::kReport], parts[0]};
        if (parts.size() > 1) files[fileCount++] = {GefTarget::kInputFiles[GefTarget::kChild], parts[1]};
    }
    if (mapFile) files[fileCount++] = {GefTarget::kInputFiles[GefTarget::kMap], parts[2]};
    PresentationState& st = run.next(std::span(files).first(fileCount));
    const std::string gef = run.path(GefTarget::kInputFiles[GefTarget::kReport]);
    // The copy is written with the export map the reader's header holds.
    const GefMap& exportMap = target->exportMap(st, mapFile);
    if (replay)
        FUZZ_CHECK(TGEFHeader(st.settingsFolders()).ExportMap == exportMap, "the kept export map is not the one read");

    target->checkStoredEntries(parts[0]);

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
    const std::string copy = gefReportBytes(st, o, exportMap, copyPath, GefTexts{});
    if (replay) {
        FUZZ_CHECK(WriteGefFile(st, o, exportMap, copyPath, GefTexts{}), "the copy cannot be written");
        FUZZ_CHECK(fuzz::readFile(copyPath) == copy, "the copy written differs from the writer's bytes");
    }
    TDaneSondowania& back = run.sounding(1);
    const ReadOutcome again = ReadGefBytes(st, back, copy, copyPath, false, accept, GefTexts{});
    FUZZ_CHECK(again == ReadOutcome::Read, "the written copy does not read back");
    FUZZ_CHECK(back.Count == staged.Count,
               "samples " + std::to_string(staged.Count) + " read back as " + std::to_string(back.Count));
    if (replay) {
        checkByPath(st, copyPath, again, back, false);
        // The folder holds the input's files alone again for the next input.
        fuzz::removeFile(copyPath);
    }
    return 0;
}
