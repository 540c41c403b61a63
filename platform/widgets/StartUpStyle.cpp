#include "platform/StartUpStyle.h"

#include "platform/DeferredIcon.h"

#include <QApplication>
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

}  // namespace platform
