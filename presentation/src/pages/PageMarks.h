#pragma once
// Marks the test pages share: missing-value runs, the water table, the pre-drilling line and the
// ground level of reference mode.
#include <optional>
#include <vector>

#include <drawing/DrawableList.h>
#include <drawing/Axes.h>

#include "presentation/pages/PageLook.h"

namespace presentation {

struct PresentationState;

// Metres in a foot, for depths shown in feet.
inline constexpr double kFoot = 0.3048;
// The most samples a curve of a test page draws.
inline constexpr int kMaxCurveSamples = 10000;
// Room between the value labels of two graphs side by side.
inline constexpr int kLabelClearance = 5;

// The title block's Depth label: the depth axes' title.
QString depthLabel(const PresentationState& st);

// Makes lo..hi a range an axis can divide: finite, and hi above lo by a step the numbers can hold
// (a test's values may be any 32-bit float). `span` is the length used when it has none.
void saneRange(double& lo, double& hi, double span = 1.0);

// The sounding's ground level Z when its text is a number.
std::optional<double> groundLevel(const TDaneSondowania& s);
// Depth axes are in reference mode when the sounding asks for it and Z is a number.
bool referenceMode(const TDaneSondowania& s);

// One line at the x of value 0 for every missing-value run of the channel (first and last sample
// differing) that overlaps the depth window start..end, in the channel's colour.
void addMissingRunMarks(drawing::TListaRysowana& list, const PresentationState& st, int channel,
                        const drawing::TOsRzeczywistaX& valueAxis, const drawing::TOsRzeczywistaY& depthAxis,
                        double start, double end);

// The water-table mark. `onAxis`: at depth v on the depth axis (left edge x of the graph); else above
// the graph at (x, y) with an arrow.
struct WaterMark {
    int Left = 0;    // graph's left edge
    int UpperY = 0;  // graph's upper edge
    int AboveX = 0;  // x of the mark above the graph
    int AboveY = 0;  // y of the mark above the graph
    int TextHeightAbove = 28;
    drawing::TColor AboveColour = drawing::clBlack;
};
// The water level's text: Z - v in reference mode, v in feet, the text as written otherwise.
QString waterTableText(const TDaneSondowania& s, const PageLook& look, double v);
void addWaterOnAxis(drawing::TListaRysowana& list, int left, int y, const QString& text);
void addWaterAbove(drawing::TListaRysowana& list, int x, int y, const QString& text, int textHeight,
                   drawing::TColor triangle, drawing::TColor arrow);

// A text in "Arial" of the given height.
drawing::TTekst* addText(drawing::TListaRysowana& list, int x, int y, const QString& text, int height);
drawing::TLinia* addLine(drawing::TListaRysowana& list, int x1, int y1, int x2, int y2, int width,
                         drawing::TColor colour);

}  // namespace presentation
