/*
 * Imports a text sounding file into the staged sounding and the state's dissipation tests.
 * EnviReader walks one vector of trimmed lines with a single cursor: findMarkers must pass a "$"
 * within the first 20 lines, then a "#" and a "$"; readHeader hands each line up to the next "#"
 * to the header parser; readData fills depth and the QC, FS and U channels up to a "$"; the rest
 * is searched for "IC=" lines, each opening a dissipation test. Each step leaves the cursor where
 * the next one starts, so the order of the calls in read() matters. FS, U and dissipation values
 * are divided by 1000 as they are stored, QC is kept as given.
 */
#include "presentation/files/EnviFile.h"

#include "presentation/PresentationState.h"
#include "presentation/files/TerravaCpt.h"
#include "presentation/files/TextLines.h"
#include "presentation/model/DerivedChannels.h"

#include <platform/Cp1250.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>
#include <platform/TextFields.h>

#include <cmath>
#include <limits>
#include <optional>

namespace presentation {

namespace {

constexpr std::size_t kMarkerSearchLines = 20;
// Only this many characters of a key count, so "DEPTH=1.5" gives the key "DEPT".
constexpr std::size_t kKeyWidth = 4;

// "KEY=value": the key (at most its first four characters, trimmed) and the value, trimmed.
struct Piece {
    std::string_view Key;
    std::string_view Value;
};
// Without "=", min(npos, 4) still cuts the key to four characters and the value is empty; " QC =2"
// gives key "QC" and value "2".
Piece piece(std::string_view text) {
    const std::size_t eq = text.find('=');
    const std::string_view key = text.substr(0, std::min(eq, kKeyWidth));
    return {platform::trimmedView(key),
            eq == std::string_view::npos ? std::string_view() : platform::trimmedView(text.substr(eq + 1))};
}

// A number a float sample holds; nothing when the text is not one or is beyond the float range.
std::optional<float> enviSampleValue(std::string_view text) {
    const auto v = platform::parseFloat(text);
    // A value outside the float range is refused here, so it never turns into an infinity when
    // narrowed.
    if (!v || std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*v);
}

// 0 marks a key that is no data channel; readData skips such fields.
int dataChannel(std::string_view key) {
    if (key == "QC") return ChannelQc;
    if (key == "FS") return ChannelFs;
    if (key == "U") return ChannelU;
    return 0;
}

// Reads the file's lines with the state and the texts the reader needs; `at` walks the lines.
class EnviReader {
public:
    // The line views point into bytes the caller owns, and the file name is kept by reference, so
    // the reader must not outlive either.
    EnviReader(PresentationState& st, TDaneSondowania& s, const EnviTexts& t, const std::string& fileName,
               std::vector<std::string_view> lines)
        : st_(st), s_(s), t_(t), fileName_(fileName), lines_(std::move(lines)) {}

    // All three channels are requested before any sample is written into them.
    ReadOutcome read() {
        for (int c : {ChannelQc, ChannelFs, ChannelU}) s_.NeedChannel(c);
        if (!findMarkers()) {
            prompter().error(text(t_.NotCorrectFile));
            return ReadOutcome::Failed;
        }
        readHeader();
        // Marks the first data line so that runningLine numbers the lines from there.
        dataStart_ = at_;
        if (!readData()) return ReadOutcome::Failed;
        // The dissipation tests follow the data section, and the sleeve shift and the update run
        // only after the data were read without error.
        ReadEnviDissipations();
        ShiftSleeveFriction(s_);
        s_.updateAfterLoad();
        return ReadOutcome::Read;
    }

private:
    static platform::Prompter& prompter() { return platform::prompter(); }
    static QString text(const std::string& bytes) { return platform::fromCp1250(bytes); }

    std::string_view line(std::size_t i) const { return platform::trimmedView(lines_[i]); }
    bool atEnd() const { return at_ >= lines_.size(); }
    // Number of the current line counted from the first line after the header.
    std::size_t runningLine() const { return at_ - dataStart_ + 1; }

    // Moves past the next line equal to `marker`; false when the file ends first.
    bool passMarker(std::string_view marker, std::size_t limit = std::numeric_limits<std::size_t>::max()) {
        while (!atEnd() && at_ < limit && line(at_) != marker) ++at_;
        if (atEnd() || at_ >= limit) return false;
        // Leaves the cursor on the line after the marker.
        ++at_;
        return true;
    }

    // The lead-in up to a "$" among the first 20 lines, the first block up to "#", the second up to "$".
    bool findMarkers() { return passMarker("$", kMarkerSearchLines) && passMarker("#") && passMarker("$"); }

    // Non-empty lines are upper-cased for the parser; without a closing "#" the cursor ends at the
    // end of the file and readData reads nothing.
    void readHeader() {
        for (; !atEnd(); ++at_) {
            const std::string_view l = line(at_);
            if (l == "#") {
                ++at_;
                return;
            }
            if (!l.empty()) ParseTerravaHeader(st_, s_, upper(l));
        }
    }

    // Resetting Count discards the samples read so far; returning false lets a caller return this
    // call directly.
    bool dataError() {
        prompter().message(platform::MsgKind::Error, text(t_.ErrorCaption), text(t_.DataError), platform::Buttons::Ok);
        s_.Count = 0;
        return false;
    }

    // A line with a comma whose first field is D opens a new sample at that depth; the other
    // fields of the line, and the fields of lines without a comma, set channels of the latest
    // sample.
    bool readData() {
        bool limitReached = false;
        for (; !atEnd(); ++at_) {
            const std::string_view trimmed = line(at_);
            if (trimmed == "$") {
                ++at_;
                break;
            }
            if (trimmed.empty()) continue;
            const std::string l = upper(trimmed);
            std::string_view rest = l;
            // Cutting the first field also removes it from rest, so it is never read as a channel
            // value; a first field other than D changes nothing.
            if (rest.find(',') != std::string_view::npos) {
                const Piece first = piece(platform::CutToken(rest, ','));
                if (first.Key == "D") {
                    // Once the sample arrays are full, every later data line is skipped, not only
                    // the depth lines.
                    if (s_.Count >= kMaxSamples) {
                        limitReached = true;
                        continue;
                    }
                    const auto depth = enviSampleValue(first.Value);
                    if (!depth) return dataError();
                    // Depth is stored at the current count, which then counts the new sample.
                    s_.Depth()[s_.Count++] = *depth;
                }
            }
            // Values before the first depth belong to no sample; those beyond the arrays are dropped.
            if (s_.Count == 0 || limitReached) continue;
            while (!rest.empty()) {
                const Piece p = piece(platform::CutToken(rest, ','));
                const int c = dataChannel(p.Key);
                // CutToken has already advanced rest, so skipping an unknown key still moves the
                // loop on.
                if (c == 0) continue;
                const auto v = enviSampleValue(p.Value);
                if (!v) return dataError();
                // FS=120 is stored as 0.12, while QC=5 stays 5.
                s_.channel(c)[s_.Count - 1] = c == ChannelQc ? *v : static_cast<float>(*v / 1000.0);
            }
        }
        // One warning after the section, naming the file.
        if (limitReached)
            prompter().warning(qpath(fileName_) + ": only the first " + QString::number(kMaxSamples) +
                               " data lines are read");
        return true;
    }

    // The tests are reset even when the file holds none; an "IC=" line whose depth is no number
    // gives depth 0.
    void ReadEnviDissipations() {
        st_.DissipationTests.reset();
        while (!atEnd()) {
            const std::string l = upper(line(at_));
            ++at_;
            const std::size_t ic = l.find("IC=");
            if (ic != std::string::npos) ReadEnviDissipationTest(platform::parseFloatDef(fieldAfterMarker(l, ic), 0));
        }
    }

    // The text after "IC=" up to the next comma.
    static std::string_view fieldAfterMarker(std::string_view l, std::size_t ic) {
        // The offset 3 skips the "IC=" itself.
        std::string_view rest = l.substr(ic + 3);
        return platform::CutToken(rest, ',');
    }

    // Skips to past the next "#", then reads "AD=time,AG=value" lines; without a "#" the cursor is
    // at the end and the test gets no samples.
    void ReadEnviDissipationTest(double depth) {
        passMarker("#");
        DissipationRun run;
        run.Depth = depth;
        std::vector<std::string> fields;
        for (; !atEnd(); ++at_) {
            const std::string l = upper(line(at_));
            // The cursor stays on the ending marker, and the outer loop in ReadEnviDissipations
            // then steps over it, since it holds no "IC=".
            if (l == "#" || l == "$") break;
            if (l.empty()) continue;
            fields.clear();
            SplitToList(&fields, l, ',');
            // A short line is reported with its number counted from the data start, and reading
            // goes on with the next line.
            if (fields.size() < 2) {
                prompter().error(text(t_.DissipationLineError) + QString::number(runningLine()));
                continue;
            }
            const Piece time = piece(fields[0]);
            const Piece value = piece(fields[1]);
            // Only lines giving AD first and AG second become samples; other lines are passed over
            // silently.
            if (time.Key != "AD" || value.Key != "AG") continue;
            const float t = enviSampleValue(time.Value).value_or(0.0f);
            const float v = static_cast<float>(enviSampleValue(value.Value).value_or(0.0f) / 1000.0);
            const float previous = run.Times.empty() ? 0.0f : run.Times.back();
            // A time equal to the one before is skipped; since the first compares with 0, a first
            // sample at time 0 is skipped too: times 0, 0.5, 0.5, 1 keep 0.5 and 1.
            if (t == previous || run.SampleCount() >= kMaxDissipationSamples) continue;
            run.Times.push_back(t);
            run.Values.push_back(v);
        }
        // An empty test gets LastValue 0.
        run.LastValue = run.Values.empty() ? 0.0f : run.Values.back();
        // Tests beyond the set's capacity are read past and dropped.
        if (st_.DissipationTests.Count() < kMaxDissipationRuns) st_.DissipationTests.Runs.push_back(std::move(run));
    }

    PresentationState& st_;
    TDaneSondowania& s_;
    const EnviTexts& t_;
    // A reference to the caller's name, used only for the sample-limit warning.
    const std::string& fileName_;
    std::vector<std::string_view> lines_;
    // The one cursor every step moves; each step starts where the one before stopped.
    std::size_t at_ = 0;
    std::size_t dataStart_ = 0;
};

}  // namespace

// A null list is ignored. Each field is inserted at the next position from the front, so fields
// come before any entries the list already holds: a list holding X, given "a,b", becomes a, b, X.
// Fields are trimmed, but tabs are kept.
void SplitToList(std::vector<std::string>* list, std::string_view text, char separator) {
    if (list == nullptr) return;
    std::size_t position = 0;
    while (!text.empty()) {
        const std::string_view field = platform::trimmedKeepingTabs(platform::CutToken(text, separator));
        list->insert(list->begin() + static_cast<std::ptrdiff_t>(position++), std::string(field));
    }
}

// Only the first kMaxTestFileLines lines are read; a missing file and a failed read give the same
// message.
ReadOutcome ReadEnviFile(PresentationState& st, TDaneSondowania& staged, const std::string& fileName,
                         const EnviTexts& texts) {
    const auto bytes = fileExists(fileName) ? readFileBytes(fileName, kMaxTestFileLines) : std::nullopt;
    if (!bytes) {
        platform::prompter().error(platform::fromCp1250(texts.FilePrefix) + qpath(fileName) +
                                   platform::fromCp1250(texts.DoesNotExist));
        return ReadOutcome::Failed;
    }
    // The bytes live until this statement ends, which covers the whole read of the temporary
    // reader.
    return EnviReader(st, staged, texts, fileName, lineViews(*bytes)).read();
}

}  // namespace presentation
