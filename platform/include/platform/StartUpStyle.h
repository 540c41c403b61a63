#pragma once
// A program's style: the style Qt would give it, with the pictures it draws from read without the
// image-format plug-ins. Qt reads a style's picture files through its image reader, which, for a file
// named like a PNG, loads every image-format plug-in installed to ask each whether it reads the file:
// over twenty libraries, at the start of every program whose main window has a menu bar, a tool bar or
// a group box, for pictures Qt reads by itself.
// - The icons of the extension buttons of menu bars and tool bars (the button a bar shows when it is
//   too narrow for its items) are read when first drawn, not when a bar is made.
// - The frame picture of group boxes is read as the PNG it is, once, when the style is installed.
// - The panels of push buttons are drawn once for each look (size, state, features, colours) and then
//   shown again: Fusion draws such a panel onto a picture of its own and keeps it by the palette's
//   identity, which differs for every widget given colours of its own, so a window of coloured buttons
//   would have each panel drawn anew. The panel kept is that same picture.
// - The panels of line edits (their background, frame and inner shadow) that stand on one solid colour
//   are drawn once for each look (size, state, frame, colours, the colour under them) onto a picture
//   filled with that colour, and that picture is then copied: the style blends the ends of its rounded
//   corners onto what lies under the field, and on the picture it blends them onto the same colour.
// What the windows show is the same as under the style alone.
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>

#include <array>
#include <vector>

namespace platform {

class StartUpStyle : public QProxyStyle {
public:
    // Over `base` (taken over), or over the style the application would use by itself.
    explicit StartUpStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    // Reads the frame picture (installing the style on the application does this).
    void polish(QApplication* application) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    // What a panel is drawn from.
    struct PanelLook {
        PrimitiveElement element = PE_PanelButtonCommand;
        QSize size;
        State state;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QStyleOptionButton::ButtonFeatures features;  // a push button's
        int lineWidth = 0;                            // a line edit's frame
        int midLineWidth = 0;
        QStyleOptionFrame::FrameFeatures frameFeatures;
        QPainter::RenderHints hints;
        QImage::Format format = QImage::Format_Invalid;  // a line edit's: the picture's under it, and its
        QRgb under = 0;                                  // colour as stored there
        QPalette::ColorGroup group = QPalette::Active;
        std::array<QColor, std::size_t(QPalette::NColorGroups) * QPalette::NColorRoles> colours;  // of every group
        bool operator==(const PanelLook&) const = default;
    };
    struct Panel {
        PanelLook look;
        QPixmap picture;  // a push button's
        QImage opaque;    // a line edit's, with what was under it
    };
    // The panel of `button`, drawn by the base style when its look is new; null when it cannot be kept.
    const QPixmap* panel(const QStyleOptionButton& button, const QPainter& painter, const QWidget* widget) const;
    // The panel of the line edit of `frame` with the colour under it, drawn by the base style when its
    // look is new; null when it cannot be kept (what is under it is not one opaque colour, among others).
    const QImage* lineEditPanel(const QStyleOptionFrame& frame, QPainter& painter, const QWidget* widget) const;
    // The look's part that comes from the option and the palette; false when a panel of `option` cannot be
    // kept (another style, a turned or scaled painter, a brush that is not a plain colour, too large).
    bool keepable(const QStyleOption& option, const QPainter& painter, PanelLook& look) const;
    // The kept panel of `look`, moved to the latest; null when there is none.
    Panel* kept(const PanelLook& look) const;
    Panel& keep(Panel panel) const;

    mutable std::vector<Panel> panels_;  // the latest used last
};

}  // namespace platform
