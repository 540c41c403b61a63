#include "platform/StartUpStyle.h"

#include "platform/DeferredIcon.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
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
    // The plug-in folders are named again at once (and plug-ins are found there as before). This must
    // be the program's first picture read: once Qt's image reader has listed the plug-ins, a picture
    // read by name alone loads every one of them to ask it, whatever the folders are then. So it is done
    // when the style is installed, not when the first group box needs the frame.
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
    if (element == PE_PanelLineEdit && painter)
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option))
            if (const QImage* picture = lineEditPanel(*frame, *painter, widget)) {
                painter->drawImage(frame->rect.topLeft(), *picture);
                return;
            }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool StartUpStyle::keepable(const QStyleOption& option, const QPainter& painter, PanelLook& look) const {
    constexpr qint64 kLargestPanel = 256 * 256;  // pixels: at most 8 MB of panels kept
    if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 || option.rect.isEmpty() ||
        qint64(option.rect.width()) * option.rect.height() > kLargestPanel ||
        painter.deviceTransform().type() > QTransform::TxTranslate ||
        painter.worldTransform().type() > QTransform::TxTranslate || !painter.device() ||
        painter.device()->devicePixelRatio() != 1.0 || qApp->devicePixelRatio() != 1.0)
        return false;
    look.size = option.rect.size();
    look.state = option.state;
    look.direction = option.direction;
    look.group = option.palette.currentColorGroup();
    std::size_t colour = 0;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush& brush = option.palette.brush(static_cast<QPalette::ColorGroup>(group),
                                                       static_cast<QPalette::ColorRole>(role));
            // A gradient or a picture is not told by its colour.
            if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) return false;
            look.colours[colour++] = brush.color();
        }
    return true;
}

StartUpStyle::Panel* StartUpStyle::kept(const PanelLook& look) const {
    const auto found = std::find_if(panels_.begin(), panels_.end(), [&](const Panel& p) { return p.look == look; });
    if (found == panels_.end()) return nullptr;
    std::rotate(found, found + 1, panels_.end());
    return &panels_.back();
}

StartUpStyle::Panel& StartUpStyle::keep(Panel panel) const {
    constexpr std::size_t kMostPanels = 32;
    if (panels_.size() >= kMostPanels) panels_.erase(panels_.begin());
    panels_.push_back(std::move(panel));
    return panels_.back();
}

const QPixmap* StartUpStyle::panel(const QStyleOptionButton& button, const QPainter& painter,
                                   const QWidget* widget) const {
    // Fusion draws a panel through a picture when it is drawn unturned and unscaled, unless it is a flat
    // button's at rest; the picture then holds all it draws, whatever is under it.
    const bool down = button.state & (State_Sunken | State_On);
    PanelLook look;
    if (((button.features & QStyleOptionButton::Flat) && !down) || !keepable(button, painter, look)) return nullptr;
    look.features = button.features;
    if (const Panel* p = kept(look)) return &p->picture;

    QImage picture(look.size, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return nullptr;
    picture.fill(Qt::transparent);
    QStyleOptionButton atCorner = button;
    atCorner.rect.moveTo(0, 0);
    {
        QPainter onPicture(&picture);
        QProxyStyle::drawPrimitive(PE_PanelButtonCommand, &atCorner, &onPicture, widget);
    }
    return &keep({look, QPixmap::fromImage(std::move(picture)), {}}).picture;
}

const QImage* StartUpStyle::lineEditPanel(const QStyleOptionFrame& frame, QPainter& painter,
                                          const QWidget* widget) const {
    // A plain line edit's frame, drawn over what is there as it is.
    if (frame.lineWidth <= 0 || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.brush().style() != Qt::NoBrush)
        return nullptr;
    if (widget) {
        const QWidget* parent = widget->parentWidget();
        if (!qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(parent) ||
            qobject_cast<const QAbstractSpinBox*>(parent))
            return nullptr;
    }
    PanelLook look;
    if (!keepable(frame, painter, look)) return nullptr;

    // What lies under the panel: the picture painted on, at a whole pixel.
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    const auto& target = *static_cast<const QImage*>(engine->paintDevice());
    const QTransform& toDevice = painter.deviceTransform();
    const QPoint offset(qRound(toDevice.dx()), qRound(toDevice.dy()));
    if (offset.x() != toDevice.dx() || offset.y() != toDevice.dy()) return nullptr;
    const QRect under = frame.rect.translated(offset);
    if (!target.rect().contains(under) || target.devicePixelRatio() != 1.0 ||
        (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    // One opaque colour, as stored there.
    const QRgb colour = reinterpret_cast<const QRgb*>(target.constScanLine(under.top()))[under.left()];
    if (qAlpha(colour) != 255) return nullptr;
    for (int y = under.top(); y <= under.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(target.constScanLine(y));
        if (!std::all_of(line + under.left(), line + under.right() + 1, [colour](QRgb c) { return c == colour; }))
            return nullptr;
    }

    look.element = PE_PanelLineEdit;
    look.lineWidth = frame.lineWidth;
    look.midLineWidth = frame.midLineWidth;
    look.frameFeatures = frame.features;
    look.hints = painter.renderHints();
    look.format = target.format();
    look.under = colour;
    if (const Panel* p = kept(look)) return &p->opaque;

    QImage picture(look.size, look.format);
    if (picture.isNull()) return nullptr;
    picture.fill(colour);
    QStyleOptionFrame atCorner = frame;
    atCorner.rect.moveTo(0, 0);
    {
        QPainter onPicture(&picture);
        onPicture.setRenderHints(~QPainter::RenderHints(), false);
        onPicture.setRenderHints(look.hints);
        onPicture.setPen(painter.pen());
        onPicture.setFont(painter.font());
        onPicture.setLayoutDirection(painter.layoutDirection());
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, &atCorner, &onPicture, widget);
    }
    return &keep({look, {}, std::move(picture)}).opaque;
}

}  // namespace platform
