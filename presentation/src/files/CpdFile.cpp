/*
 * Writes a sounding to an INI-style CPD text file and reads one back into a sounding and the
 * presentation settings. One table pairs internal channel numbers with file numbers, and the
 * writer and the reader both go through it. CPD-001 files are read after their file numbers 4..14
 * are shifted up by 70, while the writer always produces CPD-002. The writer emits [TEST],
 * [PROBE], an optional [DRAWINGS], [CHANNELS] and [DATA] in that order. The reader parses the text
 * before [DATA] as INI and then scans the lines after [DATA] itself, accepting a data field only
 * for a channel the sounding already has, which reading the Channels list creates.
 */
#include "presentation/files/CpdFile.h"
#include "FileText.h"

#include "presentation/files/TextLines.h"

#include <platform/AtomicFile.h>
#include <platform/Cp1250.h>
#include <platform/IniFile.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace presentation {

namespace {

// Internal channel -> file number; the one table both directions use.
struct CpdPair {
    int Internal;
    int File;
};
// Lookups are by exact value in either column; an internal channel that is not listed here has no
// file number and is neither written nor read, apart from Rf(qt) through kReadOnlyRfQt.
constexpr std::array<CpdPair, 13> kCpdTable{{{1, 1},
                                             {2, 2},
                                             {3, 3},
                                             {4, 6},
                                             {5, 9},
                                             {6, 10},
                                             {7, 13},
                                             {10, 68},
                                             {11, 17},
                                             {12, 18},
                                             {14, 25},
                                             {16, 26},
                                             {17, 27}}};
// Read only: file number 15 holds Rf(qt), which is recomputed and never written.
constexpr CpdPair kReadOnlyRfQt{ChannelRfQt, 15};
// The writer and cpdUnkeptChannels scan internal channels 1..19; of these, only the ones with a
// table entry are ever written.
constexpr int kWrittenChannelsEnd = 19;  // internal channels 1..19 can be written

constexpr std::string_view kCpd001 = "CPD-001";
constexpr std::string_view kCpd002 = "CPD-002";

using filetext::text;

// The file number of a data field or Channels entry: its leading digits (0 when none); negative numbers
// and numbers of 100 and above have no internal channel.
int leadingFileNumber(std::string_view t) {
    // Trace: " +7" gives 7, "x" gives 0 and "-5" gives -1; for "123" the loop returns 100 once the
    // value reaches 123, so longer digit runs cannot overflow.
    std::size_t b = 0;
    while (b < t.size() && (t[b] == ' ' || t[b] == '\t')) ++b;
    if (b < t.size() && t[b] == '-') return -1;
    if (b < t.size() && t[b] == '+') ++b;
    int n = 0;
    for (; b < t.size() && t[b] >= '0' && t[b] <= '9'; ++b) {
        n = n * 10 + (t[b] - '0');
        if (n >= 100) return 100;
    }
    return n;
}

// In CPD-001 files, file numbers 4..14 map to 74..84 (6 becomes 76); every other number, and every
// number in CPD-002, stays as it is.
int renumbered(int fileNumber, bool version1) {
    return version1 && fileNumber >= 4 && fileNumber <= 14 ? fileNumber + 70 : fileNumber;
}

}  // namespace

std::optional<int> cpdFileNumber(int internalChannel) {
    for (const CpdPair& p : kCpdTable)
        if (p.Internal == internalChannel) return p.File;
    return std::nullopt;
}

// Rf(qt) is checked after the table, so file number 15 maps to a channel only when reading.
std::optional<int> cpdInternalChannel(int fileNumber) {
    for (const CpdPair& p : kCpdTable)
        if (p.File == fileNumber) return p.Internal;
    if (fileNumber == kReadOnlyRfQt.File) return kReadOnlyRfQt.Internal;
    return std::nullopt;
}

// Produces a sign column, a mantissa with 14 decimals and a four-digit exponent: 1.5 gives "
// 1.50000000000000E+0000", and -0.02 gives "-2.00000000000000E-0002".
std::string scientificText(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    std::string m(buf, r.ptr);
    const std::size_t e = m.find('e');
    // Scientific to_chars always writes an 'e', so e is a valid position and the text after it is
    // the signed exponent.
    const int exponent = std::stoi(m.substr(e + 1));
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    // Non-negative values, negative zero among them, get a space where the minus sign would go, so
    // every value has the same width.
    return std::string(v < 0 ? "-" : " ") + m.substr(0, e) + exp;
}

namespace {

// The header fields the format has no key for, kept as further [TEST] keys.
struct ExtraText {
    const char* Key;
    std::string TDaneSondowania::*Field;
};
// These are written only when non-empty or true; on reading they are always assigned, so a key
// that is absent clears the text or resets the flag.
constexpr std::array<ExtraText, 4> kExtraTexts{{{"Operator", &TDaneSondowania::Operator},
                                                {"BoreholeNo", &TDaneSondowania::BoreholeNo},
                                                {"Location", &TDaneSondowania::Location},
                                                {"TopLevel", &TDaneSondowania::TopLevel}}};
struct ExtraFlag {
    const char* Key;
    bool TDaneSondowania::*Field;
};
constexpr std::array<ExtraFlag, 2> kExtraFlags{
    {{"DepthToReference", &TDaneSondowania::DepthToReference}, {"TopIsGround", &TDaneSondowania::TopIsGround}}};

// The page objects' section: each list's stream in base64, cut into lines "<list><n>=", n from 1.
constexpr const char* kDrawingsSection = "DRAWINGS";
// The encoded stream is cut into lines of 76 characters; a 200-character stream becomes User1,
// User2 and User3 holding 76, 76 and 48 characters.
constexpr std::size_t kBase64Line = 76;
struct DrawingList {
    const char* Key;
    QByteArray CpdPageObjects::*Stream;
};
constexpr std::array<DrawingList, 2> kDrawingLists{
    {{"User", &CpdPageObjects::User}, {"Series", &CpdPageObjects::Series}}};

}  // namespace

std::string cpdBytes(TDaneSondowania& s, const PresentationSettings& settings, const CpdPageObjects& objects) {
    // The final depth is recomputed here from the last sample (0 when there are none), which is
    // why the sounding is taken by non-const reference.
    s.FinalDepth = s.Count > 0 ? s.Depth()[s.Count - 1] : 0.0;
    std::string out;
    auto line = [&out](const std::string& l) {
        out += l;
        out += "\r\n";
    };
    line("[TEST]");
    line("File version=" + std::string(kCpd002));
    line("X=" + platform::iniValueText(s.X));
    line("Y=" + platform::iniValueText(s.Y));
    line("Z=" + platform::iniValueText(s.Z));
    line("Date=" + platform::iniValueText(s.Date));
    line("TestNo=" + platform::iniValueText(s.TestNo));
    const float finalDepth = static_cast<float>(s.FinalDepth);
    line("Depth=" + platform::formatFixed(finalDepth, filetext::depthDecimals(finalDepth)));
    line("Predriling=" + platform::formatFixed(s.Predriling, 2));
    line("FirstLayerDens=" + scientificText(s.FirstLayerDens));
    line("WaterTable=" + platform::iniValueText(s.WaterTable));
    line("Client=" + platform::iniValueText(s.Client));
    line("Company=" + platform::iniValueText(s.Company));
    line("Project=" + platform::iniValueText(s.Project));
    line("ProjectNo=" + platform::iniValueText(s.ProjectNo));
    line("Comments=" + platform::iniValueText(s.Comments));
    for (const ExtraText& e : kExtraTexts)
        if (!(s.*e.Field).empty()) line(std::string(e.Key) + "=" + platform::iniValueText(s.*e.Field));
    for (const ExtraFlag& e : kExtraFlags)
        if (s.*e.Field) line(std::string(e.Key) + "=1");
    line("");
    line("[PROBE]");
    line("No=" + platform::iniValueText(s.ProbeNo));
    line("A=" + platform::formatFixed(s.A, 4));
    line("B=" + platform::formatFixed(s.B, 4));
    line("AT=" + platform::formatFixed(s.AT, 4));
    line("AS=" + platform::formatFixed(s.AS, 4));
    line("Type=" + platform::iniValueText(s.ProbeType));
    line("");
    // The section is written only when at least one list has bytes; an empty list writes no keys,
    // and the reader decodes that as an empty stream.
    if (!objects.User.isEmpty() || !objects.Series.isEmpty()) {
        line("[" + std::string(kDrawingsSection) + "]");
        for (const DrawingList& list : kDrawingLists) {
            const QByteArray encoded = (objects.*list.Stream).toBase64();
            for (qsizetype at = 0, n = 1; at < encoded.size(); at += kBase64Line, ++n)
                line(list.Key + std::to_string(n) + "=" + encoded.mid(at, kBase64Line).toStdString());
        }
        line("");
    }
    line("[CHANNELS]");

    struct Written {
        int Internal;
        int File;
        int Decimals;
    };
    std::vector<Written> written;
    // A channel is written only when the sounding has it, its export flag is set and it has a file
    // number.
    for (int c = 1; c <= kWrittenChannelsEnd; ++c) {
        const auto file = cpdFileNumber(c);
        if (s.has(c) && settings.ExportFlags[static_cast<std::size_t>(c)] != 0 && file)
            written.push_back({c, *file, std::min<int>(settings.Decimals[static_cast<std::size_t>(c)], 15)});
    }
    std::string list;
    // The Channels key lists the file numbers in internal-channel order, e.g. "1,2,3".
    for (const Written& w : written) list += (list.empty() ? "" : ",") + std::to_string(w.File);
    line("Channels=" + list);
    for (const Written& w : written) {
        const auto i = static_cast<std::size_t>(w.Internal);
        line(std::to_string(w.File) + "=" + settings.Names[i] + ";" + settings.Symbols[i] + ";" + settings.Units[i] +
             ";" + std::to_string(settings.Decimals[i]) + ";" + std::to_string(settings.AuxBytes[i]));
    }
    line("");
    line("");
    line("[DATA]");
    for (int i = 0; i < s.Count; ++i) {
        const float depth = s.Depth()[i];
        std::string l = "D:" + platform::formatFixed(depth, filetext::depthDecimals(depth));
        // Sample flags are indexed from 1, so sample i's flag is at i+1.
        const bool suppressed = s.SampleFlags()[static_cast<std::size_t>(i + 1)] != 0;
        for (const Written& w : written) {
            l += "," + std::to_string(w.File) + ":";
            const float v = s.channel(w.Internal)[i];
            if (!suppressed && std::isfinite(v)) l += platform::formatFixed(v, w.Decimals);
        }
        line(l);
    }
    return out;
}

// Lists the channels holding data that cpdBytes would drop because they have no file number in
// channels 1..19; Rf(qt) and DPPR are skipped.
std::vector<int> cpdUnkeptChannels(const TDaneSondowania& s) {
    std::vector<int> unkept;
    for (int c = 1; c <= kChannelCount; ++c) {
        if (!s.has(c) || c == ChannelRfQt || c == ChannelDPPR) continue;
        if (c <= kWrittenChannelsEnd && cpdFileNumber(c)) continue;
        const float* v = s.channel(c);
        // Only a value that is nonzero, finite and not kMissing marks a channel as holding data.
        if (std::any_of(v, v + s.Count, [](float x) { return x != 0.0f && x != kMissing && std::isfinite(x); }))
            unkept.push_back(c);
    }
    return unkept;
}

bool WriteCpd(TDaneSondowania& s, const PresentationSettings& settings, const std::string& fileName, QString* error,
              const CpdPageObjects& objects) {
    // The whole text is built before the atomic write, so a failed write returns false with the
    // message written to error.
    const std::string bytes = cpdBytes(s, settings, objects);
    return platform::writeFileAtomically(qpath(fileName),
                                         QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), error);
}

namespace {

// The probe: the first value that is not a number ends the section.
void readCpdProbe(const platform::IniFile& ini, TDaneSondowania& s) {
    // The defaults apply only when a key is absent; values are taken in the order A, B, AT, AS.
    for (auto [key, def, field] : {std::tuple{"A", "1", &s.A}, std::tuple{"B", "0", &s.B},
                                   std::tuple{"AT", "10", &s.AT}, std::tuple{"AS", "150", &s.AS}}) {
        const auto v = number(ini.readString("PROBE", key, def));
        // The first value that fails to parse returns at once, so the later probe values, No and
        // Type keep what the sounding already held.
        if (!v) return;
        *field = *v;
    }
    // The probe number is cut to 16 characters; a missing key keeps the current value.
    s.ProbeNo = ini.readString("PROBE", "No", s.ProbeNo).substr(0, 16);
    s.ProbeType = ini.readString("PROBE", "Type", s.ProbeType);
}

// The channels the file holds, and the definitions of the user's channels it carries, as the test's own.
void readCpdChannels(const platform::IniFile& ini, bool version1, TDaneSondowania& s, PresentationSettings& settings,
                     TestChannelDefinitions& own) {
    for (const std::string& entry : split(ini.readString("CHANNELS", "Channels", ""), ',')) {
        const auto n = platform::parseInt(entry);
        // Entries must parse as whole integers in 0..kChannelCount; numbers with no internal
        // channel are skipped without complaint.
        if (!n || *n < 0 || *n > kChannelCount) continue;
        if (auto c = cpdInternalChannel(renumbered(static_cast<int>(*n), version1))) s.NeedChannel(*c);
    }
    // Only keys 4..14 in CPD-001 or 71..100 in CPD-002 are read as channel definitions.
    const int firstKey = version1 ? 4 : 71;
    const int lastKey = version1 ? 14 : 100;
    for (int key = firstKey; key <= lastKey; ++key) {
        if (!ini.valueExists("CHANNELS", std::to_string(key))) continue;
        std::string def = ini.readString("CHANNELS", std::to_string(key), "");
        const std::string name = cutField(def, ';');
        const std::string symbol = cutField(def, ';');
        const std::string unit = cutField(def, ';');
        // Missing or unparsable parts fall back to 2 decimals and 0 for the last field.
        const int decimals = static_cast<int>(platform::parseInt(cutField(def, ';')).value_or(2));
        const int aux = static_cast<int>(platform::parseInt(cutField(def, ';')).value_or(0));
        // Definitions are stored under the renumbered key, so CPD-001 key 5 is stored as 75.
        own.set(settings, renumbered(key, version1), name, symbol, unit, decimals, aux);
    }
}

// The page objects of the [DRAWINGS] section. Lines that are not base64 leave the objects out, with a word.
CpdPageObjects readCpdPageObjects(const platform::IniFile& ini, const std::string& fileName) {
    CpdPageObjects objects;
    for (const DrawingList& list : kDrawingLists) {
        QByteArray encoded;
        // Keys are read from 1 until the first number that is missing, so a list with User1 and
        // User3 keys yields only User1.
        for (int n = 1;; ++n) {
            const std::string key = list.Key + std::to_string(n);
            if (!ini.valueExists(kDrawingsSection, key)) break;
            encoded += QByteArray::fromStdString(ini.readString(kDrawingsSection, key, ""));
        }
        // Any character that is not base64 makes decoding fail, rather than being skipped.
        const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            platform::prompter().warning(
                text(fileName) + QStringLiteral(": what was drawn on the page cannot be read and is left out."));
            // A bad list returns empty objects, dropping the other list even if it decoded.
            return {};
        }
        objects.*list.Stream = *decoded;
    }
    return objects;
}

}  // namespace

bool ReadCpd(TDaneSondowania& s, PresentationSettings& settings, const std::string& fileName,
             const PresentationTexts& texts, CpdPageObjects* objects, TestChannelDefinitions* own) {
    platform::Prompter& prompt = platform::prompter();
    // A missing file returns false without a message.
    if (!fileExists(fileName)) return false;
    s.clearSampleFlags();
    // The header as INI text, from the lines a test file may have (read as a stream).
    const auto head = readFileBytes(fileName, kMaxTestFileLines);
    if (!head) {
        prompt.error(text(texts.FileReadError));
        return false;
    }
    const platform::IniFile ini = platform::IniFile::fromText(*head);
    const std::string version = ini.readString("TEST", "File version", "");
    // The version must match one of the two strings exactly; any other value stops the read before
    // the sounding changes.
    if (version != kCpd002 && version != kCpd001) {
        prompt.error(text(fileName) + text(texts.NotCptFile));
        return false;
    }
    const bool version1 = version == kCpd001;

    s.X = ini.readString("TEST", "X", "");
    s.Y = ini.readString("TEST", "Y", "");
    s.Z = ini.readString("TEST", "Z", "");
    // The date is cut to 12 characters.
    s.Date = ini.readString("TEST", "Date", "").substr(0, 12);
    s.TestNo = ini.readString("TEST", "TestNo", "");
    // A Predriling value that does not parse leaves the previous value in place.
    if (auto v = number(ini.readString("TEST", "Predriling", "0"))) s.Predriling = static_cast<float>(*v);
    const std::string density = ini.readString("TEST", "FirstLayerDens", "0");
    if (auto v = number(density)) {
        s.FirstLayerDens = *v;
    } else {
        prompt.error(text(fileName) + ": FirstLayerDens=" + text(density) + " is not a number");
        // This failure returns with the header fields read so far already set in the sounding.
        return false;
    }
    s.WaterTable = ini.readString("TEST", "WaterTable", "");
    for (auto [key, field] :
         {std::pair{"Client", &s.Client}, std::pair{"Company", &s.Company}, std::pair{"Project", &s.Project},
          std::pair{"ProjectNo", &s.ProjectNo}, std::pair{"Comments", &s.Comments}}) {
        const std::string v = ini.readString("TEST", key, "");
        // These keys replace the sounding's text only when they hold text; blank or absent keys
        // keep it.
        if (!v.empty()) *field = v;
    }
    for (const ExtraText& e : kExtraTexts) s.*e.Field = ini.readString("TEST", e.Key, "");
    for (const ExtraFlag& e : kExtraFlags) s.*e.Field = ini.readBool("TEST", e.Key, false);
    // Coordinates that do not parse as numbers give 0.
    s.XValue = number(s.X).value_or(0);
    s.YValue = number(s.Y).value_or(0);
    s.ZValue = number(s.Z).value_or(0);

    readCpdProbe(ini, s);
    // Without a keeper the definitions simply stay in the settings.
    TestChannelDefinitions unkept;
    readCpdChannels(ini, version1, s, settings, own ? *own : unkept);
    if (objects) *objects = readCpdPageObjects(ini, fileName);

    // The file is read a second time, now as lines, to find and scan the data section.
    const auto lines = readLines(fileName, kMaxTestFileLines);
    if (!lines) {
        prompt.error(text(texts.FileReadError));
        return false;
    }
    std::size_t at = 0;
    while (at < lines->size() && platform::trimmed((*lines)[at].substr(0, 255)) != "[DATA]") ++at;
    if (at == lines->size()) return false;
    bool warnedFull = false;
    for (++at; at < lines->size(); ++at) {
        const std::string l = platform::trimmed((*lines)[at].substr(0, 255));
        if (l.empty()) continue;
        // Any line containing '[' ends the data section.
        if (l.find('[') != std::string::npos) break;
        // Samples are appended from the sounding's current Count, which this function does not
        // reset.
        if (s.Count >= kMaxSamples) {
            if (!warnedFull)
                prompt.warning(text(fileName) + ": only the first " + QString::number(kMaxSamples) +
                               " data lines are read");
            warnedFull = true;
            break;
        }
        std::string rest = l;
        std::string first = cutField(rest, ',');
        // The first field must start with 'D' and carry a number after a colon, as in "D:1.25".
        bool ok = !first.empty() && first[0] == 'D';
        std::optional<double> depth;
        if (ok) {
            const std::size_t colon = first.find(':');
            depth = sampleNumber(colon == std::string::npos ? std::string() : first.substr(colon + 1));
            ok = depth.has_value();
        }
        // The values are gathered first and stored only once the whole line checks out, so a
        // rejected line adds no partial sample.
        std::array<std::pair<int, float>, kChannelCount + 1> values;
        std::size_t valueCount = 0;
        while (ok && !rest.empty()) {
            std::string field = cutField(rest, ',');
            const std::size_t colon = field.find(':');
            const std::string numberText = field.substr(0, colon);
            const int fileNumber = renumbered(leadingFileNumber(numberText), version1);
            const auto internal = fileNumber >= 0 && fileNumber < 100 ? cpdInternalChannel(fileNumber) : std::nullopt;
            // Fields whose number maps to no channel are skipped without their value being
            // checked.
            if (!internal) continue;
            const auto v = colon == std::string::npos ? std::nullopt : sampleNumber(field.substr(colon + 1));
            // A known field needs an integer number, a parsable value and a channel the sounding
            // has; "3:2.5" rejects the line when that channel was not created from the Channels
            // list.
            ok = platform::parseInt(numberText).has_value() && v.has_value() && s.has(*internal) &&
                 valueCount < values.size();
            if (ok) values[valueCount++] = {*internal, static_cast<float>(*v)};
        }
        if (!ok) {
            // Returning here keeps the samples of earlier lines and the Count they reached.
            prompt.error(text(texts.DataLineError) + text(l));
            return false;
        }
        s.Depth()[s.Count] = static_cast<float>(*depth);
        for (std::size_t k = 0; k < valueCount; ++k) s.channel(values[k].first)[s.Count] = values[k].second;
        ++s.Count;
    }
    s.updateAfterLoad();
    return true;
}

}  // namespace presentation
