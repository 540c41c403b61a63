/*
 * Maps between logical and device coordinates and describes paper formats. TWspolrzedne keeps
 * window and viewport origins and extents: ReadMapping loads them from a scale-and-translate
 * QTransform, toTransform rebuilds one, and the four conversions apply the same ratios with
 * rounding. The paper-format functions look up a fixed table by index, giving zero sizes and an
 * empty name for indexes outside it.
 */
#include "drawing/Coordinates.h"

#include <cmath>
#include <limits>

namespace drawing {

namespace {

struct PaperFormat {
    const char* name;
    int32_t width;
    int32_t height;
};

constexpr PaperFormat kPaperFormats[kPaperFormatCount] = {
    {"A0", 8400, 11880}, {"A1", 5940, 8400}, {"A2", 4200, 5940},
    {"A3", 2970, 4200},  {"A4", 2100, 2970}, {"Letter 8 1/2*11", 2080, 2695},
    {"User", 0, 0},
};

const PaperFormat* formatOf(int index) {
    // Only the low 7 bits pick the entry, so 128+4 reads the same format as 4, and indexes from
    // kPaperFormatCount to 127 give nullptr.
    const int i = index & 127;
    return i < kPaperFormatCount ? &kPaperFormats[i] : nullptr;
}

// Rounds halves to even and keeps the result within int.
int roundToInt(double v) {
    // NaN or infinity gives 0, and values beyond int clamp to its limits, for example 3e9 gives
    // INT_MAX.
    if (!std::isfinite(v)) return 0;
    const double r = std::nearbyint(v);
    if (r >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (r <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

}  // namespace

void TWspolrzedne::ReadMapping(const QTransform& t) {
    // Only the scale and translation terms of t are read. The window becomes origin 0 and extent
    // 1, so the viewport extents act directly as the scale factors.
    winOrgX = winOrgY = 0;
    winExtX = winExtY = 1;
    vpExtX = t.m11();
    vpExtY = t.m22();
    vpOrgX = t.dx();
    vpOrgY = t.dy();
}

QTransform TWspolrzedne::toTransform() const {
    const double sx = vpExtX / winExtX;
    const double sy = vpExtY / winExtY;
    return QTransform(sx, 0, 0, sy, vpOrgX - winOrgX * sx, vpOrgY - winOrgY * sy);
}

// Each conversion inverts the other: with vpOrgX 100, vpExtX 2 and the window left as ReadMapping
// sets it, device 110 gives (110-100)*1/2 = 5, and logical 5 gives 110 back.
int TWspolrzedne::DeviceToLogicalX(int x) const { return roundToInt((x - vpOrgX) * winExtX / vpExtX + winOrgX); }
int TWspolrzedne::DeviceToLogicalY(int y) const { return roundToInt((y - vpOrgY) * winExtY / vpExtY + winOrgY); }
int TWspolrzedne::LogicalToDeviceX(int x) const { return roundToInt((x - winOrgX) * vpExtX / winExtX + vpOrgX); }
int TWspolrzedne::LogicalToDeviceY(int y) const { return roundToInt((y - winOrgY) * vpExtY / winExtY + vpOrgY); }

QTransform pageToDeviceTransform(double pxPerUnitX, double pxPerUnitY, int pageHeight) {
    // Flips y: page y=0 maps to device pageHeight*pxPerUnitY and y=pageHeight maps to 0, so page y
    // grows upward.
    return QTransform(pxPerUnitX, 0, 0, -pxPerUnitY, 0, pageHeight * pxPerUnitY);
}

int32_t PaperFormatWidth(int index) {
    const PaperFormat* f = formatOf(index);
    return f ? f->width : 0;
}

int32_t PaperFormatHeight(int index) {
    const PaperFormat* f = formatOf(index);
    return f ? f->height : 0;
}

QString PaperFormatName(int index) {
    const PaperFormat* f = formatOf(index);
    return f ? QString::fromLatin1(f->name) : QString();
}

void InitPaperFormat(int index, TPageSetup& page) {
    // The byte keeps only the low 8 bits of index, while the sizes below are looked up with the
    // full index. Margins are zeroed and the orientation set to portrait.
    page.PaperFormat = static_cast<uint8_t>(index);
    page.Orientation = 0;
    page.LeftMargin = page.RightMargin = page.BottomMargin = page.TopMargin = 0;
    page.PageHeight = PaperFormatHeight(index);
    page.PageWidth = PaperFormatWidth(index);
}

void SetPaperOrientation(TPageSetup& page, bool landscape) {
    // Landscape swaps the table's width and height. Both come from the table, so the User entry
    // gets zero sizes either way.
    const int32_t w = PaperFormatWidth(page.PaperFormat);
    const int32_t h = PaperFormatHeight(page.PaperFormat);
    page.PageHeight = landscape ? w : h;
    page.PageWidth = landscape ? h : w;
    page.Orientation = landscape ? 1 : 0;
}

}  // namespace drawing
