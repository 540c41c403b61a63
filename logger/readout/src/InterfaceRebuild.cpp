/*
 * Rebuilds a test file from an interface dump. ParseTestFile reads the factors from the header,
 * the zero readings and the rows. BuildRebuiltLines then replaces each row's channel values with
 * values converted from dump records. A row's stamp divided by kSampleMs gives its dump record,
 * and a CarrierSweep advanced to that record tells, for each channel, which record carries it.
 * rebuiltPath names the resulting "_m.cpt" file.
 */
#include "readout/InterfaceRebuild.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFields.h"
#include "readout/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace readout {

namespace {

using lang::lng;
namespace T = lang::vardex;

// The text after `key` up to the next comma; nothing when the key is missing.
std::optional<std::string_view> valueAfter(std::string_view line, std::string_view key) {
    // Uses the first occurrence of `key` anywhere in the line. Without a following comma, the
    // value runs to the end of the line.
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(at + key.size());
    return platform::CutToken(rest, ',');
}

QString headerError(const QString& path) {
    return lng(T::LuInterpretacjaCPT[0]) + path + QLatin1Char('\r') + lng(T::LuInterpretacjaCPT[1]) +
           QLatin1Char('\r') + QStringLiteral("Vardex 2.0");
}

QString rowError(const QString& path) {
    return lng(T::LuInterpretacjaCPT[2]) + path + QLatin1Char('\r') + lng(T::LuInterpretacjaCPT[3]);
}

bool readFactors(const std::vector<std::string>& lines, Factors& f) {
    // CA and CB are read from the third line, and KU, KQ and KF from the second. One missing key
    // or unparsable value fails the whole header.
    if (lines.size() < 3) return false;
    const std::string_view second = lines[1];
    const std::string_view third = lines[2];
    struct Item {
        std::string_view line;
        const char* key;
        double* target;
    };
    const Item items[] = {{third, "CA=", &f.CA},
                          {third, "CB=", &f.CB},
                          {second, "KU=", &f.KU},
                          {second, "KQ=", &f.KQ},
                          {second, "KF=", &f.KF}};
    for (const Item& it : items) {
        const auto text = valueAfter(it.line, it.key);
        const auto v = text ? platform::parseFloat(*text) : std::nullopt;
        if (!v) return false;
        *it.target = *v;
    }
    // KU, KQ and KF divide in convertRaw, so zero is refused; CA and CB may be zero.
    return f.KU != 0 && f.KQ != 0 && f.KF != 0;
}

}  // namespace

bool ParseTestFile(const std::vector<std::string>& lines, RebuildTest& test, QString& error) {
    // Resets the test but keeps its path, so error texts can still name the file.
    const QString path = test.path;
    test = RebuildTest{};
    test.path = path;
    // Up to four leading lines are kept as the header, which the rebuilt file repeats unchanged.
    for (std::size_t i = 0; i < 4 && i < lines.size(); ++i) test.header.push_back(lines[i]);
    if (!readFactors(lines, test.factors)) {
        error = headerError(path);
        return false;
    }
    std::size_t i = 4;
    bool firstZeroSeen = false;
    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // A line containing "#$" ends the rows. The lines after it, not the marker itself, become
        // the trailer.
        if (line.find("#$") != std::string::npos) {
            ++i;
            break;
        }
        // Only lines holding "D=", '%' and "B=" are rows; other lines before "#$" are ignored.
        if (line.find("D=") == std::string::npos || line.find('%') == std::string::npos ||
            line.find("B=") == std::string::npos)
            continue;
        const std::size_t na = line.find("NA=");
        if (na != std::string::npos) {
            // The zero text runs from the comma before "NA=" (or from "NA=" when no comma precedes
            // it) to the end of the line. It is later appended to the first or the last rebuilt
            // row.
            const std::size_t comma = line.rfind(',', na);
            const std::string zeroText = line.substr(comma == std::string::npos ? na : comma);
            // Only the first zero line sets the zero counts of channels 1 to 3 and marks which
            // channels the file holds. Each later zero line replaces lastZero, so the last one
            // wins.
            if (!firstZeroSeen) {
                firstZeroSeen = true;
                test.firstZero = zeroText;
                for (std::string_view token : platform::splitTrimmed(line, ',')) {
                    const std::string_view key = platform::CutToken(token, '=');
                    const std::string k(key);
                    if (k == "NA" || k == "NB" || k == "NC") {
                        const int c = k == "NA" ? 1 : k == "NB" ? 2 : 3;
                        test.zeroCounts[static_cast<std::size_t>(c)] =
                            zeroCountOf(c, platform::parseFloatDef(token, 0.0), test.factors);
                    } else if (const int c = channelOfKey(platform::upper(key)); c > 0) {
                        test.present[static_cast<std::size_t>(c)] = true;
                    }
                }
            } else {
                test.lastZero = zeroText;
            }
        }
        TestRow row;
        const std::size_t comma = line.find(',');
        // The depth is the text from the third character up to the first comma: "D=1.250,…" gives
        // 1.25.
        const auto depth = platform::parseFloat(
            std::string_view(line).substr(2, comma == std::string::npos ? std::string::npos : comma - 2));
        // The stamp is the integer after the first '%'. A row without a parsable depth or an int32
        // stamp fails the whole file.
        std::string_view stampText = std::string_view(line).substr(line.find('%') + 1);
        const auto stamp = platform::parseInt(platform::CutToken(stampText, ','));
        if (!depth || !stamp || *stamp < INT32_MIN || *stamp > INT32_MAX) {
            error = rowError(path);
            return false;
        }
        row.depth = *depth;
        row.stamp = static_cast<int32_t>(*stamp);
        if (const auto b = valueAfter(line, "B=")) row.bText = "B=" + std::string(*b);
        for (std::string_view token : platform::splitTrimmed(line, ',')) {
            // Each "F=" token adds a flag, in order. Flags that do not parse are skipped without
            // an error.
            if (token.substr(0, 2) != "F=") continue;
            const auto flag = platform::parseInt(token.substr(2));
            if (flag && *flag >= INT32_MIN && *flag <= INT32_MAX) row.flags.push_back(static_cast<int32_t>(*flag));
        }
        test.rows.push_back(std::move(row));
    }
    for (; i < lines.size(); ++i) test.trailer.push_back(lines[i]);
    // A file with no rows is refused, even when its header was read.
    if (test.rows.empty()) {
        error = rowError(path);
        return false;
    }
    return true;
}

bool ReadTestFile(const QString& path, RebuildTest& test, QString& error) {
    std::vector<std::string> lines;
    test.path = path;
    if (!readLines(path, lines)) {
        error = rowError(path);
        return false;
    }
    return ParseTestFile(lines, test, error);
}

bool BuildRebuiltLines(const RebuildTest& test, const DumpTest& dump, RebuiltLines& out, QString& error) {
    out = RebuiltLines{};
    out.lines = test.header;
    const auto& records = dump.records;
    CarrierSweep sweep;
    sweep.reset(0);
    // Records are read through the interface letter table, not the memory table.
    auto letterAt = [&records](int64_t i) { return interfaceLetter(records[static_cast<std::size_t>(i)].letter); };

    for (std::size_t r = 0; r < test.rows.size(); ++r) {
        const TestRow& row = test.rows[r];
        // The record index is stamp / kSampleMs, using integer division. When a stamp is negative
        // or points past the dump's end, that row and every later row are left out and counted in
        // cutRows.
        const int64_t n = row.stamp / kSampleMs;
        if (row.stamp < 0 || n >= static_cast<int64_t>(records.size())) {
            out.cutRows = static_cast<int>(test.rows.size() - r);
            break;
        }
        sweep.advanceTo(n, letterAt);

        // The walk from record n backwards stops once the channels found are exactly those of the
        // file; a channel the file lacks, met before that point, makes it run to the first record.
        auto carrierOf = [&sweep](int c) { return c == 14 ? sweep[11] : sweep[c]; };
        // Channel 8 is never converted from the dump. It is written only when the file had it,
        // from the row's own "B=" text.
        ChannelFlags done{};
        done[8] = test.present[8];
        int64_t stopAt = n;
        bool complete = true;
        bool anyNeeded = false;
        for (int c = 1; c <= 15; ++c) {
            if (!test.present[static_cast<std::size_t>(c)] || c == 8) continue;
            // Channel 14 follows channel 11's carrier. stopAt ends as the oldest carrier among the
            // file's channels that have one: carriers at 40, 37 and 45 give 37.
            const int64_t at = carrierOf(c).index;
            if (at < 0)
                complete = false;
            else if (!anyNeeded || at < stopAt)
                stopAt = at;
            anyNeeded = true;
        }
        // The walk goes to the first record in two cases: a file channel has no carrier, or a
        // channel the file lacks is carried at or after stopAt. Then every channel with a carrier
        // is written, so a row can gain channels and lose any uncarried ones. Otherwise exactly
        // the file's channels are written.
        bool toFirst = !complete;
        for (int c = 1; c <= 15 && !toFirst; ++c)
            if (!test.present[static_cast<std::size_t>(c)] && carrierOf(c).index >= stopAt) toFirst = true;
        for (int c = 1; c <= 15; ++c) {
            if (c == 8) continue;
            done[static_cast<std::size_t>(c)] =
                toFirst ? carrierOf(c).index >= 0 : test.present[static_cast<std::size_t>(c)];
        }

        ChannelValues values{};
        if (done[8]) {
            std::string_view b = row.bText;
            const std::size_t eq = b.find('=');
            values[8] = eq == std::string_view::npos ? 0.0 : platform::parseFloatDef(b.substr(eq + 1), 0.0);
        }
        for (int c = 1; c <= 15; ++c) {
            // Channel 14 is computed from channel 11 after this loop. Channel 12 is converted here
            // but never written.
            if (c == 8 || c == 14 || !done[static_cast<std::size_t>(c)]) continue;
            const Carrier k = sweep[c];
            const DumpRecord& rec = records[static_cast<std::size_t>(k.index)];
            values[static_cast<std::size_t>(c)] =
                convertRaw(c, k.second, rec.value1, rec.value2, test.factors, test.zeroCounts);
        }
        // Channel 14 is 1000 divided by channel 11, so 250 gives 4. It is 9999 when channel 11 is
        // exactly 0, which includes the case where channel 11 itself is not written.
        if (done[14]) values[14] = values[11] == 0 ? 9999.0 : 1000.0 / values[11];

        std::string line = "D=" + platform::formatFixed(row.depth, 3);
        for (int c = 1; c <= 15; ++c) {
            // A single non-finite value, for example from pow with CB = 0 and a negative exponent,
            // fails the whole rebuild.
            if (c == 12 || !done[static_cast<std::size_t>(c)]) continue;
            const double v = values[static_cast<std::size_t>(c)];
            if (!std::isfinite(v)) {
                error = rowError(test.path);
                return false;
            }
            // Each value is written as ",CODE=value" with the upper-cased channel code and
            // rebuiltDecimals places.
            line += "," + upperCode(c) + "=" + platform::formatFixed(v, rebuiltDecimals(c));
        }
        line += ",%" + std::to_string(row.stamp);
        for (int32_t f : row.flags) line += ",F=" + std::to_string(f);
        // The first row gets the first zero text and the file's last row gets the last one, so a
        // single row gets both. When rows were cut, the last zero text is not written.
        if (r == 0) line += test.firstZero;
        if (r + 1 == test.rows.size()) line += test.lastZero;
        out.lines.push_back(std::move(line));
        ++out.writtenRows;
    }
    // The rebuilt lines end at "#$"; the test file's trailer is not added here.
    out.lines.emplace_back("#$");
    return true;
}

QString rebuiltPath(const QString& testFile, bool besideTestFile, const QString& memoryFolder) {
    // Both forms drop the last four characters (the ".cpt" extension) and add "_m.cpt". So
    // "C:/t/a.cpt" gives "C:/t/a_m.cpt" beside the file, or "a_m.cpt" inside memoryFolder.
    if (besideTestFile) return testFile.left(testFile.size() - 4) + QStringLiteral("_m.cpt");
    const QString name = QFileInfo(testFile).fileName();
    return QDir(memoryFolder).filePath(name.left(name.size() - 4) + QStringLiteral("_m.cpt"));
}

}  // namespace readout
