/*
 * TListaProbek reads a list of samples from an INI file. TSlupek holds a soil column: a TEST
 * header with position and method, and layers read from semicolon-separated lines after "[DATA]",
 * which FileBytes writes back in the same layout. Read checks the file, calls readColumn, then
 * reads the samples from the ".sam" file beside it. ReadBytes parses text without touching the
 * samples. Each layer's Level is ZValue minus its depth, recomputed by CalcLevels after every
 * read.
 */
#include "presentation/model/SoilColumn.h"

#include "presentation/files/TextLines.h"

#include <platform/AtomicFile.h>
#include <platform/IniFile.h>
#include <platform/Numbers.h>
#include <platform/Strings.h>

#include <algorithm>

namespace presentation {

namespace {

std::string cut(const std::string& t, std::size_t width) { return t.substr(0, width); }

}  // namespace

void TListaProbek::Clear() {
    Items.clear();
    TestNo.clear();
    DepthInFeet = false;
}

void TListaProbek::Read(const std::string& fileName, const std::string& sectionName) {
    Clear();
    // A missing file leaves the list cleared.
    if (!fileExists(fileName)) return;
    readFrom(platform::IniFile(fileName), sectionName);
}

void TListaProbek::ReadText(std::string_view bytes, const std::string& sectionName) {
    Clear();
    readFrom(platform::IniFile::fromText(bytes), sectionName);
}

void TListaProbek::readFrom(const platform::IniFile& ini, const std::string& sectionName) {
    TestNo = ini.readString("General", "TestNo", "");
    // Only the exact value "ft" selects feet.
    DepthInFeet = ini.readString("General", "DepthUnit", "m") == "ft";
    // The sample count is clamped to 0..kMaxSamples.
    const int64_t count = std::clamp<int64_t>(ini.readInteger("General", "ProbeCount", 0), 0, kMaxSamples);
    // A sample holds some forty texts: made in place once, not moved again each time the list grows.
    Items.reserve(static_cast<std::size_t>(count));
    for (int64_t k = 1; k <= count; ++k) {
        const std::string sec = sectionName + std::to_string(k);
        TPobranaProba p;
        p.Date = ini.readString(sec, "Date", "");
        p.Type = ini.readString(sec, "Type", "");
        p.Device = ini.readString(sec, "Device", "");
        p.Description1 = ini.readString(sec, "Description1", "");
        p.Description2 = ini.readString(sec, "Description2", "");
        p.Depth = ini.readFloat(sec, "Depth", 0);
        p.Length = ini.readFloat(sec, "Length", 0);
        // A sample holds at most 10 tests; further ones are not read.
        p.TestCount =
            static_cast<int32_t>(std::clamp<int64_t>(ini.readInteger(sec, "TestCount", 0), 0, kMaxSampleTests));
        // Tests are stored from index 1, matching their numbering in the file.
        for (int t = 1; t <= p.TestCount; ++t) {
            TSampleTest& test = p.Tests[static_cast<std::size_t>(t)];
            test.Name = ini.readString(sec, "TestName" + std::to_string(t), "");
            test.Value = ini.readString(sec, "TestValue" + std::to_string(t), "");
            test.Laboratory = ini.readString(sec, "TestLab" + std::to_string(t), "");
        }
        Items.push_back(std::move(p));
    }
}

// Returns the first sample whose span Depth..Depth + Length holds d and moves d onto that sample's
// top; returns -1 when none does.
int TListaProbek::FindByDepth(double& d) const {
    for (std::size_t i = 0; i < Items.size(); ++i) {
        const TPobranaProba& p = Items[i];
        if (p.Depth <= d && d <= p.Depth + p.Length) {
            d = p.Depth;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TSlupek::CalcLevels() {
    for (TWarstwa& l : Layers) l.Level = ZValue - l.Depth;
}

void TSlupek::CopyPosition(const TDaneSondowania& s) {
    // Each coordinate is cut to kPositionWidth, and text that does not parse gives 0.
    X = cut(s.X, kPositionWidth);
    Y = cut(s.Y, kPositionWidth);
    Z = cut(s.Z, kPositionWidth);
    XValue = number(X).value_or(0);
    YValue = number(Y).value_or(0);
    ZValue = number(Z).value_or(0);
}

std::string TSlupek::FileBytes() const {
    std::vector<std::string> lines{"[TEST]",
                                   "File version=TRELVO-001",
                                   "X=" + platform::iniExactValueText(X),
                                   "Y=" + platform::iniExactValueText(Y),
                                   "Z=" + platform::iniExactValueText(Z),
                                   "Method=" + platform::iniExactValueText(Method),
                                   "",
                                   "[DATA DESRIPTION]",
                                   "Depth;Thickness;KlaseeNo;ImageNo;Description",
                                   "",
                                   "[DATA]"};
    for (const TWarstwa& l : Layers) {
        std::string description = l.Description;
        // Semicolons in a description become commas so that each line keeps five fields.
        std::replace(description.begin(), description.end(), ';', ',');
        // Depth and thickness are written with three decimals.
        lines.push_back(platform::formatFixed(l.Depth, 3) + ";" + platform::formatFixed(l.Thickness, 3) + ";" +
                        std::to_string(l.ClassNo) + ";" + std::to_string(l.ImageNo) + ";" + description);
    }
    return joinLines(lines);
}

bool TSlupek::Write(const std::string& fileName, QString* error) const {
    const std::string bytes = FileBytes();
    // The whole file is written atomically; any error text comes back through error.
    return platform::writeFileAtomically(qpath(fileName),
                                         QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), error);
}

bool TSlupek::Read(const std::string& fileName, const PresentationTexts& texts) {
    // A missing file clears the column and skips the samples.
    if (!fileExists(fileName)) {
        clearRead();
        return false;
    }
    // A file that cannot be read is read as an empty one: not a column file.
    const std::optional<std::string> bytes = readFileBytes(fileName);
    const std::optional<bool> ok = readColumn(bytes ? std::string_view(*bytes) : std::string_view(), fileName, texts);
    // A file that is not a column, or has no data section, returns false without reading samples;
    // one with bad layer lines still reads them but returns false.
    if (!ok) return false;
    Samples.Read(withExtension(fileName, ".sam"), texts.SampleSection);
    return *ok;
}

bool TSlupek::ReadBytes(std::string_view bytes, const std::string& fileName, const PresentationTexts& texts) {
    // Only the column is parsed here; the samples are left as they are.
    return readColumn(bytes, fileName, texts).value_or(false);
}

void TSlupek::clearRead() {
    Layers.clear();
    ReadStatus.clear();
    X.clear(), Y.clear(), Z.clear();
    Method.clear();
}

std::optional<bool> TSlupek::readColumn(std::string_view bytes, const std::string& fileName,
                                        const PresentationTexts& texts) {
    clearRead();
    const platform::IniFile ini = platform::IniFile::fromText(bytes);
    // A non-empty "File version" is what marks a column file.
    if (ini.readString("TEST", "File version", "").empty()) {
        ReadStatus = fileName + texts.NotSoilFile;
        return std::nullopt;
    }
    X = cut(ini.readString("TEST", "X", ""), kPositionWidth);
    Y = cut(ini.readString("TEST", "Y", ""), kPositionWidth);
    Z = cut(ini.readString("TEST", "Z", ""), kPositionWidth);
    Method = ini.readString("TEST", "Method", "");
    XValue = number(X).value_or(0);
    YValue = number(Y).value_or(0);
    ZValue = number(Z).value_or(0);

    // The data section is found among lines cut to 255 characters, as files have always been read; a
    // layer's line is read whole, since the writer writes a layer's numbers with three decimals, which
    // can make its line longer than the line it was read from, and a cut would lose the end of its
    // description (or its layer) when the saved file is read again.
    const std::vector<std::string_view> lines = lineViews(bytes);
    auto trimmedLine = [&lines](std::size_t i) { return platform::trimmed(lines[i].substr(0, 255)); };
    std::size_t at = 0;
    while (at < lines.size() && trimmedLine(at) != "[DATA]") ++at;
    if (at == lines.size()) {
        ReadStatus = texts.NoDataSegment + fileName;
        return std::nullopt;
    }
    bool ok = true;
    for (++at; at < lines.size(); ++at) {
        std::string l = platform::trimmed(lines[at]);
        if (l.empty()) continue;
        // Reading stops at kMaxLayers, and ok becomes false.
        if (LayerCount() >= kMaxLayers) {
            ReadStatus = fileName + ": more than " + std::to_string(kMaxLayers) + " layers; the rest is not read";
            ok = false;
            break;
        }
        // cutField takes the fields off l in order: depth, thickness, class, image, description.
        const auto depth = number(cutField(l, ';'));
        const auto thickness = number(cutField(l, ';'));
        const auto classNo = platform::parseInt(cutField(l, ';'));
        const auto imageNo = platform::parseInt(cutField(l, ';'));
        const std::string description = cutField(l, ';');
        const auto fits = [](const std::optional<int64_t>& v) { return v && *v >= INT32_MIN && *v <= INT32_MAX; };
        // A bad line is skipped and reading goes on, but ok becomes false and ReadStatus keeps the
        // error.
        if (!depth || !thickness || !fits(classNo) || !fits(imageNo)) {
            ReadStatus = texts.DataLoadError;
            ok = false;
            continue;
        }
        Layers.push_back(
            {*depth, *thickness, static_cast<int32_t>(*classNo), static_cast<int32_t>(*imageNo), description, 0});
    }
    // The bottom is taken from the last layer as listed, not the deepest one.
    BottomDepth = Layers.empty() ? 0 : Layers.back().Depth + Layers.back().Thickness;
    CalcLevels();
    // FileName is set even when some layer lines were bad.
    FileName = fileName;
    return ok;
}

}  // namespace presentation
