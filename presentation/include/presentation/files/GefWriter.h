#pragma once
// Writing the current test as a GEF CPT report with, on request, one GEF dissipation report per
// dissipation run. The header data GEF needs and the channel → quantity map are completed by the user
// in the export options dialog (behind GefExportPrompt); the entries that do not come from the test
// are kept between runs in "GefSet.cfg" (the user's, with the program folder's as defaults).
#include "presentation/files/GefHeader.h"

#include <QDate>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace presentation {

struct PresentationState;

inline constexpr const char* kGefSettingsFile = "GefSet.cfg";
inline constexpr std::array<char, 2> kGefSeparators{';', ':'};
// "GefSet.cfg": a record file of this size; fields from offset 520 on may be missing.
inline constexpr std::size_t kGefSettingsSize = 1564;
inline constexpr std::size_t kGefSettingsGuardOffset = 520;

// The dialog's entries. Texts are Windows-1250 bytes; number entries are kept as typed and checked
// by checkGefExport.
struct GefExportOptions {
    // General
    std::string TestId, Operator, ProjectId;
    QDate Date;
    int SeparatorIndex = -1;  // into kGefSeparators; -1 none chosen
    bool DissipationAvailable = false;
    bool ExportDissipation = false;
    // Coordinates
    std::string HeightCode, Z, DeltaZ = "0.00", HeightDescription, FixedReferenceLevel;
    std::string CoordinateCode, X, Y, DeltaX = "0.00", DeltaY = "0.00", CoordinateDescription;
    // Cone
    std::string ConeNumber, ConeTipArea, AreaFactor, MassGeometry, AppliedStandard;
    int PenetrationType = -1;  // 0 electronic, 1 mechanical discontinue, 2 mechanical continue; -1 none
    // Company
    std::string CompanyName, CompanyNumber, CountryCode = "0";

    char separator() const;
};

// The choices of the dialog's type of penetration box.
inline constexpr std::array<const char*, 3> kGefPenetrationTypes{"Electronic penetration test",
                                                                 "Mechanical discontinue", "Mechanical continue"};

// Start values from the loaded test (`today` when it has no test date); the stored entries are read
// over them by ReadGefSettings.
GefExportOptions gefExportDefaults(const PresentationState& st, const QDate& today);

// "GefSet.cfg": the stored entries' bytes, and reading them over `o`. A file shorter than the first
// block is ignored (false); one that ends within the later fields gives those fields 0, empty texts and
// no penetration type.
std::string gefSettingsBytes(const GefExportOptions& o);
// The same into `bytes`, whose storage is kept: one buffer serves save after save.
void gefSettingsBytes(const GefExportOptions& o, std::string& bytes);
bool readGefSettingsBytes(std::string_view bytes, GefExportOptions& o);
bool ReadGefSettings(const SettingsFolders& folders, GefExportOptions& o);
bool SaveGefSettings(const SettingsFolders& folders, const GefExportOptions& o);

// A refused entry: the message, and whether the dialog beeps with it.
struct GefExportProblem {
    std::string Message;
    bool Beep = false;
};
// The dialog's OK, in the dialog's order of checks: the first refused entry, or nothing when all are
// taken. `cells[q]` is the "Channel No" cell of quantity q (index 0 unused); on success the grid's
// entries are in `exportMap`.
std::optional<GefExportProblem> checkGefExport(const GefExportOptions& o,
                                               const std::array<std::string, kGefQuantities + 1>& cells,
                                               GefMap& exportMap, const GefTexts& texts);

// The quantities 2..20 that are written: mapped to a channel the test has, whose export flag is set.
std::vector<int> writtenGefQuantities(const PresentationState& st, const GefMap& exportMap);

// The CPT report's bytes for a file named `fileName`, and a dissipation report's bytes for run
// `run` (1-based) of the parent file `parentName` (without folder).
std::string gefReportBytes(const PresentationState& st, const GefExportOptions& o, const GefMap& exportMap,
                           const std::string& fileName, const GefTexts& texts);
std::string gefDissReportBytes(const PresentationState& st, const GefExportOptions& o, const std::string& parentName,
                               int run, const GefTexts& texts);
// The name of the dissipation report of run `run` beside `fileName`.
std::string gefChildFileName(const std::string& fileName, int run);

// Writes the report and, when o.ExportDissipation, the dissipation reports beside it; false with the
// reason in `error` when a file cannot be written.
bool WriteGefFile(const PresentationState& st, const GefExportOptions& o, const GefMap& exportMap,
                  const std::string& fileName, const GefTexts& texts, std::string* error = nullptr);

class GefExportPrompt {
public:
    virtual ~GefExportPrompt() = default;
    // Lets the user complete `options` and header.ExportMap (OK takes them only when checkGefExport
    // accepts them); false when the user cancels.
    virtual bool editExport(GefExportOptions& options, TGEFHeader& header, const PresentationState& st) = 0;
};

// "Save As" GEF: the options dialog, then the stored entries and map, then the files. False when the
// user cancels or a file cannot be written (said through the prompter).
bool ExportGef(PresentationState& st, const std::string& fileName, GefExportPrompt& prompt, const GefTexts& texts,
               const QDate& today);
bool ExportGef(PresentationState& st, const std::string& fileName, GefExportPrompt& prompt);

}  // namespace presentation
