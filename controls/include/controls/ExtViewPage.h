#pragma once
// TExtViewPage: the scrolling page view. It shows one sheet of paper as a white page with a black
// shadow on a background of its colour (green until set), zoomed by ViewScale (pixels per millimetre), and hands its owner a
// painter whose coordinates are page units (0.1 mm or 0.01 mm) with the origin at the page's
// bottom-left corner and y growing upward. It converts between client pixels and page units for
// the mouse handlers.
//
// The mapping the conversions use is recomputed whenever the scale, the page size, the mapping mode
// or a scroll position changes (and at every paint), so a mouse event that arrives between a scroll
// and the repaint maps correctly.
#include <QAbstractScrollArea>
#include <QColor>
#include <functional>

#include "controls/PageMapping.h"

namespace controls {

class TExtViewPage;

// PageCanvas carries the page mapping as its world transform; Page is the page in client pixels.
using TPaintPage = std::function<void(QPainter& PageCanvas, const QRect& Page)>;
using TNotifyEvent = std::function<void(QObject* sender)>;

// The scrolling page view.
class TExtViewPage : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TExtViewPage(QWidget* parent = nullptr);

    TMapMode MappingMode() const { return mappingMode_; }
    void SetMappingMode(TMapMode m);
    double ViewScale() const { return viewScale_; }
    void SetViewScale(double x);
    int PageWidth() const { return pageWidth_; }
    void SetPageWidth(int w);
    int PageHeight() const { return pageHeight_; }
    void SetPageHeight(int h);
    // The background around the page.
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);

    // Scroll ranges in pixels (the size of the scrolled area); only SetViewScale changes them.
    int HorzRange() const { return hRange_; }
    int VertRange() const { return vRange_; }
    void SetRanges(int horizontal, int vertical);
    int HorzPosition() const;
    int VertPosition() const;

    // The page in 0.1 mm inside the area.
    PageRect PageRectangle() const { return pageRect_; }
    // The mapping the conversions use; identity until the first computation.
    const GdiMapping& RecordedMapping() const { return mapping_; }

    int ConvertX(int x) const { return convertX(mapping_, x); }
    int ConvertY(int y) const { return convertY(mapping_, y); }
    int ConvertBackX(int x) const { return convertBackX(mapping_, x); }
    int ConvertBackY(int y) const { return convertBackY(mapping_, y); }

    TPaintPage OnPaintPage;
    TNotifyEvent OnNcMouseMove;  // the mouse moves over a scroll bar
    TNotifyEvent OnBeforeScaleChange;
    TNotifyEvent OnAfterScaleChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateScrollBars();
    void recomputeMapping();

    TMapMode mappingMode_ = TMapMode::LO_METRIC;
    double viewScale_ = 1.0;
    int pageWidth_ = 210;
    int pageHeight_ = 297;
    QColor color_{0x00, 0x80, 0x00};
    PageRect pageRect_;
    int hRange_ = 0;
    int vRange_ = 0;
    GdiMapping mapping_;
};

}  // namespace controls
