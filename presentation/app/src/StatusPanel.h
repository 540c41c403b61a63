#pragma once
// A field of the status bar that keeps within its width: a text longer than the field ends in "…" (a
// file's name keeps its end), and the whole text shows as the field's tip.
#include <QLabel>
#include <QResizeEvent>

namespace plotra {

class StatusPanel : public QLabel {
public:
    StatusPanel(int minimumWidth, Qt::TextElideMode elide, QWidget* parent)
        : QLabel(parent), minimumWidth_(minimumWidth), elide_(elide) {
        setMinimumWidth(minimumWidth);
    }
    void setFullText(const QString& text) {
        full_ = text;
        setToolTip(text);
        showElided();
    }
    const QString& fullText() const { return full_; }
    QSize minimumSizeHint() const override { return {minimumWidth_, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override {
        return {std::max(minimumWidth_, fontMetrics().horizontalAdvance(full_) + 2 * margin() + 4),
                QLabel::sizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        showElided();
    }

private:
    void showElided() { setText(fontMetrics().elidedText(full_, elide_, std::max(0, contentsRect().width()))); }

    int minimumWidth_;
    Qt::TextElideMode elide_;
    QString full_;
};

}  // namespace plotra
