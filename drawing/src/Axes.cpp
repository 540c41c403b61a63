/*
 * Maps values to pixels on linear and logarithmic axes, writes the label text of tick values, and
 * implements the real-number X and Y axis objects. An axis keeps a pixel range p1..p2 and a value
 * range v1..v2. makeScale builds one mapping from them, and the major ticks are cached and rebuilt
 * from the step that rebuildTicks captured. LabelPlaces places the labels and thins them out, and
 * drawAxis draws the line, ticks, labels, grid and minor ticks, restoring the canvas state
 * afterwards. Setters throw EPodst for a step that is not allowed or a label side the axis does
 * not have.
 */
#include "drawing/Axes.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "drawing/Canvas.h"
#include "drawing/DrawingError.h"
#include "platform/Numbers.h"

namespace drawing {

namespace {

// Rounds a value to `digits` significant digits (at most 17), through its correctly rounded text.
double roundSignificant(double v, int digits) {
    // For example, 0.30000000000000004 at 15 digits is written as "0.3" and read back as 0.3.
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, v, std::chars_format::general, std::clamp(digits, 1, 17));
    double rounded = 0;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

// The exponent form of a value of at least one whole digit: a mantissa of `digits` significant digits
// without trailing zeros, "E" and the exponent. The digits are rounded as the C locale writes them: a
// value exactly halfway goes away from zero.
QString exponentLabel(double value, int digits) {
    constexpr int kMostDigits = 30;
    // Beyond 30 digits, QLocale's 'E' form is trimmed: "1.2300E+05" gives the mantissa "1.23", and
    // toInt drops the sign and padding of the exponent, giving "1.23E5".
    if (digits > kMostDigits) {
        QString s = QLocale::c().toString(value, 'E', digits - 1);
        const qsizetype e = s.indexOf(QChar('E'));
        QString mantissa = s.left(e);
        if (mantissa.contains(QChar('.'))) {
            while (mantissa.endsWith(QChar('0'))) mantissa.chop(1);
            if (mantissa.endsWith(QChar('.'))) mantissa.chop(1);
        }
        return mantissa + QStringLiteral("E") + QString::number(s.mid(e + 1).toInt());
    }
    // "d.ddd...e+XX", rounded to nearest with halfway values going to the even digit.
    char text[kMostDigits + 16];
    // For example, 123456 at 3 digits is written as "1.23e+05". The exponent is read past an
    // optional '+', giving 5, and `first` skips a leading minus sign.
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
    char* const e = std::find(text, written.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent);
    char* const first = text + (value < 0 ? 1 : 0);
    // A value exactly halfway between two mantissas, rounded down to the even one, goes up instead. It
    // is a whole multiple of half the last digit's unit 10^place (place >= 0 here), in 2|value| an odd
    // multiple of the unit. Values of 2^126 and more are multiples of too high a power of two to be one.
    const int place = exponent - (digits - 1);
    const double twice = 2 * std::abs(value);
    // The 2^127 bound keeps `twice` within the unsigned 128-bit integer it is cast to.
    if (place >= 0 && twice < 0x1p127 && twice == std::floor(twice)) {
        using Wide = unsigned __int128;
        Wide unit = 1;
        for (int k = 0; k < place; ++k) unit *= 10;
        const auto w = static_cast<Wide>(twice);
        Wide units = w / (2 * unit);
        if (w % (2 * unit) == unit && units % 2 == 0) {
            ++units;
            // The mantissa's digits again from the whole number of units, one more when it carried.
            char whole[48];
            int n = 0;
            for (Wide u = units; u != 0; u /= 10) whole[n++] = static_cast<char>('0' + static_cast<int>(u % 10));
            std::reverse(whole, whole + n);
            exponent = place + n - 1;
            char* out = first;
            *out++ = whole[0];
            if (digits > 1) {
                *out++ = '.';
                out = std::copy(whole + 1, whole + digits, out);
            }
            *out = 'e';
        }
    }
    // Trailing fraction zeros go, and then a bare point: "1.20e+05" becomes "1.2", and "1.0"
    // becomes "1". The exponent is then appended after 'E' without sign or padding.
    char* end = std::find(first, text + sizeof text, 'e');
    if (std::find(first, end, '.') != end) {
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
    }
    *end++ = 'E';
    end = std::to_chars(end, text + sizeof text, exponent).ptr;
    return QString::fromLatin1(text, end - text);
}

// Values closer to a tick than this part of a step count as on it.
constexpr double kStepTolerance = 1e-9;

}  // namespace

double Log10(double x) {
    // Zero, negative, NaN and infinite inputs all give 0. Otherwise the natural log is divided by
    // a constant, and a small correction is subtracted below 1, or one in proportion to the whole
    // part of the result below 1000.
    if (!(x > 0) || !std::isfinite(x)) return 0;
    double r = std::log(x) / 2.30258509299405;
    if (x < 1)
        r -= 1.81898e-12;
    else if (x < 1000)
        r -= std::trunc(r) * 1.67347e-12;
    return r;
}

// A base of zero, a negative base or NaN gives 1, whatever the exponent.
double Power(double base, double exponent) { return base > 0 ? std::pow(base, exponent) : 1.0; }

void TLinFuncPrzel::SetRange(int p1, int p2, double v1, double v2) {
    // Example: pixels 100..500 over values 0..10 give a factor of 40 and an offset of 100, so 2.5
    // maps to 200. With equal values the factor becomes 0, every value maps to p1, and
    // PixelToValue returns 0.
    factor = static_cast<double>(p2 - p1) / (v2 - v1);
    if (!std::isfinite(factor)) factor = 0;
    offset = p1 - v1 * factor;
    if (!std::isfinite(offset)) offset = 0;
}

int32_t TLinFuncPrzel::ValueToPixel(double value) const { return toPixel(value * factor + offset); }

double TLinFuncPrzel::PixelToValue(int32_t pixel) const {
    // With a zero factor the division is infinite or NaN, and the result falls back to 0.
    const double v = (pixel - offset) / factor;
    return std::isfinite(v) ? v : 0.0;
}

void TLogFuncPrzel::SetRange(int p1, int p2, double v1, double v2) {
    // The same line, fitted in Log10 space. For example, pixels 0..300 over 1..1000 give a factor
    // of about 100, so 10 lands at about pixel 100. Equal values, or ends that are not positive,
    // give a zero factor.
    factor = static_cast<double>(p2 - p1) / (Log10(v2) - Log10(v1));
    if (!std::isfinite(factor)) factor = 0;
    offset = p1 - Log10(v1) * factor;
    if (!std::isfinite(offset)) offset = 0;
}

int32_t TLogFuncPrzel::ValueToPixel(double value) const { return toPixel(Log10(value) * factor + offset); }

double TLogFuncPrzel::PixelToValue(int32_t pixel) const {
    const double v = Power(10, (pixel - offset) / factor);
    return std::isfinite(v) ? v : 0.0;
}

QString axisLabel(double value, int precision, int decimals) {
    // Zero is always "0", and NaN or infinity gives an empty label.
    if (value == 0) return QStringLiteral("0");
    if (!std::isfinite(value)) return QString();
    const double a = std::abs(value);
    const int wholeDigits = a >= 1 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 0;
    // Too many whole digits switch to the exponent form. For example, 1234567 with precision 5 has
    // 7 whole digits and becomes "1.2346E6". Otherwise the value is rounded to `precision`
    // significant digits and written with the clamped number of decimals.
    if (wholeDigits > precision) return exponentLabel(value, std::max(1, precision));
    const int d = std::clamp(decimals, 0, 18);
    return QString::fromStdString(platform::formatFixed(roundSignificant(value, precision), d));
}

// gridEnd starts at the axis position. Only linear axes are autoscaled here, because SkalujOsAuto
// throws for log axes. An axis of any other kind has no mapping, so its values map to pixel 0.
TOsRzeczywista::TOsRzeczywista(uint8_t typ, const QString& name, uint8_t kind, int p1, int p2, int position, double v1,
                               double v2, uint8_t opis)
    : TObiektRysowany(typ, name),
      gridEnd(position),
      kind_(kind),
      opis_(opis),
      v1_(v1),
      v2_(v2),
      p1_(p1),
      p2_(p2),
      position_(position) {
    font.face = QStringLiteral("Arial");
    font.height = 10;
    makeScale();
    if (kind_ == kLinearScale) SkalujOsAuto();
}

TOsRzeczywista::~TOsRzeczywista() = default;

void TOsRzeczywista::makeScale() {
    // At most one mapping is held, rebuilt from the current ranges. A kind other than linear or
    // log leaves both empty, and scale() then returns null.
    linear_.reset();
    log_.reset();
    if (kind_ == kLinearScale)
        linear_.emplace(p1_, p2_, v1_, v2_);
    else if (kind_ == kLogScale)
        log_.emplace(p1_, p2_, v1_, v2_);
}

const TFuncPrzel* TOsRzeczywista::scale() const {
    if (linear_) return &*linear_;
    if (log_) return &*log_;
    return nullptr;
}

int32_t TOsRzeczywista::ValueToPixel(double value) const {
    const TFuncPrzel* s = scale();
    return s ? s->ValueToPixel(value) : 0;
}

const TLinFuncPrzel* TOsRzeczywista::LinearScale() const { return linear_ ? &*linear_ : nullptr; }

double TOsRzeczywista::PixelToValue(int32_t pixel) const {
    const TFuncPrzel* s = scale();
    return s ? s->PixelToValue(pixel) : 0.0;
}

void TOsRzeczywista::rebuildTicks() {
    // The ticks use the step captured here, not step_ itself, so a step set later without a
    // rebuild leaves them unchanged.
    ticksStep_ = step_;
    ticksStale_ = true;
}

void TOsRzeczywista::buildTicks() const {
    // Clearing the flag first means that any early return below leaves an empty, non-stale tick
    // list.
    ticksStale_ = false;
    ticks_.clear();
    const double step = ticksStep_;
    const double lo = std::min(v1_, v2_);
    const double hi = std::max(v1_, v2_);
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(step)) return;
    if (kind_ == kLinearScale) {
        if (!(step > 0)) return;
        const double tol = step * kStepTolerance;
        // Example: lo 0.05, hi 1 and step 0.25 give a first value of 0. That is below lo, so the
        // first tick moves to 0.25, and the ticks are 0.25, 0.5, 0.75 and 1. A reversed range is
        // handled through min and max.
        double first = std::nearbyint(lo / step) * step;
        if (first < lo - tol) first += step;
        // Room for every tick at once: an axis is built for every page.
        const double span = std::floor((hi + tol - first) / step) + 2;
        ticks_.reserve(span >= 1 ? static_cast<size_t>(std::min(span, double(kMaxTicks))) : 1);
        // Each tick is first + i * step, so no error piles up along the axis.
        for (int i = 0; i < kMaxTicks; ++i) {
            double v = first + i * step;
            if (v > hi + tol) break;
            // A value within the tolerance of zero is snapped to exactly 0, so it is labelled "0".
            if (std::abs(v) < tol) v = 0;
            ticks_.push_back(Tick{ValueToPixel(v), v});
        }
    } else if (kind_ == kLogScale) {
        if (!(step > 1) || !(lo > 0)) return;
        double d;
        // d becomes the first power of step at or above lo. For example, lo 2, hi 500 and step 10
        // give d = 10 and the ticks 2, 10, 100 and 500. For lo 0.05, e falls to 0.01, so d = 0.1.
        // When lo is itself a power, for example 1, d equals lo, and the tick is listed twice.
        if (lo >= 1) {
            d = 1;
            while (d < lo) d *= step;
        } else {
            double e = 1;
            while (lo <= e) e /= step;
            d = e * step;
        }
        // Room for every tick at once, counted as they are made below.
        std::size_t count = 2;
        for (double e = d; e < hi && static_cast<int>(count) < kMaxTicks; e *= step) ++count;
        ticks_.reserve(count);
        ticks_.push_back(Tick{ValueToPixel(lo), lo});
        // The loop stops one short of kMaxTicks, leaving room for the closing tick at hi.
        while (d < hi && static_cast<int>(ticks_.size()) < kMaxTicks - 1) {
            ticks_.push_back(Tick{ValueToPixel(d), d});
            d *= step;
        }
        ticks_.push_back(Tick{ValueToPixel(hi), hi});
    }
}

void TOsRzeczywista::SkalujOsAuto() {
    minor_ = 2;
    if (kind_ == kLogScale)
        throw EPodst(QStringLiteral("TOsRzeczywista.SkalujOsAuto: Oś logarytmiczna brak autoskalowania"));
    // Example: values 0..1 over 10 intervals give a of 0.1. e is -2, so there are 2 decimals, f is
    // 0.01 and the step is 0.1. A zero or non-finite span sets the step to 0.
    const double a = std::abs(v2_ - v1_) / intervals;
    if (std::isfinite(a) && a > 0) {
        const int e = static_cast<int>(std::nearbyint(Log10(a))) - 1;
        decimals_ = e <= 0 ? -e : 0;
        const double f = Power(10, e);
        step_ = std::nearbyint(a / f) * f;
    } else {
        step_ = 0;
    }
    rebuildTicks();
}

void TOsRzeczywista::SetAutoSkalowanie(bool on) {
    // Turning autoscaling on requires a positive step already. Turning it off keeps the step and
    // only rebuilds the ticks.
    if (on && step_ <= 0) throw EPodst(QStringLiteral("TOsRzeczywista.AutoSkalowanie: JednGl <= 0.0"));
    auto_ = on;
    if (on)
        SkalujOsAuto();
    else
        rebuildTicks();
}

void TOsRzeczywista::SetJednGl(double step) {
    if (!(step > 0)) throw EPodst(QStringLiteral("TOsRzeczywista.JednGl: JednGl <= 0.0"));
    if (kind_ == kLogScale && !(step > 1)) throw EPodst(QStringLiteral("TOsRzeczywista.JednGl: JednGl <= 1.0"));
    step_ = step;
    // With autoscaling on, the step is stored, but the ticks keep the step of the last rebuild.
    if (!auto_) rebuildTicks();
}

void TOsRzeczywista::SetMinorDivisions(int n) {
    // The major ticks do not depend on the minor divisions: they stay as they are.
    minor_ = n <= 0 ? 1 : n;
}

void TOsRzeczywista::SetDecimals(int n) {
    // Negative counts are ignored, and the previous decimals stay.
    if (n >= 0) decimals_ = n;
}

void TOsRzeczywista::setOpisChecked(uint8_t value, std::initializer_list<uint8_t> allowed, const QString& message) {
    // A value outside `allowed` throws with `message` and leaves opis_ unchanged.
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) throw EPodst(message);
    opis_ = value;
}

void TOsRzeczywista::Assign(const TObiektRysowany& source) {
    // The reference cast throws std::bad_cast when the source is not a real-number axis.
    const auto& s = dynamic_cast<const TOsRzeczywista&>(source);
    SetName(s.Name());
    p1_ = s.p1_;
    p2_ = s.p2_;
    v1_ = s.v1_;
    v2_ = s.v2_;
    kind_ = s.kind_;
    auto_ = s.auto_;
    font = s.font;
    grid = s.grid;
    gridEnd = s.gridEnd;
    gridPenStyle = s.gridPenStyle;
    step_ = s.step_;
    minor_ = s.minor_;
    intervals = s.intervals;
    opis_ = s.opis_;
    tickLength = s.tickLength;
    firstTick = s.firstTick;
    decimals_ = s.decimals_;
    ticks_ = s.ticks_;
    ticksStale_ = s.ticksStale_;
    ticksStep_ = s.ticksStep_;
    labelFrom = s.labelFrom;
    labelTo = s.labelTo;
    labelKeepOut = s.labelKeepOut;
    labelSpacing = s.labelSpacing;
    gridDrawnBelow = s.gridDrawnBelow;
    gridRedrawIn = s.gridRedrawIn;
    color = s.color;
    position_ = s.position_;
    // The mapping objects are not copied; they are rebuilt here from the copied ranges and kind.
    makeScale();
}

uint16_t TOsRzeczywista::labelAlign() const {
    // X labels are centred on their tick, hanging from their top when they are below the axis. Y
    // labels to the left of the axis are aligned right, and those to the right are aligned left.
    if (alongX()) return opis_ == OdDolu ? (kAlignCenter | kAlignTop) : (kAlignCenter | kAlignBottom);
    return opis_ == OdLewej ? (kAlignRight | kAlignBottom) : (kAlignLeft | kAlignBottom);
}

int TOsRzeczywista::labelOffset() const {
    // The offset is negative when the labels lie toward lower coordinates, that is below an X axis
    // or left of a Y axis.
    const bool towardLower = alongX() ? opis_ == OdDolu : opis_ == OdLewej;
    return towardLower ? -tickLength : tickLength;
}

std::vector<TOsRzeczywista::LabelPlace> TOsRzeczywista::LabelPlaces() const {
    const std::vector<Tick>& ticks = Ticks();
    const int count = static_cast<int>(ticks.size());
    // The list has one entry per tick, all unshown. With no labels, or no ticks, it is returned as
    // it is.
    std::vector<LabelPlace> places(static_cast<size_t>(count));
    if (opis_ == bezOpisu || count == 0) return places;
    TFontDesc f;
    f.face = font.face;
    f.height = font.height;
    f.style = font.style;
    const uint16_t align = labelAlign();
    const int across = position_ + labelOffset();
    const int halfHeight = font.height / 2;
    const bool x = alongX();
    // The label's extent along the axis, and its box on the page.
    auto box = [&](const LabelPlace& p) { return textBounds(f, align, p.anchor.x(), p.anchor.y(), p.text); };
    auto low = [&](const QRectF& b) { return x ? b.left() : b.top(); };
    auto high = [&](const QRectF& b) { return x ? b.right() : b.bottom(); };

    // firstTick and lastTick decide whether the end ticks get labels.
    const int first = firstTick ? 0 : 1;
    const int last = lastTick ? count - 1 : count - 2;
    std::vector<int> shown;
    std::vector<QRectF> boxes(static_cast<size_t>(count));
    for (int i = first; i <= last; ++i) {
        const Tick& t = ticks[static_cast<size_t>(i)];
        // A tick listed twice (a log range that starts at a power) is labelled once.
        if (i > first && t == ticks[static_cast<size_t>(i - 1)]) continue;
        LabelPlace& p = places[static_cast<size_t>(i)];
        p.text = axisLabel(t.value, precision(), decimals_);
        p.anchor = x ? QPoint(t.pixel, across) : QPoint(across, t.pixel - halfHeight);
        // Inward, into the labels' room along the axis.
        const QRectF b = box(p);
        int shift = 0;
        // Example: a box that reaches 510 with labelTo 500 shifts by -10. If that pushes its low
        // edge below labelFrom, the shift toward labelFrom replaces it.
        if (high(b) > labelTo) shift = static_cast<int>(std::floor(labelTo - high(b)));
        if (low(b) + shift < labelFrom) shift = static_cast<int>(std::ceil(labelFrom - low(b)));
        if (x)
            p.anchor.rx() += shift;
        else
            p.anchor.ry() += shift;
        const QRectF moved = box(p);
        boxes[static_cast<size_t>(i)] = moved;
        p.box = moved;
        // A label that meets any keep-out rectangle keeps its place and box, but it is never shown
        // and takes no part in the thinning.
        bool free = true;
        for (const TRect& k : labelKeepOut) {
            const TRect n = NormalizeRect(k);
            if (moved.intersects(QRectF(QPointF(n.Left, n.Top), QPointF(n.Right, n.Bottom)))) free = false;
        }
        if (free) shown.push_back(i);
    }
    // Every second label out, the ends kept, while two would touch.
    const double spacing = labelSpacing >= 0 ? labelSpacing : font.height / 3.0;
    auto crowded = [&](const std::vector<int>& v) {
        for (size_t k = 1; k < v.size(); ++k) {
            const QRectF& a = boxes[static_cast<size_t>(v[k - 1])];
            const QRectF& b = boxes[static_cast<size_t>(v[k])];
            if (std::max(low(a), low(b)) < std::min(high(a), high(b)) + spacing) return true;
        }
        return false;
    };
    // Example: shown [0,1,2,3] keeps [0,2] and adds 3. If 2 and 3 still touch, 2 goes, leaving
    // [0,3]. If those two touch, only 0 stays. Each pass shrinks the list, so the loop ends, with
    // at least one label shown.
    while (shown.size() > 1 && crowded(shown)) {
        std::vector<int> kept;
        for (size_t k = 0; k < shown.size(); k += 2) kept.push_back(shown[k]);
        if (kept.back() != shown.back()) {
            // The last label stays; the one before it goes when the two would touch.
            kept.push_back(shown.back());
            if (kept.size() > 2 && crowded({kept[kept.size() - 2], kept.back()})) kept.erase(kept.end() - 2);
        }
        if (kept.size() == shown.size()) {
            // Only the two ends are left and they touch: the first stays.
            kept.pop_back();
        }
        shown = std::move(kept);
    }
    for (int i : shown) places[static_cast<size_t>(i)].shown = true;
    return places;
}

void TOsRzeczywista::drawAxis(TCanvas& canvas, bool alongX, int precision) {
    // The pen, font, alignment, background mode and brush style are saved here and restored at the
    // end.
    const TPen oldPen = canvas.pen;
    const TFontDesc oldFont = canvas.font;
    const uint16_t oldAlign = canvas.textAlign;
    const int32_t oldBk = canvas.bkMode;
    const BrushStyle oldBrush = canvas.brush.style;
    auto seg = [&](int along1, int across1, int along2, int across2) {
        if (alongX)
            canvas.line(along1, across1, along2, across2);
        else
            canvas.line(across1, along1, across2, along2);
    };

    canvas.pen.color = color;
    seg(p1_, position_, p2_, position_);
    canvas.font.face = font.face;
    canvas.font.height = font.height;
    canvas.font.style = font.style;
    canvas.font.escapement = 0;
    canvas.textAlign = labelAlign();
    // Ticks run from the axis toward the labels' side, tickLength long; they are drawn only when
    // the axis has labels.
    const int d = -labelOffset();
    canvas.bkMode = kTransparent;
    canvas.brush.style = BrushStyle::Clear;

    const std::vector<Tick>& ticks = Ticks();
    const int count = static_cast<int>(ticks.size());
    const int from = firstTick ? 0 : 1;
    const int to = lastTick ? count - 1 : count - 2;
    const std::vector<LabelPlace> places = opis_ != bezOpisu ? LabelPlaces() : std::vector<LabelPlace>();
    // The grid lines start where the ticks start and run the other way, clear of the labels: they
    // are drawn together after the ticks.
    std::vector<QLine> gridLines;
    std::vector<QLine> linesBelow;  // grid lines already on the page
    // This is sorted for binary_search. Grid lines at these pixels are already on the page: they
    // are left out of the full grid and redrawn only inside the gridRedrawIn rectangles.
    std::vector<int32_t> below = gridDrawnBelow;
    std::sort(below.begin(), below.end());
    for (int i = from; i <= to; ++i) {
        const Tick& t = ticks[static_cast<size_t>(i)];
        if (opis_ != bezOpisu) {
            canvas.pen = TPen{color, PenStyle::Solid, oldPen.width};
            seg(t.pixel, position_, t.pixel, position_ - d);
            const LabelPlace& place = places[static_cast<size_t>(i)];
            if (place.shown) canvas.textOut(place.anchor.x(), place.anchor.y(), place.text);
        }
        if (grid) {
            const QLine line =
                alongX ? QLine(t.pixel, position_, t.pixel, gridEnd) : QLine(position_, t.pixel, gridEnd, t.pixel);
            (std::binary_search(below.begin(), below.end(), t.pixel) ? linesBelow : gridLines).push_back(line);
        }
    }
    if (!gridLines.empty() || !linesBelow.empty()) {
        canvas.pen = TPen{color, gridPenStyle, gridPenWidth};
        canvas.lines(gridLines);
        for (const TRect& box : gridRedrawIn) {
            const TRect b = NormalizeRect(box);
            std::vector<QLine> across;
            for (const QLine& l : linesBelow) {
                const int at = alongX ? l.x1() : l.y1();
                // Only lines whose position along the axis falls within the rectangle are redrawn,
                // clipped to it.
                if (at >= (alongX ? b.Left : b.Top) && at <= (alongX ? b.Right : b.Bottom)) across.push_back(l);
            }
            if (across.empty()) continue;
            canvas.pushClip(b);
            canvas.lines(across);
            canvas.popClip();
        }
        canvas.pen = TPen{color, PenStyle::Solid, oldPen.width};
    }
    (void)alongX;
    (void)precision;

    // Minor ticks are half a major tick long and appear only on linear, labelled axes with two or
    // more ticks. Their spacing comes from the first two ticks. For example, ticks 100 px apart
    // with minor_ 4 put minor ticks at +25, +50 and +75.
    if (kind_ == kLinearScale && minor_ != 1 && opis_ != bezOpisu && count >= 2) {
        const int half = d / 2;
        const double D = ticks[1].pixel - ticks[0].pixel;
        const double part = D / minor_;
        // The minor ticks are solid lines of one pen: they go to the device in one call.
        std::vector<QLine> minorTicks;
        auto minorAt = [&](int64_t at) {
            const int along = static_cast<int>(at);
            if (alongX)
                minorTicks.emplace_back(along, position_, along, position_ - half);
            else
                minorTicks.emplace_back(position_, along, position_ - half, along);
        };
        // When the first two ticks share a pixel, the part is 0, and no minor ticks are made.
        if (part != 0) {
            for (int i = 0; i + 1 < count; ++i)
                for (int m = 1; m < minor_; ++m)
                    minorAt(ticks[static_cast<size_t>(i)].pixel + std::llround(std::nearbyint(m * D / minor_)));
            constexpr int64_t kMaxOutside = 10000;
            const int x0 = ticks.front().pixel;
            const int xl = ticks.back().pixel;
            // Minor ticks also extend past the end ticks to p1_ and p2_, at most 10000 on each
            // side. For example, a first tick at 130 with p1 at 100 and a part of 25 adds one
            // minor tick at 105.
            const int64_t before =
                std::min<int64_t>(kMaxOutside, std::llabs(static_cast<int64_t>(std::trunc((p1_ - x0) / part))));
            for (int64_t u = 1; u <= before; ++u) minorAt(x0 - static_cast<int64_t>(std::nearbyint(u * part)));
            const int64_t after =
                std::min<int64_t>(kMaxOutside, std::llabs(static_cast<int64_t>(std::trunc((p2_ - xl) / part))));
            for (int64_t u = 1; u <= after; ++u) minorAt(xl + static_cast<int64_t>(std::nearbyint(u * part)));
        }
        canvas.lines(minorTicks);
    }

    canvas.pen = oldPen;
    canvas.font = oldFont;
    canvas.textAlign = oldAlign;
    canvas.bkMode = oldBk;
    canvas.brush.style = oldBrush;
}

TOsRzeczywistaX::TOsRzeczywistaX(uint8_t kind, int p1, int p2, int position, double v1, double v2)
    : TOsRzeczywista(kTOsRzeczywistaX, QStringLiteral("OsX_"), kind, p1, p2, position, v1, v2, OdDolu) {}

void TOsRzeczywistaX::SetOpis(uint8_t value) {
    setOpisChecked(value, {OdDolu, OdGory, bezOpisu}, QStringLiteral("TOsRzeczywistaX.Opis: OdDolu, OdGory, bezOpisu"));
}

void TOsRzeczywistaX::Draw(TCanvas& canvas) {
    // A hidden axis draws nothing, not even through the base class.
    if (!visible) return;
    drawAxis(canvas, true, 12);
    TObiektRysowany::Draw(canvas);
}

TOsRzeczywistaY::TOsRzeczywistaY(uint8_t kind, int p1, int p2, int position, double v1, double v2)
    : TOsRzeczywista(kTOsRzeczywistaY, QStringLiteral("OsY_"), kind, p1, p2, position, v1, v2, OdLewej) {}

void TOsRzeczywistaY::SetOpis(uint8_t value) {
    setOpisChecked(value, {OdLewej, OdPrawej, bezOpisu},
                   QStringLiteral("TOsRzeczywistaY.Opis: OdLewej, OdPrawej, bezOpisu"));
}

void TOsRzeczywistaY::Draw(TCanvas& canvas) {
    if (!visible) return;
    drawAxis(canvas, false, 5);
    TObiektRysowany::Draw(canvas);
}

}  // namespace drawing
