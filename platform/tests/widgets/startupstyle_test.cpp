#include "platform/StartUpStyle.h"
#include "platform/DeferredIcon.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "WidgetTestApp.h"

using namespace platform;

namespace {

bool isExtension(QStyle::StandardPixmap icon) {
    return icon == QStyle::SP_ToolBarHorizontalExtensionButton || icon == QStyle::SP_ToolBarVerticalExtensionButton;
}

// The style under the start-up style: counts the extension icons it is asked for.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    mutable int asked = 0;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        if (isExtension(icon)) ++asked;
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

// The application's style for the time of a test, the one before put back after it.
class ScopedApplicationStyle {
public:
    explicit ScopedApplicationStyle(QStyle* style) : before_(QApplication::style()->name()) {
        QApplication::setStyle(style);
    }
    ~ScopedApplicationStyle() { QApplication::setStyle(before_); }

private:
    QString before_;
};

std::vector<QImage> pixmaps(const QIcon& icon) {
    std::vector<QImage> images;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
        for (int size : {8, 16, 20, 32}) images.push_back(icon.pixmap(QSize(size, size), mode).toImage());
    return images;
}

// The icon is made once, on its first use, and is then that icon in every way it is used.
TEST(DeferredIcon, IsMadeOnceOnItsFirstUse) {
    test::widgetApp();
    int made = 0;
    QPixmap drawn(24, 24);
    drawn.fill(Qt::red);
    const QIcon made24(drawn);
    const QIcon icon = deferredIcon([&] {
        ++made;
        return made24;
    });
    EXPECT_FALSE(icon.isNull());
    const QIcon copy = icon;
    EXPECT_EQ(made, 0);
    EXPECT_EQ(copy.pixmap(QSize(24, 24)).toImage(), made24.pixmap(QSize(24, 24)).toImage());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(pixmaps(icon), pixmaps(made24));
    EXPECT_EQ(icon.availableSizes(), made24.availableSizes());
    EXPECT_EQ(icon.actualSize(QSize(48, 48)), made24.actualSize(QSize(48, 48)));
    EXPECT_EQ(made, 1);
}

TEST(StartUpStyle, TheIconsAreTheBaseStylesWhetherDeferredOrNot) {
    test::widgetApp();
    StartUpStyle deferred(new CountingStyle);
    const QStyle* base = deferred.baseStyle();
    // A tool bar asks with its own option: its direction turns the icon round.
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    const QStyleOption* const options[] = {nullptr, &rightToLeft};
    for (const QStyleOption* option : options) {
        for (const QStyle::StandardPixmap which :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
              QStyle::SP_MessageBoxWarning, QStyle::SP_TitleBarCloseButton}) {
            SCOPED_TRACE(::testing::Message() << int(which) << (option ? " right to left" : ""));
            const QIcon mine = deferred.standardIcon(which, option);
            const QIcon theirs = base->standardIcon(which, option);
            EXPECT_FALSE(mine.isNull());
            EXPECT_EQ(mine.availableSizes(), theirs.availableSizes());
            EXPECT_EQ(mine.actualSize(QSize(32, 32)), theirs.actualSize(QSize(32, 32)));
            EXPECT_EQ(pixmaps(mine), pixmaps(theirs));
        }
    }
    // Left to right and right to left differ, so the option was not lost on the way.
    EXPECT_NE(pixmaps(deferred.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)),
              pixmaps(deferred.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft)));
}

// A main window with a menu bar and a tool bar asks for no extension icon; a window too narrow for its
// menus shows the extension button with the style's icon.
TEST(StartUpStyle, BarsAreMadeWithoutTheirIconUntilTheButtonIsDrawn) {
    test::widgetApp();
    auto* counting = new CountingStyle;
    const ScopedApplicationStyle style(new StartUpStyle(counting));
    QMainWindow window;
    for (int i = 0; i < 12; ++i) window.menuBar()->addMenu(QStringLiteral("Menu %1").arg(i));
    window.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Action"));
    EXPECT_EQ(counting->asked, 0);

    window.resize(160, 120);
    window.show();
    QPointer<QToolButton> extension = window.menuBar()->findChild<QToolButton*>();
    ASSERT_TRUE(extension);
    ASSERT_TRUE(waitUntil([&] { return extension->isVisible() && counting->asked > 0; }, 30000));
    EXPECT_EQ(pixmaps(extension->icon()),
              pixmaps(counting->QProxyStyle::standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)));
}

// A main window with a menu bar, a tool bar and a group box, painted in a process of its own: under the
// style alone it loads the image-format plug-ins, under the start-up style none, also after a picture
// of the program's own was read.
TEST(StartUpStyle, AWindowWithBarsAndAGroupBoxLoadsNoImageFormatPlugIn) {
    test::widgetApp();
    const auto pluginsLoaded = [](const QStringList& arguments) {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(STYLE_PROBE), arguments);
        EXPECT_TRUE(probe.waitForFinished(60000));
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        return QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    EXPECT_FALSE(pluginsLoaded({QStringLiteral("--plain")}).isEmpty()) << "the style alone loads them";
    EXPECT_EQ(pluginsLoaded({}), QStringList());
    // Nor when the program reads a picture of its own before the window is made.
    EXPECT_EQ(pluginsLoaded({QStringLiteral("--picture-first")}), QStringList());
}

// A group box looks the same under the start-up style as under the style it stands on: titled,
// checkable, without a title, enabled and not.
TEST(StartUpStyle, GroupBoxesLookAsUnderTheStyleAlone) {
    test::widgetApp();
    const auto render = [](QStyle* style) {
        std::vector<QImage> images;
        for (const QString& title : {QStringLiteral("Tests"), QString()}) {
            for (const bool checkable : {false, true}) {
                for (const bool enabled : {true, false}) {
                    QWidget host;
                    host.setStyle(style);
                    auto* box = new QGroupBox(title, &host);
                    box->setStyle(style);
                    box->setCheckable(checkable);
                    box->setEnabled(enabled);
                    box->setGeometry(0, 0, 220, 140);
                    host.resize(240, 160);
                    images.push_back(host.grab().toImage());
                }
            }
        }
        return images;
    };
    StartUpStyle mine(QStyleFactory::create(QStringLiteral("Fusion")));
    mine.polish(qApp);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::vector<QImage> expected = render(fusion.get());
    const std::vector<QImage> got = render(&mine);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == expected[i]) << "case " << i;
    // The frame is there: the box is not drawn as a flat surface.
    QSet<QRgb> colours;
    for (int x = 0; x < 220; ++x) colours.insert(got[0].pixel(x, 100));
    EXPECT_GT(colours.size(), 1);
}

// Push buttons look the same under the start-up style as under the style it stands on, drawn once and
// drawn again: of one size and of others, with colours of their own (alike and not), enabled and not,
// default, flat, checked and pressed.
TEST(StartUpStyle, PushButtonsLookAsUnderTheStyleAlone) {
    test::widgetApp();
    struct Case {
        QSize size;
        QColor button;  // invalid: the style's own
        bool enabled = true;
        bool isDefault = false;
        bool flat = false;
        bool checked = false;
        bool down = false;
    };
    const QColor blue(40, 90, 200);
    const Case cases[] = {
        {{90, 24}, {}},
        {{90, 24}, {}},  // the same look again
        {{90, 24}, blue},
        {{90, 24}, blue},  // the same colours in a palette of its own
        {{90, 24}, QColor(200, 60, 40)},
        {{90, 24}, blue, false},
        {{130, 24}, blue},
        {{90, 30}, blue},
        {{90, 24}, {}, true, true},
        {{90, 24}, {}, false, true},
        {{90, 24}, {}, true, false, true},
        {{90, 24}, {}, true, false, true, false, true},
        {{90, 24}, {}, true, false, false, true},
        {{90, 24}, {}, true, false, false, false, true},
        {{6, 6}, {}},
        {{400, 300}, blue},  // larger than the panels kept
    };
    const auto render = [&](QStyle* style) {
        QWidget host;
        host.setStyle(style);
        int y = 0;
        for (const Case& c : cases) {
            auto* b = new QPushButton(QStringLiteral("OK"), &host);
            b->setStyle(style);
            if (c.button.isValid()) {
                QPalette palette = b->palette();
                palette.setColor(QPalette::Button, c.button);
                b->setPalette(palette);
            }
            b->setEnabled(c.enabled);
            b->setDefault(c.isDefault);
            b->setFlat(c.flat);
            b->setCheckable(c.checked);
            b->setChecked(c.checked);
            b->setDown(c.down);
            b->setGeometry(QRect(QPoint(2, y), c.size));
            y += c.size.height() + 3;
        }
        host.resize(420, y);
        return host.grab().toImage();
    };
    StartUpStyle mine(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QImage expected = render(fusion.get());
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "drawn" : "drawn again");
        EXPECT_TRUE(render(&mine) == expected);
    }
    // The buttons are drawn: a panel is not the bare window.
    EXPECT_NE(expected.pixel(40, 12), expected.pixel(200, 12));
}

// The start-up style, counting the frames of line edits its base style draws: the base style draws a
// line edit's frame through the style on top, once for every panel it draws.
class FrameCountingStyle : public StartUpStyle {
public:
    FrameCountingStyle() : StartUpStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    mutable int frames = 0;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameLineEdit) ++frames;
        StartUpStyle::drawPrimitive(element, option, painter, widget);
    }
};

// A surface of one colour, or of a gradient where the colour is invalid, that leaves its children's
// palette alone.
class Stand : public QWidget {
public:
    Stand(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (colour_.isValid()) {
            painter.fillRect(rect(), colour_);
        } else {
            QLinearGradient gradient(0, 0, 0, height());
            gradient.setColorAt(0, Qt::white);
            gradient.setColorAt(1, QColor(40, 90, 200));
            painter.fillRect(rect(), gradient);
        }
    }

private:
    QColor colour_;
};

// A line edit drawn as having the focus, as it is drawn in an active window.
class FocusedLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void initStyleOption(QStyleOptionFrame* option) const override {
        QLineEdit::initStyleOption(option);
        option->state |= QStyle::State_HasFocus;
    }
};

// Line edits look the same under the start-up style as under the style it stands on, drawn once and
// drawn again, on pictures of either format a window is painted on: each case differs from the one before
// in one thing its panel is drawn from (size, colours of its own, the colour it stands on, enabled,
// read-only, focus, frame), and stands on one colour, on a gradient or half on one colour and half on another.
TEST(StartUpStyle, LineEditsLookAsUnderTheStyleAlone) {
    test::widgetApp();
    struct Case {
        QSize size;
        QColor base;           // invalid: the style's own
        QColor window;         // the field's own window colour, from which its outline is made; invalid: the style's
        QColor under;          // what it stands on; invalid: a gradient
        bool enabled = true;
        bool readOnly = false;
        bool frame = true;
        bool split = false;  // half on `under`, half on another colour
        bool focus = false;
    };
    const QColor grey(236, 236, 236);
    const QColor blue(40, 90, 200);
    const QColor sand(230, 220, 180);
    const Case cases[] = {
        {{120, 22}, {}, {}, grey},
        {{120, 22}, {}, {}, grey},  // the same look again
        {{121, 22}, {}, {}, grey},
        {{120, 23}, {}, {}, grey},
        {{120, 22}, sand, {}, grey},
        {{120, 22}, sand, blue, grey},
        {{120, 22}, {}, {}, blue},
        {{120, 22}, {}, {}, sand},
        {{120, 22}, {}, {}, grey, false},
        {{120, 22}, {}, {}, grey, true, true},
        {{120, 22}, {}, {}, grey, true, true, false},
        {{120, 22}, {}, {}, {}},
        {{120, 22}, {}, {}, grey, true, false, true, true},
        {{120, 22}, {}, {}, grey, true, false, true, false, true},
        {{3, 3}, {}, {}, grey},
        {{300, 300}, {}, {}, grey},  // larger than the panels kept
    };
    constexpr int kNotKept = 3;  // on a gradient, on two colours, too large
    const auto render = [&](QStyle* style, QImage::Format format) {
        QWidget host;
        host.setStyle(style);
        int y = 0;
        for (const Case& c : cases) {
            auto* stand = new Stand(c.under, &host);
            stand->setStyle(style);
            stand->setGeometry(0, y, 320, c.size.height() + 6);
            if (c.split) (new Stand(sand, stand))->setGeometry(0, 0, 60, c.size.height() + 6);
            QLineEdit* e = c.focus ? new FocusedLineEdit(QStringLiteral("4711"), stand)
                                   : new QLineEdit(QStringLiteral("4711"), stand);
            e->setStyle(style);
            QPalette palette = e->palette();
            if (c.base.isValid()) palette.setColor(QPalette::Base, c.base);
            if (c.window.isValid()) palette.setColor(QPalette::Window, c.window);
            e->setPalette(palette);
            e->setEnabled(c.enabled);
            e->setReadOnly(c.readOnly);
            e->setFrame(c.frame);
            e->setGeometry(QRect(QPoint(3, 3), c.size));
            y += c.size.height() + 6;
        }
        host.resize(320, y);
        QImage image(host.size(), format);
        image.fill(Qt::white);
        host.render(&image);
        return image;
    };
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
        SCOPED_TRACE(format == QImage::Format_RGB32 ? "RGB32" : "ARGB32 premultiplied");
        FrameCountingStyle mine;
        const QImage expected = render(fusion.get(), format);
        EXPECT_TRUE(render(&mine, format) == expected) << "drawn";
        mine.frames = 0;
        EXPECT_TRUE(render(&mine, format) == expected) << "drawn again";
        // Drawn again, only the panels that could not be kept are drawn anew.
        EXPECT_EQ(mine.frames, kNotKept);
        // The fields are drawn: a frame is not the bare stand.
        EXPECT_NE(expected.pixel(3, 10), expected.pixel(1, 10));
    }
}

}  // namespace
