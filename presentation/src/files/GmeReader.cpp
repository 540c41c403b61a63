#include "presentation/files/GmeReader.h"
#include "FileText.h"

#include "GmeHogenShared.h"
#include "presentation/PresentationState.h"
#include "presentation/files/TextLines.h"

#include <platform/Cp1250.h>
#include <platform/Numbers.h>
#include <platform/Paths.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>


#include <algorithm>
#include <array>
#include <cmath>

namespace presentation {

namespace {

constexpr double kDepthStep = 0.01;  // one data line per centimetre
constexpr int kPreDrillPasses = 6;
constexpr int kMaxDissipationFiles = 50;

using filetext::text;

// Keys whose lines the import dialog lists.
bool listedKey(std::string_view key) {
    static constexpr std::array<std::string_view, 10> kListed{"Client Name",  "Job Number", "ConeType",   "ConeNumber",
                                                              "Date",         "Location",   "TestNumber", "Operator",
                                                              "Ground level", "Pre Drill"};
    for (std::string_view k : kListed)
        if (k == key) return true;
    return false;
}

// Tip and sleeve areas of a cone number by its first three characters.
void applyConeAreas(const std::string& coneNumber, GmeProbeConstants& c) {
    const std::string prefix = coneNumber.substr(0, 3);
    if (prefix == "C10" || prefix == "S10") {
        c.AT = 10, c.AS = 150;
    } else if (prefix == "C15") {
        c.AT = 15, c.AS = 225;
    } else if (prefix == "S15") {
        c.AT = 15, c.AS = 200;
    }
}

// The letters of the cone code: the cone number without its first three characters, up to its ".".
std::string coneCode(const std::string& probeNo) {
    if (probeNo.size() <= 3) return {};
    const std::string rest = probeNo.substr(3);
    return rest.substr(0, rest.find('.'));
}

// The slope table's entry of a key, -1 when the key is not one of the table's.
int slopeEntry(std::string_view key) {
    static constexpr std::array<std::string_view, 6> kSlopeKeys{"Slope 0 Degrees",  "Slope 5 Degrees",
                                                                "Slope 10 Degrees", "Slope 15 Degrees",
                                                                "Slope 20 Degrees", "Slope 25 Degrees"};
    for (std::size_t i = 0; i < kSlopeKeys.size(); ++i)
        if (kSlopeKeys[i] == key) return static_cast<int>(i);
    return -1;
}

std::optional<int64_t> integerField(std::string_view t) { return platform::parseInt(platform::trimmedView(t)); }

}  // namespace

bool gmeProbeConstantsComplete(const GmeProbeConstants& c) { return c.A != 0 && c.AT != 0 && c.AS != 0; }

double SlopeToDegrees(const GmeSlopeTable& slopes, int64_t raw) {
    const int64_t a = raw / 3;
    for (std::size_t i = 1; i < slopes.size(); ++i) {
        const int64_t low = slopes[i - 1], high = slopes[i];
        // Differences in floating point: table entries from a file may lie far apart.
        if (low < a && a < high)
            return 5.0 * static_cast<double>(i - 1) + 5.0 * (static_cast<double>(a) - static_cast<double>(low)) /
                                                          (static_cast<double>(high) - static_cast<double>(low));
    }
    return -1;
}

std::array<double, 4> CalibrateGmeReadings(const std::array<double, 4>& factors, const std::array<int64_t, 4>& raw) {
    std::array<double, 4> r{};
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<double>(raw[i]) * factors[i];
    return r;
}

GmeReader::GmeReader(PresentationState& st, TDaneSondowania& s, std::string fileName, GmeTexts texts)
    : st_(st), s_(s), fileName_(std::move(fileName)), texts_(std::move(texts)) {}

std::string GmeReader::dataFileName(const std::string& headerFile) {
    const std::size_t dot = headerFile.rfind('.');
    const std::size_t slash = headerFile.find_last_of("/\\");
    std::string name = headerFile;
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot + 1 < name.size())
        name[dot + 1] = '1';
    return name;
}

bool GmeReader::ReadGmeHeader() {
    s_.reset();
    dissipationFactor_ = 0;
    question_ = {};
    if (!lines_.read(fileName_, kMaxTestFileLines)) return false;
    for (const std::string_view line : lines_.lines()) ParseGmeHeaderLine(line);
    applyConeAreas(s_.ProbeNo, question_.Constants);
    // The dissipation readings convert with the header's factor even when the data file is missing.
    dissipationFactor_ = factors_[2] / 100;
    return true;
}

void GmeReader::ParseGmeHeaderLine(std::string_view line) {
    const std::size_t colon = line.find(':');
    // Views into the line: only what the sounding keeps becomes a string.
    const std::string_view key = platform::trimmedView(line.substr(0, colon));
    const std::string_view value = colon == std::string_view::npos ? std::string_view() : platform::trimmedView(line.substr(colon + 1));
    if (listedKey(key)) question_.HeaderLines.emplace_back(line);

    if (key == "Client Name") {
        s_.Client = value;
    } else if (key == "Job Number") {
        s_.ProjectNo = value;
    } else if (key == "ConeType") {
        s_.ProbeType = upper(value);
    } else if (key == "ConeNumber") {
        s_.ProbeNo = upper(value).substr(0, 16);
    } else if (key == "Date") {
        s_.Date = value.substr(0, 12);
    } else if (key == "Location") {
        s_.Location = value;
    } else if (key == "TestNumber") {
        s_.TestNo = value;
    } else if (key == "Operator") {
        s_.Operator = value;
    } else if (key == "Ground level") {
        s_.Z = value;
        // Z changes here only: its number is read when it changes.
        if (const auto z = number(s_.Z)) s_.ZValue = *z;
    } else if (key == "Pre Drill") {
        s_.Predriling = finiteFloat(number(value).value_or(0));
    } else if (const int entry = slopeEntry(key); entry >= 0) {
        if (const auto raw = platform::parseInt(value)) slopes_[static_cast<std::size_t>(entry)] = *raw;
    } else if (key.starts_with("Cal Factor. ") && key.size() == 13 && key[12] >= '1' && key[12] <= '4') {
        if (const auto f = number(value))
            factors_[static_cast<std::size_t>(key[12] - '1')] = *f;
        else
            platform::prompter().error(text(texts_.CalibrationError));
    }
}

void GmeReader::ReadGmeData() {
    // The name as spelt when the folder has it, else one that differs from it only in case, else the
    // name as it is (for the message). A name that is not a regular file cannot be read either.
    std::string dataFile = dataFileName(fileName_);
    if (const auto found = folder().find(qFileNameOf(dataFile))) dataFile = found->toStdString();
    const auto bytes = readFileBytes(dataFile, kMaxTestFileLines);
    if (!bytes) {
        platform::prompter().beep();
        platform::prompter().error(text(texts_.DataFileError) + text(dataFile) + text(texts_.DoesNotExist));
        return;
    }
    const std::vector<std::string_view> lines = lineViews(*bytes);
    s_.DepthStep = kDepthStep;
    runningDepth_ = s_.Predriling;
    previousTime_.reset();
    currentTime_.reset();

    // A pre-drilled test may start with lines of zeros standing for the pre-drilled metres; they are
    // passed over when the first lines hold nothing but zeros.
    int64_t skip = -1;
    if (s_.Predriling > 0) {
        // A depth beyond any file passes over the whole file.
        const double centimetres = static_cast<double>(s_.Predriling) * 100;
        const int64_t preDrillLines = centimetres < static_cast<double>(lines.size()) + 2
                                          ? platform::roundHalfEven(centimetres)
                                          : static_cast<int64_t>(lines.size()) + 2;
        std::size_t next = 0;
        for (int pass = 0; pass < kPreDrillPasses && next < lines.size(); ++pass) {
            std::string_view rest = lines[next++];
            while (!rest.empty()) {
                const auto v = number(nextField(rest, '|'));
                if (!v) {
                    next = 0;
                    break;
                }
                if (*v != 0) {
                    skip = -1;
                    next = 0;
                    break;
                }
                skip = preDrillLines;
            }
        }
    }
    std::size_t at = skip - 1 > 0 ? static_cast<std::size_t>(skip - 1) : 0;

    int separators = -1;
    for (; at < lines.size() && !sampleLimitReached_; ++at) {
        const std::string_view line = lines[at];
        if (platform::trimmedView(line).empty()) continue;
        if (separators < 0) separators = static_cast<int>(std::count(line.begin(), line.end(), '|'));
        ParseGmeDataLine(line, separators);
    }
}

void GmeReader::ParseGmeDataLine(std::string_view line, int separators) {
    if (platform::trimmedView(line).empty()) return;
    if (s_.Count >= kMaxSamples) {
        sampleLimitReached_ = true;
        warnSampleLimit();
        return;
    }
    previousTime_ = currentTime_;
    currentTime_.reset();
    ++s_.Count;
    const int r = s_.Count - 1;

    std::string_view rest = line;
    std::array<std::string_view, 12> f;
    const std::size_t fieldCount = separators == 12 ? 12 : separators == 8 ? 8 : 4;
    for (std::size_t i = 0; i < fieldCount; ++i) f[i] = nextField(rest, '|');
    const bool timed = separators == 8 || separators == 12;
    if (timed && !s_.has(ChannelSpeed)) s_.NeedChannel(ChannelSpeed);

    if (r > 0) runningDepth_ = static_cast<float>(runningDepth_ + s_.DepthStep);
    s_.Depth()[r] = runningDepth_;

    std::array<int64_t, 4> raw{};
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto v = integerField(f[i]);
        if (!v) return;  // the sample stays, without values
        raw[i] = *v;
    }
    dissipationFactor_ = factors_[2] / 100;

    if (timed) {
        const std::size_t secondsField = separators == 8 ? 6 : 10;
        const auto seconds = integerField(f[secondsField]);
        const auto hundredths = integerField(f[secondsField + 1]);
        if (seconds && hundredths)
            currentTime_ = static_cast<double>(*seconds) + static_cast<double>(*hundredths) / 100;
        if (r > 0 && previousTime_ && currentTime_ && *previousTime_ != *currentTime_)
            s_.channel(ChannelSpeed)[r] = static_cast<float>(1.0 / (*previousTime_ - *currentTime_));
    }
    fillChannels(raw);
}

void GmeReader::fillChannels(const std::array<int64_t, 4>& raw) {
    const int r = s_.Count - 1;
    const std::array<double, 4> c = CalibrateGmeReadings(factors_, raw);
    // The conductivity and inclination this file gives are named, and rounded, as its own: for this
    // test only, the user's definitions come back with the next.
    auto channelFor = [&](int ch) {
        if (s_.has(ch)) return s_.channel(ch);
        if (ch == ChannelConductivity)
            st_.TestDefinitions.set(st_.Settings, ch, "Conductivity", "Conduct.", "mS/cm", 2,
                                    st_.Settings.AuxBytes[ChannelConductivity]);
        else if (ch == ChannelTilt)
            st_.TestDefinitions.set(st_.Settings, ch, "Inclination", "Incl.", "Deg", 1,
                                    st_.Settings.AuxBytes[ChannelTilt]);
        return s_.NeedChannel(ch);
    };
    for (char letter : coneCode(s_.ProbeNo)) {
        switch (letter) {
        case 'C': channelFor(ChannelQc)[r] = static_cast<float>(c[0] / 10); break;
        case 'F': {
            double fs = 0;
            if (s_.ProbeType == "C") {
                fs = c[1] / 10;
            } else if (s_.ProbeType == "S") {
                const double k = s_.AS / s_.AT;
                fs = (c[1] / 10 * k - c[0] / 10) / k;
                if (!std::isfinite(fs) || fs < 0) fs = 0;
            }
            channelFor(ChannelFs)[r] = static_cast<float>(fs);
            break;
        }
        case 'P': channelFor(ChannelU)[r] = static_cast<float>(c[2] / 100); break;
        case 'E': channelFor(ChannelConductivity)[r] = static_cast<float>(c[2] / 10); break;
        case 'I': channelFor(ChannelTilt)[r] = static_cast<float>(SlopeToDegrees(slopes_, raw[3])); break;
        default: break;
        }
    }
}

std::vector<std::string> GmeDissipationFiles(const platform::FolderListing& folder, const QString& stem) {
    static_assert(kMaxDissipationFiles <= 99, "the extensions have two digits");
    // A name is found for a number exactly when a name of the folder folds as the stem and ".Dnn" do:
    // the stem folds as it does alone (a dot follows it) and ".Dnn" as ".dnn". The names are looked
    // through once for the numbers that have one; each of those is then looked for as it is spelt.
    std::array<bool, kMaxDissipationFiles + 1> numbered{};
    const qsizetype s = stem.size();
    const QString foldedStem = platform::FolderListing::folded(stem);
    for (const QString& entry : folder.names()) {
        if (entry.size() != s + 4) continue;
        const QString f = platform::FolderListing::folded(entry);
        const char16_t* u = reinterpret_cast<const char16_t*>(f.utf16()) + s;
        if (u[0] != u'.' || u[1] != u'd' || u[2] < u'0' || u[2] > u'9' || u[3] < u'0' || u[3] > u'9') continue;
        const int n = (u[2] - u'0') * 10 + (u[3] - u'0');
        if (n >= 1 && n <= kMaxDissipationFiles && QStringView(f).first(s) == foldedStem) numbered[static_cast<std::size_t>(n)] = true;
    }
    std::vector<std::string> paths;
    QString name = stem;
    name.reserve(s + 4);
    for (int n = 1; n <= kMaxDissipationFiles; ++n) {
        if (!numbered[static_cast<std::size_t>(n)]) continue;
        name.truncate(s);
        name += QLatin1String(".D");
        name += QChar(u'0' + n / 10);
        name += QChar(u'0' + n % 10);
        if (const std::optional<QString> found = folder.find(name)) paths.push_back(found->toStdString());
    }
    return paths;
}

void GmeReader::ReadGmeDissipationFiles() {
    st_.DissipationTests.reset();
    // The folder is listed once, for the data file and every number looked for; the file's name
    // without its extension is the stem of every number's.
    for (const std::string& path : GmeDissipationFiles(folder(), qpath(fileNameOf(withExtension(fileName_, ""))))) {
        if (!fileExists(path)) continue;
        if (st_.DissipationTests.Count() >= kMaxDissipationRuns) {
            warnDissipationLimit();
            return;
        }
        readDissipationFile(path);
    }
}

const platform::FolderListing& GmeReader::folder() {
    if (!folder_) folder_.emplace(absoluteFolderOf(fileName_));
    return *folder_;
}

void GmeReader::readDissipationFile(const std::string& path) {
    if (!lines_.read(path, kMaxTestFileLines)) return;
    const std::vector<std::string_view>& lines = lines_.lines();
    platform::Prompter& prompt = platform::prompter();
    DissipationRun run;
    bool titleSeen = false, depthSeen = false, dataErrorShown = false, pointsDropped = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (platform::trimmedView(line).empty()) continue;
        if (!titleSeen) {
            titleSeen = true;
            continue;
        }
        if (!depthSeen) {
            const std::size_t colon = line.find(':');
            const auto depth =
                colon == std::string_view::npos ? std::nullopt : number(line.substr(colon + 1));
            if (!depth) {
                prompt.error(text(texts_.DissipationFileError) + text(std::string(line)) + QStringLiteral("\""));
                return;
            }
            run.Depth = *depth;
            depthSeen = true;
            continue;
        }
        const std::size_t bar = line.find('|');
        const auto time = bar == std::string_view::npos ? std::nullopt : integerField(line.substr(0, bar));
        const auto reading = bar == std::string_view::npos ? std::nullopt : integerField(line.substr(bar + 1));
        if (!time || !reading) {
            // One message names the first bad line; a damaged file does not flood the user with boxes.
            if (!dataErrorShown) prompt.error(text(texts_.DissipationDataError) + QString::number(i + 1));
            dataErrorShown = true;
            continue;
        }
        if (run.SampleCount() >= kMaxDissipationSamples) {
            pointsDropped = true;
            continue;
        }
        run.Times.push_back(static_cast<float>(*time));
        run.Values.push_back(static_cast<float>(static_cast<double>(*reading) * dissipationFactor_));
    }
    if (pointsDropped) warnDissipationLimit();
    // A file without points is no run: the dissipation page needs at least one point per run.
    if (run.Times.empty()) return;
    run.LastValue = run.Values.back();
    st_.DissipationTests.Runs.push_back(std::move(run));
}

ReadOutcome ReadGme(PresentationState& st, TDaneSondowania& staged, const std::string& fileName, bool interactive,
                    GmeImportPrompt& prompt, const GmeTexts& texts) {
    GmeReader reader(st, staged, fileName, texts);
    if (!reader.ReadGmeHeader()) return ReadOutcome::Failed;
    if (interactive) {
        const std::optional<GmeProbeConstants> c = prompt.askProbeConstants(reader.question());
        if (!c) {
            staged.reset();
            st.CurrentFileName.clear();
            return ReadOutcome::Cancelled;
        }
        staged.AT = c->AT, staged.AS = c->AS, staged.A = c->A, staged.B = c->B;
    }
    reader.ReadGmeData();
    reader.ReadGmeDissipationFiles();
    return ReadOutcome::Read;
}

FormatReader gmeFormatReader(GmeImportPrompt& prompt, GmeTexts texts) {
    return [&prompt, texts = std::move(texts)](PresentationState& st, TDaneSondowania& staged,
                                               const std::string& fileName, bool interactive) {
        return ReadGme(st, staged, fileName, interactive, prompt, texts);
    };
}

}  // namespace presentation
