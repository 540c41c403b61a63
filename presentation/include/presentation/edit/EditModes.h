#pragma once
// The page's edit modes: placing texts and drawing data series with the mouse. The main window
// chooses a mode with its edit buttons and forwards its mouse events here, in view pixels; the
// edit modes keep the series being drawn, the rubber band from its last point to the mouse and the
// defaults of new objects, and tell the view what to draw and repaint through EditView.
//
// Series are drawn through two fixed scales of one value unit per page millimetre, so a series
// keeps its place on the page whatever graph the page shows.
#include <drawing/DrawingObject.h>
#include <drawing/Axes.h>
#include <drawing/Types.h>

#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

namespace drawing {
class TListaRysowana;
class TLiniaLamanaDanych;
class TSeriaDanych;
class TTekst;
class TWielobokDanych;
}  // namespace drawing

namespace presentation {

struct GraphLayout;

// What the edit modes need of the page view.
class EditView {
public:
    virtual ~EditView() = default;
    // View pixels to page units and back.
    virtual QPoint ToPage(QPoint pixel) const = 0;
    virtual QPoint ToPixel(QPoint page) const = 0;
    // Draws a line in view pixels as an inverting overlay: the same line drawn twice is gone.
    virtual void ToggleLine(QPoint from, QPoint to) = 0;
    // Repaints a normalised area of view pixels from the page (which also removes the overlay lines
    // over it); `erase` clears the background first.
    virtual void Invalidate(const QRect& pixels, bool erase) = 0;
};

// The editing dialogs the edit modes open.
class EditDialogs {
public:
    virtual ~EditDialogs() = default;
    virtual void EditText(drawing::TTekst& text, int scale) = 0;
    virtual void EditPolylineSeries(drawing::TLiniaLamanaDanych& series) = 0;
    virtual void EditPolygonSeries(drawing::TWielobokDanych& series) = 0;
};

// The mode codes are the type codes of the objects they make.
enum EditMode : int {
    kEditText = drawing::kTTekst,
    kEditPolyline = drawing::kTLiniaLamanaDanych,
    kEditPolygon = drawing::kTWielobokDanych,
    kEditCurve = drawing::kTKrzywaDanych,
    kEditArea = drawing::kTPowierzchniaDanych,
};

// Extent of the points placed for the object being drawn, page units.
struct EditBox {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

class EditModes {
public:
    explicit EditModes(EditDialogs& dialogs);
    ~EditModes();
    EditModes(const EditModes&) = delete;
    EditModes& operator=(const EditModes&) = delete;

    // The view drawn on; set by the main window when it is first shown. Without one, clicks and
    // rubber bands do nothing.
    void SetView(EditView* view) { view_ = view; }
    EditView* View() const { return view_; }

    // A left click at view pixel (x, y) in mode `code`: a text is placed into `list`; a series mode
    // adds a point to the series being drawn (made first when there is none). Other codes do nothing.
    void EditClick(int x, int y, drawing::TListaRysowana& list, int code);
    // The mouse moved to view pixel (x, y) while a series is drawn: the band follows it.
    void DrawRubberBand(int x, int y);
    // Removes the band (the mouse left the view).
    void CancelRubberBand();
    // Ends the series being drawn: its dialog, then into `list`.
    void FinishEditing(drawing::TListaRysowana& list);
    // The data series of `list` read back from a test file plot through the axes these modes draw with,
    // as they did when they were drawn.
    void AdoptSeries(drawing::TListaRysowana& list);
    // Takes back the last point of the series being drawn; a series of two points or fewer only beeps.
    void CancelLastPoint();
    // Drops the series being drawn; the caller repaints.
    void AbortEditing();
    // Repaints the data-monitoring strip at page height y between page x `left` and `right` (the
    // outer edges of the first and last graph).
    void InvalidateCursorLine(int y, int left, int right);
    // The same across the graphs of a page layout; nothing when the page has no graph.
    void InvalidateCursorLine(int y, const GraphLayout& layout);

    bool IsDrawing() const { return editedObject_ != nullptr; }
    drawing::TSeriaDanych* EditedObject() const { return editedObject_.get(); }
    int EditedCode() const { return editedCode_; }
    bool RubberBandShown() const { return bandShown_; }
    QPoint LastPoint() const { return lastPoint_; }
    const EditBox& Box() const { return box_; }

    drawing::TOsRzeczywistaX& EditAxisX() { return *axisX_; }
    drawing::TOsRzeczywistaY& EditAxisY() { return *axisY_; }

    // Defaults of new objects; each follows the last object finished or placed.
    drawing::TColor NewSeriesPenColor = drawing::clBlack;
    drawing::TColor NewPolygonBrushColor = 0x0000FF;  // red
    bool NewPolygonNoOutline = true;
    QString NewTextFace = QStringLiteral("Arial");
    int NewTextHeight = 42;

private:
    void placeText(QPoint pixel, drawing::TListaRysowana& list);
    void setLastPoint(QPoint page);
    void addPoint(QPoint page, int code);
    // The page area of the box, enlarged, in normalised view pixels.
    void invalidateEditedObject(const EditBox& box, int code);
    void toggle(QPoint fromPage, QPoint toPage);
    // Runs a step that touches the view; a failure shows `slot`'s message and leaves the state.
    template <class F>
    void guarded(int slot, F&& step);

    EditDialogs& dialogs_;
    EditView* view_ = nullptr;
    std::unique_ptr<drawing::TSeriaDanych> editedObject_;
    int editedCode_ = 0;
    QPoint lastPoint_;  // page units
    QPoint bandEnd_;    // page units
    bool bandShown_ = false;
    EditBox box_;
    std::unique_ptr<drawing::TOsRzeczywistaX> axisX_;
    std::unique_ptr<drawing::TOsRzeczywistaY> axisY_;
};

}  // namespace presentation
