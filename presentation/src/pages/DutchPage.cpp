/*
 * Lays out and builds a page with two graphs side by side, sharing one depth scale. The wider left
 * graph holds two channels on value axes at its top and bottom edges; the narrower right graph
 * holds one channel. LayoutDutchPage computes the geometry from the page setup and the depth
 * window. BuildDutchPage uses that geometry to add the frame, depth axes, curves, keys, divider,
 * pre-drilling bars and water table to the drawing list. The keys are drawn before the axes' label
 * keep-out boxes are set, because those boxes come from the rectangles the keys return.
 */
#include "presentation/pages/DutchPage.h"

#include <algorithm>
#include <cmath>

#include <drawing/Canvas.h>
#include <drawing/Axes.h>
#include <drawing/Shapes.h>
#include <drawing/TextObject.h>
#include <drawing/Chart.h>
#include <platform/Cp1250.h>
#include <platform/Numbers.h>

#include "PageMarks.h"
#include "presentation/PresentationState.h"

namespace presentation {

using namespace drawing;

namespace {

constexpr int kLeftOffset = 170;
// The left graph's share of the width after the depth-axis offset. The right graph gets the rest.
constexpr double kLeftShare = 0.6757;
constexpr int kLowerOffset = 310;
constexpr int kUpperOffset = 110;

struct ValueRange {
    double min, max;
};

// A channel outside 1..kChannelCount gives 0..1, and a non-finite or zero maximum becomes 1. For
// example, max 20 with min 25 gives min 19, while max 5e8 gives min 5e8 − 500.
ValueRange channelRange(const PresentationState& st, int c) {
    if (c < 1 || c > kChannelCount) return {0, 1};
    double max = st.Settings.Maxima[static_cast<std::size_t>(c)];
    double min = st.Settings.Minima[static_cast<std::size_t>(c)];
    if (!std::isfinite(max) || max == 0) max = 1.0;
    // One unit below the maximum, or a millionth of it where one unit is lost in a huge value.
    if (!std::isfinite(min) || min >= max) min = max - std::max(1.0, std::fabs(max) * 1e-6);
    saneRange(min, max);
    return {min, max};
}

// A channel counts as holding data only when the sounding has it and has at least one sample.
bool holdsData(const PresentationState& st, int c) { return st.CurrentSounding.has(c) && st.CurrentSounding.Count > 0; }

// A fixed step applies only when automatic depth grid is off and the step is positive; otherwise
// the axis scales itself.
void depthAxisLook(TOsRzeczywistaY& axis, const PresentationState& st, int gridEnd) {
    axis.grid = true;
    axis.gridEnd = gridEnd;
    axis.SetMinorDivisions(5);
    axis.font.height = 28;
    if (!st.Options.DepthGridAuto && st.Options.DepthGridStep > 0) {
        axis.SetAutoSkalowanie(false);
        axis.SetJednGl(st.Options.DepthGridStep);
    }
}

// The axis sits at height y between x1 and x2, and its grid lines run to gridEnd.
TOsRzeczywistaX* addValueAxis(TListaRysowana& list, int x1, int x2, int y, ValueRange r, int gridEnd, uint8_t opis) {
    auto* axis = list.AddNew(std::make_unique<TOsRzeczywistaX>(kLinearScale, x1, x2, y, r.min, r.max));
    axis->grid = true;
    axis->gridEnd = gridEnd;
    axis->font.height = 28;
    axis->SetOpis(opis);
    axis->SetAutoSkalowanie(true);
    axis->SetMinorDivisions(2);
    return axis;
}

// The curve is given its axes and name before AddDutchCurve fills its points. BuildPoints is
// called only after that.
TLiniaWykresu* addCurve(const PresentationState& st, const PageLook& look, TListaRysowana& list, int channel,
                        double limit, const DutchLayout& d, TOsRzeczywistaX& valueAxis, TOsRzeczywistaY& depthAxis) {
    auto curve = std::make_unique<TLiniaWykresu>();
    // The points go into memory the list's previous page gave back.
    curve->points = list.Recycler().TakeChartPoints();
    curve->vertices = list.Recycler().TakeVertices();
    curve->SetAxisX(&valueAxis);
    curve->SetAxisY(&depthAxis);
    curve->SetName(channelCaption(st, channel));
    AddDutchCurve(st, *curve, channel, limit, d.End, d.Start);
    curve->BuildPoints();
    const TPen pen = channelPen(st, look, channel);
    curve->penColor = pen.color;
    curve->penStyle = pen.style;
    curve->penWidth = pen.width;
    return list.AddNew(std::move(curve));
}

}  // namespace

// For example, a 2100-wide page with 100 margins gives GraphWidth 1730, LeftWidth round(1168.96) =
// 1169 and RightWidth 561.
DutchLayout LayoutDutchPage(const PresentationState& st, const PageLook& look) {
    const TPageSetup& p = st.Options.Page;
    DutchLayout d;
    d.GraphWidth = p.PageWidth - p.LeftMargin - p.RightMargin - kLeftOffset;
    d.LeftWidth = static_cast<int>(platform::roundHalfEven(d.GraphWidth * kLeftShare));
    d.RightWidth = d.GraphWidth - d.LeftWidth;
    d.GraphHeight = p.PageHeight - p.TopMargin - p.BottomMargin - kLowerOffset - kUpperOffset;
    d.LowerY = p.BottomMargin + kLowerOffset;
    d.UpperY = p.PageHeight - p.TopMargin - kUpperOffset;
    d.Left = p.LeftMargin + kLeftOffset;
    // Right − RightWidth equals Left + LeftWidth, so the divider is exactly the left graph's right
    // edge.
    d.Divider = p.PageWidth - p.RightMargin - d.RightWidth;
    d.Right = p.PageWidth - p.RightMargin;
    d.Start = st.Settings.PageWindowStart;
    d.End = st.Settings.PageWindowEnd;
    // For example, PageScale 100 and GraphHeight 2500 make End = Start + 25. saneRange then orders
    // or widens the pair as it requires.
    if (look.UserScale) d.End = d.Start + look.PageScale * double(d.GraphHeight) / 10000.0;
    saneRange(d.Start, d.End);
    return d;
}

DutchLayout BuildDutchPage(const PresentationState& st, const PageLook& look, TListaRysowana& list) {
    const TDaneSondowania& s = st.CurrentSounding;
    const TPageSetup& p = st.Options.Page;
    const int L1 = st.Options.DutchLeft1, R = st.Options.DutchRight, L2 = st.Options.DutchLeft2;
    // Each channel's value range comes from the settings' minima and maxima, never from the
    // samples themselves.
    const ValueRange r1 = channelRange(st, L1), rr = channelRange(st, R), r2 = channelRange(st, L2);
    const DutchLayout d = LayoutDutchPage(st, look);

    auto* frame = list.AddNew(std::make_unique<TProstokat>(p.LeftMargin, p.BottomMargin, p.PageWidth - p.RightMargin,
                                                           p.PageHeight - p.TopMargin));
    frame->penWidth = 3;

    // The depth axis in metres; a second one in feet or to the reference level takes its place.
    auto* depth =
        list.AddNew(std::make_unique<TOsRzeczywistaY>(kLinearScale, d.UpperY, d.LowerY, d.Left, d.Start, d.End));
    // Curves, marks and pre-drilling bars always map through this metre axis, even when it is
    // hidden.
    depthAxisLook(*depth, st, d.Right);
    QString title = depthLabel(st) + (look.DepthInFeet ? QStringLiteral(" [ft]") : QStringLiteral(" [m]"));
    TOsRzeczywistaY* shown = depth;
    const bool reference = referenceMode(s);
    const double unit = look.DepthInFeet ? kFoot : 1.0;
    std::optional<double> z;
    // For feet, values are divided by kFoot. For a reference level, depth d becomes z − d. For
    // example, z = 120 with a window of 0..20 shows 120..100.
    if (reference || look.DepthInFeet) {
        double v1 = d.Start / unit, v2 = d.End / unit;
        if (reference) {
            z = groundLevel(s);
            v1 = (*z - d.Start) / unit;
            v2 = (*z - d.End) / unit;
            // Reference mode uses title 1 for feet and title 0 for metres; below-ground feet uses
            // title 2.
            title = look.Texts.DutchDepthTitles[look.DepthInFeet ? 1 : 0];
        } else {
            title = look.Texts.DutchDepthTitles[2];
        }
        shown = list.AddNew(std::make_unique<TOsRzeczywistaY>(kLinearScale, d.UpperY, d.LowerY, d.Left, v1, v2));
        depthAxisLook(*shown, st, d.Right);
        // Hidden rather than dropped, because the curves still map their depths through it.
        depth->visible = false;
    }
    // The labels read the shown axis's ticks. The unit is 1 when the metre axis is shown, since
    // its values are already metres.
    DrawInclinationLabels(st, *shown, shown == depth ? 1.0 : unit, z, kInclinationChannel, d.Divider - 100, list);
    addText(list, d.Left - 100, d.LowerY, title, 28)->SetAngle(90);

    // The lower left axis labels below the graph and the upper ones above it. The right graph's
    // grid lines run down to its lower edge.
    TOsRzeczywistaX* axis2 = addValueAxis(list, d.Left, d.Divider, d.LowerY, r2, d.UpperY, OdDolu);
    TOsRzeczywistaX* axis1 = addValueAxis(list, d.Left, d.Divider, d.UpperY, r1, d.UpperY, OdGory);
    TOsRzeczywistaX* axisR = addValueAxis(list, d.Divider, d.Right, d.UpperY, rr, d.LowerY, OdGory);
    axisR->firstTick = false;
    axisR->lastTick = false;

    // Each curve is drawn against the hidden metre depth axis, and so are its missing-value marks.
    auto curveWithMarks = [&](int channel, double limit, TOsRzeczywistaX& axis) {
        TLiniaWykresu* curve = addCurve(st, look, list, channel, limit, d, axis, *depth);
        addMissingRunMarks(list, st, channel, axis, *depth, d.Start, d.End);
        return curve;
    };
    // The value labels keep clear of the keys and of the neighbouring graph across the divider.
    axis1->labelTo = d.Divider - kLabelClearance;
    axis2->labelTo = d.Divider - kLabelClearance;
    axisR->labelFrom = d.Divider + kLabelClearance;
    // The left channels are clipped at 1.1 times their maximum and the right channel at 1.04
    // times. For example, a maximum of 20 gives a limit of 22.
    TLiniaWykresu* c1 = curveWithMarks(L1, 1.1 * r1.max, *axis1);
    const std::vector<TRect> key1 = DrawCurveKey(st, list, d.Left, p.PageHeight - p.TopMargin - 45, true, L1, *c1);
    std::vector<TRect> keyR;
    if (holdsData(st, R)) {
        axisR->font.style = kBold;
        TLiniaWykresu* cr = curveWithMarks(R, 1.04 * rr.max, *axisR);
        keyR = DrawCurveKey(st, list, d.Right, p.PageHeight - p.TopMargin - 45, false, R, *cr);
    } else {
        // With no data on the right channel, its key is still drawn, using a temporary line that
        // carries only the channel's pen.
        TLiniaWykresu key;
        const TPen pen = channelPen(st, look, R);
        key.penColor = pen.color;
        key.penStyle = pen.style;
        key.penWidth = pen.width;
        keyR = DrawCurveKey(st, list, d.Right, p.PageHeight - p.TopMargin - 45, false, R, key);
    }
    TLiniaWykresu* c2 = curveWithMarks(L2, 1.1 * r2.max, *axis2);
    // Below the left graph the lower axis' labels fill the room above the title block: the lower key
    // goes below the right graph, whose lower edge has no labels, ending at its right edge as the
    // right graph's key does at the top.
    const std::vector<TRect> key2 = DrawCurveKey(st, list, d.Right, p.BottomMargin + 260, false, L2, *c2);
    // Both top axes keep their labels clear of the two top keys. The lower axis keeps clear only
    // of the lower key.
    for (TOsRzeczywistaX* axis : {axis1, axisR}) {
        axis->labelKeepOut.reserve(key1.size() + keyR.size());
        axis->labelKeepOut.assign(key1.begin(), key1.end());
        axis->labelKeepOut.insert(axis->labelKeepOut.end(), keyR.begin(), keyR.end());
    }
    axis2->labelKeepOut = key2;

    addLine(list, d.Divider, d.LowerY, d.Divider, d.UpperY, 3, clBlack);
    addLine(list, d.Divider, d.LowerY, d.Right, d.LowerY, 1, clBlack);

    if (s.Predriling > 0 && s.Predriling > d.Start) {
        // Page y grows upward here. Clamping to LowerY makes a pre-drilling depth below the window
        // draw the bars over the whole graph height.
        const int y = std::max(depth->ValueToPixel(s.Predriling), d.LowerY);
        if (y < d.UpperY) {
            addLine(list, d.Left + 2, y, d.Left + 2, d.UpperY, 8, kPageMaroon);
            addLine(list, d.Right - 2, y, d.Right - 2, d.UpperY, 8, kPageMaroon);
        }
    }

    if (st.Options.VisibleWater && !s.WaterTable.empty()) {
        // A positive depth is marked on the axis only inside the window. A negative one is written
        // above the graph, and zero draws nothing.
        if (const std::optional<double> v = platform::parseFloat(s.WaterTable); v && !isMissing(*v)) {
            const QString text = waterTableText(s, look, *v);
            if (*v > 0) {
                if (*v >= d.Start && *v <= d.End) addWaterOnAxis(list, d.Left, depth->ValueToPixel(*v), text);
            } else if (*v < 0) {
                addWaterAbove(list, d.Left - 80, d.UpperY + 60, text, 30, kPageBlue, kPageBlue);
            }
        }
    }
    return d;
}

// Gives the sample just before the first depth strictly greater than the one asked for. For
// example, with depths 0, 0.02 and 0.04, asking for 0.03 returns the sample at 0.02. A depth at or
// beyond the last sample, or fewer than 2 samples, returns false with value 0.
bool ValueBeforeDepth(const PresentationState& st, int channel, double depth, double& value) {
    value = 0;
    const TDaneSondowania& s = st.CurrentSounding;
    const float* v = s.channel(channel);
    if (v == nullptr || channel == 0 || s.Count < 2) return false;
    for (int i = 1; i < s.Count; ++i) {
        if (s.Depth()[i] > depth) {
            value = v[i - 1];
            return true;
        }
    }
    return false;
}

// Draws one boxed number per tick after the first, each sitting on the tick's pixel at column x.
// The value is shown with one decimal.
void DrawInclinationLabels(const PresentationState& st, const TOsRzeczywistaY& axis, double unit,
                           std::optional<double> z, int channel, int x, TListaRysowana& list) {
    if (!holdsData(st, channel)) return;
    const auto& ticks = axis.Ticks();
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        const int y = ticks[i].pixel;
        double value = 0;
        // This reverses the axis transform. For example, z = 120 and tick 110 in metres give depth
        // 10.
        const double depth = z ? *z - ticks[i].value * unit : ticks[i].value * unit;
        // A sample without a value prints nothing (no box, no number).
        if (!ValueBeforeDepth(st, channel, depth, value) || isMissing(value) || !std::isfinite(value)) continue;
        list.AddNew(std::make_unique<TProstokat>(x, y + 30, x + 70, y));
        TTekst* t = addText(list, x + 35, y, QString::fromStdString(platform::formatFixed(value, 1)), 28);
        t->alignment = 14;
    }
}

// Takes end before start, as its caller passes them. Depths are read as increasing: the first loop
// counts the window's samples so the points vector is reserved once. last stops at the first
// sample below end, or at n, which is capped at kMaxCurveSamples.
void AddDutchCurve(const PresentationState& st, TLiniaWykresu& curve, int channel, double limit, double end,
                   double start) {
    const TDaneSondowania& s = st.CurrentSounding;
    const float* v = s.channel(channel);
    if (v == nullptr || channel == 0) return;
    const int n = std::min(s.Count, kMaxCurveSamples);
    const float* depth = s.Depth();
    // The samples above the window are left out; the curve ends at the first one below it.
    int last = 0;
    std::size_t count = 0;
    for (; last < n; ++last) {
        if (depth[last] < start) continue;
        if (depth[last] > end) break;
        ++count;
    }
    curve.points.reserve(count);
    for (int i = 0; i < last; ++i) {
        if (depth[i] < start) continue;
        double value = v[i];
        // Missing samples plot as 0, values are cut at the limit, and pre-drilled depths plot as 0
        // regardless of the data.
        if (isMissing(value)) value = 0;
        if (value > limit) value = limit;
        if (depth[i] < s.Predriling) value = 0;
        AddChartPoint(curve.points, value, depth[i]);
    }
}

// The caption is centred 200 from x, with a 400-long line running right or left from x and an
// arrow head at the far end. The returned rectangles (the name and the head) are what axes keep
// their labels away from.
std::vector<TRect> DrawCurveKey(const PresentationState& st, TListaRysowana& list, int x, int y, bool rightward,
                                int channel, const TLiniaWykresu& curve) {
    const int sign = rightward ? 1 : -1;
    TTekst* t = addText(list, x + sign * 200, y + 14, channelCaption(st, channel, true), 28);
    t->alignment = kAlignCenter;
    const QRectF name = textBounds(t->font, t->alignment, t->x, t->y, t->text);
    // The line stops on either side of the name, which it would otherwise run through.
    const int from = rightward ? x : x - 400, to = rightward ? x + 400 : x;
    // The gap is clamped into the line's span. A name wider than the line leaves a segment with x2
    // ≤ x1, which is skipped.
    const int gapFrom = std::clamp(int(std::floor(name.left())), from, to);
    const int gapTo = std::clamp(int(std::ceil(name.right())), from, to);
    for (const auto& [x1, x2] : {std::pair{from, gapFrom}, std::pair{gapTo, to}}) {
        if (x2 <= x1) continue;
        TLinia* line = addLine(list, x1, y, x2, y, curve.penWidth, curve.penColor);
        line->penStyle = curve.penStyle;
    }
    auto* head = list.AddNew(std::make_unique<TWielobok>(
        std::vector<QPoint>{{x + sign * 400, y}, {x + sign * 350, y + 6}, {x + sign * 350, y - 6}}));
    head->penColor = curve.penColor;
    head->penWidth = curve.penWidth;
    head->brush = TBrush{curve.penColor, BrushStyle::Solid};
    // The name's box and the arrow head's (the line itself runs below any label).
    const auto box = [](const QRectF& r) {
        // The box is rounded outward. TRect's Top takes the larger y, matching a page whose y
        // grows upward.
        return TRect{int(std::floor(r.left())), int(std::ceil(r.bottom())), int(std::ceil(r.right())),
                     int(std::floor(r.top()))};
    };
    return {box(name), NormalizeRect(TRect{x + sign * 350, y + 6, x + sign * 400, y - 6})};
}

}  // namespace presentation
