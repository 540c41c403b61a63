#pragma once
// What the two header dialogs show and store, without their windows: the test description of the
// title block, and the sounding's own header with its probe data.
#include "presentation/model/Sounding.h"
#include "presentation/title/TitleBlock.h"

#include <QDate>
#include <optional>
#include <string>

namespace presentation {

// The edits of the test description dialog, in Windows-1250 bytes.
struct TitleDialogFields {
    std::string TestNo, PositionX, PositionY, GroundLevel, Date, Scale, Page, Fig, Client, Project, Comments;
    std::string File;  // shown only
};

// The edits as the dialog opens: the title data, the scale as "1 : N" when the user scale applies,
// the open file's name without its folder.
TitleDialogFields titleDialogFields(const TitleBlockData& d, bool userScale, int32_t pageScale,
                                    const std::string& fileName);
// OK: every edit into the title data (cut to the fields); client, project and comments that differ from
// what the block showed into the sounding as well.
void applyTitleDialog(const TitleDialogFields& f, TitleBlockData& d, TDaneSondowania& s);

inline constexpr std::size_t kHeaderDateWidth = 12;
inline constexpr std::size_t kProbeNoWidth = 16;

// The edits of the header dialog.
struct HeaderFields {
    std::string X, Y, Z;
    std::string Operator, ProjectNo, Date, BoreholeNo, TestNo, WaterTable;
    double Predrilling = 0;  // m
    std::string Density;     // kN/m3; empty when the sounding has none
    double A = 1, B = 0, TipArea = 10, SleeveArea = 150;
    std::string ProbeNo;
    std::string FirstDepth, LastDepth;  // shown only, with their unit
    std::string MeasurementDistance;    // mm, shown only
};

HeaderFields headerFieldsFrom(const TDaneSondowania& s, bool depthInFeet);
// OK: the edits into the sounding, then the title data from the sounding.
void applyHeaderFields(const HeaderFields& f, TDaneSondowania& s, TitleBlockData& title);

// The form a test's date text is written in: the program's own short date (the locale's, with a
// four-digit year) or one of the forms test files carry ("05.03.2026", "2026-03-05", ...); the
// program's own when the text is no date.
QString headerDateFormat(const std::string& text);
// The date in the form of the text `like` (the program's own form when `like` is no date).
QString headerDateText(const QDate& date, const std::string& like = {});
// The date a text names in any of those forms.
std::optional<QDate> headerDate(const std::string& text);

}  // namespace presentation
