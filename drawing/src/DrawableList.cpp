/*
 * Keeps an ordered list of owned drawable objects that is painted first to last, hit-tested last
 * to first, edited, dragged, and saved to or loaded from a record stream. Every change goes
 * through listChanged, which can mark the list for a fresh Layout pass before the next Draw and
 * cancels any drag in progress. A drag runs BeginDrag, then DragTo any number of times, then Drop
 * or CancelDrag. BeginDrag's hit test records the device start point, and SelectItem records the
 * device rectangle that the later calls offset. Repaint areas are returned in device coordinates.
 */
#include "drawing/DrawableList.h"

#include <QBuffer>
#include <algorithm>

#include "drawing/Canvas.h"
#include "drawing/DrawingError.h"
#include "drawing/RecordStream.h"
#include "drawing/Shapes.h"
#include "drawing/TextObject.h"

namespace drawing {

TListaRysowana::TListaRysowana(QObject* parent) : QObject(parent) {}

TListaRysowana::~TListaRysowana() = default;

// After a change, a pending drag's selected_ index may no longer name the same object, so the drag
// ends without moving anything and dragCancelled is emitted.
void TListaRysowana::listChanged(bool relayout) {
    if (relayout) laidOut_ = false;
    if (dragging_) {
        dragging_ = false;
        selected_ = -1;
        emit dragCancelled();
    }
    emit contentsChanged();
}

// Returns the new object's index, or -1 for a null pointer, which is not stored.
int TListaRysowana::Add(ObjectPtr object) {
    if (!object) return -1;
    objects_.push_back(std::move(object));
    listChanged(true);
    return Count() - 1;
}

TObiektRysowany* TListaRysowana::GetItem(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return objects_[static_cast<size_t>(index)].get();
}

// Hands over ownership of every object and leaves the list empty; unlike FreeObjects, no buffers
// go to recycler_.
std::vector<ObjectPtr> TListaRysowana::TakeObjects() {
    std::vector<ObjectPtr> taken;
    taken.swap(objects_);
    listChanged(true);
    return taken;
}

// Each object gives its buffers to recycler_ before it is destroyed; the vector keeps its
// capacity, which Clear then releases.
void TListaRysowana::FreeObjects() {
    for (const ObjectPtr& o : objects_) o->GiveBuffers(recycler_);
    objects_.clear();
    listChanged(true);
}

void TListaRysowana::Clear() {
    FreeObjects();
    objects_.shrink_to_fit();
}

// Besides emptying the list, returns the mapping, drag and selection state and the load warnings
// to their initial values.
void TListaRysowana::Reset() {
    FreeObjects();
    laidOut_ = false;
    mapping_ = TWspolrzedne();
    dragStart_ = QPoint();
    selected_ = -1;
    dragging_ = false;
    startRect_ = QRect();
    currentRect_ = QRect();
    loadWarnings_.clear();
}

// Returns false for an index out of range or when confirm refuses; without a confirm callback the
// object is removed at once. Layout is not redone, because the other objects keep theirs.
bool TListaRysowana::Delete(int index, const ConfirmDelete& confirm) {
    TObiektRysowany* o = GetItem(index);
    if (!o) return false;
    if (confirm && !confirm(*o)) return false;
    objects_.erase(objects_.begin() + index);
    if (selected_ == index) selected_ = -1;
    listChanged(false);
    return true;
}

// Both indices must be in range and differ. The object is taken out and reinserted at newIndex of
// the shortened list, so moving index 0 to 2 in [A,B,C,D] gives [B,C,A,D].
void TListaRysowana::Move(int current, int newIndex) {
    if (current < 0 || newIndex < 0 || current >= Count() || newIndex >= Count() || current == newIndex) return;
    ObjectPtr o = std::move(objects_[static_cast<size_t>(current)]);
    objects_.erase(objects_.begin() + current);
    objects_.insert(objects_.begin() + newIndex, std::move(o));
    listChanged(false);
}

// Layout runs on every object only once after a change that asked for relayout; objects are then
// painted in list order, so later ones lie on top.
void TListaRysowana::Draw(TCanvas& canvas) {
    if (!laidOut_) {
        for (const ObjectPtr& o : objects_) o->Layout(canvas);
        laidOut_ = true;
    }
    for (const ObjectPtr& o : objects_) DrawObject(canvas, *o);
}

// Hidden objects are skipped. A positive bkMode on the object overrides the canvas's for this
// object only and is restored afterwards.
void TListaRysowana::DrawObject(TCanvas& canvas, TObiektRysowany& o) {
    if (!o.visible) return;
    const int32_t oldBk = canvas.bkMode;
    if (o.bkMode > 0) canvas.bkMode = o.bkMode;
    // An object that fails to paint is reported after the paint; the others are still painted.
    try {
        o.Draw(canvas);
    } catch (const std::exception& e) {
        o.reportPaintError(canvas, QString::fromStdString(e.what()));
    }
    if (o.bkMode > 0) canvas.bkMode = oldBk;
}

// Searches from the end, so the topmost object wins. Also stores the point in device coordinates
// in dragStart_, which DragTo measures from.
int TListaRysowana::HitTest(int x, int y) {
    dragStart_ = QPoint(mapping_.LogicalToDeviceX(x), mapping_.LogicalToDeviceY(y));
    for (int i = Count() - 1; i >= 0; --i)
        if (objects_[static_cast<size_t>(i)]->HitTest(x, y)) return i;
    return -1;
}

// Orders the mapped corners, since the mapping may flip an axis.
QRect TListaRysowana::deviceRectOf(const TObiektRysowany& o) const {
    const int l = mapping_.LogicalToDeviceX(o.rect.Left);
    const int r = mapping_.LogicalToDeviceX(o.rect.Right);
    const int t = mapping_.LogicalToDeviceY(o.rect.Top);
    const int b = mapping_.LogicalToDeviceY(o.rect.Bottom);
    return QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r), std::max(t, b)));
}

// Grows a device rectangle by 10 units on each side.
QRect TListaRysowana::repaintArea(QRect r) { return r.adjusted(-10, -10, 10, 10); }

// selected_ is set even for an invalid index; only a valid object is flagged and gives startRect_.
void TListaRysowana::SelectItem(int index) {
    selected_ = index;
    TObiektRysowany* o = GetItem(index);
    if (!o) return;
    o->selected = true;
    startRect_ = deviceRectOf(*o);
    currentRect_ = QRect();
}

// The device point is mapped to logical coordinates with the new mapping before hit testing; on a
// miss it returns false and selected_ is left untouched.
bool TListaRysowana::BeginDrag(const TWspolrzedne& mapping, QPoint p) {
    if (dragging_) CancelDrag();
    mapping_ = mapping;
    const int hit = HitTest(mapping_.DeviceToLogicalX(p.x()), mapping_.DeviceToLogicalY(p.y()));
    if (hit < 0) return false;
    SelectItem(hit);
    currentRect_ = startRect_;
    dragging_ = true;
    return true;
}

// Offsets the start rectangle by the pointer's movement since BeginDrag: start (100,50),
// dragStart_ (110,60) and p (130,65) give a rectangle at (120,55).
QRect TListaRysowana::DragTo(QPoint p) {
    if (!dragging_) return QRect();
    currentRect_ = startRect_.translated(p - dragStart_);
    return currentRect_;
}

QRect TListaRysowana::FocusRect() const { return dragging_ ? currentRect_ : QRect(); }

// The device offset of the top-left corner is turned back into logical units to move the object,
// and the returned area covers both the old and the new position. Without a valid selected object
// nothing moves and an empty rectangle is returned.
QRect TListaRysowana::Drop(QPoint p) {
    if (!dragging_) return QRect();
    DragTo(p);
    dragging_ = false;
    QRect area;
    if (TObiektRysowany* o = GetItem(selected_)) {
        o->selected = false;
        const int dx = mapping_.DeviceToLogicalX(currentRect_.left()) - mapping_.DeviceToLogicalX(startRect_.left());
        const int dy = mapping_.DeviceToLogicalY(currentRect_.top()) - mapping_.DeviceToLogicalY(startRect_.top());
        o->Move(dx, dy);
        area = repaintArea(startRect_) | repaintArea(currentRect_);
    }
    selected_ = -1;
    return area;
}

QRect TListaRysowana::CancelDrag() {
    if (!dragging_) return QRect();
    dragging_ = false;
    QRect area = repaintArea(startRect_) | repaintArea(currentRect_);
    if (TObiektRysowany* o = GetItem(selected_)) o->selected = false;
    selected_ = -1;
    return area;
}

// The area is taken from startRect_ before the object goes and is returned even when confirm
// refuses; selected_ is cleared either way.
QRect TListaRysowana::DeleteSelected(const ConfirmDelete& confirm) {
    if (selected_ < 0) return QRect();
    if (dragging_) CancelDrag();
    const QRect area = repaintArea(startRect_);
    const int index = selected_;
    selected_ = -1;
    Delete(index, confirm);
    return area;
}

// Only lines and texts can be edited; for any other type nothing happens and false is returned.
bool ObjectEditor::EditObject(TObiektRysowany& object, int scale) {
    if (object.Typ() == kTLinia) return EditLine(static_cast<TLinia&>(object));
    if (object.Typ() == kTTekst) return EditText(static_cast<TTekst&>(object), scale);
    return false;
}

QRect TListaRysowana::EditSelected(ObjectEditor& editor) {
    if (selected_ < 0) return QRect();
    if (dragging_) CancelDrag();
    if (TObiektRysowany* o = GetItem(selected_)) editor.EditObject(*o, 10);
    selected_ = -1;
    return repaintArea(startRect_);
}

// A leading value other than 0 leaves the list and its objects as they are. The next value is the
// index of the last entry, so -1 reads no objects. If a record fails, the objects read so far stay
// in the list, the reader's warnings are kept and the exception is rethrown.
void TListaRysowana::LoadFromStream(QIODevice& stream) {
    RecordReader r(stream);
    loadWarnings_.clear();
    if (r.i32() != 0) return;
    Clear();
    try {
        const int32_t last = r.i32();
        for (int64_t i = 0; i <= static_cast<int64_t>(last); ++i) {
            const uint8_t code = r.u8();
            // The object being read is freed by its owner here when its record fails.
            ObjectPtr o = CreateForStream(code);
            if (!o) {
                if (hasNoRecord(code)) continue;  // the entry is its type byte alone
                throw EPodst(QStringLiteral("TListaRysowana.LoadFromStream: Nieznany typ obiektu %1").arg(code));
            }
            o->Wczytaj(r);
            objects_.push_back(std::move(o));
        }
    } catch (...) {
        loadWarnings_ += r.warnings;
        listChanged(true);
        throw;
    }
    loadWarnings_ += r.warnings;
    listChanged(true);
}

// These are codes CreateForStream does not build whose entry is the type byte alone;
// LoadFromStream skips them.
bool TListaRysowana::hasNoRecord(uint8_t code) {
    switch (code) {
    case kTPunkt:
    case kTLinia:
    case kTProstokat:
    case kTOsRzeczywistaX:
    case kTOsRzeczywistaY:
    case kTLiniaLamana:
    case kTWielobok:
    case kTLiniaWykresu:
    case kTWykres: return true;
    default: return false;
    }
}

// Writes 0, then the last index (-1 for an empty list), then each object's type byte, followed by
// its record only when hasPlainRecord holds; this is the layout LoadFromStream reads.
void TListaRysowana::SaveToStream(QIODevice& stream) const {
    RecordWriter w(stream);
    w.i32(0);
    w.i32(Count() - 1);
    for (const ObjectPtr& o : objects_) {
        w.u8(o->Typ());
        if (o->hasPlainRecord()) o->SaveToStream(w);
    }
}

}  // namespace drawing
