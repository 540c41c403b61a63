#pragma once
// Data series: free-standing lists of (x, y) points plotted through a pair of axes, as a polyline, a
// filled polygon, a smooth B-spline curve or the area bounded by such a curve.
#include <utility>
#include <vector>

#include "drawing/DrawingObject.h"
#include "drawing/Axes.h"

namespace drawing {

// Point precision: pairs of 32-bit floats or of 64-bit doubles; any other value holds no points.
enum Precision : uint8_t { kFloatPoints = 0, kDoublePoints = 2 };

// How far from a series' line, in page units, a click still picks the series (2 mm).
inline constexpr int kSeriesHitDistance = 20;

// A data series: a list of (x, y) points plotted through a pair of axes.
class TSeriaDanych : public TObiektRysowany {
public:
    // An empty name gives the class's default name.
    explicit TSeriaDanych(const QString& name = QString());

    TOsRzeczywistaX* axisX = nullptr;  // not owned
    TOsRzeczywistaY* axisY = nullptr;  // not owned
    uint8_t spare = 2;
    uint8_t precision = kFloatPoints;

    // Appends the pair in the series' precision; nothing for another precision.
    void AddPoint(double x, double y);
    void DeletePoint(int index);
    void ClearPoints() { points_.clear(); }
    int PointCount() const { return static_cast<int>(points_.size()); }
    // The stored pair; (0, 0) for an index outside the list.
    std::pair<double, double> GetPointD(int index) const;
    std::pair<float, float> GetPointF(int index) const;

    void Draw(TCanvas& canvas) override;
    // A page point within kSeriesHitDistance of the line through the points.
    bool HitTest(int x, int y) const override;
    bool hasPlainRecord() const override { return true; }
    void SaveToStream(RecordWriter& w) const override;
    void Wczytaj(RecordReader& r) override;

protected:
    TSeriaDanych(uint8_t typ, const QString& name, const QString& defaultName);
    bool canPlot() const { return axisX && axisY && !points_.empty(); }
    // Every point converted to page units with the axes.
    std::vector<QPoint> pagePoints() const;
    virtual void saveExtra(RecordWriter&) const {}
    virtual void readExtra(RecordReader&) {}

private:
    std::vector<std::pair<double, double>> points_;
};

// A data series drawn as a polyline.
class TLiniaLamanaDanych : public TSeriaDanych {
public:
    explicit TLiniaLamanaDanych(const QString& name = QString());

    TColor penColor = clBlack;
    uint8_t reserved = 0;
    PenStyle penStyle = PenStyle::Solid;
    int32_t penWidth = 0;

    void Draw(TCanvas& canvas) override;

protected:
    TLiniaLamanaDanych(uint8_t typ, const QString& name, const QString& defaultName);
    void saveExtra(RecordWriter& w) const override;
    void readExtra(RecordReader& r) override;
    TPen seriesPen() const { return TPen{penColor, penStyle, penWidth}; }
};

// A data series drawn as a filled polygon.
class TWielobokDanych : public TLiniaLamanaDanych {
public:
    explicit TWielobokDanych(const QString& name = QString());

    TColor brushColor = clBlack;
    BrushStyle brushStyle = BrushStyle::Solid;

    int32_t FillBkMode() const { return fillBkMode_; }
    // 1 (transparent: the polygon is filled) or 2 (opaque: nothing is drawn); others raise EPodst.
    void UstawBkMode(int32_t mode);

    void Draw(TCanvas& canvas) override;
    // Near the outline, or inside it.
    bool HitTest(int x, int y) const override;

protected:
    TWielobokDanych(uint8_t typ, const QString& name, const QString& defaultName);
    void saveExtra(RecordWriter& w) const override;
    void readExtra(RecordReader& r) override;

private:
    int32_t fillBkMode_ = kTransparent;
};

// A data series drawn as a smooth B-spline curve through its points.
class TKrzywaDanych : public TLiniaLamanaDanych {
public:
    explicit TKrzywaDanych(const QString& name = QString());

    int32_t segments = 200;
    bool interpolate = true;

    void Draw(TCanvas& canvas) override;
};

// A data series drawn as the filled area bounded by a smooth curve through its points.
class TPowierzchniaDanych : public TWielobokDanych {
public:
    explicit TPowierzchniaDanych(const QString& name = QString());

    int32_t segments = 200;
    bool interpolate = true;

    void Draw(TCanvas& canvas) override;
};

}  // namespace drawing
