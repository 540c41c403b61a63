/*
 * Builds the page of side-by-side graph columns, each a chart with a separate depth axis beside
 * it. BuildGraphPage copies which channels each graph shows and packs the non-empty graphs into
 * consecutive rows. It then lays out equal-width columns and builds every graph in order. The
 * returned GraphLayout holds the rectangles, channel rows and the first chart's depth window. The
 * monitoring functions later read these to turn a pointer's y into a depth and into each graph's
 * first-channel value. Test flags become dashed lines across each graph, with codes and glyphs
 * only beside the first graph.
 */
#include "presentation/pages/GraphPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <drawing/Canvas.h>
#include <drawing/Axes.h>
#include <drawing/Shapes.h>
#include <drawing/TextObject.h>
#include <drawing/Chart.h>
#include <platform/Cp1250.h>
#include <platform/Numbers.h>

#include "PageMarks.h"
#include "presentation/PresentationState.h"
#include "presentation/model/DerivedChannels.h"

namespace presentation {

using namespace drawing;

namespace {


// Division limits of a chart: X-axis limit by graph count, depth-axis limit.
struct TickLimits {
    int x;
    int depth;
};

TickLimits tickLimits(bool columnLayout, bool landscape, int graphCount) {
    // Rows 0 and 1 are for the column layout (landscape, then portrait); rows 2 and 3 are for the
    // other layout. Each column corresponds to a graph count.
    static constexpr int kX[4][5] = {{12, 10, 8, 5, 4}, {10, 8, 6, 4, 3}, {15, 12, 10, 6, 5}, {12, 10, 8, 6, 5}};
    const int row = (columnLayout ? 0 : 2) + (landscape ? 0 : 1);
    const int n = std::clamp(graphCount, 1, kMaxGraphs);
    // For example, column layout, portrait and 3 graphs give row 1, column 2: an X limit of 6 and
    // a depth limit of 28.
    return TickLimits{kX[row][n - 1], landscape ? 20 : 28};
}

// The depth at the lower edge of graph g: the page window's end, or with the user scale the start
// plus the column's height at the scale.
double windowEnd(const PageLook& look, const GraphLayout& layout, int g) {
    const TRect& r = layout.GraphRects[static_cast<std::size_t>(g)];
    double end = layout.GraphWindowEnd;
    // For example, a 2500-high column at PageScale 100 ends 25 below the start. Only the end is
    // returned after saneRange.
    if (look.UserScale) end = layout.GraphWindowStart + std::abs(r.Top - r.Bottom) * double(look.PageScale) / 10000.0;
    double start = layout.GraphWindowStart;
    saneRange(start, end);
    return end;
}

// Each row holds its channel count at index 0 and its channels from index 1 on.
int firstChannel(const GraphLayout& layout, int g) { return layout.GraphChannels[static_cast<std::size_t>(g - 1)][1]; }

int lastChannel(const GraphLayout& layout, int g) {
    const auto& row = layout.GraphChannels[static_cast<std::size_t>(g - 1)];
    return row[static_cast<std::size_t>(row[0])];
}

void addFlagMarks(const PresentationState& st, const PageLook& look, TListaRysowana& list, const TCPTWykres& chart,
                  const TOsRzeczywistaY& depthLabels, const TRect& r, int g, double start, double end) {
    // Mode 3 hides all flags. FlagShown also returns false for mode 3, so nothing would be drawn
    // anyway.
    if (look.FlagViewMode == 3 || !chart.AxisY()) return;
    const TOsRzeczywistaY& axis = *chart.AxisY();
    // The boxes a flag's code keeps clear of: the depth labels and the codes placed before it. The
    // depth labels are placed (their texts made and measured) only when a code is written.
    std::vector<QRectF> taken;
    // The depth labels' boxes are gathered at most once, on the first code actually written.
    bool labelsTaken = false;
    for (int i = 0; i < static_cast<int>(st.TestFlags.size()); ++i) {
        const TestFlag& flag = st.TestFlags[static_cast<std::size_t>(i)];
        const int code = FlagCode(flag.Code);
        if (!FlagShown(look.FlagViewMode, code)) continue;
        if (flag.Depth < start || flag.Depth > end) continue;
        const int y = axis.ValueToPixel(flag.Depth);
        // A flag falling on a pixel row that an earlier shown flag already took is skipped. That
        // earlier flag gets the "+" mark instead.
        if (FlagHiddenByEarlier(st, look, y, i, axis)) continue;
        const TColor colour = code > 10 ? kPageRed : kPageBlue;
        // On the first graph, the line starts 140 to the left of it, under the glyph and code.
        auto* line = addLine(list, g == 1 ? r.Left - 140 : r.Left, y, r.Right, y, 1, colour);
        line->penStyle = PenStyle::DashDotDot;
        if (g != 1) continue;
        const QImage& glyph = look.FlagGlyphs[code > 10 ? 1 : 0];
        if (!glyph.isNull()) {
            auto* box = list.AddNew(
                std::make_unique<TSkrzynka>(r.Left - 140, y, r.Left - 140 + 2 * glyph.width(), y + 2 * glyph.height()));
            box->SetPicture(glyph);
            box->fillMode = kStretched;
            box->border = false;
            box->visible = true;
        }
        if (!labelsTaken) {
            for (const auto& place : depthLabels.LabelPlaces())
                if (place.shown) taken.push_back(place.box);
            labelsTaken = true;
        }
        TTekst* text = addText(list, r.Left - 100, y, platform::fromCp1250(flag.Code), 28);
        text->font.color = colour;
        // Flags close together (a short test, a small scale) would write their codes over each other
        // and over a depth label: the code goes down below what it meets.
        for (bool moved = true; moved;) {
            // Each move shifts the code by its overlap plus one pixel and then rescans every taken
            // box from the start, because moving past one box can land on another.
            moved = false;
            const QRectF box = textBounds(text->font, text->alignment, text->x, text->y, text->text);
            for (const QRectF& t : taken) {
                if (!box.intersects(t)) continue;
                text->y -= static_cast<int>(std::ceil(box.bottom() - t.top())) + 1;
                moved = true;
                break;
            }
        }
        taken.push_back(textBounds(text->font, text->alignment, text->x, text->y, text->text));
        // The "+" appears when two or more shown flags share this pixel row.
        if (FlagsAtY(st, look, y, axis) >= 2) {
            TTekst* plus = addText(list, r.Left - 80, y, QStringLiteral("+"), 50);
            plus->font.color = colour;
            plus->alignment = 16;
        }
    }
}

// True when the chart, drawn just before the depth axis, draws the axis's grid lines itself wherever it
// has a horizontal grid line: the same dotted pen and colour from its left edge to its right edge. Its
// frame goes over the line ends afterwards, so the colour must be the frame's black.
bool chartDrawsTheDepthGrid(const TCPTWykres& chart, const TOsRzeczywistaY& axis) {
    return axis.grid && axis.Position() == chart.left && axis.gridEnd == chart.right &&
           axis.gridPenStyle == PenStyle::Dot && axis.gridPenWidth == chart.gridPenWidth &&
           axis.color == chart.gridColor && chart.gridColor == clBlack && chart.titleX.isEmpty() &&
           chart.titleY.isEmpty();
}

// The depth axis draws the depth grid across the chart. The lines the chart has drawn already are not
// drawn twice: the axis draws them again only across the chart's legend, which was painted over them.
void setDepthGrid(const TCPTWykres& chart, TOsRzeczywistaY& axis) {
    axis.grid = true;
    // The grid always reaches the chart's X axis end, whether or not the chart draws its own grid
    // lines.
    axis.gridEnd = chart.AxisX()->GetEndPoint().x();
    if (!chartDrawsTheDepthGrid(chart, axis)) return;
    axis.gridDrawnBelow = chart.HorizontalGridLines();
    const TRect legend = chart.LegendBox();
    // LegendBox gives an empty rectangle when the chart has no lines, so nothing covers the grid.
    if (legend.Left == legend.Right) return;
    constexpr int kLegendMargin = 10;  // the legend frame's pen and more, at any resolution
    const TRect box = NormalizeRect(legend);
    axis.gridRedrawIn = {TRect{box.Left - kLegendMargin, box.Top - kLegendMargin, box.Right + kLegendMargin,
                               box.Bottom + kLegendMargin}};
}

}  // namespace

// Maps linearly from the first graph's edges to FirstChartStart..FirstChartEnd. Those values are
// set only when graph 1 is built, so this is meaningful only afterwards. A zero-height rectangle
// returns the start.
double GraphLayout::PixelToDepth(int y) const {
    const TRect& r = GraphRects[1];
    if (r.Top == r.Bottom) return FirstChartStart;
    const TLinFuncPrzel scale(r.Top, r.Bottom, FirstChartStart, FirstChartEnd);
    return scale.PixelToValue(y);
}

int GraphAreaHeight(const PresentationState& st) {
    const TPageSetup& p = st.Options.Page;
    // The height left between the margins less 470, taken as an absolute value.
    return std::abs(p.PageHeight - p.TopMargin - p.BottomMargin - 470);
}

GraphLayout BuildGraphPage(const PresentationState& st, const PageLook& look, TListaRysowana& list) {
    GraphLayout layout;
    layout.GraphWindowStart = st.Settings.PageWindowStart;
    layout.GraphWindowEnd = st.Settings.PageWindowEnd;
    for (std::size_t g = 0; g < kMaxGraphs; ++g) {
        // The settings index graphs from 1. Any non-zero flag becomes 1.
        const uint8_t* from = st.Settings.GraphChannelFlags[g + 1].data();
        uint8_t* to = layout.GraphFlags[g].data();
        for (int c = 1; c <= kChannelCount; ++c) to[c] = from[c] != 0 ? 1 : 0;
    }
    CopyGraphChannels(st, layout);
    LayoutGraphColumns(st, look, layout);
    BuildGraphs(st, look, layout, list);
    return layout;
}

// Empty graphs do not advance GraphCount, so the next graph overwrites their row. For example, an
// empty graph 1 and a graph 2 with channels 3 and 5 give row 0 = {2, 3, 5} and GraphCount 1.
// Channels beyond kChannelsPerGraph in one graph are dropped.
void CopyGraphChannels(const PresentationState& st, GraphLayout& layout) {
    layout.GraphCount = 0;
    for (auto& row : layout.GraphChannels) row.fill(0);
    for (std::size_t g = 0; g < kMaxGraphs; ++g) {
        int* row = layout.GraphChannels[static_cast<std::size_t>(layout.GraphCount)].data();
        const uint8_t* flags = layout.GraphFlags[g].data();
        for (int c = 1; c <= kChannelCount && row[0] < kChannelsPerGraph; ++c) {
            if (flags[c] == 0) continue;
            ++row[0];
            row[row[0]] = c;
        }
        if (row[0] > 0) ++layout.GraphCount;
    }
    layout.GraphWindowStart = st.Settings.PageWindowStart;
    layout.GraphWindowEnd = st.Settings.PageWindowEnd;
}

void LayoutGraphColumns(const PresentationState& st, const PageLook& look, GraphLayout& layout) {
    const TPageSetup& p = st.Options.Page;
    layout.ColumnOffset = look.ColumnLayout ? 650 : 150;
    const int free = p.PageWidth - p.LeftMargin - p.RightMargin - layout.ColumnOffset;
    // For example, 1800 free units and 3 graphs give columns 600 − kGraphGap wide, separated by
    // kGraphGap.
    const int w = layout.GraphCount > 0 ? free / layout.GraphCount - kGraphGap : free;
    const int lower = p.BottomMargin + 310;
    const int upper = p.PageHeight - p.TopMargin - 160;
    for (int g = 1; g <= layout.GraphCount; ++g) {
        const int left = p.LeftMargin + layout.ColumnOffset + (g - 1) * (w + kGraphGap);
        layout.GraphRects[static_cast<std::size_t>(g)] = TRect{left, upper, left + w, lower};
    }
    // Slot 0 is the narrow strip left of the graphs that the soil column uses.
    layout.GraphRects[0] = TRect{p.LeftMargin + 60, upper, p.LeftMargin + 150, lower};
}

void BuildGraphs(const PresentationState& st, const PageLook& look, GraphLayout& layout, TListaRysowana& list) {
    for (int g = 1; g <= layout.GraphCount; ++g) BuildGraph(st, look, layout, list, g);
}

void BuildGraph(const PresentationState& st, const PageLook& look, GraphLayout& layout, TListaRysowana& list, int g) {
    if (g < 1 || g > layout.GraphCount) return;
    const TDaneSondowania& s = st.CurrentSounding;
    const TRect r = layout.GraphRects[static_cast<std::size_t>(g)];
    const auto& row = layout.GraphChannels[static_cast<std::size_t>(g - 1)];
    const TPageSetup& page = st.Options.Page;

    auto chart = std::make_unique<TCPTWykres>(r.Left, r.Top, r.Right, r.Bottom);
    // Any non-zero orientation counts as landscape.
    const TickLimits limits = tickLimits(look.ColumnLayout, page.Orientation != 0, layout.GraphCount);
    chart->tickLimitX = limits.x;
    chart->tickLimitY = limits.depth;
    chart->depthGridAuto = st.Options.DepthGridAuto;
    chart->depthGridStep = st.Options.DepthGridStep;

    chart->Lines().Reserve(row[0]);
    for (int k = 1; k <= row[0]; ++k) {
        const int c = row[static_cast<std::size_t>(k)];
        auto curve = std::make_unique<TLiniaWykresu>();
        // The points go into memory the list's previous page gave back.
        curve->points = list.Recycler().TakeChartPoints();
        curve->vertices = list.Recycler().TakeVertices();
        curve->SetName(channelCaption(st, c));
        const TPen pen = channelPen(st, look, c);
        curve->penColor = pen.color;
        curve->penStyle = pen.style;
        curve->penWidth = pen.width;
        AddChannelCurve(st, look, layout, *curve, c, g);
        chart->Lines().AddLine(std::move(curve));
    }

    // Ranges: depth over the window, values over the first channel's range.
    DataRange range;
    chart->GetDataRange(range);
    const auto first = static_cast<std::size_t>(row[1]);
    double start = layout.GraphWindowStart;
    double end = windowEnd(look, layout, g);
    saneRange(start, end);
    range.minY = start;
    range.maxY = end;
    range.minX = std::isfinite(st.Settings.Minima[first]) ? st.Settings.Minima[first] : 0;
    range.maxX = std::isfinite(st.Settings.Maxima[first]) ? st.Settings.Maxima[first] : 1;
    if (range.minX > 0) range.minX = 0;
    saneRange(range.minX, range.maxX);
    chart->SetupAxes(range);
    // The chart's own depth axis is hidden; the separate axis built below shows depth instead.
    chart->AxisY()->visible = false;
    chart->noData = false;

    // The value-axis step is read from the graph's last channel. An empty, unparsable or
    // non-positive text leaves autoscaling on.
    const std::string& stepText = st.Settings.AxisSteps[static_cast<std::size_t>(lastChannel(layout, g))];
    if (!stepText.empty()) {
        const std::optional<double> step = platform::parseFloat(stepText);
        if (step && *step > 0) {
            chart->AxisX()->SetAutoSkalowanie(false);
            chart->AxisX()->SetJednGl(*step);
        }
    }
    // Rebuilt after the step is set, so the fixed X step and any fixed depth grid step both take
    // effect.
    chart->RebuildLines();
    // The value labels stay over their own graph, clear of the next one's.
    chart->AxisX()->labelFrom = r.Left - kGraphGap / 2 + kLabelClearance;
    chart->AxisX()->labelTo = r.Right + kGraphGap / 2 - kLabelClearance;
    TCPTWykres* ch = list.AddNew(std::move(chart));
    if (g == 1) {
        // Only graph 1 records its window, which PixelToDepth and the monitoring functions read.
        layout.FirstChartStart = start;
        layout.FirstChartEnd = end;
    }

    // The depth axis, in metres or feet, below ground or to the reference level.
    const bool reference = referenceMode(s);
    const double unit = look.DepthInFeet ? kFoot : 1.0;
    double v1 = start / unit, v2 = end / unit;
    QString title;
    if (reference) {
        // Reference mode reads the ground level without a check.
        const double z = *groundLevel(s);
        v1 = (z - start) / unit;
        v2 = (z - end) / unit;
        title = look.DepthInFeet ? look.Texts.DepthToReferenceFt : look.Texts.DepthToReferenceM;
    } else {
        title = depthLabel(st) + (look.DepthInFeet ? QStringLiteral(" [ft]") : QStringLiteral(" [m]"));
    }
    auto depthAxis = std::make_unique<TOsRzeczywistaY>(kLinearScale, r.Top, r.Bottom, r.Left, v1, v2);
    // Only the first graph's depth axis prints labels; the others draw just ticks and grid.
    if (g > 1) depthAxis->SetOpis(bezOpisu);
    if (!st.Options.DepthGridAuto && st.Options.DepthGridStep > 0) {
        depthAxis->SetAutoSkalowanie(false);
        depthAxis->SetJednGl(st.Options.DepthGridStep);
    }
    // A whole major step such as 5 prints no decimals.
    if (depthAxis->JednGl() == std::trunc(depthAxis->JednGl())) depthAxis->SetDecimals(0);
    depthAxis->SetMinorDivisions(4);
    depthAxis->font.height = 28;
    // This must run after the chart's lines and legend exist, since it reads the chart's grid
    // lines and legend box.
    setDepthGrid(*ch, *depthAxis);
    const TOsRzeczywistaY* depthLabels = list.AddNew(std::move(depthAxis));

    // Where the soil column goes.
    layout.SoilColumn = SoilColumnPlacement{layout.GraphRects[0].Left, layout.GraphRects[0].Top,
                                            layout.GraphRects[0].Bottom, start, end};

    const TOsRzeczywistaY& depth = *ch->AxisY();
    // The missing-value marks follow the graph's last channel, on the chart's own axes.
    addMissingRunMarks(list, st, lastChannel(layout, g), *ch->AxisX(), depth, start, end);

    if (g == 1) {
        TTekst* t = addText(list, r.Left - 65, r.Bottom, title, 26);
        t->SetAngle(90);
        if (st.Options.VisibleWater && !s.WaterTable.empty()) {
            if (const std::optional<double> v = platform::parseFloat(s.WaterTable); v && !isMissing(*v)) {
                const QString text = waterTableText(s, look, *v);
                if (*v > 0) {
                    if (*v >= start && *v <= end) addWaterOnAxis(list, r.Left, depth.ValueToPixel(*v), text);
                } else {
                    // Unlike the two-graph page, a level of zero also goes here, above the graph.
                    addWaterAbove(list, r.Left - 60, r.Top + 50, text, 28, clBlack, clBlack);
                }
            }
        }
    }

    // The pre-drilled part down the left edge.
    if (s.Predriling > 0 && s.Predriling > start) {
        // Page y grows upward. Clamping to the lower edge makes a pre-drilling depth below the
        // window draw the bar over the whole column.
        const int y = std::max(depth.ValueToPixel(s.Predriling), r.Bottom);
        if (y < r.Top) addLine(list, r.Left + 2, y, r.Left + 2, r.Top, 8, kPageMaroon);
    }

    addFlagMarks(st, look, list, *ch, *depthLabels, r, g, start, end);
}

// Plots samples from the first one at or below the window start through the last one not past the
// graph's end, capped at kMaxCurveSamples. Missing and pre-drilled samples become 0 before
// clipping. For example, limits of −2 and 20 clip values to −2.04..20.4.
void AddChannelCurve(const PresentationState& st, const PageLook& look, const GraphLayout& layout, TLiniaWykresu& curve,
                     int channel, int g) {
    const TDaneSondowania& s = st.CurrentSounding;
    const float* v = s.channel(channel);
    if (v == nullptr || channel == 0) return;
    const int n = std::min(s.Count, kMaxCurveSamples);
    const float* depth = s.Depth();
    double start = layout.GraphWindowStart;
    double windowLast = layout.GraphWindowEnd;
    saneRange(start, windowLast);
    const double e = std::min(windowEnd(look, layout, g), windowLast);
    int i = 0;
    while (i < n && depth[i] < start) ++i;
    int j = i;
    while (j < n && depth[j] <= e) ++j;
    if (j <= i) return;
    const auto c = static_cast<std::size_t>(channel);
    const double hi = 1.02 * st.Settings.Maxima[c];
    const double lo = 1.02 * st.Settings.Minima[c];
    curve.points.reserve(static_cast<std::size_t>(j - i));
    for (int k = i; k < j; ++k) {
        double value = v[k];
        if (isMissing(value) || depth[k] < s.Predriling) value = 0;
        if (value > hi)
            value = hi;
        else if (value < lo)
            value = lo;
        AddChartPoint(curve.points, value, depth[k]);
    }
}

// Mode 1 shows codes of 10 and up, and mode 2 shows codes up to 10, so code 10 appears in both.
// Modes other than 0–2 show nothing.
bool FlagShown(int mode, int code) {
    switch (mode) {
    case 0: return true;
    case 1: return code >= 10;
    case 2: return code <= 10;
    default: return false;
    }
}

// An unparsable code counts as 0.
int FlagCode(const std::string& code) { return static_cast<int>(platform::parseIntDef(code, 0)); }

bool FlagHiddenByEarlier(const PresentationState& st, const PageLook& look, int y, int i,
                         const TOsRzeczywistaY& depthAxis) {
    // Only flags before index i are checked, so the first flag on a pixel row is the one drawn.
    for (int j = 0; j < i && j < static_cast<int>(st.TestFlags.size()); ++j) {
        const TestFlag& f = st.TestFlags[static_cast<std::size_t>(j)];
        if (FlagShown(look.FlagViewMode, FlagCode(f.Code)) && depthAxis.ValueToPixel(f.Depth) == y) return true;
    }
    return false;
}

int FlagsAtY(const PresentationState& st, const PageLook& look, int y, const TOsRzeczywistaY& depthAxis) {
    int n = 0;
    for (const TestFlag& f : st.TestFlags)
        if (FlagShown(look.FlagViewMode, FlagCode(f.Code)) && depthAxis.ValueToPixel(f.Depth) == y) ++n;
    return n;
}

MonitoringValues MonitoringValuesAt(const PresentationState& st, const PageLook& look, const GraphLayout& layout,
                                    int y) {
    MonitoringValues m;
    if (layout.GraphCount <= 0) return m;
    const TRect& r = layout.GraphRects[1];
    // Page y grows upward, so Bottom ≤ Top. The pointer is held inside the first graph.
    y = std::clamp(y, r.Bottom, r.Top);
    double depth = layout.PixelToDepth(y);
    double value = 0;
    const int c1 = firstChannel(layout, 1);
    ValueAtDepth(st.CurrentSounding, c1, depth, value);
    // The depth is recorded as left after the first channel's lookup.
    m.SnappedDepth = depth;
    // Each text is put together in its own memory (the numbers are ASCII).
    const std::string depthText = platform::formatFixed(depth, 2, "");
    m.Depth.reserve(look.Texts.DepthIs.size() + static_cast<qsizetype>(depthText.size()));
    m.Depth += look.Texts.DepthIs;
    m.Depth += QLatin1String(depthText.data(), static_cast<qsizetype>(depthText.size()));
    // Each graph's text shows its first channel: "symbol = value", with the channel's own number
    // of decimals. A missing value leaves the text after "= " empty.
    for (int g = 1; g <= kMaxGraphs; ++g) {
        if (g > layout.GraphCount) continue;
        const int c = firstChannel(layout, g);
        double d = depth;
        double v = 0;
        ValueAtDepth(st.CurrentSounding, c, d, v);
        // A sample without a value shows no number.
        const std::string& symbol = st.Settings.Symbols[static_cast<std::size_t>(c)];
        const std::string number =
            isMissing(v) ? std::string() : platform::formatFixed(v, st.Settings.Decimals[static_cast<std::size_t>(c)], "");
        QString& text = m.Channels[static_cast<std::size_t>(g - 1)];
        text.reserve(static_cast<qsizetype>(symbol.size() + 3 + number.size()));
        platform::appendCp1250(text, symbol);
        text += QLatin1String(" = ");
        text += QLatin1String(number.data(), static_cast<qsizetype>(number.size()));
    }
    return m;
}

bool DrawMonitoringLine(TCanvas& canvas, int& y, const PresentationState& st, const PageLook& look,
                        const GraphLayout& layout, MonitoringValues* values) {
    if (layout.GraphCount <= 0) return false;
    const TRect& r = layout.GraphRects[1];
    const int clamped = std::clamp(y, r.Bottom, r.Top);
    const bool moved = clamped != y;
    y = clamped;
    const TPen old = canvas.pen;
    canvas.pen = TPen{kPageRed, PenStyle::Solid, 3};
    for (int g = 1; g <= layout.GraphCount; ++g) {
        const TRect& gr = layout.GraphRects[static_cast<std::size_t>(g)];
        canvas.line(gr.Left, y, gr.Right, y);
    }
    canvas.pen = old;
    if (values) *values = MonitoringValuesAt(st, look, layout, y);
    return moved;
}

}  // namespace presentation
