#pragma once
// What the page-size, probe and about windows compute, without their windows: the page record as the
// page-size dialog shows it in whole millimetres, the page preview, the printer's margins, the probe
// data of the sounding, and the system and memory lines of the about window.
#include "presentation/model/Sounding.h"

#include <drawing/Coordinates.h>

#include <QRect>
#include <QString>
#include <optional>
#include <string>

namespace presentation {

// The paper formats the page-size dialog offers, in choice order.
inline constexpr int kFirstOfferedPaper = 4;  // A4
inline constexpr int kOfferedPaperCount = 2;  // A4, Letter

// The dialog's edits, in whole millimetres.
struct PageSizeForm {
    int Left = 0, Right = 0, Bottom = 0, Top = 0;
    int Width = 0, Height = 0;
    int PaperChoice = 0;  // 0 A4, 1 Letter
    bool Landscape = false;
    bool FromPrinter = false;
};

// The printer's unprintable margins in 0.1 mm.
struct PrinterMargins {
    int OffsetX = 0, RightMargin = 0, BottomMargin = 0, OffsetY = 0;
};

// The record as the dialog shows it: margins and sizes div 10, the paper choice of its format (a
// format the dialog does not offer shows as A4), Landscape for orientation 1.
PageSizeForm pageSizeFormFrom(const drawing::TPageSetup& page);
// Width and height of the chosen paper in the chosen orientation (landscape swaps them).
void applyPaper(PageSizeForm& form);
// The printer's margins into the margin edits, in whole millimetres.
void applyPrinterMargins(PageSizeForm& form, const PrinterMargins& margins);
// OK: margins and sizes x 10, the paper format and the orientation (1 for landscape).
drawing::TPageSetup pageSetupFrom(const PageSizeForm& form, const drawing::TPageSetup& before);
// The page outline in a preview box: centred, its longer side 9/10 of the box's matching side (width
// for a landscape page, height otherwise), the other side in proportion. Empty without a size.
QRect pagePreviewRect(int boxWidth, int boxHeight, int pageWidth, int pageHeight, bool landscape);

// The probe data of a sounding.
inline constexpr std::size_t kProbeNumberWidth = 16;
struct ProbeData {
    std::string No;
    double A = 1, B = 0, TipArea = 10, SleeveArea = 150;
    bool operator==(const ProbeData&) const = default;
};
ProbeData probeDataOf(const TDaneSondowania& s);
// The data into the sounding, the number cut to 16 characters.
void storeProbeData(const ProbeData& p, TDaneSondowania& s);

// The about window's lines: the operating system's name and version, and the available memory.
QString systemLine();
// "<n> kB"; nothing when the system does not tell.
std::optional<QString> memoryLine();
// The available memory in kB from the text of /proc/meminfo.
std::optional<long long> availableMemoryKb(const std::string& meminfo);

}  // namespace presentation
