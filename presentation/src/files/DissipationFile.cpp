/*
 * Reads and writes a dissipation set as text: a "$" line, then a signature line, then after a "#"
 * line one comma-separated record of KEY=value fields per line. A record with D opens a new run, a
 * record with exactly two of AD (time) and U (value) adds a sample to the open run, and a "#" line
 * closes the run. U is divided by 1000 on reading and multiplied back on writing, and samples up
 * to the settling time are dropped once the whole set is read. Writing lays the runs out the same
 * way and replaces the file only when the set holds at least one run.
 */
#include "presentation/files/DissipationFile.h"

#include "presentation/files/TextLines.h"
#include "presentation/model/Sounding.h"

#include <platform/AtomicFile.h>
#include <platform/Cp1250.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>

namespace presentation {

namespace {

constexpr double kSettlingTime = 1.0;  // s: samples up to this time are dropped

// Keeps the samples from the first one after the settling time to the last; a run without such a
// sample, or whose first sample is already after it, stays whole.
void dropSettlingSamples(DissipationRun& run) {
    // Counts the leading samples whose time is not above the settling time; times 0.5, 1.0, 1.5
    // give c = 2, so only the 1.5 sample is kept.
    std::size_t c = 0;
    while (c < run.Times.size() && !(run.Times[c] > kSettlingTime)) ++c;
    if (c == run.Times.size() || c == 0) return;
    // Times and Values lose the same count, so the sample at each index stays paired with its
    // time.
    run.Times.erase(run.Times.begin(), run.Times.begin() + static_cast<std::ptrdiff_t>(c));
    run.Values.erase(run.Values.begin(), run.Values.begin() + static_cast<std::ptrdiff_t>(c));
}

// A missing value (9999) stays missing.
double kPaToMPa(double v) { return isMissing(v) ? v : v / 1000.0; }

}  // namespace

// The set is reset first, so a text without a "$" line leaves it empty and returns at once.
void readDissipationBytes(std::string_view bytes, DissipationSet& d) {
    d.reset();
    const std::vector<std::string_view> lines = lineViews(bytes);
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != "$") ++at;
    if (at == lines.size()) return;
    // The signature is the line right after "$"; the records start after the next "#", and with no
    // "#" the loop below never runs.
    if (++at < lines.size()) d.Signature = std::string(lines[at++]);
    while (at < lines.size() && lines[at] != "#") ++at;

    bool dropped = false;
    DissipationRun* run = nullptr;  // the run lines append to; none until a line with D
    for (++at; at < lines.size(); ++at) {
        // Upper-casing lets keys match in any case; empty and blank lines are skipped.
        const std::string l = upper(platform::trimmed(lines[at]));
        if (l.empty()) continue;
        if (l == "#") {
            run = nullptr;
            continue;
        }
        std::optional<double> time, value, depth;
        std::string_view rest = l;
        while (!rest.empty()) {
            const std::string_view field = nextField(rest, ',');
            const std::size_t eq = field.find('=');
            const std::string_view key = platform::trimmedView(field.substr(0, eq));
            // A field without "=" gets an empty value; a value that is no number is taken as 0
            // below, and a key given twice keeps its last value.
            const std::string_view v = eq == std::string_view::npos ? std::string_view() : field.substr(eq + 1);
            if (key == "AD")
                time = number(v).value_or(0);
            else if (key == "U")
                value = kPaToMPa(number(v).value_or(0));
            else if (key == "D")
                depth = number(v).value_or(0);
        }
        // Counts how many of the three keys the record gave.
        const int keys = time.has_value() + value.has_value() + depth.has_value();
        // A D record both opens a run and gives its first sample; if it lacks AD or U, that sample
        // takes 0 for the missing one.
        if (depth) {
            // Past the run limit the open run is cleared, so the following records of that run
            // fail the check below and are skipped too.
            if (d.Count() >= kMaxDissipationRuns) {
                run = nullptr;
                dropped = true;
                continue;
            }
            d.Runs.push_back({});
            run = &d.Runs.back();
            run->Depth = *depth;
        } else if (keys != 2 || run == nullptr) {
            continue;
        }
        // Past the sample limit the rest of the run is dropped and flagged, but later D records
        // can still open runs.
        if (run->SampleCount() >= kMaxDissipationSamples) {
            dropped = true;
            continue;
        }
        run->Times.push_back(static_cast<float>(time.value_or(0)));
        run->Values.push_back(static_cast<float>(value.value_or(0)));
        // LastValue follows the last stored value; the writer puts it out in place of the last
        // sample's value.
        run->LastValue = run->Values.back();
    }
    // Settling samples are dropped only after every run is complete.
    for (DissipationRun& r : d.Runs) dropSettlingSamples(r);
    // One warning for the whole read, however many records were dropped.
    if (dropped)
        platform::prompter().warning(QStringLiteral("The dissipation file holds more than %1 runs or more than %2 "
                                                    "samples in a run; the rest is not read")
                                         .arg(kMaxDissipationRuns)
                                         .arg(kMaxDissipationSamples));
}

// Looks for the test file name with the ".Dpt" extension, matching the name without regard to
// case; on a read failure it returns false with the set empty and the channel not requested.
bool ReadDissipationFile(const std::string& testFileName, DissipationSet& d, TDaneSondowania& s) {
    d.reset();
    const std::string path = existingIgnoringCase(withExtension(testFileName, ".Dpt"));
    // A missing file, or one that is not a regular file, cannot be read either.
    const auto bytes = readFileBytes(path);
    if (!bytes) return false;
    s.NeedChannel(ChannelDissipation);
    readDissipationBytes(*bytes, d);
    return true;
}

// Lines end in CR LF; each run starts with "#", times get one decimal, values are written in the
// file's unit (0.25 becomes "250") and a missing value as 9999.
std::string dissipationBytes(const DissipationSet& d) {
    std::string out = "$\r\n" + d.Signature + "\r\n";
    for (const DissipationRun& run : d.Runs) {
        out += "#\r\n";
        for (int i = 0; i < run.SampleCount(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            // The last sample of a run is written with LastValue rather than its stored value.
            const double value = i == run.SampleCount() - 1 ? run.LastValue : run.Values[k];
            out += "AD=" + platform::formatFixed(run.Times[k], 1) +
                   ",U=" + (isMissing(value) ? std::string("9999") : platform::formatFixed(value * 1000.0, 0));
            // Only the first sample carries D, which is what makes the reader open a new run
            // there.
            if (i == 0) out += ",D=" + platform::formatFixed(run.Depth, 2);
            out += "\r\n";
        }
    }
    return out;
}

// Names the file to write; an existing file whose name differs only in case is the one used.
std::string dissipationFileName(const std::string& testFileName) {
    return existingIgnoringCase(withExtension(testFileName, ".dpt"));
}

// An empty set writes nothing and returns true, leaving any file on disk and the Changed flag as
// they were.
bool WriteDissipationFile(const std::string& testFileName, DissipationSet& d, QString* error) {
    if (d.Count() == 0) return true;
    const std::string bytes = dissipationBytes(d);
    const std::string path = dissipationFileName(testFileName);
    // The file is replaced as a whole; on failure the error text is filled and Changed stays set.
    if (!platform::writeFileAtomically(qpath(path), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                       error))
        return false;
    d.Changed = false;
    return true;
}

}  // namespace presentation
