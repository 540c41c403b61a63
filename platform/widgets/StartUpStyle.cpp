#include "platform/StartUpStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <optional>

namespace platform {

namespace {

// An icon of the style made on its first use: every use goes to the icon the style then gives.
class DeferredStyleIcon : public QIconEngine {
public:
    DeferredStyleIcon(const QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option,
                      const QWidget* widget)
        : style_(style), which_(which), widget_(const_cast<QWidget*>(widget)) {
        if (option) {
            // What the option says (direction, palette, state), without the object it came from.
            option_ = *option;
            option_->styleObject = nullptr;
        }
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // The style has an icon for each of the buttons it is used for; asking must not read it.
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new DeferredStyleIcon(*this); }

private:
    const QIcon& icon() {
        if (!made_) {
            icon_ = style_ ? style_->standardIcon(which_, option_ ? &*option_ : nullptr, widget_.data()) : QIcon();
            made_ = true;
        }
        return icon_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    std::optional<QStyleOption> option_;
    QPointer<QWidget> widget_;
    QIcon icon_;
    bool made_ = false;
};

}  // namespace

QIcon StartUpStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    // The bars ask with a plain option or none: it is kept for when the icon is made.
    if ((icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) &&
        (!option || option->type == QStyleOption::SO_Default))
        return QIcon(new DeferredStyleIcon(baseStyle(), icon, option, widget));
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
