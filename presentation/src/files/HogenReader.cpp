#include "presentation/files/HogenReader.h"
#include "FileText.h"

#include "GmeHogenShared.h"
#include "presentation/PresentationState.h"
#include "presentation/files/TextLines.h"

#include <platform/Cp1250.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>

#include <QFileInfo>

namespace presentation {

namespace {

constexpr std::size_t kColumnWidth = 16;
// A raw value beyond plus or minus this limit ends the data read without an error message.
constexpr double kRawLimit = 10000;

using filetext::text;

// `width` characters of `t` from `from` on (fewer at its end), trimmed.
std::string column(std::string_view t, std::size_t from, std::size_t width) {
    return from < t.size() ? platform::trimmed(t.substr(from, width)) : std::string();
}

// Cuts the next blank-separated word off `rest` (leading blanks skipped); `rest` then starts after the
// blank that ended it.
std::string_view cutWord(std::string_view& rest) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    const std::size_t at = rest.find(' ');
    const std::string_view word = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
    return word;
}

}  // namespace

HogenReader::HogenReader(PresentationState& st, TDaneSondowania& s, HogenImportChoices& choices, HogenTexts texts)
    : st_(st), s_(s), choices_(choices), texts_(std::move(texts)) {}

bool HogenReader::ParseHogenDataLine(std::string_view line) {
    // The words go into a member buffer reused for every line, rather than a new vector per line.
    std::vector<std::string_view>& w = lineWords_;
    words(line, w);
    // The sample limit is checked here too, so the caller's check is not the only guard on the
    // arrays.
    if (w.empty() || s_.Count >= kMaxSamples) return false;
    const auto depth = number(w[0]);
    if (!depth) return false;
    const int r = s_.Count;
    // Each parsed value is written into row r at once, but s_.Count only advances once the whole
    // line has passed.
    s_.Depth()[r] = static_cast<float>(choices_.ImportDepthInFeet == 1 ? *depth * kFootInMetres : *depth);
    for (std::size_t k = 1; k < w.size(); ++k) {
        const auto v = number(w[k]);
        // There must be no more values than column codes: with three codes, the fifth word (k = 4)
        // fails.
        if (!v || k > columns_.size()) return false;
        const int code = columns_[k - 1];
        // Code 0 marks a column kept for an unknown code; it passes this check and its value is
        // dropped below.
        const bool known = code >= 1 && code <= kChannelCount;
        if (known && !s_.has(code)) return false;
        if (*v < -kRawLimit || *v > kRawLimit) {
            valueOutOfRange_ = true;
            return false;
        }
        // Only these four channels store a value: Qc and Fs converted from tons per square foot, U
        // from psi, and Tilt as read. Every other code, including 0, is range-checked and then
        // dropped.
        if (code == ChannelQc || code == ChannelFs)
            s_.channel(code)[r] = static_cast<float>(*v * kTonsPerSquareFootInMPa);
        else if (code == ChannelU)
            s_.channel(code)[r] = static_cast<float>(*v * kPsiInMPa);
        else if (code == ChannelTilt)
            s_.channel(code)[r] = static_cast<float>(*v);
    }
    ++s_.Count;
    return true;
}

ReadOutcome HogenReader::ReadHogenFile(const std::string& fileName, bool interactive, HogenHeaderPrompt& prompt) {
    platform::Prompter& say = platform::prompter();
    s_.clearSampleFlags();
    const auto lines = readLines(fileName, kMaxTestFileLines);
    if (!lines) return ReadOutcome::Failed;
    const std::string name = upper(platform::toCp1250(QFileInfo(qpath(fileName)).completeBaseName()));
    const std::string line1 = lines->empty() ? std::string() : (*lines)[0];
    if (upper(line1).find(name) == std::string::npos) {
        say.error(text(texts_.FormatError));
        return ReadOutcome::Failed;
    }

    // Line 1 from its seventh character: the date, a field of no use here, then the operator.
    std::string_view rest = std::string_view(line1).substr(std::min<std::size_t>(6, line1.size()));
    const std::string date(cutWord(rest));
    cutWord(rest);
    const std::string operatorName = column(rest, 0, kColumnWidth);
    const bool hasLine2 = lines->size() >= 2;
    const std::string line2 = hasLine2 ? (*lines)[1] : std::string();
    const std::string project = column(line2, 0, kColumnWidth);
    const std::string cone = column(line2, kColumnWidth, kColumnWidth);
    const std::string job = column(line2, 2 * kColumnWidth, kColumnWidth);
    // Only the stored date and probe number are cut, to 12 and 16 characters; the header lines
    // show them in full.
    s_.Date = date.substr(0, 12);
    s_.Operator = operatorName;
    s_.ProjectNo = project;
    s_.ProbeNo = cone.substr(0, 16);
    s_.BoreholeNo = job;
    const std::vector<std::string> header{"File: " + name,
                                          "Date: " + date,
                                          "Operator: " + operatorName,
                                          "Location [Project]: " + project,
                                          "Cone no.: " + cone,
                                          "Job no. [Project no.]: " + job};

    if (interactive) {
        const auto answer = prompt.ShowHogenHeaderDialog(
            header, HogenHeaderAnswer{choices_.ImportDepthInFeet, false, st_.Options.AutoScale});
        // Cancelling the dialog empties the sounding and forgets the current file name.
        if (!answer) {
            s_.reset();
            st_.CurrentFileName.clear();
            return ReadOutcome::Cancelled;
        }
        choices_.ImportDepthInFeet = answer->ImportDepthInFeet;
        st_.CorrelateToPhysical = answer->CorrelateToPhysical;
        st_.Options.AutoScale = answer->AutoScale;
    }
    // The unit is chosen after the dialog, so the user's answer applies to the water table and the
    // depth step.
    const double unit = choices_.ImportDepthInFeet == 1 ? kFootInMetres : 1.0;

    // The rest of line 2: a field of no use, water table, depth step, another field, the column codes.
    bool headerError = !hasLine2;
    if (hasLine2) {
        // The words come after the first three 16-character columns. For "x 1.5 0.02 y 1 2 3", the
        // water table is 1.5, the step 0.02, and the codes 1, 2 and 3.
        const std::vector<std::string_view> w = words(
            line2.size() > 3 * kColumnWidth ? std::string_view(line2).substr(3 * kColumnWidth) : std::string_view());
        const auto water = w.size() > 1 ? number(w[1]) : std::nullopt;
        // A water table of zero leaves WaterTable empty.
        s_.WaterTable = water && *water != 0 ? platform::formatFixed(*water * unit, 2) : std::string();
        const auto step = w.size() > 2 ? number(w[2]) : std::nullopt;
        if (!step) {
            say.error(text(texts_.StepError));
            return ReadOutcome::Failed;
        }
        s_.DepthStep = *step * unit;
        columns_.clear();
        for (std::size_t i = 4; i < w.size(); ++i) {
            const auto code = platform::parseInt(w[i]);
            // Words that are not integers get no column at all, unlike unknown codes.
            if (!code) continue;
            // A code beyond the sounding's channels keeps its column, whose values are then dropped.
            const bool known = *code >= 1 && *code <= kChannelCount;
            columns_.push_back(known ? static_cast<int>(*code) : 0);
            if (known)
                s_.NeedChannel(static_cast<int>(*code));
            else
                headerError = true;
        }
    }
    // A header error is reported, but the data lines are still read.
    if (headerError) say.error(text(texts_.HeaderError));

    st_.HeaderLines = header;
    valueOutOfRange_ = false;
    for (std::size_t i = 2; i < lines->size(); ++i) {
        const std::string_view line = platform::trimmedView((*lines)[i]);
        if (line.empty()) continue;
        if (s_.Count >= kMaxSamples) {
            warnSampleLimit();
            break;
        }
        if (ParseHogenDataLine(line)) continue;
        // Out-of-range values stop the read silently; any other failure names the offending line.
        if (!valueOutOfRange_) say.error(text(texts_.DataLineError) + text(std::string(line)));
        break;
    }
    s_.FreeChannel(ChannelConductivity);
    // Read is returned even after a header error or a bad data line.
    return ReadOutcome::Read;
}

FormatReader hogenFormatReader(HogenHeaderPrompt& prompt, HogenImportChoices& choices, HogenTexts texts) {
    return [&prompt, &choices, texts = std::move(texts)](PresentationState& st, TDaneSondowania& staged,
                                                         const std::string& fileName, bool interactive) {
        return HogenReader(st, staged, choices, texts).ReadHogenFile(fileName, interactive, prompt);
    };
}

}  // namespace presentation
