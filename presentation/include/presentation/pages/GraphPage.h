#pragma once
// The international graph page: up to five graph columns side by side, each a TCPTWykres with one
// curve per chosen channel, a depth axis, missing-value marks, the water-table, pre-drilling and
// flag marks, and the data-monitoring line with the values under it.
#include <QString>
#include <array>
#include <cstdint>

#include <drawing/DrawableList.h>
#include <drawing/Types.h>

#include "presentation/pages/CptChart.h"
#include "presentation/pages/PageLook.h"

namespace drawing {
class TCanvas;
class TLiniaWykresu;
class TOsRzeczywistaX;
class TOsRzeczywistaY;
}  // namespace drawing

namespace presentation {

struct PresentationState;

inline constexpr int kMaxGraphs = 5;
inline constexpr int kChannelsPerGraph = 3;
inline constexpr int kGraphGap = 20;

// Where the soil column goes: the depth column's rectangle and the depth range of its axis.
struct SoilColumnPlacement {
    int32_t Left = 0, UpperY = 0, LowerY = 0;
    double StartDepth = 0, EndDepth = 0;  // depths at UpperY and LowerY, m
};

// The layout of one page build. Rectangles are (Left, Top = upper y, Right, Bottom = lower y).
struct GraphLayout {
    int GraphCount = 0;
    double GraphWindowStart = 0, GraphWindowEnd = 0;
    // Row r for graph r + 1: slot 0 the number of channels, slots 1..3 the channels.
    std::array<std::array<int, 4>, kMaxGraphs> GraphChannels{};
    std::array<std::array<uint8_t, kChannelCount + 1>, kMaxGraphs> GraphFlags{};
    // Index 0 the depth column, 1..5 the graph columns.
    std::array<drawing::TRect, kMaxGraphs + 1> GraphRects{};
    int ColumnOffset = 150;
    SoilColumnPlacement SoilColumn;
    // Graph 1's depth mapping (y of the upper and lower edge, their depths), kept after the list
    // that holds the chart is gone.
    double FirstChartStart = 0, FirstChartEnd = 1;

    // The depth at a y position of graph 1 (as its chart's PixelToDepth).
    double PixelToDepth(int y) const;
};

// Height of a graph column in page units: |H - TM - BM - 470|.
int GraphAreaHeight(const PresentationState& st);

// The whole graph part of the page into `list`; the layout built, for the monitoring line.
GraphLayout BuildGraphPage(const PresentationState& st, const PageLook& look, drawing::TListaRysowana& list);

// The steps of a build.
void CopyGraphChannels(const PresentationState& st, GraphLayout& layout);
void LayoutGraphColumns(const PresentationState& st, const PageLook& look, GraphLayout& layout);
void BuildGraphs(const PresentationState& st, const PageLook& look, GraphLayout& layout, drawing::TListaRysowana& list);
void BuildGraph(const PresentationState& st, const PageLook& look, GraphLayout& layout, drawing::TListaRysowana& list,
                int g);
// The points of a channel over graph g's depth window.
void AddChannelCurve(const PresentationState& st, const PageLook& look, const GraphLayout& layout,
                     drawing::TLiniaWykresu& curve, int channel, int g);

// Whether the flag view mode shows a flag code.
bool FlagShown(int mode, int code);
// A flag's code as a number (0 when the text is none).
int FlagCode(const std::string& code);
// True when a flag before flag i that the mode shows lies at the same y of the chart.
bool FlagHiddenByEarlier(const PresentationState& st, const PageLook& look, int y, int i,
                         const drawing::TOsRzeczywistaY& depthAxis);
// The number of shown flags at y.
int FlagsAtY(const PresentationState& st, const PageLook& look, int y, const drawing::TOsRzeczywistaY& depthAxis);

// The labels of the data-monitoring window.
struct MonitoringValues {
    QString Depth;                             // "Depth = " + the depth
    std::array<QString, kMaxGraphs> Channels;  // first channel of graphs 1..5; empty without the graph
    double SnappedDepth = 0;
};
// The values under a y position of graph 1 (clamped into the graph first).
MonitoringValues MonitoringValuesAt(const PresentationState& st, const PageLook& look, const GraphLayout& layout,
                                    int y);
// Draws the red monitoring line across the graphs at y, clamping y into graph 1 (true when it had
// to: the caller beeps), and gives the values under it. Nothing without graphs.
bool DrawMonitoringLine(drawing::TCanvas& canvas, int& y, const PresentationState& st, const PageLook& look,
                        const GraphLayout& layout, MonitoringValues* values = nullptr);

}  // namespace presentation
