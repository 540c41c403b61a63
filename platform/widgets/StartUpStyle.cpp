#include "platform/StartUpStyle.h"

#include "platform/DeferredIcon.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <optional>

namespace platform {

QIcon StartUpStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    // The bars ask with a plain option or none: it is kept for when the icon is made.
    if ((icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) &&
        (!option || option->type == QStyleOption::SO_Default)) {
        std::optional<QStyleOption> kept;
        if (option) {
            // What the option says (direction, palette, state), without the object it came from.
            kept = *option;
            kept->styleObject = nullptr;
        }
        return deferredIcon([style = QPointer<const QStyle>(baseStyle()), icon, kept,
                             owner = QPointer<QWidget>(const_cast<QWidget*>(widget))] {
            return style ? style->standardIcon(icon, kept ? &*kept : nullptr, owner.data()) : QIcon();
        });
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

void StartUpStyle::polish(QApplication* application) {
    QProxyStyle::polish(application);
    // The frame of a group box is a PNG file of the style's. A picture file once read is kept in
    // Qt's picture cache under its name, so reading it here, while no plug-in folder is named,
    // reads it with Qt's own PNG reader, and the style's own reading later finds it in the cache.
    // The plug-in folders are named again at once (and plug-ins are found there as before).
    const QStringList folders = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    const QPixmap frame(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    QCoreApplication::setLibraryPaths(folders);
}

void StartUpStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    if (element == PE_PanelButtonCommand && painter)
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
            if (const QPixmap* picture = panel(*button, *painter, widget)) {
                painter->drawPixmap(button->rect.topLeft(), *picture);
                return;
            }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

const QPixmap* StartUpStyle::panel(const QStyleOptionButton& button, const QPainter& painter,
                                   const QWidget* widget) const {
    constexpr std::size_t kMostPanels = 16;
    constexpr qint64 kLargestPanel = 256 * 256;  // pixels: at most 4 MB of panels kept
    // Fusion draws a panel through a picture when it is drawn unturned and unscaled, unless it is a flat
    // button's at rest; the picture then holds all it draws, whatever is under it.
    const bool down = button.state & (State_Sunken | State_On);
    if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 ||
        ((button.features & QStyleOptionButton::Flat) && !down) || button.rect.isEmpty() ||
        qint64(button.rect.width()) * button.rect.height() > kLargestPanel ||
        painter.deviceTransform().type() > QTransform::TxTranslate ||
        painter.worldTransform().type() > QTransform::TxTranslate || !painter.device() ||
        painter.device()->devicePixelRatio() != 1.0 || qApp->devicePixelRatio() != 1.0)
        return nullptr;

    PanelLook look;
    look.size = button.rect.size();
    look.state = button.state;
    look.direction = button.direction;
    look.features = button.features;
    look.group = button.palette.currentColorGroup();
    std::size_t colour = 0;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            look.colours[colour++] = button.palette.color(static_cast<QPalette::ColorGroup>(group),
                                                          static_cast<QPalette::ColorRole>(role));
    for (const Panel& p : panels_)
        if (p.look == look) return &p.picture;

    QImage picture(look.size, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return nullptr;
    picture.fill(Qt::transparent);
    QStyleOptionButton atCorner = button;
    atCorner.rect.moveTo(0, 0);
    {
        QPainter onPicture(&picture);
        QProxyStyle::drawPrimitive(PE_PanelButtonCommand, &atCorner, &onPicture, widget);
    }
    if (panels_.size() >= kMostPanels) panels_.erase(panels_.begin());
    panels_.push_back({look, QPixmap::fromImage(std::move(picture))});
    return &panels_.back().picture;
}

}  // namespace platform
