/*
 * Draws the recording window's navigation buttons with their own look. The look is a vertical
 * gradient between two stored BGR colours, a dark wash while pressed or checked, a grey border, a
 * bold centred caption and an inner focus frame. setLook and setNavEnabled replace the stored look
 * and repaint. Both size hints widen the button to the measured caption, and the measurement is
 * cached until the caption or the font changes.
 */
#include "recording/widgets/NavButtonsWidget.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace recording {

// The colour is packed with red in the low byte, green in the next and blue in the third.
// kButtonFace is not decoded but stands for the system palette's button colour.
QColor toQColor(BgrColor c) {
    if (c == kButtonFace) return QApplication::palette().color(QPalette::Button);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TNavButton::TNavButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    look_.caption = caption;
    setMinimumHeight(34);
    setFocusPolicy(Qt::StrongFocus);
}

void TNavButton::setLook(const NavButtonLook& look) {
    look_ = look;
    setText(look.caption);
    setEnabled(look.enabled);
    update();
}

// setNavButtonEnabled updates the stored look from the colours; the widget's own enabled state is
// set to match before the repaint.
void TNavButton::setNavEnabled(bool enabled, const NavButtonColors& colors) {
    setNavButtonEnabled(look_, enabled, colors);
    setEnabled(enabled);
    update();
}

QFont TNavButton::captionFont() const {
    QFont f = font();
    f.setBold(true);
    return f;
}

// The ampersands are removed before measuring and drawing, so "&New" is measured and painted as
// "New".
QString TNavButton::paintedCaption() const {
    QString caption = text();
    caption.remove(QLatin1Char('&'));
    return caption;
}

// The caption, the focus frame drawn 3 px inside the border and a margin on both sides.
int TNavButton::captionWidth() const {
    const QFont font = captionFont();
    const QString caption = paintedCaption();
    // A negative measuredWidth_ means no measurement yet; after that, the width is measured again
    // only when the shown caption or the bold font differs from the cached pair.
    if (measuredWidth_ < 0 || caption != measuredCaption_ || font != measuredFont_) {
        measuredWidth_ = QFontMetrics(font).horizontalAdvance(caption) + 2 * 12;
        measuredCaption_ = caption;
        measuredFont_ = font;
    }
    return measuredWidth_;
}

// (QPushButton's own minimum size asks sizeHint(), so neither hint may ask the other.)
QSize TNavButton::minimumSizeHint() const {
    QSize size = QPushButton::minimumSizeHint();
    size.setWidth(std::max(size.width(), captionWidth()));
    return size;
}

QSize TNavButton::sizeHint() const {
    QSize size = QPushButton::sizeHint();
    size.setWidth(std::max(size.width(), captionWidth()));
    return size;
}

void TNavButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The gradient runs from the top edge (gradientStart) to the bottom edge (gradientEnd).
    QLinearGradient g(rect().topLeft(), rect().bottomLeft());
    g.setColorAt(0, toQColor(look_.gradientStart));
    g.setColorAt(1, toQColor(look_.gradientEnd));
    p.fillRect(rect(), g);
    // The translucent black (alpha 40) is drawn over the gradient, so the button's own colours
    // still show when it is pressed or checked.
    if (isDown() || isChecked()) p.fillRect(rect(), QColor(0, 0, 0, 40));
    p.setPen(QColor(0x80, 0x80, 0x80));
    // The rectangle is shrunk by one pixel on the right and bottom so the one-pixel pen stays
    // inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(toQColor(look_.fontColor));
    p.setFont(captionFont());
    p.drawText(rect(), Qt::AlignCenter, paintedCaption());
    if (hasFocus()) p.drawRect(rect().adjusted(3, 3, -4, -4));
}

}  // namespace recording
