/*
 * Turns mouse input on a drawing view into new drawing objects. Clicks either place a text or add
 * points to a polyline, polygon, curve or area series. A rubber band follows the cursor from the
 * last point. FinishEditing runs the matching dialog and hands the series to the list. Points are
 * stored as axis values through the class's own X and Y axes, while the view converts between
 * pixels and page coordinates. The edited object, the last point, the band end and the bounding
 * box are state shared between calls and decide what each toggle and repaint covers.
 */
#include "presentation/edit/EditModes.h"

#include "presentation/pages/GraphPage.h"

#include <drawing/DrawableList.h>
#include <drawing/DataSeries.h>
#include <drawing/TextObject.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace presentation {

using namespace drawing;

namespace {

// Indexes into the language table: the error text shown for mouse steps and for repaint steps;
// slots 2 to 5 name the new series.
constexpr int kMouseErrorSlot = 0;
constexpr int kDrawErrorSlot = 1;

QString unitText(int slot) { return lang::lng(lang::plotra::LuRysunekExt[slot]); }

bool isSeriesMode(int code) {
    return code == kEditPolyline || code == kEditPolygon || code == kEditCurve || code == kEditArea;
}

// Any code other than polyline, polygon or curve makes an area series.
std::unique_ptr<TSeriaDanych> newSeries(int code) {
    switch (code) {
    case kEditPolyline: return std::make_unique<TLiniaLamanaDanych>(unitText(2));
    case kEditPolygon: return std::make_unique<TWielobokDanych>(unitText(3));
    case kEditCurve: return std::make_unique<TKrzywaDanych>(unitText(4));
    default: return std::make_unique<TPowierzchniaDanych>(unitText(5));
    }
}

// Grows the box just enough to hold p.
void include(EditBox& box, QPoint p) {
    box.minX = std::min(box.minX, p.x());
    box.maxX = std::max(box.maxX, p.x());
    box.minY = std::min(box.minY, p.y());
    box.maxY = std::max(box.maxY, p.y());
}

// The rectangle with corners a and b, whichever way round they are (both corners inside).
QRect between(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

}  // namespace

EditModes::EditModes(EditDialogs& dialogs)
    : dialogs_(dialogs),
      axisX_(std::make_unique<TOsRzeczywistaX>(kLinearScale, 0, 2100, 0, 0, 210)),
      axisY_(std::make_unique<TOsRzeczywistaY>(kLinearScale, 0, 2970, 0, 0, 297)) {
    axisX_->font.height = 30;
    axisX_->font.color = 0x808080;
    axisY_->font.height = 30;
}

EditModes::~EditModes() = default;

// Only std::exception is caught and reported under the slot's text; any other exception passes
// through.
template <class F>
void EditModes::guarded(int slot, F&& step) {
    try {
        step();
    } catch (const std::exception&) {
        platform::prompter().error(unitText(slot));
    }
}

void EditModes::toggle(QPoint fromPage, QPoint toPage) {
    view_->ToggleLine(view_->ToPixel(fromPage), view_->ToPixel(toPage));
}

// setLastPoint runs before addPoint so that, on the first click, when no series is being drawn
// yet, it starts a fresh box instead of drawing a segment.
void EditModes::EditClick(int x, int y, TListaRysowana& list, int code) {
    if (view_ == nullptr) return;
    if (code == kEditText) {
        placeText(QPoint(x, y), list);
    } else if (isSeriesMode(code)) {
        guarded(kMouseErrorSlot, [&] {
            const QPoint page = view_->ToPage(QPoint(x, y));
            setLastPoint(page);
            addPoint(page, code);
        });
    }
}

// The code treats a second toggle of the same segment as taking it off the screen; bandShown_
// records whether the band is currently drawn.
void EditModes::setLastPoint(QPoint page) {
    if (IsDrawing()) {
        // The segment to the new point stays on the screen in place of the band.
        if (bandShown_) toggle(lastPoint_, bandEnd_);
        toggle(lastPoint_, page);
        include(box_, page);
    } else {
        box_ = EditBox{page.x(), page.x(), page.y(), page.y()};
    }
    bandShown_ = false;
    lastPoint_ = bandEnd_ = page;
}

// Every series type is set up through the polyline type for axes and pen; only polygon and area
// get a brush and may lose their outline.
void EditModes::addPoint(QPoint page, int code) {
    if (!editedObject_) {
        std::unique_ptr<TSeriaDanych> series = newSeries(code);
        auto& line = static_cast<TLiniaLamanaDanych&>(*series);
        line.axisX = axisX_.get();
        line.axisY = axisY_.get();
        line.penWidth = 1;
        line.penColor = NewSeriesPenColor;
        if (code == kEditPolygon || code == kEditArea) {
            auto& polygon = static_cast<TWielobokDanych&>(*series);
            polygon.brushColor = NewPolygonBrushColor;
            polygon.bkMode = kTransparent;
            if (NewPolygonNoOutline) polygon.penStyle = PenStyle::Clear;
        }
        editedObject_ = std::move(series);
        editedCode_ = code;
    }
    // The point is stored in axis values, converted from page coordinates by this class's axes.
    editedObject_->AddPoint(axisX_->PixelToValue(page.x()), axisY_->PixelToValue(page.y()));
}

void EditModes::DrawRubberBand(int x, int y) {
    if (view_ == nullptr || !IsDrawing()) return;
    guarded(kMouseErrorSlot, [&] {
        if (bandShown_) toggle(lastPoint_, bandEnd_);
        const QPoint page = view_->ToPage(QPoint(x, y));
        toggle(lastPoint_, page);
        bandShown_ = true;
        bandEnd_ = page;
    });
}

void EditModes::CancelRubberBand() {
    if (view_ == nullptr || !bandShown_) return;
    guarded(kMouseErrorSlot, [&] {
        toggle(lastPoint_, bandEnd_);
        bandShown_ = false;
    });
}

// At least two points are kept: with three points, point 2 is deleted, point 1 becomes the last
// point and the segment 1→2 is toggled away.
void EditModes::CancelLastPoint() {
    if (!IsDrawing()) return;
    const int n = editedObject_->PointCount();
    if (n <= 2) {
        platform::prompter().beep();
        return;
    }
    auto pageOf = [this](int index) {
        const auto [vx, vy] = editedObject_->GetPointD(index);
        return QPoint(axisX_->ValueToPixel(vx), axisY_->ValueToPixel(vy));
    };
    // The band hangs from the point taken back: it goes first, so nothing is left over.
    CancelRubberBand();
    const QPoint removed = pageOf(n - 1);
    editedObject_->DeletePoint(n - 1);
    const QPoint last = pageOf(n - 2);
    lastPoint_ = bandEnd_ = last;
    if (view_ != nullptr) guarded(kMouseErrorSlot, [&] { toggle(last, removed); });
}

// Puts every data series of the list on this class's axes, so their values map to the page the
// same way as new ones.
void EditModes::AdoptSeries(TListaRysowana& list) {
    for (int i = 0; i < list.Count(); ++i) {
        if (auto* series = dynamic_cast<TSeriaDanych*>(list.GetItem(i))) {
            series->axisX = axisX_.get();
            series->axisY = axisY_.get();
        }
    }
}

// The list takes ownership of the series; the pen colour the dialog left becomes the colour of the
// next series.
void EditModes::FinishEditing(TListaRysowana& list) {
    if (!IsDrawing()) return;
    CancelRubberBand();
    if (editedCode_ == kEditPolygon || editedCode_ == kEditArea)
        dialogs_.EditPolygonSeries(static_cast<TWielobokDanych&>(*editedObject_));
    else
        dialogs_.EditPolylineSeries(static_cast<TLiniaLamanaDanych&>(*editedObject_));
    // The dialog may have moved points: the repaint covers where they are now as well.
    EditBox box = box_;
    for (int i = 0; i < editedObject_->PointCount(); ++i) {
        const auto [vx, vy] = editedObject_->GetPointD(i);
        include(box, QPoint(axisX_->ValueToPixel(vx), axisY_->ValueToPixel(vy)));
    }
    NewSeriesPenColor = static_cast<TLiniaLamanaDanych&>(*editedObject_).penColor;
    const int code = editedCode_;
    list.Add(std::move(editedObject_));
    editedCode_ = 0;
    if (view_ != nullptr) invalidateEditedObject(box, code);
}

// Drops the series and forgets the band without toggling anything on the screen.
void EditModes::AbortEditing() {
    editedObject_.reset();
    editedCode_ = 0;
    bandShown_ = false;
}

void EditModes::placeText(QPoint pixel, TListaRysowana& list) {
    const QPoint page = view_->ToPage(pixel);
    auto text = std::make_unique<TTekst>(page.x(), page.y(), QString());
    text->font.face = NewTextFace;
    text->font.height = NewTextHeight;
    dialogs_.EditText(*text, 10);
    NewTextFace = text->font.face;
    NewTextHeight = text->font.height;

    // The text is not laid out yet: its area is estimated from its length and height.
    const int w = static_cast<int>(platform::roundHalfEven(text->text.size() * text->font.height * 0.7));
    // Example: 4 characters at height 30 give w = 84, so the box spans x to x+84 and y−84 to y+84.
    EditBox box{text->x, text->x + w, text->y - w, text->y + w};
    const int degrees = text->GetAngle();
    if (degrees != 0) {
        const double r = degrees * 3.14 / 180;
        const double width = box.maxX - box.minX;
        const double height = box.maxY - box.minY;
        // maxX is computed from minX before minX itself is moved, so the order of these three
        // lines matters.
        box.minY += static_cast<int>(platform::truncToward0(std::sin(r) * width));
        box.maxX = box.minX + static_cast<int>(platform::truncToward0(std::cos(r) * width + std::cos(r) * height));
        box.minX -= static_cast<int>(platform::truncToward0(std::sin(r) * height));
    }
    list.Add(std::move(text));
    invalidateEditedObject(box, kEditText);
}

// Curves and areas get half the box size as margin on each side, since they can bulge past their
// points: a box from 100 to 300 repaints 0 to 400; other objects get 10 page units.
void EditModes::invalidateEditedObject(const EditBox& box, int code) {
    guarded(kDrawErrorSlot, [&] {
        int dx = 10;
        int dy = 10;
        if (code == kEditCurve || code == kEditArea) {
            dx = (box.maxX - box.minX) / 2;
            dy = (box.maxY - box.minY) / 2;
        }
        const QPoint a = view_->ToPixel(QPoint(box.minX - dx, box.minY - dy));
        const QPoint b = view_->ToPixel(QPoint(box.maxX + dx, box.maxY + dy));
        // between orders the corners, so the rectangle stays valid even if the pixel mapping flips
        // an axis.
        view_->Invalidate(between(a, b), false);
    });
}

// Repaints a strip from 10 page units on one side of y to 5 on the other, across left to right.
void EditModes::InvalidateCursorLine(int y, int left, int right) {
    if (view_ == nullptr) return;
    guarded(kDrawErrorSlot, [&] {
        const QPoint a = view_->ToPixel(QPoint(left, y + 5));
        const QPoint b = view_->ToPixel(QPoint(right, y - 10));
        view_->Invalidate(between(a, b), true);
    });
}

// Graph rectangles are numbered from 1: the strip runs from graph 1's left edge to the last
// graph's right edge; a graph count outside 1..kMaxGraphs repaints nothing.
void EditModes::InvalidateCursorLine(int y, const GraphLayout& layout) {
    if (layout.GraphCount < 1 || layout.GraphCount > kMaxGraphs) return;
    InvalidateCursorLine(y, layout.GraphRects[1].Left,
                         layout.GraphRects[static_cast<std::size_t>(layout.GraphCount)].Right);
}

}  // namespace presentation
