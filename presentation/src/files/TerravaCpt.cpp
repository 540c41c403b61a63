#include "presentation/files/TerravaCpt.h"
#include "FileText.h"

#include "presentation/PresentationState.h"
#include "presentation/files/TextLines.h"

#include <platform/AtomicFile.h>
#include <platform/Cp1250.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>

#include <QDir>
#include <QFileInfo>
#include <array>
#include <utility>

namespace presentation {

namespace {

constexpr int kMaxHeaderSearch = 20;
constexpr int kTrailerLines = 16;
constexpr int kFlagTexts = 16;

// Data keys by internal channel (upper case); empty = not read. Rez1 and Rez2 are refused.
constexpr std::array<std::string_view, 11> kDataKeys{"", "QC", "FS", "U", "TA", "O", "M", "B", "", "", "A"};

using filetext::text;

// "KEY=value": the key (trimmed, at most `width` characters) and the value.
std::pair<std::string_view, std::string_view> keyValue(std::string_view field, std::size_t width) {
    const std::size_t eq = field.find('=');
    std::string_view key = platform::trimmedView(field.substr(0, eq));
    if (key.size() > width) key = key.substr(0, width);
    return {key, eq == std::string_view::npos ? std::string_view() : field.substr(eq + 1)};
}

int dataChannel(std::string_view key) {
    for (std::size_t c = 1; c < kDataKeys.size(); ++c)
        if (!kDataKeys[c].empty() && key == kDataKeys[c]) return static_cast<int>(c);
    return 0;
}

}  // namespace

QString unfinishedTestText(const std::string& fileName, std::size_t cutLine, const TDaneSondowania& s) {
    const QString what = cutLine > 0
                             ? QStringLiteral(
                                   "The file %1 ends inside line %2, which is not read, and its end mark "
                                   "\"#$\" is missing.")
                                   .arg(text(fileName))
                                   .arg(cutLine)
                             : QStringLiteral("The end mark \"#$\" of the file %1 is missing.").arg(text(fileName));
    return what + shownAsFarAsRead(s);
}

QString shownAsFarAsRead(const TDaneSondowania& s) {
    if (s.Count == 0) return QStringLiteral(" No data line was read.");
    return QStringLiteral(" The test is shown as far as it was read, down to %1 m.")
        .arg(QString::fromStdString(platform::formatFixed(s.Depth()[s.Count - 1], 2)));
}

namespace {

// One field of a header line ("KEY=value"): the field into st.HeaderLines, a known key into the sounding.
void parseHeaderField(PresentationState& st, TDaneSondowania& s, std::string_view field) {
    st.HeaderLines.emplace_back(field);
    const auto [key, rawValue] = keyValue(field, 4);
    const std::string_view value = platform::trimmedView(rawValue);
    // The number, read only for the keys that hold one.
    const auto num = [value] { return platform::parseLeadingFloat(value); };
    // Every known key has two letters: one look at the length and one switch on the pair, rather
    // than a comparison with each key in turn.
    if (key.size() != 2) return;
    constexpr auto pair = [](char a, char b) { return (static_cast<unsigned char>(a) << 8) | static_cast<unsigned char>(b); };
    switch (pair(key[0], key[1])) {
    case pair('H', 'A'):
        if (value != "1") platform::prompter().warning(text(st.Texts.HeaderNumberWarning));
        break;
    case pair('H', 'D'): s.Date = value.substr(0, 12); break;
    case pair('H', 'G'): s.WaterTable = value; break;
    case pair('H', 'J'): s.ProjectNo = value; break;
    case pair('H', 'K'): s.BoreholeNo = value; break;
    case pair('H', 'O'): s.Predriling = static_cast<float>(num()); break;
    case pair('H', 'Q'): s.Operator = value; break;
    case pair('H', 'X'): s.X = value, s.XValue = num(); break;
    case pair('H', 'Y'): s.Y = value, s.YValue = num(); break;
    case pair('H', 'Z'): s.Z = value, s.ZValue = num(); break;
    case pair('M', 'A'): s.A = num(); break;
    case pair('M', 'B'): s.B = num(); break;
    case pair('M', 'C'): s.AT = num(); break;
    case pair('M', 'D'): s.AS = num(); break;
    case pair('M', 'E'): s.TestNo = value; break;
    case pair('M', 'F'): s.FirstLayerDens = num(); break;
    default: break;
    }
}

}  // namespace

void ParseTerravaHeader(PresentationState& st, TDaneSondowania& s, const std::string& line) {
    st.HeaderLines.clear();
    // Field by field, as views into the line: only what is kept becomes a string.
    for (std::string_view rest = line;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view field = rest.substr(0, comma);
        if (!platform::trimmedView(field).empty()) parseHeaderField(st, s, field);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

namespace {

// The test's flags at their depths, named from the trailer after the end mark (read only when the data
// ended with it).
void readTerravaFlags(TextFileReader& file, bool endMark, const std::vector<std::pair<std::string, double>>& flagCodes,
                      PresentationState& st) {
    std::string line;
    // The flag table: 1..10 the default names, 11..16 empty, then the trailer's texts by position.
    std::array<std::string, kFlagTexts + 1> flagTexts{};
    for (std::size_t k = 1; k <= 10; ++k) flagTexts[k] = st.Texts.DefaultFlagNames[k - 1];
    std::string_view previous;
    std::string previousLine;  // the line `previous` points into
    for (int k = 1; k <= kTrailerLines && endMark && file.next(line); ++k) {
        const std::string_view l = line;
        const std::size_t colon = l.find(':');
        if (colon != std::string_view::npos) {
            previousLine = line;
            previous = std::string_view(previousLine).substr(colon + 1);
        }
        flagTexts[static_cast<std::size_t>(k)] = std::string(previous);
    }
    st.TestFlags.clear();
    for (const auto& [code, depth] : flagCodes) {
        TestFlag f{code, depth, {}};
        if (const auto n = platform::parseInt(code)) {
            if (*n == 0)
                f.Text = flagTexts[10];
            else if (*n >= 1 && *n <= kFlagTexts)
                f.Text = flagTexts[static_cast<std::size_t>(*n)];
        }
        st.TestFlags.push_back(std::move(f));
    }
}

}  // namespace

bool ReadTerravaCpt(PresentationState& st, TDaneSondowania& s) {
    platform::Prompter& prompt = platform::prompter();
    const PresentationTexts& t = st.Texts;
    const std::string& fileName = st.CurrentFileName;
    // Read line by line: a file of any size costs the memory of one line.
    TextFileReader file(fileName);
    if (!file.open()) {
        const bool missing = !notARegularFile(fileName) && !fileExists(fileName);
        prompt.error(missing ? text(t.FilePrefix) + text(fileName) + text(t.DoesNotExist) : file.error());
        return false;
    }
    for (int c : {1, 2, 3, 6, 5, 4, 7, 8, 9, 10, 18, 19, 20, 15}) s.NeedChannel(c);

    std::string line;
    bool more = false;
    for (int examined = 0; examined < kMaxHeaderSearch && (more = file.next(line)); ++examined)
        if (platform::trimmedView(line) == "$") break;
    if (!more || platform::trimmedView(line) != "$") {
        if (file.failed())
            prompt.error(file.error());
        else
            prompt.error(text(fileName) + QStringLiteral(": ") + text(t.NotCorrectCpt));
        return false;
    }
    std::string upperLine;  // reused for every line
    while (file.next(line)) {
        const std::string_view l = platform::trimmedView(line);
        if (l == "#") break;
        if (l.empty()) continue;
        upperLine.assign(l);
        platform::upperInPlace(upperLine);
        ParseTerravaHeader(st, s, upperLine);
    }

    std::vector<std::pair<std::string, double>> flagCodes;
    bool sampleLimitReached = false;
    bool endMark = false;   // the data ended with "#$"
    bool cutLine = false;   // the file ends inside a data line
    while (file.next(line)) {
        const std::string_view trimmed = platform::trimmedView(line);
        if (trimmed == "#$") {
            endMark = true;
            break;
        }
        if (trimmed.empty()) continue;
        // Lines past the arrays are only looked through for the end mark and the flag texts after it.
        if (sampleLimitReached) continue;
        if (!file.lineEnded()) {
            // The file was cut inside this line: its last value may be cut too, so it is not read.
            cutLine = true;
            break;
        }
        upperLine.assign(trimmed);
        platform::upperInPlace(upperLine);
        std::string_view rest = upperLine;
        if (rest.find(',') != std::string_view::npos) {
            const auto [key, value] = keyValue(nextField(rest, ','), 5);
            if (key == "D") {
                if (s.Count >= kMaxSamples) {
                    sampleLimitReached = true;
                    continue;  // lines beyond the arrays are not read
                }
                s.Depth()[s.Count] = static_cast<float>(platform::parseLeadingFloat(value));
                ++s.Count;
            }
        }
        // Values before the first depth belong to no sample, and those beyond the arrays are dropped.
        if (s.Count == 0 || sampleLimitReached) continue;
        const int sample = s.Count - 1;
        while (!rest.empty()) {
            const auto [key, rawValue] = keyValue(nextField(rest, ','), 5);
            const std::string_view value = platform::trimmedView(rawValue);
            if (key == "F") {
                flagCodes.emplace_back(std::string(value), s.Depth()[sample]);
                continue;
            }
            const int c = dataChannel(key);
            if (c == 0) continue;
            const auto v = number(value);
            if (!v) {
                prompt.message(platform::MsgKind::Error, text(t.ErrorCaption), text(t.DataError),
                               platform::Buttons::Ok);
                s.Count = 0;
                return false;
            }
            double x = *v;
            if ((c == ChannelFs || c == ChannelU) && !isMissing(x)) x /= 1000.0;
            s.channel(c)[sample] = static_cast<float>(x);
        }
    }
    if (file.failed()) {
        prompt.error(file.error());
        return false;
    }
    if (sampleLimitReached)
        prompt.warning(text(fileName) + ": only the first " + QString::number(kMaxSamples) + " data lines are read");
    if (cutLine || !endMark) prompt.warning(unfinishedTestText(fileName, cutLine ? file.lineNumber() : 0, s));

    readTerravaFlags(file, endMark, flagCodes, st);
    s.updateAfterLoad();
    return true;
}

std::vector<std::string> raisePorePressure(std::vector<std::string> lines) {
    for (std::string& line : lines) {
        if (line.find("#$") != std::string::npos) break;
        platform::upperInPlace(line);
        const std::size_t u = line.find("U=");
        if (u == std::string::npos) continue;
        const std::size_t end = line.find(',', u);
        const std::string v = line.substr(u + 2, end == std::string::npos ? std::string::npos : end - u - 2);
        const auto value = number(v);
        if (!value) continue;  // a value that is no number stays as it is
        const std::string raised = isMissing(*value) ? "9999" : platform::formatFixed(*value + 100.0, 0);
        const std::string from = ",U=" + v;
        const std::string to = ",U=" + raised;
        for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size())) {
            const std::size_t after = at + from.size();
            // Only the whole value: "U=12" must not match the start of "U=123".
            if (after < line.size() && line[after] != ',' && line[after] != ' ') continue;
            line.replace(at, from.size(), to);
        }
    }
    return lines;
}

bool WriteTerravaCpt(const std::string& fileName) {
    const QFileInfo info(qpath(fileName));
    const QString folder = info.absolutePath() + "/" + kSaveAsFolder;
    if (!QDir().mkpath(folder)) return false;
    auto copy = [&folder](const std::string& source) {
        const auto lines = readLines(source);
        if (!lines) return false;
        const std::string bytes = joinLines(raisePorePressure(std::move(*lines)));
        return platform::writeFileAtomically(folder + "/" + QFileInfo(qpath(source)).fileName(),
                                             QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    };
    if (!copy(fileName)) return false;
    const std::string dpt = existingIgnoringCase(withExtension(fileName, ".dpt"));
    return !fileExists(dpt) || copy(dpt);
}

}  // namespace presentation
