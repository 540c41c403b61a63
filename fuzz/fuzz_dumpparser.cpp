// The memory cone's dump: received bytes assembled into lines as the wizard does (in chunks of the
// first byte's size), recorded as a dump, checked and parsed.
// Properties: no line kept is longer than the assembler's cap, the recorder keeps at most the lines it
// was given, every parsed record comes from a data line, and every moment formats.
#include "FuzzSupport.h"

#include <readout/LineAssembler.h>
#include <readout/MemoryDump.h>

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t chunk = 1 + data[0] % 64;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const std::size_t n = size - 1;

    std::vector<std::string> lines;
    readout::LineAssembler assembler;
    assembler.onLine = [&lines](const std::string& l) {
        FUZZ_CHECK(l.size() <= readout::LineAssembler::kMaxLine, "an assembled line outgrew the cap");
        lines.push_back(l);
        return true;
    };
    for (std::size_t at = 0; at < n; at += chunk) assembler.feed(bytes + at, std::min(chunk, n - at));

    readout::MemoryDumpRecorder recorder;
    recorder.start();
    for (const std::string& l : lines)
        if (!l.empty()) recorder.addLine(l);
    FUZZ_CHECK(recorder.lines().size() <= lines.size(), "the recorder kept more lines than it was given");
    recorder.addSerialLine(123456);

    readout::VerifyDumpFile(recorder.lines());
    readout::ParsedDump parsed;
    if (readout::ParseDumpFile(recorder.lines(), parsed) == readout::ParseDumpResult::Ok) {
        FUZZ_CHECK(parsed.records.size() <= recorder.lines().size(), "more records than lines");
        for (const readout::MemoryRecord& r : parsed.records)
            FUZZ_CHECK(readout::formatMoment(r.momentMs).size() >= 23, "a moment did not format");
    }
    return 0;
}
