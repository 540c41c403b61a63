/*
 * A chart column for a page that flips the base chart's vertical sense so depth grows downward. It
 * restyles both axes after every line rebuild and draws a boxed legend of its lines after the base
 * drawing. LegendBox computes the same rectangle that drawLegend frames, so their offsets must
 * change together.
 */
#include "presentation/pages/CptChart.h"

#include <cmath>

#include <drawing/Canvas.h>

namespace presentation {

using namespace drawing;

// The base chart puts its X axis at its "bottom" and maps the lowest Y value there: the column's
// upper edge takes that role so that values run along the top and depth grows downward.
TCPTWykres::TCPTWykres(int left, int upperY, int right, int lowerY)
    : TWykres(left, lowerY, right, upperY), upperY_(upperY), lowerY_(lowerY) {
    rangeMode = kMarginRange;
    grid = true;
    frame = true;
}

namespace {
// For example, 2.0 gives true, while 2.5 and infinity give false.
bool wholeNumber(double v) { return std::isfinite(v) && v == std::trunc(v); }

void pageAxisLook(TOsRzeczywista& axis, uint8_t opis) {
    axis.SetOpis(opis);
    axis.SetMinorDivisions(2);
    axis.font.height = 28;
    // A whole major step, such as 5, gets labels without decimals ("5, 10", not "5.0").
    if (wholeNumber(axis.JednGl())) axis.SetDecimals(0);
}
}  // namespace

void TCPTWykres::RebuildLines() {
    // The base rebuild comes first because it sets up the axes the following lines restyle. A
    // fixed depth step then replaces the depth axis's autoscaling.
    TWykres::RebuildLines();
    TOsRzeczywistaX* x = AxisX();
    TOsRzeczywistaY* y = AxisY();
    if (!x || !y) return;
    if (!depthGridAuto && depthGridStep > 0) {
        y->SetAutoSkalowanie(false);
        y->SetJednGl(depthGridStep);
    }
    pageAxisLook(*x, OdGory);
    pageAxisLook(*y, OdLewej);
    paintMode = 2;
}

double TCPTWykres::PixelToDepth(int y) const { return AxisY() ? AxisY()->PixelToValue(y) : 0.0; }

void TCPTWykres::Draw(TCanvas& canvas) {
    TWykres::Draw(canvas);
    drawLegend(canvas);
}

TRect TCPTWykres::LegendBox() const {
    const int n = Lines().Count();
    if (n == 0) return TRect{};
    // The box is 200 wide at the right edge and 40 high per line, hanging down from lowerY_ + 145.
    // For example, 3 lines span from lowerY_ + 25 to lowerY_ + 145. No lines gives an empty
    // rectangle.
    return TRect{right - 200, lowerY_ + 145, right, lowerY_ + 145 - 40 * n};
}

void TCPTWykres::drawLegend(TCanvas& canvas) {
    TListaLiniWyk& lines = Lines();
    const int n = lines.Count();
    if (n == 0) return;
    // The canvas state is saved here and restored at the end, so the legend's pen, brush,
    // alignment and font do not leak into later drawing.
    const TPen oldPen = canvas.pen;
    const TBrush oldBrush = canvas.brush;
    const int32_t oldBk = canvas.bkMode;
    const uint16_t oldAlign = canvas.textAlign;
    const TFontDesc oldFont = canvas.font;

    const int R = right;
    const int L = lowerY_;
    canvas.pen = TPen{clBlack, PenStyle::Solid, 1};
    canvas.brush = TBrush{clWhite, BrushStyle::Solid};
    const TRect box = LegendBox();
    canvas.rectangle(box.Left, box.Top, box.Right, box.Bottom);
    canvas.bkMode = kTransparent;
    canvas.textAlign = kAlignLeft | kAlignTop;
    for (int k = 0; k < n; ++k) {
        const TLiniaWykresu* line = lines.GetLine(k);
        if (!line) continue;
        TFontDesc font;
        font.face = QStringLiteral("Arial");
        font.height = 26;
        canvas.font = font;
        // Row k's name sits 35 units below row k−1's, and its pen sample is drawn 15 units below
        // the name's top.
        canvas.textOut(R - 190, L + 140 - 35 * k, line->Name());
        const bool solid = line->penStyle == PenStyle::Solid;
        // Solid lines are drawn 4 wide in the key so they stand out; other pen styles keep width
        // 1.
        canvas.pen = TPen{line->penColor, line->penStyle, solid ? 4 : 1};
        canvas.line(R - 60, L + 125 - 35 * k, R - 15, L + 125 - 35 * k);
    }

    canvas.pen = oldPen;
    canvas.brush = oldBrush;
    canvas.bkMode = oldBk;
    canvas.textAlign = oldAlign;
    canvas.font = oldFont;
}

}  // namespace presentation
