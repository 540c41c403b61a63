/*
 * Converts page setup to and from the page size dialog's form, whose fields are a tenth of the
 * page's units. Also supplies helpers for the page preview, the probe data dialog and the system
 * information lines. Paper choices are indices counted from kFirstOfferedPaper and clamped into
 * the offered range.
 */
#include "presentation/windows/SmallWindows.h"

#include "presentation/files/TextLines.h"

#include <platform/Numbers.h>

#include <QSysInfo>
#include <algorithm>
#include <cmath>

namespace presentation {

namespace {

int paperFormatOf(int choice) { return kFirstOfferedPaper + std::clamp(choice, 0, kOfferedPaperCount - 1); }

}  // namespace

PageSizeForm pageSizeFormFrom(const drawing::TPageSetup& page) {
    PageSizeForm f;
    // Integer division drops the remainder: a margin of 254 shows as 25 and is stored back as 250.
    f.Left = page.LeftMargin / 10;
    f.Right = page.RightMargin / 10;
    f.Bottom = page.BottomMargin / 10;
    f.Top = page.TopMargin / 10;
    f.Width = page.PageWidth / 10;
    f.Height = page.PageHeight / 10;
    const int choice = page.PaperFormat - kFirstOfferedPaper;
    // A paper format outside the offered range shows as the first choice.
    f.PaperChoice = choice >= 0 && choice < kOfferedPaperCount ? choice : 0;
    f.Landscape = page.Orientation == 1;
    return f;
}

void applyPaper(PageSizeForm& form) {
    const int format = paperFormatOf(form.PaperChoice);
    const int w = drawing::PaperFormatWidth(format) / 10;
    const int h = drawing::PaperFormatHeight(format) / 10;
    // Landscape swaps the paper's width and height.
    form.Width = form.Landscape ? h : w;
    form.Height = form.Landscape ? w : h;
}

void applyPrinterMargins(PageSizeForm& form, const PrinterMargins& m) {
    // The printer's offsets become the left and top margins.
    form.Left = m.OffsetX / 10;
    form.Right = m.RightMargin / 10;
    form.Bottom = m.BottomMargin / 10;
    form.Top = m.OffsetY / 10;
}

drawing::TPageSetup pageSetupFrom(const PageSizeForm& form, const drawing::TPageSetup& before) {
    // Fields the form does not carry keep their values from `before`.
    drawing::TPageSetup p = before;
    p.LeftMargin = form.Left * 10;
    p.RightMargin = form.Right * 10;
    p.BottomMargin = form.Bottom * 10;
    p.TopMargin = form.Top * 10;
    p.PageWidth = form.Width * 10;
    p.PageHeight = form.Height * 10;
    p.PaperFormat = static_cast<uint8_t>(paperFormatOf(form.PaperChoice));
    p.Orientation = form.Landscape ? 1 : 0;
    return p;
}

QRect pagePreviewRect(int boxWidth, int boxHeight, int pageWidth, int pageHeight, bool landscape) {
    if (pageWidth == 0 || pageHeight == 0) return {};
    int w, h;
    // Landscape fills 90% of the box width and portrait 90% of its height. The other side follows
    // the page's proportions, rounded half to even, and the rect is centred. Example: a 200 × 200
    // box with a portrait page of 2100 × 2970 gives h = 180 and w = 127, placed at (36, 10).
    if (landscape) {
        w = boxWidth * 9 / 10;
        h = static_cast<int>(platform::roundHalfEven(static_cast<double>(w) * pageHeight / pageWidth));
    } else {
        h = boxHeight * 9 / 10;
        w = static_cast<int>(platform::roundHalfEven(static_cast<double>(h) * pageWidth / pageHeight));
    }
    return QRect((boxWidth - w) / 2, (boxHeight - h) / 2, w, h);
}

ProbeData probeDataOf(const TDaneSondowania& s) { return ProbeData{s.ProbeNo, s.A, s.B, s.AT, s.AS}; }

void storeProbeData(const ProbeData& p, TDaneSondowania& s) {
    s.ProbeNo = p.No.size() > kProbeNumberWidth ? p.No.substr(0, kProbeNumberWidth) : p.No;
    s.A = p.A;
    s.B = p.B;
    s.AT = p.TipArea;
    s.AS = p.SleeveArea;
}

QString systemLine() { return QSysInfo::productType() + QLatin1Char(' ') + QSysInfo::productVersion(); }

std::optional<long long> availableMemoryKb(const std::string& meminfo) {
    for (std::string_view line : lineViews(meminfo)) {
        // Only the first MemAvailable line counts. If its number does not parse, the result is
        // empty and no further lines are searched.
        if (line.substr(0, 13) != "MemAvailable:") continue;
        std::string_view rest = line.substr(13);
        const std::string_view number = nextField(rest, 'k');
        if (const auto v = platform::parseInt(number)) return *v;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> memoryLine() {
    const auto meminfo = readFileBytes("/proc/meminfo");
    if (!meminfo) return std::nullopt;
    const auto kb = availableMemoryKb(*meminfo);
    if (!kb) return std::nullopt;
    return QString::number(*kb) + QStringLiteral(" kB");
}

}  // namespace presentation
