#pragma once
// Writing the open test as an AGS file: the project (`PROJ`), location (`HOLE`) and static cone
// penetration (`STCN`) groups, with the header values and channels the user chose in the options
// dialog.
#include "presentation/files/AgsFile.h"

#include <QString>

#include <string>
#include <vector>

namespace presentation {

struct PresentationState;
struct PresentationSettings;
class TDaneSondowania;

// A channel the export can write: the depth (code 0) or one of the channels 1..6.
struct TChannel {
    int Code = 0;
    std::string Heading;  // without the "*"
    bool Selected = true;
};

// What the options dialog shows and the user changes: the header values (Windows-1250 bytes,
// untrimmed) and the channels.
struct AgsExportOptions : AgsHeaderValues {
    // Entry 0 is the depth, then each of the channels 1..6 the sounding has, in code order.
    std::vector<TChannel> AgsExportChannels;
};
inline constexpr int kAgsCommentsWidth = 220;

// The dialog's start: the sounding's header values and every exportable channel selected.
AgsExportOptions AgsExportDefaults(const TDaneSondowania& s);

// The required fields the dialog checks before it closes with OK, in the order it checks them.
enum class AgsRequiredField { None, TestNo, ProjectId };
AgsRequiredField AgsMissingRequiredField(const AgsExportOptions& o);

// Lines of 241 characters or more are cut before a field separator among their first 229 characters
// and go on in lines that start with the field "<CONT>".
inline constexpr std::size_t kAgsLongLine = 241;
inline constexpr std::size_t kAgsCutWithin = 229;

// The whole file: CR LF lines, every field quoted ("." decimal point), each heading line followed by
// its units line, the sample values in the standard units of their headings (AgsExportUnit) and the
// channels' decimals of `settings`.
std::string AgsFileBytes(const AgsExportOptions& o, const TDaneSondowania& s, const PresentationSettings& settings);

// The options question: the window shows `options`, lets the user change them and returns whether it
// closed with OK (after checking the required fields).
class AgsExportPrompt {
public:
    virtual ~AgsExportPrompt() = default;
    virtual bool editExportOptions(AgsExportOptions& options) = 0;
};

enum class AgsExportResult {
    Written,
    Cancelled,  // nothing written
    Failed,     // the file could not be written; the old file (if any) is unchanged
};

// Asks for the options and writes the open test to `fileName` (the caller has added ".AGS" where the
// name had no extension). On failure `error` (when given) says why.
AgsExportResult ExportAgs(const PresentationState& st, const std::string& fileName, AgsExportPrompt& prompt,
                          QString* error = nullptr);

}  // namespace presentation
