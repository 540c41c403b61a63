// The drawable list: ownership, layout once per change, painting order, hit tests, selection and the
// drag state machine.
#include <gtest/gtest.h>
#include <QSignalSpy>

#include "RecordingCanvas.h"
#include "drawing/DrawableList.h"
#include "drawing/Shapes.h"
#include "drawing/TextObject.h"

using namespace drawing;
using drawing::test::Primitive;
using drawing::test::RecordingCanvas;

namespace {

// An object that counts its layouts and paints and has a fixed rectangle.
class Probe : public TObiektRysowany {
public:
    // The optional counter is incremented once when the probe is destroyed, so tests can count how
    // many objects the list freed. With nullptr, nothing is counted.
    Probe(TRect r, int* destroyed = nullptr)
        : TObiektRysowany(kTPunkt, QStringLiteral("probe")), fixed(r), destroyed_(destroyed) {}
    ~Probe() override {
        if (destroyed_) ++*destroyed_;
    }
    // Each layout copies the fixed rectangle into rect before the base layout runs, so the
    // `layouts` count shows exactly how often the list laid the object out.
    void Layout(TCanvas& c) override {
        ++layouts;
        rect = fixed;
        TObiektRysowany::Layout(c);
    }
    void Draw(TCanvas& c) override {
        ++paints;
        // Records the background mode in force while this object paints, so a test can see the
        // mode the list set for it.
        lastBk = c.bkMode;
        TObiektRysowany::Draw(c);
    }
    void Move(int dx, int dy) override {
        TObiektRysowany::Move(dx, dy);
        // Writing the moved rect back into fixed keeps the new position when the list lays the
        // object out again. Without this, the next Layout would snap it back.
        fixed = rect;
        moved += QPoint(dx, dy);
    }
    TRect fixed;
    int layouts = 0;
    int paints = 0;
    int32_t lastBk = 0;
    QPoint moved;

private:
    int* destroyed_;
};

// A 1:1 mapping with y turned: device y = 1000 - page y.
TWspolrzedne flipped() {
    // The transform (1, 0, 0, -1, 0, 1000) keeps x and maps page y to 1000 - y. For example, page
    // (60, 60) becomes device (60, 940).
    TWspolrzedne m;
    m.ReadMapping(QTransform(1, 0, 0, -1, 0, 1000));
    return m;
}

}  // namespace

TEST(DrawableList, EmptyListPaintsNothingAndHitsNothing) {
    TListaRysowana list;
    RecordingCanvas c;
    list.Draw(c);
    EXPECT_TRUE(c.log.empty());
    // An empty list answers -1 to any hit test and nullptr for any index, including negative ones.
    EXPECT_EQ(list.HitTest(0, 0), -1);
    EXPECT_EQ(list.GetItem(0), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
}

TEST(DrawableList, LaysOutOnceAfterEachAddAndPaintsVisibleObjectsInOrder) {
    TListaRysowana list;
    auto* a = list.AddNew(std::make_unique<Probe>(TRect{0, 0, 10, 10}));
    auto* b = list.AddNew(std::make_unique<Probe>(TRect{0, 0, 10, 10}));
    // The list sets this mode while b paints, then puts the canvas back to opaque.
    b->bkMode = kTransparent;
    RecordingCanvas c;
    list.Draw(c);
    list.Draw(c);
    EXPECT_EQ(a->layouts, 1);
    EXPECT_EQ(a->paints, 2);
    EXPECT_EQ(b->lastBk, kTransparent);
    EXPECT_EQ(c.bkMode, kOpaque);  // put back after the object
    // After Move(1, 0), b is first. Reordering alone does not relayout, but adding the third
    // object relayouts every object, so a->layouts goes to 2.
    list.Move(1, 0);               // reordering keeps the layout
    list.Draw(c);
    EXPECT_EQ(a->layouts, 1);
    EXPECT_EQ(list.GetItem(0), b);
    list.Add(std::make_unique<Probe>(TRect{}));
    list.Draw(c);
    EXPECT_EQ(a->layouts, 2);
    a->visible = false;
    list.Draw(c);
    // Four paints come from the draws before hiding. The draw after `visible = false` skips a.
    EXPECT_EQ(a->paints, 4);  // the hidden object is not painted again
}

TEST(DrawableList, HitTestIsHalfOpenAndTakesTheTopmostObject) {
    TListaRysowana list;
    list.Add(std::make_unique<Probe>(TRect{0, 0, 100, 100}));
    list.Add(std::make_unique<Probe>(TRect{50, 50, 150, 150}));
    RecordingCanvas c;
    list.Draw(c);
    struct Case {
        int x, y, index;
    } cases[] = {{10, 10, 0}, {60, 60, 1}, {0, 0, 0}, {100, 10, -1}, {10, 100, -1}, {149, 149, 1}, {150, 60, -1}};
    for (const Case& k : cases) EXPECT_EQ(list.HitTest(k.x, k.y), k.index) << k.x << "," << k.y;
}

TEST(DrawableList, ClearAndDeleteFreeTheObjects) {
    int destroyed = 0;
    TListaRysowana list;
    list.Add(std::make_unique<Probe>(TRect{}, &destroyed));
    list.Add(std::make_unique<Probe>(TRect{}, &destroyed));
    list.Add(std::make_unique<Probe>(TRect{}, &destroyed));
    // The predicate decides whether the object is really removed. When it refuses, Delete returns
    // false and destroys nothing. An index of -1 is refused the same way.
    EXPECT_FALSE(list.Delete(1, [](const TObiektRysowany&) { return false; }));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(list.Delete(1, [](const TObiektRysowany& o) { return o.Name() == "probe"; }));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(list.Delete(-1));
    list.Clear();
    // Clear destroys the two remaining objects, bringing the total to three.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(list.Count(), 0);
}

TEST(DrawableList, DragMovesTheObjectByTheDistanceDragged) {
    TListaRysowana list;
    list.Add(std::make_unique<Probe>(TRect{0, 0, 100, 100}));
    auto* top = list.AddNew(std::make_unique<Probe>(TRect{50, 50, 150, 150}));
    RecordingCanvas c;
    list.Draw(c);
    // Press at page (60, 60) = device (60, 940).
    ASSERT_TRUE(list.BeginDrag(flipped(), QPoint(60, 940)));
    EXPECT_EQ(list.SelectedIndex(), 1);
    EXPECT_TRUE(top->selected);
    // Page rect (50, 50, 150, 150) becomes device y 950..850 under the flipped mapping.
    EXPECT_EQ(list.FocusRect(), QRect(QPoint(50, 850), QPoint(150, 950)));
    // The device delta (20, -40) shifts the focus rectangle by the same amount.
    EXPECT_EQ(list.DragTo(QPoint(80, 900)), QRect(QPoint(70, 810), QPoint(170, 910)));
    const QRect repaint = list.Drop(QPoint(90, 930));
    // The drop delta is device (30, -10) from the press. Because y is flipped, that is page (30,
    // +10).
    EXPECT_EQ(top->moved, QPoint(30, 10));  // 30 right, 10 up on the page
    EXPECT_EQ(top->rect, (TRect{80, 60, 180, 160}));
    EXPECT_FALSE(top->selected);
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_FALSE(list.IsDragging());
    // The start rect (50, 850)-(150, 950) joined with the end rect (80, 840)-(180, 940) gives (50,
    // 840)-(180, 950). Growing that by 10 on every side gives this value. The intermediate DragTo
    // rect is not part of it.
    EXPECT_EQ(repaint, QRect(QPoint(40, 830), QPoint(190, 960)));
}

TEST(DrawableList, DragReleasedWithoutMovingMovesByZero) {
    TListaRysowana list;
    auto* p = list.AddNew(std::make_unique<Probe>(TRect{0, 0, 100, 100}));
    RecordingCanvas c;
    list.Draw(c);
    ASSERT_TRUE(list.BeginDrag(flipped(), QPoint(10, 990)));
    const QRect repaint = list.Drop(QPoint(10, 990));
    EXPECT_EQ(p->moved, QPoint(0, 0));
    // The device rect (0, 900)-(100, 1000), grown by 10 on each side, is the repaint area even
    // when nothing moved.
    EXPECT_EQ(repaint, QRect(QPoint(-10, 890), QPoint(110, 1010)));
}

TEST(DrawableList, PressOnNothingStartsNoDrag) {
    TListaRysowana list;
    list.Add(std::make_unique<Probe>(TRect{0, 0, 10, 10}));
    RecordingCanvas c;
    list.Draw(c);
    EXPECT_FALSE(list.BeginDrag(flipped(), QPoint(500, 500)));
    EXPECT_FALSE(list.IsDragging());
    // Page (500, 500) hits nothing. A Drop with no drag in progress returns an empty rect.
    EXPECT_EQ(list.Drop(QPoint(0, 0)), QRect());
}

TEST(DrawableList, ChangingTheListCancelsADrag) {
    TListaRysowana list;
    list.Add(std::make_unique<Probe>(TRect{0, 0, 100, 100}));
    RecordingCanvas c;
    list.Draw(c);
    QSignalSpy cancelled(&list, &TListaRysowana::dragCancelled);
    ASSERT_TRUE(list.BeginDrag(flipped(), QPoint(10, 990)));
    list.Clear();
    EXPECT_FALSE(list.IsDragging());
    // Clear ends the drag and emits dragCancelled once. Adding an object while dragging does the
    // same, as the second half shows.
    EXPECT_EQ(cancelled.count(), 1);
    // A release after the object is gone does nothing.
    EXPECT_EQ(list.Drop(QPoint(50, 950)), QRect());

    list.Add(std::make_unique<Probe>(TRect{0, 0, 100, 100}));
    list.Draw(c);
    ASSERT_TRUE(list.BeginDrag(flipped(), QPoint(10, 990)));
    list.Add(std::make_unique<Probe>(TRect{}));
    EXPECT_FALSE(list.IsDragging());
    EXPECT_EQ(cancelled.count(), 2);
}

TEST(DrawableList, CancelledDragMovesNothing) {
    TListaRysowana list;
    auto* p = list.AddNew(std::make_unique<Probe>(TRect{0, 0, 100, 100}));
    RecordingCanvas c;
    list.Draw(c);
    ASSERT_TRUE(list.BeginDrag(flipped(), QPoint(10, 990)));
    list.DragTo(QPoint(300, 300));
    // Cancelling returns a non-empty repaint area, leaves the object where it was and deselects
    // it.
    EXPECT_FALSE(list.CancelDrag().isEmpty());
    EXPECT_EQ(p->moved, QPoint(0, 0));
    EXPECT_FALSE(p->selected);
}

TEST(DrawableList, SelectionFrameIsDrawnOnlyOnScreen) {
    TListaRysowana list;
    auto* p = list.AddNew(std::make_unique<Probe>(TRect{0, 0, 100, 100}));
    p->selected = true;
    RecordingCanvas printer;
    list.Draw(printer);
    // A canvas that does not show selection gets no frame for a selected object.
    EXPECT_EQ(printer.count(Primitive::Rectangle), 0);
    RecordingCanvas screen;
    screen.setShowsSelection(true);
    screen.pen.color = 0x0000FF;
    list.Draw(screen);
    const auto frames = screen.of(Primitive::Rectangle);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].pen, (TPen{clBlack, PenStyle::Solid, 2}));
    EXPECT_EQ(frames[0].brush.style, BrushStyle::Clear);
    EXPECT_EQ(frames[0].bkMode, kTransparent);
    // After the frame, the pen colour is restored but the width stays at the frame's 2.
    EXPECT_EQ(screen.pen.color, 0x0000FFu);  // colour put back, width left at 2
    EXPECT_EQ(screen.pen.width, 2);
}

TEST(DrawableList, DeleteAndEditSelected) {
    struct Editor : ObjectEditor {
        // The comma operator counts the call and then returns true.
        bool EditLine(TLinia&) override { return ++lines, true; }
        bool EditText(TTekst&, int scale) override { return textScale = scale, true; }
        int lines = 0;
        int textScale = 0;
    } editor;
    TListaRysowana list;
    list.Add(std::make_unique<TLinia>(0, 0, 100, 0));
    list.Add(std::make_unique<TTekst>(0, 0, QStringLiteral("a")));
    list.SelectItem(0);
    list.EditSelected(editor);
    EXPECT_EQ(editor.lines, 1);
    // Editing the selected object also clears the selection.
    EXPECT_EQ(list.SelectedIndex(), -1);
    list.SelectItem(1);
    list.EditSelected(editor);
    // The text editor is passed a scale of 10 by EditSelected.
    EXPECT_EQ(editor.textScale, 10);
    list.SelectItem(0);
    // DeleteSelected returns a non-null value only when something was selected and removed.
    EXPECT_FALSE(list.DeleteSelected().isNull());
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_TRUE(list.DeleteSelected().isNull());  // nothing selected
}

TEST(DrawableList, NothingIsSelectedAtCreation) {
    TListaRysowana list;
    list.Add(std::make_unique<TLinia>(0, 0, 100, 0));
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_TRUE(list.DeleteSelected().isNull());  // the popup's delete without a selection
    EXPECT_EQ(list.Count(), 1);
}

TEST(DrawableList, AnObjectThatFailsToPaintIsReportedOnceAndTheOthersArePainted) {
    struct Failing : Probe {
        using Probe::Probe;
        void Draw(TCanvas&) override { throw std::runtime_error("cannot paint"); }
    };
    TListaRysowana list;
    list.Add(std::make_unique<Failing>(TRect{}));
    auto* after = list.AddNew(std::make_unique<Probe>(TRect{}));
    RecordingCanvas c;
    list.Draw(c);
    list.Draw(c);
    // The failing object throws on every paint but is reported only once over two draws. The
    // object after it is painted both times.
    EXPECT_EQ(c.errors(), QStringList{QStringLiteral("cannot paint")});
    EXPECT_EQ(after->paints, 2);
}
