// Point markers, lines, rectangles, picture boxes, ellipses, polylines and polygons: what each
// draws, with which state, and its hit test.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QtEndian>

#include "RecordingCanvas.h"
#include "drawing/DrawingError.h"
#include "drawing/DrawableList.h"
#include "drawing/RecordStream.h"
#include "drawing/Shapes.h"

using namespace drawing;
using drawing::test::Primitive;
using drawing::test::RecordingCanvas;

TEST(Point, NegativeSizeIsRefused) {
    // A negative size raises EPodst both in the constructor and in SetWielkosc. A refused set
    // leaves the old size of 1.
    EXPECT_THROW(TPunkt(0, 0, -1, kPlusMarker), EPodst);
    TPunkt p(0, 0, 1, kPlusMarker);
    try {
        p.SetWielkosc(-2);
        FAIL();
    } catch (const EPodst& e) {
        EXPECT_EQ(e.message(), QStringLiteral("TPunkt.Wielkosc: W < 0"));
    }
    EXPECT_EQ(p.Wielkosc(), 1);
}

TEST(Point, MarkersByKind) {
    struct Case {
        int size;
        uint8_t kind;
        int lines;
        int ellipses;
    } cases[] = {{0, kPlusMarker, 0, 0}, {5, kNoMarker, 0, 0},    {5, 9, 0, 0},
                 {5, kPlusMarker, 2, 0}, {5, kCrossMarker, 2, 0}, {5, kCircleMarker, 0, 1}};
    for (const Case& c : cases) {
        TPunkt p(100, 200, c.size, c.kind);
        p.color = 0x00FF00;
        RecordingCanvas canvas;
        p.Draw(canvas);
        EXPECT_EQ(canvas.count(Primitive::Line), c.lines) << int(c.kind);
        EXPECT_EQ(canvas.count(Primitive::Ellipse), c.ellipses) << int(c.kind);
        // Every primitive uses the point's colour, and the canvas pen is black again afterwards.
        for (const Primitive& prim : canvas.log) EXPECT_EQ(prim.pen.color, 0x00FF00u);
        EXPECT_EQ(canvas.pen.color, clBlack);
    }
    TPunkt plus(100, 200, 5, kPlusMarker);
    RecordingCanvas canvas;
    plus.Draw(canvas);
    // Size is the half-length: at (100, 200) with size 5, the plus runs 95..105 horizontally, then
    // 195..205 vertically.
    EXPECT_EQ(canvas.log[0].points, (std::vector<QPoint>{{95, 200}, {105, 200}}));
    EXPECT_EQ(canvas.log[1].points, (std::vector<QPoint>{{100, 195}, {100, 205}}));
}

TEST(Point, HitTestIncludesTheEdges) {
    TPunkt p(10, 10, 3, kPlusMarker);
    // The hit area is the closed square of ±3 around (10, 10), so the corners hit and x = 14
    // misses.
    EXPECT_TRUE(p.HitTest(7, 13));
    EXPECT_TRUE(p.HitTest(13, 7));
    EXPECT_FALSE(p.HitTest(14, 10));
}

TEST(Line, HitTestTable) {
    const struct {
        int x1, y1, x2, y2, px, py;
        bool hit;
    } cases[] = {
        {0, 0, 100, 100, 200, 203, true},  // 2.1 from the extended line, beyond the segment
        {0, 0, 100, 100, 50, 60, false},  {10, 0, 10, 100, 13, 50, true},   {10, 0, 10, 100, 6, 0, true},
        {10, 0, 10, 100, 14, 50, false},  {10, 0, 10, 100, 10, 100, false},  // upper edge excluded
        {0, 20, 100, 20, 50, 16, true},   {0, 20, 100, 20, 50, 24, false},  {0, 20, 100, 20, 100, 20, false},
    };
    for (const auto& c : cases) {
        TLinia l(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(l.HitTest(c.px, c.py), c.hit)
            << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " @ " << c.px << "," << c.py;
    }
}

TEST(Line, DrawsWithItsPenAndRestoresIt) {
    TLinia l(0, 0, 100, 50);
    l.penColor = 0xFF;
    l.penStyle = PenStyle::Dash;
    l.penWidth = 5;
    l.P2.SetWielkosc(4);
    l.P2.kind = kCrossMarker;
    RecordingCanvas c;
    l.Draw(c);
    // The segment plus two lines for P2's cross marker.
    ASSERT_EQ(c.count(Primitive::Line), 3);
    EXPECT_EQ(c.log[0].pen, (TPen{0xFF, PenStyle::Dash, 5}));
    EXPECT_EQ(c.log[0].bkMode, kTransparent);
    EXPECT_EQ(c.pen, TPen{});
    // Pen is restored, but the background mode stays transparent after drawing.
    EXPECT_EQ(c.bkMode, kTransparent);  // left transparent
}

TEST(Rectangle, CornersNormalisedAndEdgesByFlag) {
    TProstokat r(100, 0, 0, 50);
    // The constructor orders the corners, so (100, 0, 0, 50) becomes P1 (0, 0) and P2 (100, 50).
    EXPECT_EQ(r.P1.x, 0);
    EXPECT_EQ(r.P2.y, 50);
    r.edges = {true, false, true, false};
    r.penWidth = 7;
    RecordingCanvas c;
    r.Draw(c);
    const auto lines = c.of(Primitive::Line);
    ASSERT_EQ(lines.size(), 2u);
    // Edges 0 and 2 are the top and bottom. The bottom is drawn right to left.
    EXPECT_EQ(lines[0].points, (std::vector<QPoint>{{0, 0}, {100, 0}}));
    EXPECT_EQ(lines[1].points, (std::vector<QPoint>{{100, 50}, {0, 50}}));
    EXPECT_EQ(lines[0].pen.width, 7);
    EXPECT_EQ(c.pen.width, 1);
    r.Layout(c);
    EXPECT_EQ(r.rect, (TRect{0, 0, 100, 50}));
    r.Move(10, -5);
    EXPECT_EQ(r.P1.x, 10);
    // Move shifts both corners and the laid-out rect by (10, -5).
    EXPECT_EQ(r.rect, (TRect{10, -5, 110, 45}));
}

TEST(PictureBox, PlainFillUsesTheBoxColours) {
    TSkrzynka box(0, 100, 200, 0);
    box.bkColor = 0x00FFFF;
    box.brushStyle = BrushStyle::Cross;
    RecordingCanvas c;
    box.Draw(c);
    const auto rects = c.of(Primitive::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].brush, (TBrush{0x00FFFF, BrushStyle::Cross}));
    // One filled rectangle with the box's colour and brush, plus four border lines. The canvas
    // brush is then restored.
    EXPECT_EQ(c.count(Primitive::Line), 4);  // border
    EXPECT_EQ(c.brush, TBrush{});
}

TEST(PictureBox, TilesFromTheUpperLeftCornerClippedToTheBox) {
    TSkrzynka box(0, 0, 100, 50);  // corners given lower-left first: rows still start at the top edge
    box.fillMode = kTiled;
    box.border = false;
    box.SetPicture(QImage(10, 10, QImage::Format_RGB32));  // 10 pixels = 30 units at scale 1
    RecordingCanvas c;
    box.Draw(c);
    const auto tiles = c.of(Primitive::Image);
    // 10 pixels give 30 units. Columns start at x 0, 30, 60 and 90, the last crossing the box
    // edge. Rows run down from the top edge 50: 50→20, then 20→-10. That makes 4 × 2 tiles, all
    // drawn between a clip push and pop.
    ASSERT_EQ(tiles.size(), 4u * 2u);
    EXPECT_EQ(tiles[0].points, (std::vector<QPoint>{{0, 50}, {30, 20}}));
    EXPECT_EQ(tiles[7].points, (std::vector<QPoint>{{90, 20}, {120, -10}}));
    EXPECT_EQ(c.log.front().kind, Primitive::PushClip);
    EXPECT_EQ(c.log.back().kind, Primitive::PopClip);
}

TEST(PictureBox, TileSizeZeroTakesThePictureSizeAndScaleZeroDrawsNothing) {
    TSkrzynka box(0, 60, 60, 0);
    box.fillMode = kTiled;
    box.border = false;
    box.SetPicture(QImage(20, 20, QImage::Format_RGB32));
    box.tileWidth = 0;
    box.tileHeight = 0;
    RecordingCanvas c;
    box.Draw(c);
    // A tile size of 0 uses the picture's size: 20 pixels give 60 units, so one tile fills the 60
    // × 60 box.
    EXPECT_EQ(c.count(Primitive::Image), 1);
    box.scale = 0;
    RecordingCanvas none;
    box.Draw(none);
    EXPECT_EQ(none.count(Primitive::Image), 0);
}

TEST(PictureBox, AGraphicThatCannotBeDrawnIsReportedOnceNotAtEveryPaint) {
    // A box read with an enhanced metafile, which the page cannot draw.
    TSkrzynka source(0, 100, 100, 0);
    QByteArray rec;
    {
        QBuffer b(&rec);
        b.open(QIODevice::WriteOnly);
        RecordWriter w(b);
        source.SaveToStream(w);
    }
    // The empty box record's last byte is replaced by the metafile kind, followed by 52 zero bytes
    // with 52 written little-endian at offset 48.
    rec.chop(1);
    QByteArray emf(52, '\0');
    qToLittleEndian<quint32>(52, emf.data() + 48);
    rec += char(kMetafilePicture);
    rec += emf;
    TSkrzynka box(0, 10, 10, 0);
    QBuffer b(&rec);
    b.open(QIODevice::ReadOnly);
    RecordReader r(b);
    box.Wczytaj(r);
    box.fillMode = kStretched;
    RecordingCanvas first;
    box.Draw(first);
    EXPECT_EQ(first.errors(), QStringList{QStringLiteral("Błąd rysowania metapliku")});
    RecordingCanvas again;  // a repaint or a printed page
    box.Draw(again);
    // The stretched error is reported at the first draw only. The tiled path then reports its own
    // message once.
    EXPECT_TRUE(again.errors().isEmpty());
    box.fillMode = kTiled;
    box.Draw(again);
    EXPECT_EQ(again.errors(), QStringList{QStringLiteral("MetafileDrawErrr")});
}

TEST(Ellipse, DrawsWithItsPenAndBrushAndRestoresThem) {
    TElipsa e(0, 0, 100, 50);
    e.penColor = 0xFF;
    e.brushColor = 0xFF00;
    e.brushStyle = BrushStyle::Clear;
    RecordingCanvas c;
    e.Draw(c);
    ASSERT_EQ(c.count(Primitive::Ellipse), 1);
    EXPECT_EQ(c.log[0].pen.color, 0xFFu);
    EXPECT_EQ(c.log[0].brush, (TBrush{0xFF00, BrushStyle::Clear}));
    // Pen and brush are back to the canvas defaults after the ellipse.
    EXPECT_EQ(c.pen, TPen{});
    EXPECT_EQ(c.brush, TBrush{});
}

TEST(Polyline, ManyVerticesAreKeptAndEmptyDrawsNothing) {
    std::vector<QPoint> pts;
    for (int i = 0; i < 10000; ++i) pts.emplace_back(i, i % 7);
    TLiniaLamana line(pts);
    EXPECT_EQ(line.N(), 10000);
    line.markerKind = kPlusMarker;
    line.markerSize = 2;
    RecordingCanvas c;
    line.Draw(c);
    ASSERT_EQ(c.count(Primitive::Polyline), 1);
    EXPECT_EQ(c.of(Primitive::Polyline)[0].points.size(), 10000u);
    // One polyline call carries all 10000 vertices. The plus marker adds two lines per vertex,
    // giving 20000.
    EXPECT_EQ(c.count(Primitive::Line), 20000);

    TLiniaLamana empty({});
    empty.markerKind = kPlusMarker;
    empty.markerSize = 2;
    RecordingCanvas none;
    empty.Draw(none);
    // An empty polyline draws nothing, not even markers.
    EXPECT_TRUE(none.log.empty());
}

TEST(Polygon, FillsWithItsBrushAndTheCanvasPenColour) {
    TWielobok poly({{0, 0}, {100, 0}, {50, 80}});
    poly.brush = TBrush{0xFF, BrushStyle::Solid};
    poly.penWidth = 3;
    poly.penColor = 0xFF00;  // not used: the outline keeps the canvas's colour
    RecordingCanvas c;
    c.pen.color = 0x123456;
    poly.Draw(c);
    const auto polys = c.of(Primitive::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].brush.color, 0xFFu);
    EXPECT_EQ(polys[0].pen.width, 3);
    // The outline takes the polygon's width but the canvas's colour. Only the brush is restored
    // afterwards.
    EXPECT_EQ(polys[0].pen.color, 0x123456u);
    EXPECT_EQ(c.brush, TBrush{});
}

TEST(Assign, LineCopiesNameAndPenAndAbstractClassesRefuse) {
    TLinia a(1, 2, 3, 4);
    a.SetName(QStringLiteral("lineA"));
    a.penWidth = 9;
    TLinia b(0, 0, 0, 0);
    // Assign copies the name, corners and pen width from another TLinia.
    b.Assign(a);
    EXPECT_EQ(b.Name(), QStringLiteral("lineA"));
    EXPECT_EQ(b.P2.y, 4);
    EXPECT_EQ(b.penWidth, 9);
    TElipsa e(0, 0, 1, 1);
    // Assigning a line to an ellipse raises EPodst.
    EXPECT_THROW(e.Assign(a), EPodst);
}
