/*
 * Lays out and draws a chart. TWykres finds the data range of its TLiniaWykresu lines, builds a
 * linear X and Y axis over that range and hands both axes to each line. Each line then converts
 * its points to page pixels and labels its rightmost point. GetDataRange sets noData, SetupAxes
 * must precede RebuildLines so the lines have axes to convert with, and Draw paints axes, lines,
 * grid, titles and frame in that order. Point buffers can be handed to a BufferRecycler for reuse.
 */
#include "drawing/Chart.h"

#include <cmath>
#include <limits>

#include "drawing/Canvas.h"
#include "drawing/TextObject.h"

namespace drawing {

// ---- TLiniaWykresu

TLiniaWykresu::TLiniaWykresu() : TLiniaLamana(kTLiniaWykresu, QString(), {}) {}

void TLiniaWykresu::BuildPoints() {
    vertices.clear();
    // Without both axes the line stays empty.
    if (!axisX_ || !axisY_) return;
    vertices.reserve(points.size());
    const TLinFuncPrzel* x = axisX_->LinearScale();
    const TLinFuncPrzel* y = axisY_->LinearScale();
    if (x && y) {
        // Linear axes, as chart curves have them: the same conversion without two calls per point.
        const double fx = x->factor, ox = x->offset, fy = y->factor, oy = y->offset;
#if defined(__SSE2__)
        // Both coordinates of a point at once, as toPixel converts each: a value beyond the int32
        // range, infinite or not a number gives 0; any other is rounded half to even.
        static_assert(sizeof(TPunktWykresu) == 8 && sizeof(QPoint) == 8);
        const __m128d factor = _mm_set_pd(fy, fx), offset = _mm_set_pd(oy, ox);
        // above holds the lowest bound and below the highest. Both comparisons are strict, and NaN
        // fails both, so the mask is zero for those values.
        const __m128d above = _mm_set1_pd(-2147483648.0), below = _mm_set1_pd(2147483647.0);
        vertices.resize(points.size());
        QPoint* out = vertices.data();
        for (const TPunktWykresu& p : points) {
            // Reads the point's two floats as one 64-bit load; the static_assert fixes that
            // layout. vertices was resized first because the loop writes through a raw pointer.
            const __m128 xy = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(&p)));
            const __m128d v = _mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(xy), factor), offset);
            const __m128d inRange = _mm_and_pd(_mm_cmpgt_pd(v, above), _mm_cmplt_pd(v, below));
            // Takes the low half of each 64-bit mask into lanes 0 and 1, next to the two ints
            // cvtpd_epi32 packs there. A false mask zeroes its coordinate in the AND below.
            const __m128i fits = _mm_shuffle_epi32(_mm_castpd_si128(inRange), _MM_SHUFFLE(3, 1, 2, 0));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out++), _mm_and_si128(_mm_cvtpd_epi32(v), fits));
        }
#else
        for (const TPunktWykresu& p : points)
            vertices.emplace_back(toPixel(double(p.x) * fx + ox), toPixel(double(p.y) * fy + oy));
#endif
        return;
    }
    // Other scales convert each coordinate through the axis.
    for (const TPunktWykresu& p : points) vertices.emplace_back(axisX_->ValueToPixel(p.x), axisY_->ValueToPixel(p.y));
}

void TLiniaWykresu::Rebuild() {
    BuildPoints();
    labelText_.reset();
    labelLaidOut_ = false;
    if (points.empty() || !axisX_ || !axisY_) return;
    // The label anchors at the point with the largest x. On ties the first such point wins because
    // the comparison is strict.
    size_t best = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i].x > points[best].x) best = i;
    // label.left(37) keeps at most 37 characters.
    auto text = std::make_unique<TTekst>(axisX_->ValueToPixel(points[best].x), axisY_->ValueToPixel(points[best].y),
                                         label.left(37));
    text->font.face = QStringLiteral("Arial");
    text->font.height = 36;
    labelText_ = std::move(text);
}

void TLiniaWykresu::GiveBuffers(BufferRecycler& recycler) {
    TLiniaLamana::GiveBuffers(recycler);
    recycler.Give(std::move(points));
    // Clearing after the move makes points empty whatever state the move left it in.
    points.clear();
}

void TLiniaWykresu::Draw(TCanvas& canvas) {
    TLiniaLamana::Draw(canvas);
    if (!labelText_) return;
    // Layout needs a canvas, so it runs on the first Draw after each Rebuild, which resets the
    // flag.
    if (!labelLaidOut_) {
        labelText_->Layout(canvas);
        labelLaidOut_ = true;
    }
    TListaRysowana::DrawObject(canvas, *labelText_);
}

// ---- TWykres

TWykres::TWykres(int left_, int top_, int right_, int bottom_)
    : TObiektRysowany(kTWykres, QString()), left(left_), right(right_), top(top_), bottom(bottom_) {}

TWykres::~TWykres() = default;

void TWykres::GiveBuffers(BufferRecycler& recycler) {
    for (int i = 0; i < lines_.Count(); ++i) lines_.GetItem(i)->GiveBuffers(recycler);
}

void TWykres::GetDataRange(DataRange& range) {
    // kNoRange leaves the caller's range untouched and noData as it was.
    if (rangeMode == kNoRange) return;
    bool any = false;
    DataRange r{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (int i = 0; i < lines_.Count(); ++i) {
        const TLiniaWykresu* line = lines_.GetLine(i);
        if (!line) continue;
        // The extremes of the line's finite points, kept as floats (the points' own type) without a
        // branch per point: a page of many samples is ranged at every rebuild.
        float minX = std::numeric_limits<float>::infinity(), minY = minX;
        float maxX = -minX, maxY = -minX;
        for (const TPunktWykresu& p : line->points) {
            // x - x is 0 for a finite x, NaN for an infinite or NaN one.
            const bool finite = (p.x - p.x) + (p.y - p.y) == 0;
            minX = finite && p.x < minX ? p.x : minX;
            maxX = finite && p.x > maxX ? p.x : maxX;
            minY = finite && p.y < minY ? p.y : minY;
            maxY = finite && p.y > maxY ? p.y : maxY;
        }
        // A line without one finite point keeps min=+inf and max=-inf and is skipped.
        if (!(minX <= maxX)) continue;
        any = true;
        r.minX = std::min(r.minX, double(minX));
        r.maxX = std::max(r.maxX, double(maxX));
        r.minY = std::min(r.minY, double(minY));
        r.maxY = std::max(r.maxY, double(maxY));
    }
    // With no finite data anywhere, noData is set and a 0..100 box is used on both axes.
    if (!any) {
        noData = true;
        range = DataRange{0, 0, 100, 100};
        return;
    }
    noData = false;
    // Adds a 5% margin above x and y and below y; x gets none at its low end. The y margin uses
    // the already widened maxY: y from 0 to 100 gives maxY 105, then minY 0 - 0.05*105 = -5.25.
    r.maxX += 0.05 * (r.maxX - r.minX);
    r.maxY += 0.05 * (r.maxY - r.minY);
    r.minY -= 0.05 * (r.maxY - r.minY);
    // ratio compares the page's height/width with the data's height/width, and one range is
    // stretched so both axes get the same pixels per unit. For a page 1000 wide and 500 high with
    // data 0..10 on both axes, ratio is 0.5 and maxX becomes 20, giving 50 pixels per unit on each
    // axis.
    if (rangeMode == kEqualScaleRange && r.maxX > r.minX && r.maxY > r.minY && right != left) {
        const double ratio =
            std::abs(double(top - bottom) / (right - left)) / std::abs((r.maxY - r.minY) / (r.maxX - r.minX));
        if (ratio >= 1)
            r.maxY = r.minY + (r.maxY - r.minY) * ratio;
        else if (ratio > 0)
            r.maxX = r.minX + (r.maxX - r.minX) / ratio;
    }
    // A single-valued range, such as one finite point, is widened by 1 so neither axis has zero
    // length.
    if (r.maxX == r.minX) r.maxX = r.minX + 1;
    if (r.maxY == r.minY) r.maxY = r.minY + 1;
    range = r;
}

// Starts from a power of ten near a tenth of the range and halves it if it exceeds a fifth of the
// range. It then doubles the step until at most limit steps span the range: with R=37, limit 5 and
// step 5, 7.4 > 5 doubles it to 10. A non-finite range gives 1, and a limit below 1 counts as 1.
double TWykres::StepFor(double range, int limit) {
    const double R = std::abs(range);
    if (!std::isfinite(R)) return 1;
    double step = Power(10, std::nearbyint(Log10(R) - 1));
    if (R / 5 < step) step /= 2;
    if (limit < 1) limit = 1;
    while (R / limit > step) step *= 2;
    return step;
}

// The lines receive raw pointers to the axes owned here, so those pointers stay valid only until
// the next SetupAxes or the chart's destruction. Auto scaling is switched off so each axis keeps
// the given range.
void TWykres::SetupAxes(const DataRange& range) {
    axisX_.reset();
    axisY_.reset();
    axisX_ = std::make_unique<TOsRzeczywistaX>(kLinearScale, left, right, bottom, range.minX, range.maxX);
    axisX_->font.height = 30;
    axisX_->SetJednGl(StepFor(range.maxX - range.minX, tickLimitX));
    axisX_->SetAutoSkalowanie(false);
    axisX_->SetMinorDivisions(10);
    axisY_ = std::make_unique<TOsRzeczywistaY>(kLinearScale, bottom, top, left, range.minY, range.maxY);
    axisY_->font.height = 30;
    axisY_->SetJednGl(StepFor(range.maxY - range.minY, tickLimitY));
    axisY_->SetAutoSkalowanie(false);
    axisY_->SetMinorDivisions(10);
    for (int i = 0; i < lines_.Count(); ++i) {
        if (TLiniaWykresu* line = lines_.GetLine(i)) {
            line->SetAxisX(axisX_.get());
            line->SetAxisY(axisY_.get());
        }
    }
}

void TWykres::RebuildLines() {
    if (noData) return;
    for (int i = 0; i < lines_.Count(); ++i)
        if (TLiniaWykresu* line = lines_.GetLine(i)) line->Rebuild();
}

std::vector<int32_t> TWykres::HorizontalGridLines() const {
    std::vector<int32_t> out;
    if (!grid || !horizontalGrid || !axisY_) return out;
    const auto& ticks = axisY_->Ticks();
    out.reserve(ticks.size());
    for (size_t i = 0; i < ticks.size(); ++i) {
        // Skips the last tick when top minus its pixel is below 25, so no grid line sits close to
        // the frame edge.
        if (i + 1 == ticks.size() && top - ticks[i].pixel < 25) continue;
        out.push_back(ticks[i].pixel);
    }
    return out;
}

void TWykres::drawGrid(TCanvas& canvas) {
    // The pen is saved and restored around the dotted grid pen, and all segments go to the canvas
    // in one lines call.
    const TPen oldPen = canvas.pen;
    canvas.pen = TPen{gridColor, PenStyle::Dot, gridPenWidth};
    std::vector<QLine> lines;
    if (grid && verticalGrid && axisX_) {
        const auto& ticks = axisX_->Ticks();
        lines.reserve(ticks.size() + (axisY_ ? axisY_->Ticks().size() : 0));
        for (size_t i = 0; i < ticks.size(); ++i) {
            if (i + 1 == ticks.size() && right - ticks[i].pixel < 25) continue;
            lines.emplace_back(ticks[i].pixel, top, ticks[i].pixel, bottom);
        }
    }
    for (int32_t y : HorizontalGridLines()) lines.emplace_back(left, y, right, y);
    canvas.lines(lines);
    canvas.pen = oldPen;
}

void TWykres::DrawTitles(TCanvas& canvas) {
    const TFontDesc oldFont = canvas.font;
    const int32_t oldBk = canvas.bkMode;
    const uint16_t oldAlign = canvas.textAlign;
    TFontDesc title;
    title.face = QStringLiteral("Arial CE");
    title.height = 36;
    title.color = oldFont.color;
    canvas.bkMode = kTransparent;
    if (axisX_ && !titleX.isEmpty()) {
        canvas.font = title;
        canvas.textAlign = kAlignRight | kAlignBottom;
        // The X title goes at the axis position plus 60, or minus 100 when GetOpis() is OdDolu. It
        // is right-aligned 50 before the axis end and cut to 64 characters.
        const int y = axisX_->GetOpis() != OdDolu ? axisX_->Position() + 60 : axisX_->Position() - 100;
        canvas.textOut(axisX_->GetEndPoint().x() - 50, y, titleX.left(64));
    }
    if (axisY_ && !titleY.isEmpty()) {
        canvas.font = title;
        // -900 tenths of a degree turns the Y title a quarter turn.
        canvas.font.escapement = -900;
        canvas.textAlign = kAlignRight | kAlignTop;
        canvas.textOut(axisY_->Position() - 160, std::max(axisY_->P1(), axisY_->P2()) - 100, titleY.left(64));
    }
    canvas.font = oldFont;
    canvas.bkMode = oldBk;
    canvas.textAlign = oldAlign;
}

void TWykres::Draw(TCanvas& canvas) {
    if (axisX_) axisX_->Draw(canvas);
    if (axisY_) axisY_->Draw(canvas);
    lines_.Draw(canvas);
    drawGrid(canvas);
    DrawTitles(canvas);
    if (frame) {
        // The frame is drawn last, and the pen width and colour set here remain on the canvas
        // after the call.
        canvas.pen.width = framePenWidth;
        canvas.pen.color = clBlack;
        canvas.moveTo(left, top);
        canvas.lineTo(right, top);
        canvas.lineTo(right, bottom);
        canvas.lineTo(left, bottom);
        canvas.lineTo(left, top);
    }
    TObiektRysowany::Draw(canvas);
}

}  // namespace drawing
