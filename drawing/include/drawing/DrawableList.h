#pragma once
// TListaRysowana: an ordered list of drawing objects that owns them and lays them out, paints,
// hit-tests, drags, edits and deletes them. Painting order is list order; the hit test asks the
// object painted last first.
//
// Dragging is a small state machine that the view drives from its mouse handlers: BeginDrag at the
// press, DragTo at each move, Drop at the release, CancelDrag on Escape or when the view loses the
// mouse. Any change of the list's contents (Add, Delete, Move, Clear, FreeObjects, LoadFromStream)
// cancels a drag in progress, so a drag never outlives its object; dragCancelled() tells the view.
#include <QIODevice>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "drawing/BufferRecycler.h"
#include "drawing/Coordinates.h"
#include "drawing/DrawingObject.h"

namespace drawing {

class TCanvas;
class TLinia;
class TTekst;

// Opens the editing dialog of a line or a text; answers whether the object was changed.
class ObjectEditor {
public:
    virtual ~ObjectEditor() = default;
    virtual bool EditLine(TLinia& line) = 0;
    virtual bool EditText(TTekst& text, int scale) = 0;
    // The dialog of the object's kind (texts with coordinates divided by `scale`): lines and texts
    // here, further kinds in the editors that know them. False for a kind without a dialog.
    virtual bool EditObject(TObiektRysowany& object, int scale);
};

// Asked before an object is deleted; true deletes.
using ConfirmDelete = std::function<bool(const TObiektRysowany&)>;

// A drawable list: the ordered drawing objects of a page, owned, painted, hit-tested, dragged and edited.
class TListaRysowana : public QObject {
    Q_OBJECT
public:
    explicit TListaRysowana(QObject* parent = nullptr);
    ~TListaRysowana() override;

    int Count() const { return static_cast<int>(objects_.size()); }
    // Appends; the list owns the object from now on. Returns its index.
    int Add(ObjectPtr object);
    // Appends and returns the object, for builders that go on setting it up.
    template <class T>
    T* AddNew(std::unique_ptr<T> object) {
        T* raw = object.get();
        Add(std::move(object));
        return raw;
    }
    // Makes room for this many objects in all, for a builder that knows how many it adds.
    void Reserve(int count) {
        if (count > 0) objects_.reserve(static_cast<std::size_t>(count));
    }
    // nullptr for an index outside the list.
    TObiektRysowany* GetItem(int index) const;

    // The buffers of the objects the list destroyed, for the objects built into it next.
    BufferRecycler& Recycler() { return recycler_; }

    // Hands every object over, in order; the list is empty afterwards (Add gives them back).
    std::vector<ObjectPtr> TakeObjects();
    // Destroys every object; the list is empty afterwards.
    virtual void FreeObjects();
    void Clear();
    // Back to a new list: no objects, selection, drag, mapping or load warnings. The recycled buffers
    // are kept for the objects built next.
    void Reset();
    // Deletes the object at index after `confirm` (when given) agrees. True when deleted.
    bool Delete(int index, const ConfirmDelete& confirm = {});
    // Moves an entry to another position; nothing when either index is negative or beyond the list.
    void Move(int current, int newIndex);

    // Lays every object out once after the list changed, then paints the visible ones in order.
    void Draw(TCanvas& canvas);
    // Paints one laid-out object as the list paints each of its objects: nothing when it is hidden,
    // in its own background mode, and a failure reported after the paint instead of raised.
    static void DrawObject(TCanvas& canvas, TObiektRysowany& object);
    bool LaidOut() const { return laidOut_; }

    // Index of the topmost object whose hit test accepts the page point, -1 when none. Keeps the
    // point, in device units by the list's mapping, as the drag start.
    int HitTest(int x, int y);
    void SetMapping(const TWspolrzedne& mapping) { mapping_ = mapping; }
    const TWspolrzedne& Mapping() const { return mapping_; }

    // Selects an object (or none for -1): marks it selected and takes its bounding rectangle in
    // device units as the drag's start rectangle.
    void SelectItem(int index);
    int SelectedIndex() const { return selected_; }

    // Dragging, in signed device coordinates of the view.
    // Starts a drag at a press on device point p: true when an object was hit.
    bool BeginDrag(const TWspolrzedne& mapping, QPoint p);
    bool IsDragging() const { return dragging_; }
    // The mouse moved to p: the focus rectangle follows (returned, normalised, device units).
    QRect DragTo(QPoint p);
    // The focus rectangle to show now (normalised, device units); empty when not dragging.
    QRect FocusRect() const;
    // Drops at p: moves the object by the distance dragged and returns the device area to repaint
    // (the object's old and new rectangles, each enlarged by 10).
    QRect Drop(QPoint p);
    // Ends a drag without moving anything; returns the area to repaint.
    QRect CancelDrag();

    // Deletes the selected object (after confirmation); returns the device area to repaint.
    QRect DeleteSelected(const ConfirmDelete& confirm = {});
    // Opens the editor of the selected object; returns the device area to repaint.
    QRect EditSelected(ObjectEditor& editor);

    // A list stream: int32 version 0, int32 index of the last entry, then per entry its type byte
    // and, for the classes that have one, the object's plain record. A version other than 0 leaves
    // the list as it was. An unknown type code or a record cut short raises EPodst; the objects
    // read before it stay in the list and the object being read is freed.
    virtual void LoadFromStream(QIODevice& stream);
    // Writes the list in the same form; objects without a plain record are written as their type
    // byte alone.
    void SaveToStream(QIODevice& stream) const;
    // Problems that did not stop the last load (pictures that could not be decoded).
    const QStringList& LoadWarnings() const { return loadWarnings_; }

    // Makes a new, empty object for a type code that a list stream can carry; nullptr otherwise.
    static ObjectPtr CreateForStream(uint8_t typeCode);
    // True for the classes a list stream carries as their type byte alone (they have no record).
    static bool hasNoRecord(uint8_t typeCode);

signals:
    // A drag in progress ended because the list changed.
    void dragCancelled();
    // Objects were added, removed or reordered.
    void contentsChanged();

private:
    void listChanged(bool relayout);
    QRect deviceRectOf(const TObiektRysowany& o) const;
    static QRect repaintArea(QRect r);

    std::vector<ObjectPtr> objects_;
    bool laidOut_ = false;
    TWspolrzedne mapping_;
    QPoint dragStart_;
    int selected_ = -1;
    bool dragging_ = false;
    QRect startRect_;    // selected object's rectangle in device units at the press (normalised)
    QRect currentRect_;  // start rectangle moved by the mouse
    QStringList loadWarnings_;
    BufferRecycler recycler_;
};

}  // namespace drawing
