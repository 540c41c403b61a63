#pragma once
// A canvas that paints nothing and logs every primitive with the drawing state it was drawn with,
// so tests state what is drawn where.
#include <QImage>
#include <QString>
#include <vector>

#include "drawing/Canvas.h"

namespace drawing::test {

struct Primitive {
    enum Kind { Line, Polyline, Polygon, Rectangle, Ellipse, Text, Image, Metafile, PushClip, PopClip } kind;
    std::vector<QPoint> points;  // end points, vertices or corners as given
    QString text;
    TPen pen;
    TBrush brush;
    TFontDesc font;
    uint16_t align = 0;
    int32_t bkMode = 0;
    QSize imageSize;
};

class RecordingCanvas : public TCanvas {
public:
    void line(int x1, int y1, int x2, int y2) override { add(Primitive::Line, {{x1, y1}, {x2, y2}}); }
    void polyline(const std::vector<QPoint>& p) override { add(Primitive::Polyline, p); }
    void polygon(const std::vector<QPoint>& p) override { add(Primitive::Polygon, p); }
    void rectangle(int x1, int y1, int x2, int y2) override { add(Primitive::Rectangle, {{x1, y1}, {x2, y2}}); }
    void ellipse(int x1, int y1, int x2, int y2) override { add(Primitive::Ellipse, {{x1, y1}, {x2, y2}}); }
    void textOut(int x, int y, const QString& text) override { add(Primitive::Text, {{x, y}}).text = text; }
    void drawImage(const TRect& r, const QImage& image) override {
        add(Primitive::Image, {{r.Left, r.Top}, {r.Right, r.Bottom}}).imageSize = image.size();
    }
    // Logs the metafile's box and size; a damaged one raises as on a painter, drawing nothing.
    void drawMetafile(const TRect& r, const images::TMetafile& metafile) override;
    void pushClip(const TRect& r) override { add(Primitive::PushClip, {{r.Left, r.Top}, {r.Right, r.Bottom}}); }
    void popClip() override { add(Primitive::PopClip, {}); }

    std::vector<Primitive> log;
    int count(Primitive::Kind k) const;
    std::vector<Primitive> of(Primitive::Kind k) const;
    QStringList texts() const;

private:
    Primitive& add(Primitive::Kind k, std::vector<QPoint> pts);
};

}  // namespace drawing::test
