#pragma once
// A navigation-pane button: a gradient face in the colours of its enabled or disabled look.
#include "recording/NavButtons.h"

#include <QPushButton>

namespace recording {

QColor toQColor(BgrColor c);

class TNavButton : public QPushButton {
    Q_OBJECT
public:
    explicit TNavButton(const QString& caption, QWidget* parent = nullptr);

    NavButtonLook& look() { return look_; }
    // Shows a look (caption, enabled state, colours).
    void setLook(const NavButtonLook& look);
    void setNavEnabled(bool enabled, const NavButtonColors& colors);
    // Wide enough for the caption in the bold font it is painted in.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The caption as painted: bold, without the mnemonic's "&".
    QFont captionFont() const;
    QString paintedCaption() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The width the caption needs, measured again only when the caption or its font has changed
    // (layouts ask for the size hints many times while a window is built).
    int captionWidth() const;

    NavButtonLook look_;
    mutable QString measuredCaption_;
    mutable QFont measuredFont_;
    mutable int measuredWidth_ = -1;
};

}  // namespace recording
