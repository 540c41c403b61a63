// The thin-line raster against the raster engine's own drawing of the same polyline with a thin
// cosmetic pen: every pixel the same, at screen and printer resolution, across the image's edges,
// through sub-pixel steps, sharp turns and reversals, with dash patterns in every phase; and the page
// canvas drawing a long curve and a grid by it exactly as the engine draws them.
#include "drawing/Coordinates.h"
#include "drawing/PainterCanvas.h"
#include "drawing/ThinLine.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace drawing;

namespace {

constexpr QRgb kInk = 0x2060C0;

QImage whiteImage(int w, int h, QImage::Format format = QImage::Format_RGB32) {
    QImage image(w, h, format);
    image.fill(Qt::white);
    return image;
}

// The engine's drawing, as the page canvas sets it up: the page mapping as world transform, a thin
// cosmetic pen and the whole image as the clip.
void byEngine(QImage& image, const std::vector<QPoint>& points, const QTransform& t) {
    image.fill(Qt::white);
    QPainter p(&image);
    p.setClipRect(image.rect());
    p.setWorldTransform(t);
    QPen pen{QColor::fromRgb(kInk)};
    pen.setWidth(0);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void byRaster(QImage& image, const std::vector<QPoint>& points, const QTransform& t) {
    image.fill(Qt::white);
    ThinLineRaster raster(reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / 4, image.width(),
                          image.height(), kInk);
    raster.polyline(points.data(), points.size(), t.m11(), t.dx(), t.m22(), t.dy());
}

QImage byEngine(int w, int h, const std::vector<QPoint>& points, const QTransform& t) {
    QImage image = whiteImage(w, h);
    byEngine(image, points, t);
    return image;
}

QImage byRaster(int w, int h, const std::vector<QPoint>& points, const QTransform& t) {
    QImage image = whiteImage(w, h);
    byRaster(image, points, t);
    return image;
}

// The first differing pixel, or "" when the images are the same.
std::string firstDifference(const QImage& a, const QImage& b) {
    const auto rowBytes = static_cast<std::size_t>(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        if (std::memcmp(ra, rb, rowBytes) == 0) continue;
        for (int x = 0; x < a.width(); ++x)
            if ((ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
    return {};
}

struct Mapping {
    const char* name;
    QTransform transform;
    int width, height;  // of the image
};

// A page of 2100 x 2970 units (0.1 mm) at 96 and at 600 dots per inch (its top part), y up as on the page; a plain
// pixel mapping; and a page shifted so that its curves run across every edge of the image.
std::vector<Mapping> mappings() {
    const double screen = 96 / 254.0, printer = 600 / 254.0;
    return {
        {"screen page", pageToDeviceTransform(screen, screen, 2970), 794, 1123},
        {"printer page", pageToDeviceTransform(printer, printer, 2970), 1200, 1500},
        {"pixels", QTransform(), 300, 200},
        {"shifted page", QTransform(screen, 0, 0, -screen, -150.5, 700.25), 300, 400},
    };
}

// Curves of many kinds in page units over a region of about `w` x `h` units.
std::vector<std::vector<QPoint>> curves(std::mt19937& rng, int w, int h) {
    std::vector<std::vector<QPoint>> out;
    std::uniform_int_distribution<int> anyX(-w / 4, w + w / 4), anyY(-h / 4, h + h / 4);
    // Long straight segments in every direction, many leaving the image.
    for (int k = 0; k < 20; ++k) {
        std::vector<QPoint> c;
        for (int i = 0; i < 6; ++i) c.emplace_back(anyX(rng), anyY(rng));
        out.push_back(c);
    }
    // Random walks with steps of a few units: sub-pixel steps on the screen, turns and reversals.
    for (int step : {1, 2, 3, 7, 25}) {
        std::uniform_int_distribution<int> d(-step, step);
        for (int k = 0; k < 6; ++k) {
            std::vector<QPoint> c{QPoint(anyX(rng), anyY(rng))};
            for (int i = 0; i < 400; ++i) c.push_back(c.back() + QPoint(d(rng), d(rng)));
            out.push_back(c);
        }
    }
    // A measured curve: depth down the page, the value swinging across it.
    std::vector<QPoint> sounding;
    for (int i = 0; i < 3000; ++i)
        sounding.emplace_back(w / 2 + static_cast<int>(w / 3 * std::sin(i * 0.05) + 40 * std::sin(i * 1.3)),
                              h - h * i / 3000);
    out.push_back(sounding);
    // Axis-parallel zig-zags (the gap filling at right-angle turns), and a segment turning straight back.
    out.push_back({QPoint(10, 10), QPoint(200, 10), QPoint(200, 150), QPoint(60, 150), QPoint(60, 40)});
    out.push_back({QPoint(100, 100), QPoint(400, 130), QPoint(150, 120), QPoint(390, 90)});
    out.push_back({QPoint(50, 60), QPoint(50, 500), QPoint(52, 100), QPoint(49, 450)});
    return out;
}

TEST(ThinLineRaster, SetsTheEnginesPixelsForEveryCurve) {
    for (const Mapping& m : mappings()) {
        std::mt19937 rng(20261214);
        const QTransform inverse = m.transform.inverted();
        const QRectF page = inverse.mapRect(QRectF(0, 0, m.width, m.height));
        QImage engine = whiteImage(m.width, m.height), raster = whiteImage(m.width, m.height);
        for (const auto& points : curves(rng, static_cast<int>(page.width()), static_cast<int>(page.height()))) {
            std::vector<QPoint> placed;
            for (const QPoint& p : points) placed.push_back(p + page.topLeft().toPoint());
            if (placed.front() == placed.back()) continue;
            byEngine(engine, placed, m.transform);
            byRaster(raster, placed, m.transform);
            ASSERT_EQ(firstDifference(engine, raster), "")
                << m.name << ", a curve of " << placed.size() << " points from (" << placed.front().x() << ", "
                << placed.front().y() << ")";
        }
    }
}

TEST(ThinLineRaster, ClipsAtEveryEdgeOfTheImage) {
    // Segments ending exactly on, half a pixel beyond and far beyond each edge.
    const int w = 40, h = 30;
    const std::vector<std::vector<QPoint>> cases = {
        {QPoint(-10, 5), QPoint(50, 25)},  {QPoint(20, -10), QPoint(21, 45)},  {QPoint(0, 0), QPoint(39, 29)},
        {QPoint(39, 0), QPoint(0, 29)},    {QPoint(-1, -1), QPoint(40, 30)},   {QPoint(40, 15), QPoint(-5, 14)},
        {QPoint(5, 30), QPoint(6, -1)},    {QPoint(-100, -3), QPoint(200, 2)}, {QPoint(10, 10), QPoint(40, 10)},
        {QPoint(10, 29), QPoint(10, 31), QPoint(12, 29)},
    };
    for (const auto& points : cases) {
        EXPECT_EQ(firstDifference(byEngine(w, h, points, QTransform()), byRaster(w, h, points, QTransform())), "")
            << "from (" << points.front().x() << ", " << points.front().y() << ")";
    }
}

// Lines drawn one at a time with a dash pattern, as the engine draws each line alone: the pattern
// starting afresh at each line, from the pen's offset (odd phases included), forwards and backwards.
TEST(ThinLineRaster, SetsTheEnginesPixelsForDashedLines) {
    struct Dashes {
        const char* name;
        Qt::PenStyle style;
        QList<qreal> custom;
        qreal offset;
    };
    const std::vector<Dashes> patterns = {
        {"dots", Qt::DotLine, {}, 0},
        {"dashes", Qt::DashLine, {}, 0},
        {"dash-dots", Qt::DashDotLine, {}, 0},
        {"dash-dot-dots", Qt::DashDotDotLine, {}, 0},
        {"dots from an odd phase", Qt::DotLine, {}, 1.37},
        {"an uneven pattern from an odd phase", Qt::CustomDashLine, {3, 1.5, 0.25, 2.75, 5, 0.5}, 4.6},
        {"solid", Qt::SolidLine, {}, 0},
    };
    const QTransform screen = pageToDeviceTransform(96 / 254.0, 96 / 254.0, 2970);
    const int w = 300, h = 260;
    std::mt19937 rng(41);
    std::uniform_int_distribution<int> x(-150, 950), y(2150, 3100);
    std::vector<QLine> lines;
    for (int k = 0; k < 150; ++k) lines.emplace_back(x(rng), y(rng), x(rng), y(rng));
    // Grid lines: across and down, short and long, ending on the image's edges.
    for (int k = 0; k < 40; ++k) {
        lines.emplace_back(7 * k, 2300, 7 * k, 2970);
        lines.emplace_back(0, 2970 - 13 * k, 790, 2970 - 13 * k);
        lines.emplace_back(790 - 9 * k, 2400 + k, 3 * k, 2400 + k);
    }
    for (const Dashes& d : patterns) {
        QPen pen{QColor::fromRgb(kInk)};
        pen.setWidth(0);
        pen.setCosmetic(true);
        pen.setStyle(d.style);
        if (!d.custom.isEmpty()) pen.setDashPattern(d.custom);
        pen.setDashOffset(d.offset);
        QImage engine = whiteImage(w, h), raster = whiteImage(w, h);
        ThinLineRaster thin(reinterpret_cast<QRgb*>(raster.bits()), raster.bytesPerLine() / 4, w, h, kInk);
        thin.setDashes(pen.style() == Qt::SolidLine ? QList<qreal>() : pen.dashPattern(), pen.dashOffset());
        for (const QLine& l : lines) {
            if (l.p1() == l.p2()) continue;
            engine.fill(Qt::white);
            raster.fill(Qt::white);
            {
                QPainter p(&engine);
                p.setClipRect(engine.rect());
                p.setWorldTransform(screen);
                p.setPen(pen);
                p.drawLine(QLineF(l));
            }
            thin.line(l, screen.m11(), screen.dx(), screen.m22(), screen.dy());
            ASSERT_EQ(firstDifference(engine, raster), "")
                << d.name << ", the line (" << l.x1() << ", " << l.y1() << ") to (" << l.x2() << ", " << l.y2() << ")";
        }
    }
}

// A chart's grid on the page canvas: dotted lines, on an opaque background and on none, drawn by the
// raster into an RGB32 image and by the engine into an ARGB32 one; and solid lines drawn together.
TEST(ThinLineRaster, PageCanvasDrawsGridLinesAsTheEngine) {
    std::vector<QLine> grid;
    for (int k = 0; k < 30; ++k) {
        grid.emplace_back(150 + 13 * k, 200, 150 + 13 * k, 2800);
        grid.emplace_back(150, 200 + 91 * k, 550, 200 + 91 * k);
    }
    grid.emplace_back(-40, 100, 2200, 3050);  // across the whole page and beyond
    struct Case {
        PenStyle style;
        int32_t background;
    };
    for (const Case c : {Case{PenStyle::Dot, kOpaque}, Case{PenStyle::Dot, kTransparent}, Case{PenStyle::Dash, kOpaque},
                         Case{PenStyle::DashDotDot, kTransparent}, Case{PenStyle::Solid, kOpaque}}) {
        const auto paint = [&](QImage::Format format) {
            const double px = 96 / 254.0;
            QImage image = whiteImage(794, 1123, format);
            {
                QPainter painter(&image);
                PainterCanvas canvas(painter, pageToDeviceTransform(px, px, 2970));
                canvas.clipLinesTo(image.rect());
                canvas.pen = TPen{0x808080, c.style, 1};
                // The gaps of a dotted line on an opaque background in a colour of their own.
                canvas.bkMode = c.background;
                canvas.bkColor = 0x40E0F0;
                canvas.lines(grid);
            }
            return image.convertToFormat(QImage::Format_RGB32);
        };
        EXPECT_EQ(firstDifference(paint(QImage::Format_RGB32), paint(QImage::Format_ARGB32)), "")
            << "pen style " << static_cast<int>(c.style) << (c.background == kOpaque ? ", opaque" : ", transparent");
    }
}

// A long curve on the page canvas: drawn into an RGB32 image by the raster, into an ARGB32 image (which
// the raster leaves to the engine) by the engine; both thin the curve alike.
TEST(ThinLineRaster, PageCanvasDrawsALongCurveAsTheEngine) {
    for (const double dpi : {96.0, 300.0}) {
        std::vector<QPoint> points;
        for (int i = 0; i < 20000; ++i)
            points.emplace_back(1000 + static_cast<int>(700 * std::sin(i * 0.003) + 60 * std::sin(i * 0.9)),
                                2900 - i * 2800 / 20000);
        // One end beyond the page's edge.
        points.front() = QPoint(-300, 3100);
        const auto paint = [&](QImage::Format format) {
            const double px = dpi / 254.0;
            QImage image = whiteImage(static_cast<int>(std::lround(2100 * px)), static_cast<int>(std::lround(2970 * px)),
                                      format);
            {
                QPainter painter(&image);
                PainterCanvas canvas(painter, pageToDeviceTransform(px, px, 2970));
                canvas.clipLinesTo(image.rect());
                canvas.pen = TPen{0xC00000, PenStyle::Solid, 1};
                canvas.polyline(points);
            }
            return image.convertToFormat(QImage::Format_RGB32);
        };
        EXPECT_EQ(firstDifference(paint(QImage::Format_RGB32), paint(QImage::Format_ARGB32)), "") << dpi << " dpi";
    }
}

}  // namespace
