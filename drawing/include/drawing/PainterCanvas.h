#pragma once
// The page canvas over a QPainter: one implementation for the screen, printers, PDF, SVG and
// images. Page units (0.1 mm, y up) map to the device by a page-to-device transform; texts and
// pictures are drawn upright in device space, text at the size its page font gives.
#include <QPainter>
#include <QTransform>
#include <functional>
#include <vector>

#include "drawing/Canvas.h"

namespace drawing {

// The Qt forms of the drawing state's colours and styles.
QColor qcolor(TColor c);
Qt::PenStyle qpenStyle(PenStyle s);
Qt::BrushStyle qbrushStyle(BrushStyle s);

// The canvas over a QPainter.
class PainterCanvas : public TCanvas {
public:
    PainterCanvas(QPainter& painter, const QTransform& pageToDevice);
    // Takes the painter's world transform as the page mapping (the page view hands its painter so).
    explicit PainterCanvas(QPainter& painter);
    ~PainterCanvas() override;

    const QTransform& PageToDevice() const { return pageToDevice_; }

    // For a raster painter this canvas alone paints on (an image of the page): lines, polylines and
    // grids outside any clip of the page's are drawn clipped to `deviceRect`, the whole device. That
    // changes none of their pixels, but with a rectangular clip the raster engine writes a thin
    // line's pixels straight into the image instead of through spans. Other primitives stay
    // unclipped: a clip changes a few pixels of turned or decorated text.
    void clipLinesTo(const QRect& deviceRect);

    void line(int x1, int y1, int x2, int y2) override;
    void lines(const std::vector<QLine>& segments) override;
    void polyline(const std::vector<QPoint>& points) override;
    void polygon(const std::vector<QPoint>& points) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const QString& text) override;
    void drawImage(const TRect& r, const QImage& image) override;
    void drawMetafile(const TRect& r, const images::TMetafile& metafile) override;
    void pushClip(const TRect& r) override;
    void popClip() override;
    double deviceScale() const override { return scale_; }

private:
    class LineClip;
    void usePen();
    void useBrush();
    void pageSpace();
    void fillOpaqueUnderHatch(const QPainterPath& area);
    // Whether a polyline may be drawn through fewer points with the same pixels (raster devices only).
    bool decimatesThinCurves() const;
    // Whether the pen draws lines one device pixel wide without antialiasing, through a plain scale.
    bool drawsThinLines() const;
    // thinned_: the first, leftmost, rightmost and last point of each run of points on one device row
    // (drawing/Thinning.h).
    void decimateByDeviceRow(const std::vector<QPoint>& points);
    // The image this canvas's thin lines may be drawn straight into (drawing/ThinLine.h), or none.
    QImage* imageForThinLines() const;

    QPainter& painter_;
    QTransform pageToDevice_;
    double scale_;
    std::vector<QLineF> segments_;  // the lines of one lines() call
    std::vector<QPoint> thinned_;   // a long thin polyline's points, a few per device row
    int clipDepth_ = 0;
    bool lineClip_ = false;  // clipLinesTo was called
    QRect lineClipRect_;     // and with this rectangle
    // The Qt pen and background brush of the drawing state they were last made for.
    QPen qpen_;
    TPen penFor_;
    bool penMade_ = false;
    QBrush background_;
    TColor backgroundFor_ = 0;
    bool backgroundMade_ = false;
    // The Qt font of the font description it was last made for, and its ascent and descent.
    QFont qfont_;
    TFontDesc fontFor_;
    double fontAscent_ = 0, fontDescent_ = 0;
    bool fontMade_ = false;
};

// Page output: the page's painter callback paints a whole page on the canvas it is given.
using PagePainter = std::function<void(TCanvas&)>;

// The page drawn into a white image at `dpi` dots per inch (page size in page units). Painting
// errors are added to `errors` when given.
QImage renderPageImage(int pageWidth, int pageHeight, double dpi, const PagePainter& paint,
                       QStringList* errors = nullptr);
// The page as a one-page PDF document.
QByteArray renderPagePdf(int pageWidth, int pageHeight, const PagePainter& paint, QStringList* errors = nullptr);
// A page's SVG document has page units (0.1 mm) for its user units: this many to the inch.
constexpr int kSvgPageResolution = 254;
// Paints the page on an SVG generator whose size and view box are the page's in page units, at
// kSvgPageResolution, y turned downward; the document is written when this returns.
void paintSvgPage(QPaintDevice& svg, int pageHeight, const PagePainter& paint, QStringList* errors = nullptr);

}  // namespace drawing
