#include "NavButtonsWidget.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

namespace recording {

QColor toQColor(BgrColor c) {
    if (c == kButtonFace)
        return QApplication::palette().color(QPalette::Button);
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

void TNavButton::setNavEnabled(bool enabled, const NavButtonColors& colors) {
    setNavButtonEnabled(look_, enabled, colors);
    setEnabled(enabled);
    update();
}

void TNavButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomLeft());
    g.setColorAt(0, toQColor(look_.gradientStart));
    g.setColorAt(1, toQColor(look_.gradientEnd));
    p.fillRect(rect(), g);
    if (isDown() || isChecked())
        p.fillRect(rect(), QColor(0, 0, 0, 40));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(toQColor(look_.fontColor));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    QString caption = text();
    caption.remove(QLatin1Char('&'));
    p.drawText(rect(), Qt::AlignCenter, caption);
    if (hasFocus())
        p.drawRect(rect().adjusted(3, 3, -4, -4));
}

}  // namespace recording
