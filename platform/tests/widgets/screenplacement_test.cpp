#include "platform/ScreenPlacement.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "WidgetTestApp.h"

using namespace platform;

namespace {

TEST(ScreenPlacement, AWindowBeyondAnEdgeIsMovedInsideAndOneTooLargeIsShrunk) {
    const QRect screen(0, 0, 1600, 870);
    struct Case {
        QRect window;
        QRect placed;
    };
    const Case cases[] = {
        {{1449, 40, 185, 120}, {1415, 40, 185, 120}},  // past the right edge
        {{-30, -10, 200, 100}, {0, 0, 200, 100}},      // past the left and top edges
        {{100, 800, 300, 200}, {100, 670, 300, 200}},  // past the bottom
        {{100, 100, 300, 200}, {100, 100, 300, 200}},  // inside: unchanged
        {{50, 50, 2000, 1000}, {0, 0, 1600, 870}},     // larger than the area
    };
    for (const Case& c : cases) EXPECT_EQ(placedInside(c.window, screen), c.placed) << c.window.x();
    // An area with panels at its top and left.
    EXPECT_EQ(placedInside({0, 0, 100, 100}, {60, 30, 1540, 840}), QRect(60, 30, 100, 100));
}

TEST(ScreenPlacement, WindowsShownPartlyOffTheScreenOpenInsideIt) {
    test::widgetApp();
    KeepWindowsOnScreen keeper;
    qApp->installEventFilter(&keeper);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(185, 120);
    window.move(available.right() - 30, available.top() + 20);
    window.show();
    ASSERT_TRUE(platform::waitUntil([&] { return window.isVisible(); }, 30000));
    EXPECT_TRUE(available.contains(window.frameGeometry())) << window.frameGeometry().x();
    EXPECT_EQ(window.width(), 185);
    qApp->removeEventFilter(&keeper);
}

// A dialog opens centred on its owner window, and wide enough for its title: neither is undone by
// keeping it on the screen.
TEST(ScreenPlacement, DialogsOpenCentredOnTheirOwnerWithTheirWholeTitle) {
    test::widgetApp();
    KeepWindowsOnScreen keeper;
    qApp->installEventFilter(&keeper);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(available.adjusted(100, 100, -100, -100));
    owner.show();
    ASSERT_TRUE(platform::waitUntil([&] { return owner.isVisible(); }, 30000));
    // Runs the dialog and, once it has opened and been kept on the screen, looks where it is.
    const auto opened = [&](QDialog& dialog) {
        QRect frame;
        QTimer::singleShot(0, &dialog, [&] {
            QTimer::singleShot(0, &dialog, [&] {
                frame = dialog.frameGeometry();
                dialog.accept();
            });
        });
        dialog.exec();
        return frame;
    };
    for (const QString& title : {QStringLiteral("Scale"), QStringLiteral("Select depth of dissipation test")}) {
        SCOPED_TRACE(title.toStdString());
        QDialog dialog(&owner);
        dialog.setWindowTitle(title);
        dialog.resize(120, 80);
        const QRect frame = opened(dialog);
        EXPECT_LE(std::abs(frame.center().x() - owner.frameGeometry().center().x()), 20);
        EXPECT_LE(std::abs(frame.center().y() - owner.frameGeometry().center().y()), 20);
        EXPECT_GE(dialog.width(), titleWidth(dialog));
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Plotra"), QStringLiteral("A short text"), QMessageBox::Ok,
                    &owner);
    const QRect frame = opened(box);
    EXPECT_LE(std::abs(frame.center().x() - owner.frameGeometry().center().x()), 20);
    EXPECT_LE(std::abs(frame.center().y() - owner.frameGeometry().center().y()), 20);
    qApp->removeEventFilter(&keeper);
}

}  // namespace
