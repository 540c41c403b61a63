#pragma once
// Device/page coordinate mapping, the paper-format table and the page record.
#include <QString>
#include <QTransform>
#include <cstdint>

#include "drawing/Types.h"

namespace drawing {

// The mapping of one device as window (page) origin and extent and viewport (device) origin and
// extent: device = (page - windowOrigin) * viewportExtent / windowExtent + viewportOrigin.
// A new mapping is the identity. Conversions round halves to even.
class TWspolrzedne {
public:
    double winOrgX = 0, winOrgY = 0;
    double winExtX = 1, winExtY = 1;
    double vpOrgX = 0, vpOrgY = 0;
    double vpExtX = 1, vpExtY = 1;

    // Takes the mapping of a page-to-device transform (scale and translation).
    void ReadMapping(const QTransform& pageToDevice);
    // The same mapping as a transform.
    QTransform toTransform() const;

    int DeviceToLogicalX(int x) const;
    int DeviceToLogicalY(int y) const;
    int LogicalToDeviceX(int x) const;
    int LogicalToDeviceY(int y) const;
};

// Page-to-device transform of a page `pageHeight` units high drawn with its top-left corner at the
// device origin, `pxPerUnitX`/`pxPerUnitY` device units per page unit (y turned to grow upward).
QTransform pageToDeviceTransform(double pxPerUnitX, double pxPerUnitY, int pageHeight);

// Paper formats, sizes in 0.1 mm. Index 6 ("User") is a size the user enters.
constexpr int kPaperFormatCount = 7;
constexpr int kUserPaperFormat = 6;
// Width and height of format (index & 127); 0 for an index beyond the table.
int32_t PaperFormatWidth(int index);
int32_t PaperFormatHeight(int index);
QString PaperFormatName(int index);

// The presentation program's page record.
struct TPageSetup {
    uint8_t PaperFormat = 4;
    uint8_t Orientation = 0;  // 0 portrait, any other value landscape
    int32_t LeftMargin = 200;
    int32_t RightMargin = 80;
    int32_t BottomMargin = 80;
    int32_t TopMargin = 80;
    int32_t PageHeight = 2970;
    int32_t PageWidth = 2100;
    bool operator==(const TPageSetup&) const = default;
};

// Index, portrait, margins 0, size from the table.
void InitPaperFormat(int index, TPageSetup& page);
// Sizes taken again from the table for the record's format, exchanged for landscape.
void SetPaperOrientation(TPageSetup& page, bool landscape);

}  // namespace drawing
