// Dragging objects on the page view through real mouse and key events, offscreen.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "controls/ExtViewPage.h"
#include "drawing/PainterCanvas.h"
#include "drawing/Shapes.h"
#include "drawing/widgets/ListDragController.h"
#include "drawing/widgets/PaintErrorReport.h"
#include "platform/Prompter.h"

using namespace drawing;

namespace {

// Shows a page view at three times scale with one rectangle from (100, 2500) to (600, 2900) on the
// page; the drag tests press inside it at (300, 2700).
class DragFixture : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(800, 900);
        view.SetViewScale(3.0);
        // Each paint draws the list with selection marks shown, so a selected object looks
        // selected.
        view.OnPaintPage = [this](QPainter& painter, const QRect&) {
            PainterCanvas canvas(painter);
            canvas.setShowsSelection(true);
            list.Draw(canvas);
        };
        box = list.AddNew(std::make_unique<TProstokat>(100, 2500, 600, 2900));
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.grab();  // paints once: lays the list out and records the mapping
        ASSERT_TRUE(list.LaidOut());
    }

    // Turns a page point into viewport pixels, so the tests can aim at objects by their page
    // coordinates.
    QPoint devicePoint(int x, int y) const { return QPoint(view.ConvertBackX(x), view.ConvertBackY(y)); }

    // Sends the event straight to the viewport, where the controller's filter sees it.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // The button is always LeftButton, even for moves and the release, so the controller sees
        // a release as the left button's; buttons gives the buttons still held.
        QMouseEvent e(type, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &e);
    }

    controls::TExtViewPage view;
    TListaRysowana list;
    TProstokat* box = nullptr;
};

}  // namespace

// A press on the box selects it, grabs the mouse and shows the overlay. After two moves and a
// release, the box has moved by the page distance between the press and release points and is no
// longer selected.
TEST_F(DragFixture, PressMoveReleaseMovesTheObjectByThePageDistance) {
    ListDragController drag(view, list);
    QRect repainted;
    QObject::connect(&drag, &ListDragController::objectMoved, [&](const QRect& r) { repainted = r; });
    const QPoint start = devicePoint(300, 2700);
    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    ASSERT_TRUE(drag.IsDragging());
    EXPECT_TRUE(box->selected);
    EXPECT_EQ(QWidget::mouseGrabber(), view.viewport());
    EXPECT_TRUE(drag.Overlay()->isVisible());
    const QPoint end = start + QPoint(30, 60);  // right and down on the screen
    mouse(QEvent::MouseMove, start + QPoint(10, 10), Qt::LeftButton);
    mouse(QEvent::MouseMove, end, Qt::LeftButton);
    // During the drag the overlay shows the rectangle DragTo returned, whose corner should match
    // the list's focus rectangle.
    EXPECT_EQ(drag.Overlay()->shownRect().topLeft() - list.FocusRect().topLeft(), QPoint(0, 0));
    mouse(QEvent::MouseButtonRelease, end, Qt::NoButton);
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(drag.Overlay()->isVisible());
    EXPECT_FALSE(box->selected);
    // The expected page distance comes from the view's own conversion back to page units, so the
    // check holds at any scale.
    const int dx = view.ConvertX(end.x()) - view.ConvertX(start.x());
    const int dy = view.ConvertY(end.y()) - view.ConvertY(start.y());
    EXPECT_GT(dx, 0);
    EXPECT_LT(dy, 0);  // down on the screen is down on the page
    // A difference of one page unit is allowed.
    EXPECT_NEAR(box->P1.x, 100 + dx, 1);
    EXPECT_NEAR(box->P1.y, 2500 + dy, 1);
    EXPECT_FALSE(repainted.isEmpty());
}

// The grab keeps events coming after the pointer leaves the viewport, so negative device
// coordinates must still move the object.
TEST_F(DragFixture, DraggingOutsideTheViewGivesSignedCoordinates) {
    ListDragController drag(view, list);
    const QPoint start = devicePoint(300, 2700);
    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    const QPoint outside(-40, -30);
    mouse(QEvent::MouseMove, outside, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, outside, Qt::NoButton);
    EXPECT_LT(box->P1.x, 100);   // moved left, past the view's left edge
    EXPECT_GT(box->P1.y, 2500);  // and up
}

TEST_F(DragFixture, EscapeCancelsTheDrag) {
    ListDragController drag(view, list);
    const QPoint start = devicePoint(300, 2700);
    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    mouse(QEvent::MouseMove, start + QPoint(50, 50), Qt::LeftButton);
    // Escape goes to the view, not the viewport; the controller filters both and gave the view
    // focus on the press.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // With the drag already ended, this release passes through the filter and the box stays where
    // it began.
    mouse(QEvent::MouseButtonRelease, start + QPoint(50, 50), Qt::NoButton);
    EXPECT_EQ(box->P1.x, 100);
    EXPECT_EQ(box->P1.y, 2500);
}

// The controller learns of the clear only through the list's dragCancelled signal, which must hide
// the overlay and free the mouse.
TEST_F(DragFixture, ClearingTheListEndsTheDrag) {
    ListDragController drag(view, list);
    mouse(QEvent::MouseButtonPress, devicePoint(300, 2700), Qt::LeftButton);
    ASSERT_TRUE(drag.IsDragging());
    list.Clear();
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(drag.Overlay()->isVisible());
    // These events must not touch the cleared list.
    mouse(QEvent::MouseMove, devicePoint(400, 2700), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, devicePoint(400, 2700), Qt::NoButton);  // nothing left to move
}

TEST_F(DragFixture, PressOnEmptyPageStartsNothing) {
    ListDragController drag(view, list);
    // No object lies at (1500, 500), so the press neither starts a drag nor grabs the mouse.
    mouse(QEvent::MouseButtonPress, devicePoint(1500, 500), Qt::LeftButton);
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// Errors added during a paint reach the prompter only after the event loop runs, joined into one
// message; a later empty add shows nothing more.
TEST(PaintErrors, ReportedOnceAfterThePaint) {
    platform::ScriptedPrompter prompter;
    // For this scope, prompts go to the scripted prompter, which records each message in shown.
    platform::ScopedPrompter scope(&prompter);
    PaintErrorReport report;
    report.add({QStringLiteral("MetafileDrawErrr")});
    report.add({QStringLiteral("Interpolation error of object")});
    EXPECT_TRUE(prompter.shown.empty());  // nothing inside the paint
    QCoreApplication::processEvents();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("MetafileDrawErrr\nInterpolation error of object"));
    // An empty list is dropped before anything is queued, so no second box appears.
    report.add({});
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.shown.size(), 1u);
}
