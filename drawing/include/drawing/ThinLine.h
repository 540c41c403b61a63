#pragma once
// An open polyline one device pixel wide, drawn straight into the pixels of a 32-bit image. It sets
// exactly the pixels the raster engine sets for an aliased, solid, cosmetic pen of width 0 or 1 with
// square caps and an opaque colour, clipped to the whole image: 16.16 fixed-point stepping along each
// segment's major axis, half a pixel more at the polyline's ends and where a segment turns back on the
// one before, no pixel set twice where two segments meet, a pixel added where a change of direction
// would leave a gap, and a segment shorter than a pixel that sets no pixel taken as part of the next.
// A dashed line steps through its pattern pixel by pixel as the engine does. A long curve or grid line
// is drawn without a path, a span list or a blend call per segment or pixel.
#include <QLine>
#include <QList>
#include <QPoint>
#include <QRgb>
#include <cstddef>
#include <vector>

namespace drawing {

class ThinLineRaster {
public:
    // The largest image side the raster draws into: its 16.16 fixed-point steps stay within int.
    static constexpr int kMaxSide = 8192;

    // `pixels`: the first row of a Format_RGB32 or Format_ARGB32_Premultiplied image of `width` by
    // `height` pixels (at most kMaxSide each), `stride` pixels from row to row.
    ThinLineRaster(QRgb* pixels, std::ptrdiff_t stride, int width, int height, QRgb colour);

    // The pen's dash pattern (in pen widths, as QPen::dashPattern gives it) and offset; none for a
    // solid line.
    void setDashes(const QList<qreal>& pattern, qreal offset);

    // The polyline through `points` (at least two, the first not equal to the last: a closed
    // polyline is drawn otherwise), each mapped to the device as (sx * x + dx, sy * y + dy).
    void polyline(const QPoint* points, std::size_t count, double sx, double dx, double sy, double dy);
    // One line, as a line drawn alone: capped at both ends, its dash pattern starting afresh. The ends
    // must differ.
    void line(const QLine& line, double sx, double dx, double sy, double dy);

private:
    enum Direction { NoDirection = 0, TopToBottom = 1, BottomToTop = 2, LeftToRight = 4, RightToLeft = 8 };
    enum Cap { CapBegin = 1, CapEnd = 2 };
    struct Pixel {
        int x, y;
    };

    // Clips the segment to the image and a pixel beyond; false when nothing of it is left.
    bool clip(double& x1, double& y1, double& x2, double& y2);
    bool clipAxis(double& a1, double& b1, double& a2, double& b2, double lo, double hi);
    // One segment; false when it was shorter than a pixel and set no pixel.
    bool segment(double x1, double y1, double x2, double y2, int caps);
    template <bool Vertical>
    void run(int a1, int b1, int a2, int b2, int caps, Pixel& last);
    // Where along the dash pattern a run of pixels is, stepping a pixel at a time.
    struct Dasher {
        const int* ends;  // the pattern's running lengths, in 64ths of a pixel
        int size, length, offset, index, on;
        bool isOn() const { return ((index + on) & 1) != 0; }
        void step() {
            offset += 64;
            if (offset >= ends[index]) index = (index + 1) % size;
            if (offset >= length) offset %= length;
        }
    };
    Dasher dasher(bool reverse, int start, int stop);
    void put(int x, int y) {
        if (unsigned(x) < unsigned(width_) && unsigned(y) < unsigned(height_)) pixels_[y * stride_ + x] = colour_;
    }

    QRgb* pixels_;
    std::ptrdiff_t stride_;
    int width_, height_;
    QRgb colour_;
    double xmin_, xmax_, ymin_, ymax_;
    Pixel lastPixel_{0, 0};
    int lastDir_ = NoDirection;
    bool lastAxisAligned_ = false;
    bool didDraw_ = false;
    // The dash pattern forwards and backwards (running lengths), its length and where along it the
    // next run starts, all in 64ths of a pixel; empty for a solid line.
    std::vector<int> dashes_, reverseDashes_;
    int dashLength_ = 0;
    int dashOffset_ = 0, dashStart_ = 0;
};

}  // namespace drawing
