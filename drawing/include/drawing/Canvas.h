#pragma once
// TCanvas: what a drawing object paints on. Coordinates are page units (0.1 mm) with y growing
// upward; texts and pictures stand upright whatever the device. The canvas keeps the drawing state
// the objects set (pen, brush, font, text alignment, background mode, current position); the
// primitives are drawn by a device-specific subclass: PainterCanvas over a QPainter (screen,
// printer, PDF, SVG, image) or a test's recording double.
//
// Text is measured from the font alone at page resolution (see PageFonts.h), never from the
// device, so a page lays out identically on every device and after printing.
#include <QLine>
#include <QPoint>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "drawing/Types.h"

class QImage;

namespace images {
class TMetafile;
}

namespace drawing {

// The box a text covers on the page (page units, y upward: the rectangle's top() is its lowest y)
// when written at (x, y) with the font's size and escapement and the alignment, as every canvas sets it.
QRectF textBounds(const TFontDesc& font, uint16_t align, int x, int y, const QString& text);

// The canvas: the drawing state and primitives a drawing object paints with.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    // Drawing state, set directly by the objects.
    TPen pen;
    TBrush brush;
    TFontDesc font;
    uint16_t textAlign = 0;
    int32_t bkMode = kOpaque;
    TColor bkColor = clWhite;
    // The character set of unrotated texts: the page's language, from the program's label file.
    uint8_t textCharset = 1;

    // Current position for moveTo/lineTo.
    void moveTo(int x, int y) { pos_ = QPoint(x, y); }
    void lineTo(int x, int y);
    QPoint penPosition() const { return pos_; }

    // Primitives with the current state. Rectangles and ellipses are filled with the brush and
    // outlined with the pen; polylines only stroked; polygons filled and outlined.
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // The segments with the current state, as line() draws them one after the other (a grid of a
    // thousand lines is one call to the device).
    virtual void lines(const std::vector<QLine>& segments);
    virtual void polyline(const std::vector<QPoint>& points) = 0;
    virtual void polygon(const std::vector<QPoint>& points) = 0;
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    // Writes text at (x, y) with the font, the alignment (the anchor is the left, centre or right
    // end of the text, and its top or bottom) and the font's escapement around the anchor.
    virtual void textOut(int x, int y, const QString& text) = 0;
    // Draws the picture upright into the rectangle (any corner order).
    virtual void drawImage(const TRect& r, const QImage& image) = 0;
    // Replays the metafile upright into the rectangle (any corner order). Raises the metafile's
    // EGraphicFormat for a damaged record, after drawing the records before it.
    virtual void drawMetafile(const TRect& r, const images::TMetafile& metafile) = 0;
    // Narrows drawing to a rectangle until the matching popClip.
    virtual void pushClip(const TRect& r) = 0;
    virtual void popClip() = 0;

    // Width and height of a text in page units with the current font.
    QSizeF textExtent(const QString& text) const;
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;

    // Device units per page unit along x and y (for the few objects that work in device units).
    virtual double deviceScale() const { return 1.0; }

    // Selection frames are shown only on screen: printers, PDF, SVG, images and the clipboard get
    // the page without them.
    bool showsSelection() const { return showsSelection_; }
    void setShowsSelection(bool on) { showsSelection_ = on; }

    // Errors that happened while painting (a picture that could not be drawn, a curve with too many
    // vertices). The objects record each of their errors once; the owner of the paint takes them
    // afterwards and reports them outside the paint.
    void recordError(const QString& text) { errors_ << text; }
    QStringList takeErrors() {
        QStringList e = errors_;
        errors_.clear();
        return e;
    }
    const QStringList& errors() const { return errors_; }

private:
    QPoint pos_;
    bool showsSelection_ = false;
    QStringList errors_;
};

}  // namespace drawing
