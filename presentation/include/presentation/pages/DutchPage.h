#pragma once
// The Dutch standard page: two curves sharing the wide left graph (values along its upper and its
// lower edge) and a third in the narrow right graph, over one depth axis, with the inclination
// printed at every depth grid line.
#include <optional>
#include <vector>

#include <drawing/DrawableList.h>

#include "presentation/pages/PageLook.h"

namespace drawing {
class TLiniaWykresu;
class TOsRzeczywistaY;
}  // namespace drawing

namespace presentation {

struct PresentationState;

inline constexpr int kInclinationChannel = 4;

struct DutchLayout {
    int GraphWidth = 0, LeftWidth = 0, RightWidth = 0, GraphHeight = 0;
    int LowerY = 0, UpperY = 0;
    int Left = 0, Divider = 0, Right = 0;
    double Start = 0, End = 1;  // depth window
};
DutchLayout LayoutDutchPage(const PresentationState& st, const PageLook& look);

// The Dutch page into `list`: frame, axes, curves, keys and marks. The caller marks the logo visible.
DutchLayout BuildDutchPage(const PresentationState& st, const PageLook& look, drawing::TListaRysowana& list);

// The value of the last sample not deeper than `depth` (the sample before the first deeper one);
// false with value 0 when no sample is deeper or the test has fewer than 2 samples.
bool ValueBeforeDepth(const PresentationState& st, int channel, double depth, double& value);

// The inclination at every tick of `axis` from the second on, in small boxes at x. The axis shows
// depth / unit, or (z - depth) / unit when a ground level z is given.
void DrawInclinationLabels(const PresentationState& st, const drawing::TOsRzeczywistaY& axis, double unit,
                           std::optional<double> z, int channel, int x, drawing::TListaRysowana& list);
// The points of a channel from start to end, missing and pre-drilled values as 0, at most `limit`.
void AddDutchCurve(const PresentationState& st, drawing::TLiniaWykresu& curve, int channel, double limit, double end,
                   double start);
// A key: a line 400 long with an arrow head and the channel's name over its middle (the line stops on
// either side of the name), to the right of x or ending at x;
// gives the boxes of its name and arrow head, which value labels keep clear of.
std::vector<drawing::TRect> DrawCurveKey(const PresentationState& st, drawing::TListaRysowana& list, int x, int y,
                                         bool rightward, int channel, const drawing::TLiniaWykresu& curve);

}  // namespace presentation
