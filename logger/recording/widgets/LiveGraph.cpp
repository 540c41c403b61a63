// The live graphs. Built with the window library because it paints with Qt Gui (QImage, QPainter, fonts);
// it uses no widget.
#include "recording/LiveGraph.h"

#include "platform/Cp1250.h"
#include "platform/Numbers.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace recording {

namespace {

// The dissipation time axis is logarithmic from 1 to 100000 seconds. Times outside that range are
// clamped before mapping.
constexpr double kMaxLogTime = 100000.0;
const QColor kSampleColor(0, 0, 128);
const QColor kGridColor(150, 150, 150);
const QColor kValueBackground(255, 255, 225);

// Non-finite values map to plus or minus one million; a NaN gives +1000000 because v < 0 is false.
// Finite values are clamped to ±1e6 and rounded half-even, so 2.5 gives 2 and 3.5 gives 4, and int
// never overflows.
int toPixel(double v) {
    if (!std::isfinite(v)) return v < 0 ? -1000000 : 1000000;
    return static_cast<int>(platform::roundHalfEven(std::clamp(v, -1.0e6, 1.0e6)));
}

QString text(const std::string& cp1250) { return platform::fromCp1250(cp1250); }

// Right and Bottom are exclusive edges: Left 2 and Right 302 give a QRect whose right() is 301.
QRect windowRect(const TGraphWindow& w) { return QRect(QPoint(w.Left, w.Top), QPoint(w.Right - 1, w.Bottom - 1)); }

// Codes that parse above 10 count as system flags. Unparsable codes default to 0 and so count as
// user flags.
bool isSystemFlag(const std::string& code) { return platform::parseIntDef(code, 0) > 10; }

}  // namespace

LiveGraph::LiveGraph(DisplaySettings& display, const ChannelTable& channels, const FlagTable& flagTable,
                     const TestRecord& test, const ConeSettings& cone, const Measurements& measurements)
    : display_(display),
      channels_(channels),
      flagTable_(flagTable),
      test_(test),
      cone_(cone),
      measurements_(measurements) {
    // rangeStates_ is kept per channel. State 1 draws against ChannelLevel1 and state 2 against
    // ChannelLevel2; every channel starts at 1.
    rangeStates_.fill(1);
    resize(640, 480);
}

void LiveGraph::resize(int width, int height) {
    // The image is at least 1x1 and starts white.
    image_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image_.fill(Qt::white);
}

QFont LiveGraph::graphFont() const {
    QFont f(text(display_.GraphFontName), 8);
    f.setBold(display_.BoldFont);
    return f;
}

int LiveGraph::valueColumn(const TGraphWindow& w, double value) const {
    return toPixel(value * w.ValueScale + w.ValueOffset);
}

double LiveGraph::fullScale(int channel) const {
    const auto c = static_cast<std::size_t>(channel);
    return rangeStates_[c] == 2 ? channels_.ChannelLevel2[c] : channels_.ChannelLevel1[c];
}

int LiveGraph::timeRow(double seconds) const {
    // A non-finite time counts as 1 s, the top row. For example, with bottom 456 the time scale is
    // 456 / ln 100000 ≈ 39.6, so 100 s lands at 39.6 × 4.605 ≈ 182.
    const double t = std::clamp(std::isfinite(seconds) ? seconds : 1.0, 1.0, kMaxLogTime);
    return toPixel(timeOffset_ + timeScale_ * std::log(t));
}

// ---------------------------------------------------------------------------------------------------
// Layout and state

void LiveGraph::layoutGraphWindows() {
    // GraphWindows is indexed from 1 up to count, which is clamped to between 1 and
    // kGraphWindowCount.
    const int count = std::clamp(display_.GraphWindowCount, 1, kGraphWindowCount);
    const int W = image_.width();
    const int H = image_.height();
    // For example, W 640 with two windows: 640 × 0.94 − 2 = 599.6, rounded to 600, divided by 2
    // gives 300. The windows then span 2 to 302 and 302 to 602. For H 480, b is 456.
    const int a = static_cast<int>(platform::roundHalfEven(W * 0.94 - 2)) / count;
    const int b = static_cast<int>(platform::roundHalfEven(H * 0.95));
    double range = (display_.DepthAxisTo - display_.DepthAxisFrom) * 1000.0;
    // A span that is not positive or not finite falls back to 1000, keeping the scale finite.
    if (!(range > 0) || !std::isfinite(range)) range = 1000.0;
    for (int n = 1; n <= count; ++n) {
        TGraphWindow& w = display_.GraphWindows[static_cast<std::size_t>(n)];
        w.Channel = std::clamp(w.Channel, 1, kChannelCount);
        const int i = n - 1;
        w.Left = a * i + 2;
        w.Top = 0;
        w.Right = a * (i + 1) + 2;
        w.Bottom = b;
        // Scale and offset map DepthAxisFrom×1000 to Top and DepthAxisTo×1000 to Bottom. For
        // example, From 0 and To 10 give a scale of 456 / 10000 = 0.0456 and an offset of 0.
        w.DepthScale = (b - w.Top) / range;
        w.DepthOffset = w.Top - w.DepthScale * display_.DepthAxisFrom * 1000.0;
        // The value scale depends on the new Left and Right, so it is recomputed after them.
        updateValueScale(n);
    }
}

void LiveGraph::updateValueScale(int window) {
    TGraphWindow& w = display_.GraphWindows[static_cast<std::size_t>(window)];
    const int c = std::clamp(w.Channel, 1, kChannelCount);
    const double minValue = channels_.ChannelMinValue[static_cast<std::size_t>(c)];
    double span = fullScale(c) - minValue;
    if (!(std::fabs(span) > 0) || !std::isfinite(span)) span = 1.0;
    // Maps ChannelMinValue to Left and the full scale to Right. For example, minimum 0, full scale
    // 50 and width 300 give a scale of 6 and an offset of 2.
    w.ValueScale = (w.Right - w.Left) / span;
    w.ValueOffset = w.Left - w.ValueScale * minValue;
}

void LiveGraph::layoutDissipationGraph() {
    const int W = image_.width();
    const int H = image_.height();
    const int bottom = static_cast<int>(platform::roundHalfEven(H * 0.95));
    const int right = static_cast<int>(platform::roundHalfEven(W * 0.9));
    dissRect_ = QRect(QPoint(5, 0), QPoint(right - 1, bottom - 1));
    // Maps 1 s to row 0 and 100000 s to bottom; the offset comes out as 0 because ln 1 is 0.
    timeScale_ = (bottom - 0) / (std::log(kMaxLogTime) - std::log(1.0));
    timeOffset_ = 0 - timeScale_ * std::log(1.0);
    const double minValue = channels_.ChannelMinValue[ch::Dissipation];
    double span = fullScale(ch::Dissipation) - minValue;
    if (!(std::fabs(span) > 0) || !std::isfinite(span)) span = 1.0;
    // The dissipation value axis runs from column 5 to right, using the same fallback span as the
    // depth windows.
    dissValueScale_ = (right - 5) / span;
    dissValueOffset_ = 5 - dissValueScale_ * minValue;
}

void LiveGraph::niceAxisStep() { division_ = recording::niceAxisStep(display_, channels_); }

void LiveGraph::clearChannelFlags() {
    // drawn_ counts the samples already drawn in each window. Zeroing it makes the next draw start
    // from sample 1.
    drawn_.fill(0);
    dissipationDrawn_ = 0;
}

void LiveGraph::resetRanges() { rangeStates_.fill(1); }

// ---------------------------------------------------------------------------------------------------
// Depth graphs

void LiveGraph::drawBackground(bool dissipation) {
    // fullRedraws_ counts complete repaints; range switches also add to it.
    ++fullRedraws_;
    image_.fill(Qt::white);
    if (dissipation) {
        redrawDissipationGraph();
        drawTimeAxis();
    } else {
        redrawAllGraphs();  // the windows, then the flags over them
        drawDepthAxis();
    }
}

void LiveGraph::fullRedraw() {
    // The order matters: windows are laid out first, then the axis division is computed, and only
    // then is everything painted.
    layoutGraphWindows();
    niceAxisStep();
    drawBackground(false);
}

void LiveGraph::drawDepthAxis() {
    const int count = std::clamp(display_.GraphWindowCount, 1, kGraphWindowCount);
    const TGraphWindow& last = display_.GraphWindows[static_cast<std::size_t>(count)];
    const TGraphWindow& first = display_.GraphWindows[1];
    QPainter p(&image_);
    // The depth axis stands at the last window's right edge.
    const int x = last.Right;

    QFont unitFont(text(display_.GraphFontName), 12);
    unitFont.setBold(true);
    p.setFont(unitFont);
    p.setPen(Qt::blue);
    const QString unit = channels_.DepthInFeet ? QStringLiteral("[ft]") : QStringLiteral("[m]");
    const int unitWidth = QFontMetrics(unitFont).horizontalAdvance(unit);
    p.drawText(QRect(x - unitWidth - 4, last.Top, unitWidth + 2, QFontMetrics(unitFont).height()),
               Qt::AlignRight | Qt::AlignTop, unit);

    p.setPen(Qt::black);
    p.drawLine(x, last.Top, x, last.Bottom);
    const QFont labelFont = graphFont();
    p.setFont(labelFont);
    const int labelHeight = QFontMetrics(labelFont).height();
    double label = division_.First;
    int row = division_.Row;
    const QPen gridPen(kGridColor, 1, Qt::DotLine);
    // Rows above Top are stepped over without drawing. The guard caps the loop at 10000 ticks.
    for (int guard = 0; row < last.Bottom && guard < 10000; ++guard) {
        if (row >= last.Top) {
            p.setPen(Qt::black);
            p.drawLine(x, row, x + 5, row);
            p.setPen(gridPen);
            p.drawLine(first.Left, row, x, row);
            p.setPen(Qt::black);
            // The first label sits on the picture's top edge: it moves down as far as it needs to stay whole.
            const int top = std::max(0, row + 2 - labelHeight / 2);
            p.drawText(QRect(x + 7, top, image_.width() - x - 7, labelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       platform::fixedText(label, 2, "9999"));
        }
        // A step of zero or fewer pixels would never reach Bottom, so only the first tick is
        // drawn.
        if (division_.Pixels <= 0) break;
        label += division_.Step;
        row += division_.Pixels;
    }
}

void LiveGraph::drawFlags() {
    const TFlagi& flags = test_.TestFlags;
    // View 3, or having nothing new, only moves drawnFlags_ to the end, so later calls look at
    // newer flags only.
    if (flagTable_.FlagsView == 3 || drawnFlags_ >= flags.size()) {
        drawnFlags_ = flags.size();
        return;
    }
    const int count = std::clamp(display_.GraphWindowCount, 1, kGraphWindowCount);
    QPainter p(&image_);
    const QFont codeFont = graphFont();
    QFont symbolFont(QStringLiteral("WingDings"), std::max(1, codeFont.pointSize() - 4));
    for (std::size_t i = drawnFlags_; i < flags.size(); ++i) {
        const bool system = isSystemFlag(flags.Codes[i]);
        // FlagsView 0 shows both kinds of flag, 1 shows only system flags and 2 shows only user
        // flags.
        if (system && !(flagTable_.FlagsView == 0 || flagTable_.FlagsView == 1)) continue;
        if (!system && !(flagTable_.FlagsView == 0 || flagTable_.FlagsView == 2)) continue;
        const QColor color = system ? Qt::red : Qt::blue;
        for (int n = 1; n <= count; ++n) {
            const TGraphWindow& w = display_.GraphWindows[static_cast<std::size_t>(n)];
            const int row = depthRow(w, flags.Depths[i]);
            // A flag is drawn only in the windows whose vertical span holds its depth.
            if (row < w.Top || row > w.Bottom) continue;
            p.setPen(QPen(color, 1, Qt::DashDotDotLine));
            p.drawLine(w.Left, row, w.Right, row);
            p.setPen(color);
            p.setFont(symbolFont);
            p.drawText(QPoint(w.Right - 35, row), QStringLiteral("O"));
            p.setFont(codeFont);
            p.drawText(QPoint(w.Right - 15, row), QString::fromStdString(flags.Codes[i]));
        }
    }
    drawnFlags_ = flags.size();
}

void LiveGraph::redrawFlags() {
    // Restarting at 0 paints every flag again over freshly painted windows.
    drawnFlags_ = 0;
    drawFlags();
}

void LiveGraph::drawValueLabels(QPainter& p, const QRect& r, int channel) {
    const auto c = static_cast<std::size_t>(channel);
    const double mult = channels_.UserUnits[c].Multiplier;
    // Labels use row 0 of ChannelDecimals and are scaled by the user unit's Multiplier. For
    // example, minimum 0, full scale 50 and Multiplier 2 label 0, 100 and the middle 50.
    const int dec = ChannelDecimals[0][c];
    const double lo = channels_.ChannelMinValue[c];
    const double hi = fullScale(channel);
    const QFont f = graphFont();
    p.setFont(f);
    p.setPen(Qt::black);
    const int h = QFontMetrics(f).height();
    const QRect labels(r.left() + 3, r.bottom() + 2, r.width() - 6, h);
    p.drawText(labels, Qt::AlignLeft | Qt::AlignTop, platform::fixedText(lo * mult, dec, "9999"));
    p.drawText(labels, Qt::AlignRight | Qt::AlignTop, platform::fixedText(hi * mult, dec, "9999"));
    p.drawText(labels, Qt::AlignHCenter | Qt::AlignTop, platform::fixedText((lo + hi) / 2 * mult, dec, "9999"));
    p.setPen(QPen(kGridColor, 1, Qt::DotLine));
    for (int q = 1; q <= 3; ++q) {
        // Grid lines sit at quarter widths: with width 300 they fall at +75, +150 and +225.
        const int x = r.left() + r.width() * q / 4;
        p.drawLine(x, r.top(), x, r.bottom());
    }
}

void LiveGraph::redrawGraphWindow(int window) {
    const TGraphWindow& w = display_.GraphWindows[static_cast<std::size_t>(window)];
    const int c = std::clamp(w.Channel, 1, kChannelCount);
    // A sample beyond the first full scale switches the graph to the second one before drawing.
    if (rangeStates_[static_cast<std::size_t>(c)] == 1 && measurements_.buffersAllocated()) {
        const SampleBuffer& b = measurements_.channelBuffer(c);
        for (int k = 1; k <= b.Count; ++k)
            if (b.value(k) > channels_.ChannelLevel1[static_cast<std::size_t>(c)]) {
                rangeStates_[static_cast<std::size_t>(c)] = 2;
                break;
            }
    }
    // The range state may just have changed, so the value scale is rebuilt before painting.
    updateValueScale(window);

    QPainter p(&image_);
    const QRect r = windowRect(w);
    // The clear runs from the window top down to the image bottom, so it also covers the old value
    // labels below the window.
    p.fillRect(QRect(r.left(), r.top(), r.width(), image_.height() - r.top()), Qt::white);
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(1, 1, -1, -1));
    drawValueLabels(p, r, c);
    const QFont f = graphFont();
    p.setFont(f);
    p.setPen(Qt::black);
    const QString caption = text(channels_.ChannelNames[static_cast<std::size_t>(c)]) + QStringLiteral(" [") +
                            text(channels_.UserUnits[static_cast<std::size_t>(c)].ShortCut) + QStringLiteral("]");
    p.drawText(QRect(r.left() + 4, r.top(), r.width() - 8, r.height() - 3), Qt::AlignLeft | Qt::AlignBottom, caption);
    // Resetting the count makes drawSamples paint the whole buffer from sample 1.
    drawn_[static_cast<std::size_t>(window)] = 0;
    drawSamples(p, window, 1);
    drawLatestValue(p, window);
}

void LiveGraph::redrawAllGraphs() {
    const int count = std::clamp(display_.GraphWindowCount, 1, kGraphWindowCount);
    for (int n = 1; n <= count; ++n) redrawGraphWindow(n);
    redrawFlags();
}

void LiveGraph::drawSamples(QPainter& p, int window, int from) {
    const TGraphWindow& w = display_.GraphWindows[static_cast<std::size_t>(window)];
    const QRect r = windowRect(w);
    p.save();
    p.setClipRect(r);
    // Memory-only mode draws just a bar from the window top to the current depth, with no samples.
    if (cone_.MemoryOnly) {
        p.fillRect(QRect(QPoint(w.Left + 5, w.Top), QPoint(w.Left + 8, depthRow(w, measurements_.CurrentDepth))),
                   Qt::black);
        p.restore();
        return;
    }
    if (!measurements_.buffersAllocated()) {
        p.restore();
        return;
    }
    const int c = std::clamp(w.Channel, 1, kChannelCount);
    const SampleBuffer& b = measurements_.channelBuffer(c);
    p.setPen(kSampleColor);
    for (int k = std::max(1, from); k <= b.Count; ++k) {
        const QPoint pt(valueColumn(w, b.value(k)), depthRow(w, b.depth(k)));
        // The first sample uses itself as the previous point, giving a zero-length line. Every
        // later sample is joined to the one before it.
        const QPoint prev = k > 1 ? QPoint(valueColumn(w, b.value(k - 1)), depthRow(w, b.depth(k - 1))) : pt;
        // Dots are drawn only inside the window; lines are cut off by the clip rectangle.
        if (r.contains(pt)) p.fillRect(pt.x() - 1, pt.y() - 1, 3, 3, kSampleColor);
        p.drawLine(prev, pt);
    }
    // With from beyond Count, the count stays at from − 1 instead of dropping back.
    drawn_[static_cast<std::size_t>(window)] = std::max(b.Count, from - 1);
    p.restore();
}

void LiveGraph::drawLatestValue(QPainter& p, int window) {
    if (!measurements_.buffersAllocated()) return;
    const TGraphWindow& w = display_.GraphWindows[static_cast<std::size_t>(window)];
    const int c = std::clamp(w.Channel, 1, kChannelCount);
    const SampleBuffer& b = measurements_.channelBuffer(c);
    if (b.Count <= 0) return;
    const double v = b.lastValue() * channels_.UserUnits[static_cast<std::size_t>(c)].Multiplier;
    const QString t =
        QStringLiteral("  ") + platform::fixedText(v, ChannelDecimals[0][static_cast<std::size_t>(c)], "9999");
    const QFont f = graphFont();
    const QFontMetrics fm(f);
    int top = w.Top + 3;
    // In the last window the box moves down by the unit font's height, so it does not cover the
    // [m] or [ft] label drawn by drawDepthAxis.
    if (window == std::clamp(display_.GraphWindowCount, 1, kGraphWindowCount)) {
        QFont unitFont(text(display_.GraphFontName), 12);
        unitFont.setBold(true);
        top += QFontMetrics(unitFont).height();
    }
    const int width = fm.horizontalAdvance(t) + 2;
    const QRect box(w.Right - 5 - width, top, width, fm.height());
    p.fillRect(box, kValueBackground);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, t);
}

void LiveGraph::drawNewSamples() {
    // Flags are drawn even when no sample buffers are allocated.
    drawFlags();
    const int count = std::clamp(display_.GraphWindowCount, 1, kGraphWindowCount);
    if (!measurements_.buffersAllocated()) return;

    // Range switches and scrolls first: both redraw, after which the new samples are drawn already.
    for (int n = 1; n <= count; ++n) {
        const TGraphWindow& w = display_.GraphWindows[static_cast<std::size_t>(n)];
        const int c = std::clamp(w.Channel, 1, kChannelCount);
        const SampleBuffer& b = measurements_.channelBuffer(c);
        const int from = drawn_[static_cast<std::size_t>(n)] + 1;
        if (cone_.MemoryOnly || from > b.Count) continue;
        // Only undrawn samples are checked. A channel already on state 2 stays there until
        // resetRanges.
        if (rangeStates_[static_cast<std::size_t>(c)] == 1) {
            bool exceeds = false;
            for (int k = from; k <= b.Count && !exceeds; ++k)
                exceeds = b.value(k) > channels_.ChannelLevel1[static_cast<std::size_t>(c)];
            if (exceeds) {
                rangeStates_[static_cast<std::size_t>(c)] = 2;
                ++fullRedraws_;
                // Every window showing this channel is repainted. The axis and flags are drawn
                // again because redrawGraphWindow cleared them.
                for (int m = 1; m <= count; ++m)
                    if (std::clamp(display_.GraphWindows[static_cast<std::size_t>(m)].Channel, 1, kChannelCount) == c)
                        redrawGraphWindow(m);
                drawDepthAxis();
                redrawFlags();
            }
        }
    }
    for (int n = 1; n <= count; ++n) {
        const TGraphWindow& w = display_.GraphWindows[static_cast<std::size_t>(n)];
        const int c = std::clamp(w.Channel, 1, kChannelCount);
        const SampleBuffer& b = measurements_.channelBuffer(c);
        const int from = drawn_[static_cast<std::size_t>(n)] + 1;
        if (cone_.MemoryOnly || from > b.Count) continue;
        // The deepest undrawn sample decides whether the depth range must move.
        float deepest = b.depth(from);
        for (int k = from + 1; k <= b.Count; ++k) deepest = std::max(deepest, b.depth(k));
        if (depthRow(w, deepest) <= w.Bottom) continue;
        // The depth range moves on until the deepest new sample is inside, then everything is redrawn.
        for (int guard = 0; guard < 100000 && depthRow(w, deepest) > w.Bottom; ++guard) {
            // Autoscale with a positive step shifts both ends by the step. Otherwise only To grows
            // by 1.5 per pass, which squeezes the axis.
            if (display_.DepthAutoScale && display_.DepthAxisStep > 0) {
                display_.DepthAxisFrom += display_.DepthAxisStep;
                display_.DepthAxisTo += display_.DepthAxisStep;
            } else {
                display_.DepthAxisTo += 1.5;
            }
            layoutGraphWindows();
        }
        // fullRedraw repaints every window and resets drawn_, so returning here skips the
        // incremental drawing below.
        fullRedraw();
        return;
    }

    QPainter p(&image_);
    for (int n = 1; n <= count; ++n) {
        // The normal path draws each window from its first undrawn sample and refreshes the latest
        // value.
        drawSamples(p, n, drawn_[static_cast<std::size_t>(n)] + 1);
        drawLatestValue(p, n);
    }
}

// ---------------------------------------------------------------------------------------------------
// Dissipation graph

void LiveGraph::drawTimeAxis() {
    QPainter p(&image_);
    const QRect r = dissRect_;
    const int x = r.right() + 1;
    p.setPen(Qt::black);
    p.drawLine(x, r.top(), x, r.bottom());
    const QFont f = graphFont();
    p.setFont(f);
    const int h = QFontMetrics(f).height();
    const QPen gridPen(kGridColor, 1, Qt::DotLine);
    // Decades run 1, 10, 100, 1000 and 10000. After the first decade m starts at 2, since m = 1
    // would repeat the previous decade's 10. With labels only at m = 1 and m = 10, the labelled
    // times are 1, 10, 100, 1000, 10000 and 100000.
    for (double decade = 1; decade < kMaxLogTime; decade *= 10) {
        for (int m = (decade == 1 ? 1 : 2); m <= 10; ++m) {
            const double t = decade * m;
            const int row = timeRow(t);
            p.setPen(gridPen);
            p.drawLine(r.left(), row, x, row);
            p.setPen(Qt::black);
            p.drawLine(x, row, x + 5, row);
            if (m == 1 || m == 10) {
                p.drawText(QRect(x + 7, row - h / 2, image_.width() - x - 7, h), Qt::AlignLeft | Qt::AlignVCenter,
                           platform::fixedText(t, 0, "9999"));
            }
        }
    }
}

void LiveGraph::redrawDissipationGraph() {
    // This is the same switch to the second full scale as in the depth windows, done before the
    // layout uses fullScale.
    if (rangeStates_[ch::Dissipation] == 1 && measurements_.buffersAllocated()) {
        const SampleBuffer& b = measurements_.channelBuffer(ch::Dissipation);
        for (int k = 1; k <= b.Count; ++k)
            if (b.value(k) > channels_.ChannelLevel1[ch::Dissipation]) {
                rangeStates_[ch::Dissipation] = 2;
                break;
            }
    }
    layoutDissipationGraph();
    QPainter p(&image_);
    const QRect r = dissRect_;
    p.fillRect(QRect(r.left(), r.top(), r.width(), image_.height() - r.top()), Qt::white);
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(1, 1, -1, -1));
    drawValueLabels(p, r, ch::Dissipation);
    p.setFont(graphFont());
    p.setPen(Qt::black);
    p.drawText(
        QRect(r.left() + 4, r.top(), r.width() - 8, r.height() - 3), Qt::AlignLeft | Qt::AlignBottom,
        QStringLiteral("Dissipation [") + text(channels_.UserUnits[ch::Dissipation].ShortCut) + QStringLiteral("]"));
    dissipationDrawn_ = 0;
    drawDissipationSamples(p, 1);
    drawDissipationHeader(p);
}

void LiveGraph::drawDissipationSamples(QPainter& p, int from) {
    if (!measurements_.buffersAllocated()) return;
    const SampleBuffer& b = measurements_.channelBuffer(ch::Dissipation);
    p.save();
    p.setClipRect(dissRect_);
    for (int k = std::max(1, from); k <= b.Count; ++k) {
        const int col = toPixel(b.value(k) * dissValueScale_ + dissValueOffset_);
        // For the dissipation channel, the buffer's depth field is the elapsed time in seconds,
        // placed on the log axis.
        const int row = timeRow(b.depth(k));
        p.fillRect(col - 1, row - 1, 3, 3, kSampleColor);
    }
    p.restore();
    dissipationDrawn_ = std::max(b.Count, from - 1);
}

void LiveGraph::drawDissipationHeader(QPainter& p) {
    if (!measurements_.buffersAllocated()) return;
    const SampleBuffer& b = measurements_.channelBuffer(ch::Dissipation);
    if (b.Count <= 0) return;
    const TUserUnit& unit = channels_.UserUnits[ch::Dissipation];
    // Shows the last sample's time in seconds and its value in user units.
    const QString t = platform::fixedText(b.depth(b.Count), 2, "9999") + QStringLiteral(" s,  ") +
                      platform::fixedText(b.lastValue() * unit.Multiplier, 2, "9999") + QStringLiteral(" ") +
                      text(unit.ShortCut);
    const QFont f = graphFont();
    const QFontMetrics fm(f);
    const int width = fm.horizontalAdvance(t) + 6;
    const QRect box(dissRect_.right() - 5 - width, dissRect_.top() + 3, width, fm.height());
    p.fillRect(box, kValueBackground);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, t);
}

void LiveGraph::drawNewDissipationSamples() {
    if (!measurements_.buffersAllocated()) return;
    const SampleBuffer& b = measurements_.channelBuffer(ch::Dissipation);
    const int from = dissipationDrawn_ + 1;
    if (from > b.Count) return;
    // When a new value exceeds the first full scale, redrawDissipationGraph switches to state 2
    // and repaints every sample, so the incremental draw is skipped.
    if (rangeStates_[ch::Dissipation] == 1) {
        for (int k = from; k <= b.Count; ++k)
            if (b.value(k) > channels_.ChannelLevel1[ch::Dissipation]) {
                ++fullRedraws_;
                redrawDissipationGraph();
                drawTimeAxis();
                return;
            }
    }
    QPainter p(&image_);
    drawDissipationSamples(p, from);
    drawDissipationHeader(p);
}

}  // namespace recording
