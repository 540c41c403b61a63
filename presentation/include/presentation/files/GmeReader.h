#pragma once
// The GeoMil test: a set of files with one base name. The header file (extension ".0x", the one the
// user opens) holds "key: value" lines with the test's description, calibration factors and the
// inclinometer table; the data file (extension ".1x") one line of "|"-separated raw integer readings
// per centimetre; the dissipation files ".D01" to ".D50" one dissipation run each.
#include "presentation/files/FormatReader.h"
#include "presentation/files/TextLines.h"

#include <platform/Paths.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace presentation {

struct PresentationState;
class TDaneSondowania;

// The messages of the GeoMil reader (Windows-1250 bytes); empty until filled from the language library.
struct GmeTexts {
    std::string DataFileError;         // "Error. Data file " (before the data file's name)
    std::string DoesNotExist;          // " does not exist" (after it)
    std::string CalibrationError;      // "Read calibration data error"
    std::string EnterProbe;            // "Enter probe characteristics"
    std::string DissipationFileError;  // "Dissipation file error in line \"" (before the line)
    std::string DissipationDataError;  // "Dissipation data file error in line " (before the line number)
};
GmeTexts gmeTextsFromLanguage();

// The probe constants the import dialog asks for: area factors a and b, tip and sleeve areas (cm²).
struct GmeProbeConstants {
    double A = 1, B = 0, AT = 10, AS = 150;
};
// The dialog takes the constants only when a, the tip area and the sleeve area are all non-zero.
bool gmeProbeConstantsComplete(const GmeProbeConstants& c);

// What the import dialog shows: the listed header lines as they stand in the file, and the constants
// it starts with (the areas of the cone number's type where it is known).
struct GmeImportQuestion {
    std::vector<std::string> HeaderLines;
    GmeProbeConstants Constants;
};

// The import dialog, asked once per interactive load before the data are read.
class GmeImportPrompt {
public:
    virtual ~GmeImportPrompt() = default;
    // The constants the user confirmed (complete, see gmeProbeConstantsComplete); nothing on cancel.
    virtual std::optional<GmeProbeConstants> askProbeConstants(const GmeImportQuestion& question) = 0;
};

// Raw inclinometer readings at 0, 5, 10, 15, 20 and 25 degrees.
using GmeSlopeTable = std::array<int64_t, 6>;
// Degrees of a raw inclination reading by linear interpolation in the slope table (the reading is
// divided by 3 first); -1 when it lies on or outside the table's entries.
double SlopeToDegrees(const GmeSlopeTable& slopes, int64_t raw);
// The four readings multiplied by their calibration factors.
std::array<double, 4> CalibrateGmeReadings(const std::array<double, 4>& factors, const std::array<int64_t, 4>& raw);

// The dissipation files of a test in its folder listing, by number: for each number from 1 to 50, the
// file that folder.find(stem + ".D" and the number's two digits) gives, for the numbers that have one.
std::vector<std::string> GmeDissipationFiles(const platform::FolderListing& folder, const QString& stem);

// One load of a GeoMil test: the header, then the data, then the dissipation files.
class GmeReader {
public:
    GmeReader(PresentationState& st, TDaneSondowania& s, std::string fileName, GmeTexts texts = {});

    // Empties the sounding and reads the header file; the question for the import dialog. False when
    // the header file cannot be read.
    bool ReadGmeHeader();
    const GmeImportQuestion& question() const { return question_; }
    void ParseGmeHeaderLine(std::string_view line);
    // The data file ("1" in place of the header extension's "0"), from the pre-drilled depth on.
    void ReadGmeData();
    void ParseGmeDataLine(std::string_view line, int separators);
    // The dissipation files ".D01" to ".D50" that exist, each one run of the state's dissipation set.
    void ReadGmeDissipationFiles();

    const GmeSlopeTable& slopes() const { return slopes_; }
    const std::array<double, 4>& calibrationFactors() const { return factors_; }
    // Converts dissipation readings: calibration factor 3 / 100.
    double dissipationFactor() const { return dissipationFactor_; }
    // The data file of a header file: the first character after the extension's dot becomes "1".
    static std::string dataFileName(const std::string& headerFile);

private:
    void readDissipationFile(const std::string& path);
    // The folder of the test, listed at the first lookup of the load and kept for the others: the data
    // file and the dissipation files are looked for in one listing.
    const platform::FolderListing& folder();
    void fillChannels(const std::array<int64_t, 4>& raw);

    PresentationState& st_;
    TDaneSondowania& s_;
    std::string fileName_;
    GmeTexts texts_;
    GmeImportQuestion question_;
    GmeSlopeTable slopes_{};
    std::array<double, 4> factors_{1, 1, 1, 1};
    double dissipationFactor_ = 0;
    float runningDepth_ = 0;
    std::optional<double> previousTime_, currentTime_;
    bool sampleLimitReached_ = false;
    std::optional<platform::FolderListing> folder_;
    FileLines lines_;  // the header's lines, then each dissipation file's
};

// The whole load: header, the import dialog when interactive (cancel gives Cancelled and no test),
// the data, then the dissipation files. A missing data file still reads (with its message): the test
// has no samples.
ReadOutcome ReadGme(PresentationState& st, TDaneSondowania& staged, const std::string& fileName, bool interactive,
                    GmeImportPrompt& prompt, const GmeTexts& texts);
// The reader bound for the dispatcher's table; the prompt must outlive it.
FormatReader gmeFormatReader(GmeImportPrompt& prompt, GmeTexts texts);

}  // namespace presentation
