#pragma once
// TCPTWykres: the chart of one graph column of a test page. Depth runs down the chart from its upper
// edge (the start of the depth window) to its lower edge; values run along the upper edge. It draws
// a legend of its curves in its lower right corner.
#include <drawing/Chart.h>

namespace presentation {

class TCPTWykres : public drawing::TWykres {
public:
    // The chart on a column rectangle in page units (y up: upperY > lowerY).
    TCPTWykres(int left, int upperY, int right, int lowerY);

    int32_t UpperY() const { return upperY_; }
    int32_t LowerY() const { return lowerY_; }

    // The depth grid of the program settings, applied by RebuildLines: with the automatic grid off
    // the depth axis takes this step.
    bool depthGridAuto = false;
    double depthGridStep = 1.0;
    int32_t paintMode = 0;

    // The lines, then the axis look of a test page: value labels on top, depth labels left, two
    // minor divisions, whole steps without decimals.
    void RebuildLines() override;
    // The chart, then the legend; the canvas state is as it was afterwards.
    void Draw(drawing::TCanvas& canvas) override;

    // The depth at a y position of the page (the depth axis' value there).
    double PixelToDepth(int y) const;

private:
    void drawLegend(drawing::TCanvas& canvas);
    int32_t upperY_;
    int32_t lowerY_;
};

}  // namespace presentation
