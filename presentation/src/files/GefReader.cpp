#include "presentation/files/GefReader.h"
#include "FileText.h"

#include "presentation/PresentationState.h"
#include "presentation/files/TerravaCpt.h"
#include "presentation/files/TextLines.h"

#include <platform/Cp1250.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>
#include <platform/ShortNumbers.h>
#include <platform/Strings.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace presentation {

namespace {

constexpr int kFirstUserChannel = 71;
constexpr const char* kNoDepthColumn = "The GEF file has no penetration length column (quantity 1)";
constexpr const char* kNoEndOfHeader = "The GEF file has no #EOH line: its header does not end, so no data can be read";

using filetext::text;

// The fields of a data line, one after the other. A blank separator takes every run of blanks and
// tabs as one separator; any other separator cuts at each occurrence.
class DataFields {
public:
    DataFields(std::string_view line, char separator)
        : rest_(trimmedBlanks(line)), begin_(rest_.data()), separator_(separator) {}

    // The next field (its blanks still around it with another separator); false after the last.
    bool next(std::string_view& field) {
        if (rest_.empty()) return false;
        if (separator_ == ' ') {
            std::size_t end = 0;
            while (end < rest_.size() && rest_[end] != ' ' && rest_[end] != '\t') ++end;
            field = rest_.substr(0, end);
            skipSeparator(end);
        } else {
            const std::size_t at = rest_.find(separator_);
            field = trimmedBlanks(rest_.substr(0, at));
            rest_ = at == std::string_view::npos ? std::string_view() : rest_.substr(at + 1);
        }
        return true;
    }

    enum class Value : uint8_t { None, Number, NotANumber };
    // The next field as a sample's number (sampleNumber). The usual field, a short plain decimal
    // right before its separator, is read eight bytes at once (platform/ShortNumbers.h).
    Value nextValue(double& v) {
        if (rest_.empty()) return Value::None;
        uint64_t bytes;
        if (platform::shortnumbers::eightBytes(rest_.data(), begin_, rest_.data() + rest_.size(), bytes)) {
            const bool negative = (bytes & 0xFF) == '-';
            const std::size_t sign = negative ? 1 : 0;
            const auto length = static_cast<std::size_t>(platform::shortnumbers::shortDecimal(bytes >> (8 * sign), v));
            const std::size_t end = sign + length;
            if (length > 0 && (end == rest_.size() || isSeparator(rest_[end]))) {
                if (negative) v = -v;
                skipSeparator(end);
                return Value::Number;
            }
        }
        std::string_view field;
        next(field);
        return sampleValue(field, v) ? Value::Number : Value::NotANumber;
    }

private:
    // Blanks as platform::trimmedView takes them: every character up to and including the space.
    static bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
    static std::string_view trimmedBlanks(std::string_view t) {
        while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
        while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
        return t;
    }
    bool isSeparator(char c) const { return separator_ == ' ' ? c == ' ' || c == '\t' : c == separator_; }
    // Past the field that ends at `end` and its separator: with blanks, every blank after it (the
    // line ends with none).
    void skipSeparator(std::size_t end) {
        if (separator_ == ' ') {
            while (end < rest_.size() && isBlank(rest_[end])) ++end;
            rest_.remove_prefix(end);
        } else {
            rest_ = end < rest_.size() ? rest_.substr(end + 1) : std::string_view();
        }
    }

    std::string_view rest_;
    const char* begin_;  // the trimmed line's first byte
    char separator_;
};

// The fields of a data line into `fields` (emptied first, so that one buffer serves a whole load), at
// most `maxFields` of them.
void dataFields(std::string_view line, char separator, std::size_t maxFields, std::vector<std::string_view>& fields) {
    fields.clear();
    DataFields reader(line, separator);
    std::string_view f;
    while (fields.size() < maxFields && reader.next(f)) fields.push_back(f);
}

// The data line without its record separator and surrounding blanks.
std::string_view dataRecord(std::string_view line, const TGEFHeader& h) {
    if (!h.RecordSeparator.empty()) line = line.substr(0, line.find(h.RecordSeparator));
    return platform::trimmedView(line);
}

// The fields a data line is read to: the #COLUMN count (or, without it, the described columns); any
// text after them is not part of the record.
std::size_t fieldLimit(const TGEFHeader& h) {
    return std::max<std::size_t>(static_cast<std::size_t>(std::max(h.ColumnCount, 0)), h.ColumnChannel.size());
}

// Reads the data lines of one load. What every line needs (the fields' buffer, each column's void and
// channel) is set up once here, not per line.
class DataLineReader {
public:
    DataLineReader(const TGEFHeader& h, TDaneSondowania& s) : h_(h), s_(s), limit_(fieldLimit(h)) {
        const std::size_t columns = h.ColumnChannel.size();
        columns_.resize(columns);
        for (std::size_t i = 0; i < columns; ++i) {
            Column& c = columns_[i];
            if (const double* v = h.voidOf(i)) c.voidValue = *v;
            const int channel = h.ColumnChannel[i];
            c.kind = channel < 0 ? Column::Unread : channel == kGefDepthChannel ? Column::Depth : Column::Channel;
            if (c.kind == Column::Channel) c.target = s.channel(channel);
        }
        fields_.reserve(std::min<std::size_t>(limit_, 64));
    }

    // The depth a data line gives in column `depthColumn`: 0 when it is not a number or is the
    // column's void.
    double depthOf(std::string_view line, std::size_t depthColumn) {
        dataFields(dataRecord(line, h_), h_.ColumnSeparator, depthColumn + 1, fields_);
        if (fields_.size() <= depthColumn) return 0;
        const double v = sampleNumber(fields_[depthColumn]).value_or(0);
        return isVoid(depthColumn, v) ? 0 : v;
    }

    // One data line into sample `Count` of the sounding; false when the line is empty or holds a
    // field that is not a number. The line is read field by field, each converted as it is cut.
    bool read(std::string_view line) {
        const std::string_view record = dataRecord(line, h_);
        if (record.empty()) return false;
        const Sample sample{static_cast<std::size_t>(s_.Count), s_.Depth(), h_.DepthsNegated};
        const std::size_t columns = columns_.size();
        DataFields fields(record, h_.ColumnSeparator);
        std::size_t i = 0;
        for (; i < limit_; ++i) {
            double v;
            const DataFields::Value got = fields.nextValue(v);
            if (got == DataFields::Value::None) break;
            if (got == DataFields::Value::NotANumber) return false;
            if (i < columns) store(columns_[i], sample, v, columns_[i].voidValue != v);
        }
        lastFields_ = i;
        // Columns the line does not reach count as void.
        for (; i < columns; ++i) store(columns_[i], sample, 0.0, false);
        ++s_.Count;
        return true;
    }

    // The fields of the line read last (0 before the first).
    std::size_t lastFieldCount() const { return lastFields_; }
    // The fields a data line holds, up to the record's limit.
    std::size_t fieldCount(std::string_view line) {
        dataFields(dataRecord(line, h_), h_.ColumnSeparator, limit_, fields_);
        return fields_.size();
    }

private:
    // What a column's values go to, worked out once per load.
    struct Column {
        enum Kind : uint8_t { Unread, Depth, Channel };
        Kind kind = Unread;
        float* target = nullptr;  // the channel's samples (Channel only)
        double voidValue = std::numeric_limits<double>::quiet_NaN();  // NaN (equal to nothing): no void
    };
    // The sample a line goes to.
    struct Sample {
        std::size_t at;
        float* depth;
        bool depthsNegated;
    };

    bool isVoid(std::size_t column, double v) const {
        return column < columns_.size() && columns_[column].voidValue == v;
    }

    // A column's value into the sample (nothing for a column that is not read).
    static void store(const Column& c, const Sample& s, double v, bool given) {
        if (c.kind == Column::Channel) {
            c.target[s.at] = given ? static_cast<float>(v) : kMissing;
        } else if (c.kind == Column::Depth) {
            // A void depth repeats the depth already stored (0 for the first sample).
            s.depth[s.at] = given ? static_cast<float>(s.depthsNegated ? -v : v) : (s.at == 0 ? 0.0f : s.depth[s.at - 1]);
        }
    }

    const TGEFHeader& h_;
    TDaneSondowania& s_;
    std::size_t limit_;
    std::vector<Column> columns_;
    std::vector<std::string_view> fields_;
    std::size_t lastFields_ = 0;
};

// Whether the file's depths grow downward as negative numbers. The first pair of lines (taken two at
// a time) whose depths are both non-zero decides; a file without such a pair is decided by the sign of
// its first non-zero depth.
bool depthsNegated(const std::vector<std::string_view>& lines, std::size_t first, std::size_t end, const TGEFHeader& h,
                   std::size_t depthColumn, DataLineReader& reader) {
    for (std::size_t n = first; n + 1 < end; n += 2) {
        const double a = reader.depthOf(lines[n], depthColumn);
        const double b = reader.depthOf(lines[n + 1], depthColumn);
        if (a != 0 && b != 0) return a - b > 0;
    }
    for (std::size_t n = first; n < end; ++n)
        if (const double d = reader.depthOf(lines[n], depthColumn); d != 0) return d < 0;
    return h.DepthsNegated;
}

// The file's name without its folder (either kind of slash).
std::string_view baseName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) { return upper(a) == upper(b); }

}  // namespace

bool ReadGefDissReport(const std::string& childFile, const std::string& parentFile, char separator, DissipationSet& d,
                       TDaneSondowania& s) {
    if (d.Count() >= kMaxDissipationRuns) return false;
    const auto bytes = readFileBytes(childFile, kMaxTestFileLines);
    if (!bytes) return false;
    const std::vector<std::string_view> lines = lineViews(*bytes);
    bool reportCode = false, parent = false;
    double depth = 0;
    int columns = 0, timeColumn = -1, pressureColumn = -1;
    std::size_t n = 0;
    for (; n < lines.size(); ++n) {
        // Keywords are taken whole (with or without their "#"), so that a text holding "EOH" or
        // "PARENT" does not count.
        const std::size_t eq = lines[n].find('=');
        std::string keyword = upper(platform::trimmedView(lines[n].substr(0, eq)));
        if (!keyword.empty() && keyword[0] == '#') keyword.erase(0, 1);
        if (keyword == "EOH") break;
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : lines[n].substr(eq + 1);
        const std::vector<std::string> f = split(value, ',');
        const auto fieldAt = [&](std::size_t i) { return i < f.size() ? platform::trimmed(f[i]) : std::string(); };
        if (keyword == "REPORTCODE") {
            reportCode = upper(fieldAt(0)) == "GEF-DISS-REPORT" && fieldAt(1) + fieldAt(2) + fieldAt(3) == "100";
        } else if (keyword == "PARENT") {
            if (!sameNameIgnoringCase(baseName(fieldAt(0)), baseName(parentFile))) continue;
            const auto parsed = number(fieldAt(1));
            if (!parsed) return false;
            depth = *parsed;
            parent = true;
        } else if (keyword == "COLUMNINFO") {
            if (fieldAt(3) == "12") timeColumn = columns;
            if (fieldAt(3) == "6") pressureColumn = columns;
            ++columns;
        } else if (keyword == "COLUMNSEPARATOR") {
            const std::string own = platform::trimmed(value);
            if (own.size() == 1) separator = own[0];
        }
    }
    if (n == lines.size() || !reportCode || !parent || timeColumn < 0 || pressureColumn < 0) return false;

    if (!s.has(ChannelDissipation)) s.NeedChannel(ChannelDissipation);
    d.Runs.push_back({});
    DissipationRun& run = d.Runs.back();
    run.Depth = depth;
    const auto needed = static_cast<std::size_t>(std::max(timeColumn, pressureColumn)) + 1;
    std::vector<std::string_view> fields;
    for (++n; n < lines.size() && run.SampleCount() < kMaxDissipationSamples; ++n) {
        dataFields(lines[n], separator, needed, fields);
        if (fields.size() < needed) continue;
        const auto time = sampleNumber(fields[static_cast<std::size_t>(timeColumn)]);
        const auto value = sampleNumber(fields[static_cast<std::size_t>(pressureColumn)]);
        if (!time || !value) continue;
        run.Times.push_back(static_cast<float>(*time));
        run.Values.push_back(static_cast<float>(*value));
        run.LastValue = run.Values.back();
    }
    return true;
}

namespace {

struct HeaderScan {
    bool Parent = false;        // the file is a dissipation report
    bool Eoh = false;           // "#EOH" was found
    std::size_t FirstData = 0;  // the line after "#EOH"
};

// The header, up to "#EOH". A line that cannot be taken is reported (the first one only) and skipped,
// so that a file of another version is still read as far as its lines allow.
HeaderScan readHeader(const std::vector<std::string_view>& lines, TGEFHeader& h, const GefTexts& texts) {
    HeaderScan scan;
    bool reported = false;
    std::size_t n = 0;
    std::string_view error;
    for (; n < lines.size() && !scan.Eoh; ++n) {
        const std::string_view keyword = h.ParseLine(lines[n], error);
        if (!error.empty()) {
            if (!reported)
                platform::prompter().error(text(std::string(error) + texts.InLine + std::to_string(n + 1)));
            reported = true;
            continue;
        }
        if (keyword == "#PARENT") {
            scan.Parent = true;
            return scan;
        }
        scan.Eoh = keyword == "#EOH";
    }
    scan.FirstData = n;
    return scan;
}

// The data lines after the header; false (said) when a line fails or there is no depth column. Blank
// lines after the last data line (a file's closing line ends, an end-of-file mark) are not data. When
// the file ends inside its last data line (`noFinalLineEnd`: no line end follows it) and that line
// holds fewer fields than the data line before it (the first: than the columns) or cannot be read, the
// copy was broken off there: the line is left out, the lines before it stand, and the user is told. A
// last line without a line end that is whole is read as any other.
bool readDataLines(const std::vector<std::string_view>& lines, std::size_t first, TGEFHeader& h, TDaneSondowania& s,
                   const GefTexts& texts, const std::string& fileName, bool noFinalLineEnd) {
    std::size_t end = lines.size();
    while (end > first && dataRecord(lines[end - 1], h).empty()) --end;
    if (first >= end) return true;
    platform::Prompter& prompter = platform::prompter();
    const auto depthColumn = std::find(h.ColumnChannel.begin(), h.ColumnChannel.end(), kGefDepthChannel);
    if (depthColumn == h.ColumnChannel.end()) {
        prompter.error(QString::fromLatin1(kNoDepthColumn));
        return false;
    }
    DataLineReader reader(h, s);
    h.DepthsNegated =
        depthsNegated(lines, first, end, h, static_cast<std::size_t>(depthColumn - h.ColumnChannel.begin()), reader);
    const bool lastMayBeCut = noFinalLineEnd && end == lines.size();
    for (std::size_t n = first; n < end; ++n) {
        if (s.Count >= kMaxSamples) {
            prompter.warning(
                QStringLiteral("The GEF file holds more than %1 data lines; the rest is not read").arg(kMaxSamples));
            break;
        }
        if (lastMayBeCut && n + 1 == end) {
            const std::size_t before = n > first ? reader.lastFieldCount() : fieldLimit(h);
            if (reader.fieldCount(lines[n]) < before || !reader.read(lines[n])) {
                prompter.warning(QStringLiteral("The file %1 ends inside line %2, which is not read: it was cut short.")
                                     .arg(text(fileName))
                                     .arg(n + 1) +
                                 shownAsFarAsRead(s));
            }
            break;
        }
        if (!reader.read(lines[n])) {
            prompter.error(text(texts.DataLineError + std::to_string(n + 1)));
            return false;
        }
    }
    return true;
}

// The dissipation reports the header names: looked for beside the GEF file, by their names without
// folder.
void readDissipationReports(const TGEFHeader& h, const std::string& fileName, DissipationSet& d, TDaneSondowania& s) {
    bool runsDropped = false;
    for (const std::string& child : h.ChildFiles) {
        const std::vector<std::string> f = split(child, ',');
        if (f.size() < 2) continue;
        const std::string name(baseName(platform::trimmed(f[1])));
        if (name.empty()) continue;
        const std::string path = existingIgnoringCase(folderOf(fileName) + name);
        if (!fileExists(path)) continue;
        if (d.Count() >= kMaxDissipationRuns) {
            runsDropped = true;
            continue;
        }
        ReadGefDissReport(path, fileName, h.ColumnSeparator, d, s);
    }
    if (runsDropped)
        platform::prompter().warning(
            QStringLiteral("The GEF file names more than %1 dissipation reports; the rest is not read")
                .arg(kMaxDissipationRuns));
}

}  // namespace

ReadOutcome ReadGef(PresentationState& st, TDaneSondowania& staged, const std::string& fileName, bool interactive,
                    GefImportPrompt& prompt, const GefTexts& texts) {
    const auto bytes = readFileBytes(fileName, kMaxTestFileLines);
    if (!bytes) {
        st.DissipationTests.reset();
        staged.clearSampleFlags();
        platform::prompter().error(text(texts.FileReadError));
        return ReadOutcome::Failed;
    }
    return ReadGefBytes(st, staged, *bytes, fileName, interactive, prompt, texts);
}

ReadOutcome ReadGefBytes(PresentationState& st, TDaneSondowania& staged, std::string_view bytes,
                         const std::string& fileName, bool interactive, GefImportPrompt& prompt, const GefTexts& texts) {
    st.DissipationTests.reset();
    staged.clearSampleFlags();
    const std::vector<std::string_view> lines = lineViews(bytes);
    TGEFHeader h(st.settingsFolders());
    const HeaderScan scan = readHeader(lines, h, texts);
    if (scan.Parent) return ReadOutcome::Cancelled;  // a dissipation report opened on its own
    if (!scan.Eoh) {
        // Without the end of the header no line can be told to be data: nothing would be loaded.
        platform::prompter().error(QString::fromLatin1(kNoEndOfHeader));
        return ReadOutcome::Failed;
    }

    if (interactive && !prompt.confirmImport(h, st.Settings, st.TestDefinitions)) return ReadOutcome::Cancelled;
    staged.Count = 0;
    h.ApplyColumns(staged);
    h.ApplyHeader(staged);
    const bool noFinalLineEnd = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
    if (!readDataLines(lines, scan.FirstData, h, staged, texts, fileName, noFinalLineEnd)) return ReadOutcome::Failed;
    readDissipationReports(h, fileName, st.DissipationTests, staged);
    staged.updateAfterLoad();
    return ReadOutcome::Read;
}

std::optional<GefGridProblem> applyImportGrid(const std::array<std::string, kGefQuantities + 1>& cells,
                                              TGEFHeader& header, PresentationSettings& settings,
                                              TestChannelDefinitions& own, const GefTexts& texts) {
    GefMap map = header.GefToChannel;
    std::vector<int> accepted;  // quantities given a channel of 71..100
    for (int q = 1; q <= kGefQuantities; ++q) {
        if (isFixedGefQuantity(q)) continue;
        const GefGridCell cell = readGefGridCell(cells[static_cast<std::size_t>(q)]);
        if (cell.What == GefGridCell::Kind::Empty) {
            map[static_cast<std::size_t>(q)] = kGefNotRead;
            continue;
        }
        if (cell.What == GefGridCell::Kind::NotANumber)
            return GefGridProblem{q, texts.ImportValueError + std::to_string(q)};
        if (cell.Value < kFirstUserChannel) return GefGridProblem{q, texts.ImportRangeError + std::to_string(q)};
        if (cell.Value > kChannelCount) continue;
        map[static_cast<std::size_t>(q)] = static_cast<int>(cell.Value);
        accepted.push_back(q);
    }
    for (const int q : accepted) {
        const int c = map[static_cast<std::size_t>(q)];
        const GefQuantity quantity = gefQuantity(texts, q);
        const auto i = static_cast<std::size_t>(c);
        own.set(settings, c, quantity.Name, quantity.Symbol, quantity.Unit, settings.Decimals[i], settings.AuxBytes[i]);
    }
    header.GefToChannel = map;
    if (!header.SaveImportMap())
        platform::prompter().warning(
            QStringLiteral("%1 cannot be written").arg(QString::fromStdString(header.mapFileName())));
    return std::nullopt;
}

}  // namespace presentation
