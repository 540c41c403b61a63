/*
 * Gives a drawable object its base behaviour: a type code fixed at construction, a name cut to
 * kMaxNameLength characters, and a logical rectangle that Layout normalises, Move shifts and
 * HitTest tests. The default Draw paints only a selection outline, and the stream and anchor
 * methods do nothing.
 */
#include "drawing/DrawingObject.h"

#include "drawing/Canvas.h"
#include "drawing/DrawingError.h"

namespace drawing {

TObiektRysowany::TObiektRysowany(uint8_t typ, const QString& defaultName) : typ_(typ) { SetName(defaultName); }

void TObiektRysowany::SetName(const QString& name) { name_ = name.left(kMaxNameLength); }

// Draws a black outline 2 units wide around rect while the object is selected and the canvas shows
// selection, then restores the background mode, brush style, pen style and pen colour.
void TObiektRysowany::Draw(TCanvas& canvas) {
    if (!selected || !canvas.showsSelection()) return;
    const int32_t oldBk = canvas.bkMode;
    const BrushStyle oldBrush = canvas.brush.style;
    const PenStyle oldPenStyle = canvas.pen.style;
    const TColor oldPenColor = canvas.pen.color;
    canvas.bkMode = kTransparent;
    canvas.pen.width = 2;
    canvas.pen.style = PenStyle::Solid;
    canvas.pen.color = clBlack;
    canvas.brush.style = BrushStyle::Clear;
    canvas.rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
    canvas.brush.style = oldBrush;
    canvas.pen.style = oldPenStyle;
    canvas.pen.color = oldPenColor;
    canvas.bkMode = oldBk;
}

void TObiektRysowany::Layout(TCanvas&) { rect = NormalizeRect(rect); }

void TObiektRysowany::Move(int dx, int dy) {
    rect.Left += dx;
    rect.Right += dx;
    rect.Top += dy;
    rect.Bottom += dy;
}

void TObiektRysowany::SetAnchor(int, int) {}

// The bounds are half-open: with rect 0..10, x = 10 misses, and with Left above Right no point
// hits.
bool TObiektRysowany::HitTest(int x, int y) const {
    return rect.Left <= x && x < rect.Right && rect.Top <= y && y < rect.Bottom;
}

void TObiektRysowany::Assign(const TObiektRysowany&) {
    throw EPodst(QStringLiteral("TObiektRysowany.Assign: Metoda abstrakcyjna"));
}

void TObiektRysowany::SaveToStream(RecordWriter&) const {}
void TObiektRysowany::Wczytaj(RecordReader&) {}
void TObiektRysowany::SaveTagged(RecordWriter&) const {}
void TObiektRysowany::WczytajF(RecordReader&) {}

// Each distinct message reaches the canvas once per object, so repeated paints do not repeat it.
void TObiektRysowany::reportPaintError(TCanvas& canvas, const QString& text) {
    if (reportedErrors_.contains(text)) return;
    reportedErrors_.insert(text);
    canvas.recordError(text);
}

// Throws with message when a type code read from a stream differs from this object's own.
void TObiektRysowany::checkType(uint8_t stored, const QString& message) const {
    if (stored != typ_) throw EPodst(message);
}

}  // namespace drawing
