#pragma once
// The live graphs of the recording window, painted on an off-screen picture: up to four graph windows
// side by side, each one channel against depth with its depth axis, value labels, flag marks and latest
// value; during a dissipation test one graph of pore pressure against logarithmic time.
//
// Painting is incremental: a display tick draws only the samples not drawn yet, so its cost does not grow
// with the length of the test. A whole redraw happens on a range switch, a scroll, a resize or an option
// change.
//
// Needs Qt Gui (QImage, fonts): a QGuiApplication must exist. The window shows image() as it is.
#include "recording/Channels.h"
#include "recording/ConeSettings.h"
#include "recording/LoggerSettings.h"
#include "recording/Measurements.h"
#include "recording/SampleBuffers.h"
#include "recording/TestRecord.h"

#include <QImage>
#include <QRect>

#include <array>

class QFont;
class QPainter;

namespace recording {

class LiveGraph {
public:
    // `display`: the graph windows and the shown depth range, which the layout and the scrolling
    // change; the channels' names, units and levels; the flags view and the test's flags; whether the
    // cone records to its memory only; the sample buffers and the current depth.
    LiveGraph(DisplaySettings& display, const ChannelTable& channels, const FlagTable& flagTable,
              const TestRecord& test, const ConeSettings& cone, const Measurements& measurements);

    // The off-screen picture; resize() gives it the window's size (white).
    const QImage& image() const { return image_; }
    void resize(int width, int height);

    // Layout (from the picture's size and the shown depth range): the graph windows' rectangles, depth
    // scales and value scales; the dissipation graph's rectangle and scales.
    void layoutGraphWindows();
    void layoutDissipationGraph();
    // Recomputes the value scale of a graph window from its channel's range state.
    void updateValueScale(int window);

    // The depth-axis division of the shown range (uses graph window 1).
    void niceAxisStep();
    const DepthAxisDivision& depthDivision() const { return division_; }

    // Every sample is drawn again on the next painting.
    void clearChannelFlags();
    // Every channel's graph starts at its first full scale (ChannelLevel1).
    void resetRanges();
    // The dissipation graph draws its samples again on the next painting.
    void clearDissipationDrawn() { dissipationDrawn_ = 0; }

    // 1 = ChannelLevel1 is the full scale, 2 = ChannelLevel2.
    int rangeState(int channel) const { return rangeStates_[static_cast<std::size_t>(channel)]; }
    // Samples already drawn in a graph window (1..4), or of the dissipation graph.
    int drawnCount(int window) const { return drawn_[static_cast<std::size_t>(window)]; }
    int dissipationDrawnCount() const { return dissipationDrawn_; }
    // Whole redraws so far (range switches, scrolls, backgrounds).
    int fullRedraws() const { return fullRedraws_; }

    // The background: the picture white, then the dissipation graph with its time axis, or the flags,
    // all graph windows and the depth axis.
    void drawBackground(bool dissipation);

    void drawDepthAxis();
    void drawFlags();       // the flags not drawn yet
    void redrawFlags();     // every flag again
    void drawNewSamples();  // the display tick
    void redrawGraphWindow(int window);
    void redrawAllGraphs();  // windows 1..GraphWindowCount, then the flags over them

    QRect dissipationRect() const { return dissRect_; }
    double timeScale() const { return timeScale_; }
    double timeOffset() const { return timeOffset_; }
    int timeRow(double seconds) const;
    void drawTimeAxis();
    void drawNewDissipationSamples();
    void redrawDissipationGraph();

    // The pixel column of a value in a graph window.
    int valueColumn(const TGraphWindow& w, double value) const;

private:
    double fullScale(int channel) const;
    void drawSamples(QPainter& p, int window, int from);
    void drawLatestValue(QPainter& p, int window);
    void drawValueLabels(QPainter& p, const QRect& r, int channel);
    void drawDissipationSamples(QPainter& p, int from);
    void drawDissipationHeader(QPainter& p);
    void fullRedraw();
    QFont graphFont() const;

    DisplaySettings& display_;
    const ChannelTable& channels_;
    const FlagTable& flagTable_;
    const TestRecord& test_;
    const ConeSettings& cone_;
    const Measurements& measurements_;
    QImage image_;
    DepthAxisDivision division_;
    std::array<int, kChannelSlots> rangeStates_{};
    std::array<int, kGraphWindowCount + 1> drawn_{};
    std::size_t drawnFlags_ = 0;
    int dissipationDrawn_ = 0;
    int fullRedraws_ = 0;
    QRect dissRect_;
    double timeScale_ = 0;
    double timeOffset_ = 0;
    double dissValueScale_ = 0;
    double dissValueOffset_ = 0;
};

}  // namespace recording
