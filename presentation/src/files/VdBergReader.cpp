/*
 * Reads a text sounding file, recognised by kBergMark on its second or third line, into a staged
 * sounding. ReadBergFile first checks the mark. It then reads the header values from the TEST
 * section of the same file opened as an INI file, and lets the user confirm the position and
 * options when interactive. Finally it hands each line after "[DATA]" to ParseBergDataLine,
 * stopping at a line holding "[" or at the sample limit. bergFormatReader wraps all this in a
 * FormatReader closure that holds the prompt by reference, so the prompt must outlive the reader.
 */
#include "presentation/files/VdBergReader.h"
#include "FileText.h"

#include "GmeHogenShared.h"
#include "presentation/PresentationState.h"
#include "presentation/files/TextLines.h"

#include <platform/Cp1250.h>
#include <platform/IniFile.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>

namespace presentation {

namespace {

// Lines at indexes 1 and 2 are searched for the mark; the first line never is.
constexpr std::size_t kMarkLines = 3;
constexpr int kBergTilt = 3;  // the file's channel numbers that differ from the sounding's
// File code 4 is stored in ChannelU and divided by 1000 on reading.
constexpr int kBergPorePressure = 4;

using filetext::text;

// "code:value" split at the first ":", both trimmed.
std::pair<std::string_view, std::string_view> codeValue(std::string_view field) {
    // codeValue("*D: 1.20") gives ("*D", "1.20"); a field with no colon gives its whole trimmed
    // text as the code and an empty value.
    const std::size_t colon = field.find(':');
    if (colon == std::string_view::npos) return {platform::trimmedView(field), {}};
    return {platform::trimmedView(field.substr(0, colon)), platform::trimmedView(field.substr(colon + 1))};
}

}  // namespace

bool isBergFile(const std::vector<std::string>& firstLines) {
    for (std::size_t i = 1; i < std::min(firstLines.size(), kMarkLines); ++i)
        if (platform::trimmedView(firstLines[i]) == kBergMark) return true;
    return false;
}

bool ParseBergDataLine(TDaneSondowania& s, std::string_view line) {
    std::string_view rest = platform::trimmedView(line);
    // A blank line is accepted without adding a sample.
    if (rest.empty()) return true;
    // Once the sounding is full, every further data line is rejected.
    if (s.Count >= kMaxSamples) return false;
    // Everything from the first '!' on is dropped before the fields are split.
    rest = rest.substr(0, rest.find('!'));

    // The first '#'-separated field must be "*D:<depth>", otherwise the line fails.
    const auto [depthCode, depthText] = codeValue(nextField(rest, '#'));
    const auto depth = number(depthText);
    if (depthCode != "*D" || !depth) return false;
    // Row r is written before Count grows at the end, so a line that fails partway leaves values
    // in row r that are not counted.
    const int r = s.Count;
    s.Depth()[r] = static_cast<float>(*depth);
    while (!rest.empty()) {
        const auto [codeText, valueText] = codeValue(nextField(rest, '#'));
        const auto code = platform::parseInt(codeText);
        const auto value = number(valueText);
        if (!code || !value || *code < 1 || *code > kChannelCount) return false;
        // For example, "*D:1.20#1:5.3#4:120" stores depth 1.2, 5.3 in channel 1 and 0.12 in
        // ChannelU.
        const int channel = *code == kBergTilt           ? ChannelTilt
                            : *code == kBergPorePressure ? ChannelU
                                                         : static_cast<int>(*code);
        // NeedChannel would clear values already read, so it is called only for a channel not yet
        // present.
        if (!s.has(channel)) s.NeedChannel(channel);
        s.channel(channel)[r] = static_cast<float>(*code == kBergPorePressure ? *value / 1000 : *value);
    }
    ++s.Count;
    return true;
}

ReadOutcome ReadBergFile(PresentationState& st, TDaneSondowania& staged, const std::string& fileName, bool interactive,
                         BergHeaderPrompt& prompt, const BergTexts& texts) {
    staged.clearSampleFlags();
    const auto lines = readLines(fileName, kMaxTestFileLines);
    // A missing file or a missing mark fails before the header is read, leaving staged with only
    // its flags cleared.
    if (!lines || !isBergFile(*lines)) return ReadOutcome::Failed;

    const platform::IniFile ini(fileName);
    const std::string date = ini.readString("TEST", "Date", "");
    const std::string testNo = ini.readString("TEST", "test number", "");
    const std::string preDrilled = ini.readString("TEST", "pre drilled", "0");
    const std::string client = ini.readString("TEST", "Client", "");
    // Only the first 12 characters of the date are kept.
    staged.Date = date.substr(0, 12);
    staged.TestNo = testNo;
    staged.Client = client;
    std::vector<std::string> header{"Date = " + staged.Date, "test number = " + testNo};
    // Predriling is set, and listed in the header, only when the text parses; a missing key reads
    // as "0".
    if (const auto pre = number(preDrilled)) {
        staged.Predriling = finiteFloat(*pre);
        header.push_back("Predriling = " + preDrilled);
    }
    header.push_back("Client = " + client);

    // When not interactive, staged keeps its X, Y and Z, and the state's options stay as they
    // were.
    if (interactive) {
        const auto answer = prompt.ShowHeaderDialog(
            header, BergHeaderAnswer{staged.X, staged.Y, staged.Z, false, st.Options.AutoScale});
        // A cancelled dialog empties the staged sounding and forgets the current file name.
        if (!answer) {
            staged.reset();
            st.CurrentFileName.clear();
            return ReadOutcome::Cancelled;
        }
        staged.X = answer->X, staged.Y = answer->Y, staged.Z = answer->Z;
        // The soil column takes the position only after the answer has been stored in staged.
        st.SoilColumn.CopyPosition(staged);
        st.CorrelateToPhysical = answer->CorrelateToPhysical;
        st.Options.AutoScale = answer->AutoScale;
    }

    std::size_t at = 0;
    while (at < lines->size() && platform::trimmedView((*lines)[at]) != "[DATA]") ++at;
    // A file without a "[DATA]" line fails, even after the dialog was answered.
    if (at == lines->size()) return ReadOutcome::Failed;
    for (++at; at < lines->size(); ++at) {
        const std::string_view line = platform::trimmedView((*lines)[at]);
        if (line.empty()) continue;
        // A "[" anywhere in the line ends the data section.
        if (line.find('[') != std::string_view::npos) break;
        // At the limit the samples read so far are kept and the read still succeeds.
        if (staged.Count >= kMaxSamples) {
            warnSampleLimit();
            break;
        }
        // The first bad line fails the whole read and shows that line; samples parsed before it
        // stay in staged.
        if (!ParseBergDataLine(staged, line)) {
            platform::prompter().error(text(texts.DataLineError) + text(std::string(line)));
            return ReadOutcome::Failed;
        }
    }
    return ReadOutcome::Read;
}

FormatReader bergFormatReader(BergHeaderPrompt& prompt, BergTexts texts) {
    // The texts are copied into the closure; the prompt is only referenced.
    return [&prompt, texts = std::move(texts)](PresentationState& st, TDaneSondowania& staged,
                                               const std::string& fileName, bool interactive) {
        return ReadBergFile(st, staged, fileName, interactive, prompt, texts);
    };
}

}  // namespace presentation
