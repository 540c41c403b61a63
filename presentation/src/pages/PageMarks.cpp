/*
 * Builds the marks the test pages draw over their graphs and adds them to a drawing list:
 * missing-value runs, the water-table mark on the depth axis or above the graph, and the text and
 * line helpers they rest on. Depths shown in reference mode are the ground level Z minus the
 * value. Each object is made through list.AddNew, and the pointer it returns is used to set pen,
 * brush or font afterwards.
 */
#include "PageMarks.h"

#include <algorithm>
#include <cmath>

#include <drawing/Shapes.h>
#include <drawing/TextObject.h>
#include <platform/Cp1250.h>
#include <platform/Numbers.h>

#include "presentation/PresentationState.h"

namespace presentation {

using namespace drawing;

namespace {

void addTriangle(TListaRysowana& list, int x, int y, TColor colour) {
    // Apex at (x, y), base 32 px wide and 30 px lower, filled in the same colour as its outline.
    auto* t = list.AddNew(std::make_unique<TWielobok>(std::vector<QPoint>{{x, y}, {x - 16, y + 30}, {x + 16, y + 30}}));
    t->penColor = colour;
    t->brush = TBrush{colour, BrushStyle::Solid};
}
}  // namespace

QString depthLabel(const PresentationState& st) {
    // Labels are held as CP1250 bytes.
    return platform::fromCp1250(st.Labels[static_cast<std::size_t>(LabelDepth)]);
}

void saneRange(double& lo, double& hi, double span) {
    // E.g. lo = NaN and hi = 5 with span 1 give 0..5; lo = 3 and hi = 3 give 3..4.
    if (!std::isfinite(lo)) lo = 0;
    if (!std::isfinite(hi)) hi = lo + span;
    if (!(hi > lo)) hi = lo + span;
    // Far from zero, adding the span may not change the number at all.
    if (!(hi > lo) || !std::isfinite(hi - lo)) {
        // E.g. lo = 1e17: lo + 1 rounds back to lo, so the range becomes 0..span.
        lo = 0;
        hi = span;
    }
}

std::optional<double> groundLevel(const TDaneSondowania& s) { return platform::parseFloat(s.Z); }

bool referenceMode(const TDaneSondowania& s) { return s.DepthToReference && groundLevel(s).has_value(); }

void addMissingRunMarks(TListaRysowana& list, const PresentationState& st, int channel,
                        const TOsRzeczywistaX& valueAxis, const TOsRzeczywistaY& depthAxis, double start, double end) {
    // A channel outside 1..kChannelCount draws nothing.
    if (channel < 1 || channel > kChannelCount) return;
    const auto c = static_cast<std::size_t>(channel);
    const TDaneSondowania& s = st.CurrentSounding;
    const std::vector<int>& starts = st.MissingRuns.Starts[c];
    const std::vector<int>& ends = st.MissingRuns.Ends[c];
    const TColor colour = st.Options.Colours[c];
    const int x = valueAxis.ValueToPixel(0);
    // Both lists open with an entry 0.
    for (std::size_t r = 1; r < starts.size() && r < ends.size(); ++r) {
        const int first = starts[r], last = ends[r];
        // Runs hold 1-based sample numbers; a one-sample run, or one outside 1..Count or reversed,
        // is skipped.
        if (first == last || first < 1 || last > s.Count || first > last) continue;
        const double d1 = s.Depth()[first - 1];
        const double d2 = s.Depth()[last - 1];
        // A run wholly outside the window is dropped; one that overlaps is clipped to the window's
        // edges.
        if (d2 < start || d1 > end) continue;
        const int y1 = depthAxis.ValueToPixel(std::clamp(d1, start, end));
        const int y2 = depthAxis.ValueToPixel(std::clamp(d2, start, end));
        addLine(list, x, y1, x, y2, 8, colour);
    }
}

QString waterTableText(const TDaneSondowania& s, const PageLook& look, double v) {
    if (referenceMode(s)) {
        // E.g. Z = 100 and v = 2.5 give 97.5, or "319.88" when depths are in feet.
        const double level = *groundLevel(s) - v;
        return QString::fromStdString(platform::formatFixed(look.DepthInFeet ? level / kFoot : level, 2));
    }
    return QString::fromStdString(platform::formatFixed(look.DepthInFeet ? v / kFoot : v, 2));
}

void addWaterOnAxis(TListaRysowana& list, int left, int y, const QString& text) {
    // The triangle sits 30 px inside the graph; its line runs from the left edge to 66 px past the
    // apex, with the text 23 px right of it.
    const int x = left + 30;
    addTriangle(list, x, y, kPageBlue);
    addLine(list, left, y, x + 66, y, 1, clBlack);
    addText(list, x + 23, y, text, 30);
}

void addWaterAbove(TListaRysowana& list, int x, int y, const QString& text, int textHeight, TColor triangle,
                   TColor arrow) {
    addTriangle(list, x, y, triangle);
    // From the triangle a line runs 40 px left, then 40 px down, ending in a filled arrowhead
    // pointing down at (x - 40, y + 40).
    addLine(list, x + 15, y, x - 40, y, 1, clBlack);
    addLine(list, x - 40, y + 40, x - 40, y, 1, clBlack);
    auto* head = list.AddNew(
        std::make_unique<TWielobok>(std::vector<QPoint>{{x - 43, y + 27}, {x - 40, y + 40}, {x - 37, y + 27}}));
    head->penColor = arrow;
    head->brush = TBrush{arrow, BrushStyle::Solid};
    addText(list, x + 23, y, text, textHeight);
}

TTekst* addText(TListaRysowana& list, int x, int y, const QString& text, int height) {
    auto* t = list.AddNew(std::make_unique<TTekst>(x, y, text));
    // Only the face and height are set; everything else keeps TTekst's defaults.
    t->font.face = QStringLiteral("Arial");
    t->font.height = height;
    return t;
}

TLinia* addLine(TListaRysowana& list, int x1, int y1, int x2, int y2, int width, TColor colour) {
    auto* l = list.AddNew(std::make_unique<TLinia>(x1, y1, x2, y2));
    l->penWidth = width;
    l->penColor = colour;
    return l;
}

}  // namespace presentation
