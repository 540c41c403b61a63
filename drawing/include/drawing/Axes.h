#pragma once
// Scales (value <-> page coordinate along one direction, linear or base-10 logarithmic) and the
// numeric axes built on them: tick tables, automatic steps, axis lines, tick marks, labels, grid
// lines and minor ticks.
#include <QPoint>
#include <QRectF>
#include <QString>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/DrawingObject.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace drawing {

// Base-10 logarithm as the scales use it (0 for x <= 0, with the small offsets that keep powers of
// ten just below their whole value), and a power that gives 1 for a base <= 0.
double Log10(double x);
double Power(double base, double exponent);

// A page coordinate rounded half to even; 0 for what does not fit an int32 (infinite, not a number).
inline int32_t toPixel(double v) {
    if (!std::isfinite(v) || v >= 2147483647.0 || v <= -2147483648.0) return 0;
#if defined(__SSE2__)
    // The conversion rounds in the current mode, to nearest with halves to even, as nearbyint does.
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return static_cast<int32_t>(std::nearbyint(v));
#endif
}

// A scale: maps values to page coordinates along one direction and back.
class TFuncPrzel {
public:
    virtual ~TFuncPrzel() = default;
    virtual void SetRange(int p1, int p2, double v1, double v2) = 0;
    // Page coordinate of a value; 0 when the scale cannot convert it.
    virtual int32_t ValueToPixel(double value) const = 0;
    virtual double PixelToValue(int32_t pixel) const = 0;
    double factor = 0;
    double offset = 0;
};

// A linear scale.
class TLinFuncPrzel : public TFuncPrzel {
public:
    TLinFuncPrzel(int p1, int p2, double v1, double v2) { SetRange(p1, p2, v1, v2); }
    void SetRange(int p1, int p2, double v1, double v2) override;
    int32_t ValueToPixel(double value) const override;
    double PixelToValue(int32_t pixel) const override;
};

// A base-10 logarithmic scale.
class TLogFuncPrzel : public TFuncPrzel {
public:
    TLogFuncPrzel(int p1, int p2, double v1, double v2) { SetRange(p1, p2, v1, v2); }
    void SetRange(int p1, int p2, double v1, double v2) override;
    int32_t ValueToPixel(double value) const override;
    double PixelToValue(int32_t pixel) const override;
};

enum ScaleKind : uint8_t { kLinearScale = 0, kLogScale = 1 };
// Label positions: below, above (X axes); left, right (Y axes); none (no labels and no tick marks).
enum Opis : uint8_t { OdDolu = 0, OdGory = 1, OdLewej = 2, OdPrawej = 3, bezOpisu = 4 };

// A tick of an axis: its page coordinate and its value.
struct Tick {
    int32_t pixel;
    double value;
    bool operator==(const Tick&) const = default;
};

constexpr int kMaxTicks = 200;

// Label text: "0" for zero, else fixed notation with `decimals` decimals within `precision`
// significant digits; a value with more whole digits than that is written in exponent form.
QString axisLabel(double value, int precision, int decimals);

// A numeric axis: scale, tick table, axis line, tick marks, labels, grid lines and minor ticks.
class TOsRzeczywista : public TObiektRysowany {
public:
    ~TOsRzeczywista() override;

    uint8_t ScaleKind() const { return kind_; }
    int32_t ValueToPixel(double value) const;
    // The scale when it is linear (a value's page coordinate is toPixel(value * factor + offset)), to
    // convert many values without a call each; nullptr for a logarithmic axis.
    const TLinFuncPrzel* LinearScale() const;
    double PixelToValue(int32_t pixel) const;

    // Automatic step: aims at `intervals` intervals with a round step. Raises EPodst on a
    // logarithmic axis.
    void SkalujOsAuto();
    bool AutoSkalowanie() const { return auto_; }
    void SetAutoSkalowanie(bool on);
    double JednGl() const { return step_; }
    // The major step (linear) or the factor between ticks (logarithmic, which must exceed 1).
    void SetJednGl(double step);
    int MinorDivisions() const { return minor_; }
    void SetMinorDivisions(int n);
    int Decimals() const { return decimals_; }
    void SetDecimals(int n);
    uint8_t GetOpis() const { return opis_; }
    virtual void SetOpis(uint8_t value) = 0;

    // The tick table, made at the first look after the step or the scaling changed: a page sets an
    // axis up in several steps, and many axes are built without their ticks being looked at.
    const std::vector<Tick>& Ticks() const {
        if (ticksStale_) buildTicks();
        return ticks_;
    }
    double V1() const { return v1_; }
    double V2() const { return v2_; }
    int32_t P1() const { return p1_; }
    int32_t P2() const { return p2_; }
    int32_t Position() const { return position_; }

    TFontDesc font;  // "Arial", height 10
    bool grid = false;
    int32_t gridEnd;
    PenStyle gridPenStyle = PenStyle::Dot;
    int32_t gridPenWidth = 0;
    int32_t intervals = 10;
    int32_t tickLength = 20;
    bool firstTick = true;
    bool lastTick = true;
    TColor color = clBlack;
    // Labels stay legible: an end label is moved inward to stay between labelFrom and labelTo (page
    // coordinates along the axis, so that it keeps clear of a neighbouring graph), a label that would
    // touch a box of labelKeepOut (a key, a title) is left out, and while two labels would come
    // closer than labelSpacing every second one is left out, the first and the last kept. Ticks and
    // grid lines stay at every step.
    int32_t labelFrom = std::numeric_limits<int32_t>::min();
    int32_t labelTo = std::numeric_limits<int32_t>::max();
    std::vector<TRect> labelKeepOut;
    int32_t labelSpacing = -1;  // page units; below 0: a third of the font height
    // Grid lines the page already has under the axis: at these positions across the axis a chart drawn
    // before it drew the same line with the same pen, from the same start to the same end. The axis does
    // not draw them again, except inside the boxes of gridRedrawIn (what was painted over them since,
    // such as the chart's legend), where it draws them clipped to the box.
    std::vector<int32_t> gridDrawnBelow;
    std::vector<TRect> gridRedrawIn;

    // Where the labels go: one entry per tick in Ticks(), shown or not, with its anchor.
    struct LabelPlace {
        bool shown = false;
        QPoint anchor;
        QString text;
        QRectF box;  // the label's box on the page (of a label shown)
    };
    std::vector<LabelPlace> LabelPlaces() const;

    // Copies the axis's settings, range and tick table (not the last-tick flag and the grid pen
    // width); the scale is made again for the copied range.
    void Assign(const TObiektRysowany& source) override;

protected:
    TOsRzeczywista(uint8_t typ, const QString& name, uint8_t kind, int p1, int p2, int position, double v1, double v2,
                   uint8_t opis);
    // The tick table is to be made again, for the step set now.
    void rebuildTicks();
    void setOpisChecked(uint8_t value, std::initializer_list<uint8_t> allowed, const QString& message);
    // Tick marks and labels along the axis; `alongX` for a horizontal axis.
    void drawAxis(TCanvas& canvas, bool alongX, int precision);
    // Label alignment and the offset of the labels from the axis line (signed, across the axis).
    uint16_t labelAlign() const;
    int labelOffset() const;
    virtual bool alongX() const = 0;
    virtual int precision() const = 0;

    // The scale of the axis's kind, kept in the axis: an axis is made for every chart of every page.
    void makeScale();
    const TFuncPrzel* scale() const;

    uint8_t kind_;
    std::optional<TLinFuncPrzel> linear_;
    std::optional<TLogFuncPrzel> log_;
    bool auto_ = true;
    double step_ = 0;
    int32_t minor_ = 2;
    uint8_t opis_;
    int32_t decimals_ = 2;
    double v1_, v2_;
    int32_t p1_, p2_;
    int32_t position_;

private:
    void buildTicks() const;
    mutable std::vector<Tick> ticks_;
    mutable bool ticksStale_ = false;
    double ticksStep_ = 0;  // the step the pending table is made for
};

// A horizontal (X) axis.
class TOsRzeczywistaX : public TOsRzeczywista {
public:
    TOsRzeczywistaX(uint8_t kind, int p1, int p2, int position, double v1, double v2);
    // 0, 1 or 4; anything else raises EPodst.
    void SetOpis(uint8_t value) override;
    QPoint GetEndPoint() const { return QPoint(p2_, position_); }
    void Draw(TCanvas& canvas) override;

protected:
    bool alongX() const override { return true; }
    int precision() const override { return 12; }
};

// A vertical (Y) axis.
class TOsRzeczywistaY : public TOsRzeczywista {
public:
    TOsRzeczywistaY(uint8_t kind, int p1, int p2, int position, double v1, double v2);
    // 2, 3 or 4; anything else raises EPodst.
    void SetOpis(uint8_t value) override;
    QPoint GetStartPoint() const { return QPoint(position_, p1_); }
    QPoint GetEndPoint() const { return QPoint(position_, p2_); }
    void Draw(TCanvas& canvas) override;

protected:
    bool alongX() const override { return false; }
    int precision() const override { return 5; }
};

}  // namespace drawing
