#pragma once
// The plain drawing objects: point markers, lines, rectangles, picture boxes, ellipses, polylines
// and filled polygons. Coordinates are page units (0.1 mm, y up).
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <array>
#include <memory>
#include <vector>

#include <images/Metafile.h>

#include "drawing/DrawingObject.h"

namespace drawing {

// Marker kinds of a point.
enum MarkerKind : uint8_t { kNoMarker = 0, kPlusMarker = 1, kCrossMarker = 2, kCircleMarker = 3 };

// A point with a marker.
class TPunkt : public TObiektRysowany {
public:
    // Raises EPodst "TPunkt.Wielkosc: W < 0" for a negative size.
    TPunkt(int x, int y, int size, uint8_t kind);

    int Wielkosc() const { return size_; }
    void SetWielkosc(int size);

    uint8_t kind;
    TColor color = clBlack;
    int32_t x;
    int32_t y;

    void Draw(TCanvas& canvas) override;
    // True within the marker's square, edges included.
    bool HitTest(int px, int py) const override;
    // Copies name, kind, colour and position (not the size).
    void Assign(const TObiektRysowany& source) override;

private:
    int32_t size_ = 0;
};

// A straight line between two points.
class TLinia : public TObiektRysowany {
public:
    TLinia(int x1, int y1, int x2, int y2);

    TPunkt P1;  // start point; its marker is drawn at the line's start
    TPunkt P2;  // end point
    TColor penColor = clBlack;
    PenStyle penStyle = PenStyle::Solid;
    int32_t penWidth = 1;

    void Draw(TCanvas& canvas) override;
    // Within 4 units of the line (of the infinite line through both points when slanted).
    bool HitTest(int px, int py) const override;
    // Copies name, both points and the pen.
    void Assign(const TObiektRysowany& source) override;

protected:
    TLinia(uint8_t typ, const QString& name, int x1, int y1, int x2, int y2);
};

// A rectangle, given by two opposite corners.
class TProstokat : public TLinia {
public:
    // The corners are normalised: P1 gets the smaller x and y.
    TProstokat(int x1, int y1, int x2, int y2);

    // Edges along P1's y, P2's x, P2's y and P1's x.
    std::array<bool, 4> edges{true, true, true, true};

    void Draw(TCanvas& canvas) override;
    void Layout(TCanvas& canvas) override;
    void Move(int dx, int dy) override;
    bool HitTest(int px, int py) const override { return TObiektRysowany::HitTest(px, py); }

protected:
    TProstokat(uint8_t typ, const QString& name, int x1, int y1, int x2, int y2);
    void drawEdges(TCanvas& canvas);
};

// Fill modes of a picture box.
enum FillMode : uint8_t { kTiled = 0, kStretched = 1, kPlainFill = 2 };
// How a picture box's graphic is stored in its record.
enum PictureKind : uint8_t { kNoPicture = 0, kBitmapPicture = 1, kIconPicture = 2, kMetafilePicture = 3 };

// A picture box: a rectangle filled with a picture, tiled, stretched or plain.
class TSkrzynka : public TProstokat {
public:
    TSkrzynka(int x1, int y1, int x2, int y2);

    int32_t tileWidth = 0;   // picture pixels; 0: the picture's own width
    int32_t tileHeight = 0;  // picture pixels; 0: the picture's own height
    double scale = 1.0;
    uint8_t fillMode = kPlainFill;
    BrushStyle brushStyle = BrushStyle::Solid;
    TColor bkColor = clWhite;
    bool border = true;
    bool placeholder = false;

    // The bitmap drawn in the box (null when the box holds a metafile or nothing).
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& image);
    // The metafile drawn in the box, shared with whoever else holds it; null for none.
    const std::shared_ptr<const images::TMetafile>& Metafile() const { return metafile_; }
    void SetMetafile(std::shared_ptr<const images::TMetafile> metafile);
    // Whether the box holds a picture it can draw, bitmap or metafile.
    bool HasPicture() const { return !picture_.isNull() || metafile_ != nullptr; }
    // The picture's width and height in pixels (a metafile's at screen resolution); 0 x 0 for none.
    QSize PictureSize() const;
    // Paints the box's picture, bitmap or metafile, stretched into a rectangle of the page (any
    // corner order). A graphic it cannot draw, or a metafile with a damaged record (drawn up to it),
    // is reported once as "Błąd rysowania metapliku" and gives false; true when the picture was drawn
    // or the box holds none.
    bool PaintPicture(TCanvas& canvas, const TRect& r);
    // The graphic as its record stores it (kind and file image), kept as read so that a picture the
    // box cannot show is written back unchanged.
    uint8_t PictureKindStored() const { return pictureKind_; }
    const QByteArray& PictureData() const { return pictureData_; }

    void Draw(TCanvas& canvas) override;
    bool hasPlainRecord() const override { return true; }
    void SaveToStream(RecordWriter& w) const override;
    void Wczytaj(RecordReader& r) override;

private:
    void drawTiled(TCanvas& canvas);
    // Draws the picture into the rectangle; false when it cannot (nothing reported).
    bool paintInto(TCanvas& canvas, const TRect& r) const;
    QImage picture_;
    std::shared_ptr<const images::TMetafile> metafile_;
    uint8_t pictureKind_ = kNoPicture;
    QByteArray pictureData_;
};

// An ellipse in its bounding rectangle.
class TElipsa : public TObiektRysowany {
public:
    TElipsa(int x1, int y1, int x2, int y2);

    int32_t x1, y1, x2, y2;
    TColor penColor = clBlack;
    PenStyle penStyle = PenStyle::Solid;
    int32_t penWidth = 1;
    BrushStyle brushStyle = BrushStyle::Solid;
    TColor brushColor = clWhite;
    uint8_t reserved = 0;

    void Draw(TCanvas& canvas) override;
    void Layout(TCanvas& canvas) override;
    void Move(int dx, int dy) override;
    bool hasPlainRecord() const override { return true; }
    void SaveToStream(RecordWriter& w) const override;
    void Wczytaj(RecordReader& r) override;
};

// A polyline.
class TLiniaLamana : public TObiektRysowany {
public:
    // Copies the points; there is no limit on their number.
    explicit TLiniaLamana(std::vector<QPoint> points);

    uint8_t markerKind = kNoMarker;
    int32_t markerSize = 0;
    TColor penColor = clBlack;
    PenStyle penStyle = PenStyle::Solid;
    int32_t penWidth = 1;
    std::vector<QPoint> vertices;

    int N() const { return static_cast<int>(vertices.size()); }
    void SetPenColor(TColor c) { penColor = c; }
    void SetPenStyle(PenStyle s) { penStyle = s; }
    void SetPenWidth(int32_t w) { penWidth = w; }

    void Draw(TCanvas& canvas) override;
    void GiveBuffers(BufferRecycler& recycler) override;

protected:
    TLiniaLamana(uint8_t typ, const QString& name, std::vector<QPoint> points);
    void drawMarkers(TCanvas& canvas) const;
};

// A filled polygon.
class TWielobok : public TLiniaLamana {
public:
    explicit TWielobok(std::vector<QPoint> points);

    TBrush brush;  // white, solid

    void Draw(TCanvas& canvas) override;
};

}  // namespace drawing
