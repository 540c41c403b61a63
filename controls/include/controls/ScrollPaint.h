#pragma once
// TScrollPaint: a plain scroll box that hands its painter, in plain client pixels, to its owner
// (the page-size dialog paints its small page preview in it).
#include <QAbstractScrollArea>
#include <functional>

namespace controls {

// A scroll box whose owner paints its contents.
class TScrollPaint : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TScrollPaint(QWidget* parent = nullptr);

    std::function<void(QPainter& Canv)> OnPaintPage;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace controls
