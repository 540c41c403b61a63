#pragma once
// The page view and the dialogs the edit modes work with: the page view's pixels and an overlay of
// inverting lines on it, and the object editing dialogs over the main window.
#include "presentation/edit/EditModes.h"

#include <drawing/dialogs/DialogWidgets.h>
#include <drawing/dialogs/ObjectDialogs.h>

#include <QPointer>
#include <QWidget>
#include <array>
#include <set>

namespace controls {
class TExtViewPage;
}

namespace presentation {

// The lines the edit modes draw, over the view's viewport. A line drawn twice is gone; a repaint of
// an area removes the lines over it, as a repaint of the page does on screen.
class EditOverlay : public QWidget {
    Q_OBJECT
public:
    explicit EditOverlay(QWidget* viewport);
    void toggle(QPoint from, QPoint to);
    void clearOver(const QRect& area);
    int lineCount() const { return static_cast<int>(lines_.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::set<std::array<int, 4>> lines_;  // x1, y1, x2, y2 with the smaller end first
};

class PageEditView : public EditView {
public:
    explicit PageEditView(controls::TExtViewPage& view);
    QPoint ToPage(QPoint pixel) const override;
    QPoint ToPixel(QPoint page) const override;
    void ToggleLine(QPoint from, QPoint to) override;
    void Invalidate(const QRect& pixels, bool erase) override;
    EditOverlay& overlay() { return *overlay_; }

private:
    controls::TExtViewPage& view_;
    QPointer<EditOverlay> overlay_;
};

class WindowEditDialogs : public EditDialogs {
public:
    WindowEditDialogs(QWidget* parent, drawing::ObjectDialogTexts texts,
                      QString paletteFile = drawing::defaultPaletteFile());
    void EditText(drawing::TTekst& text, int scale) override;
    void EditPolylineSeries(drawing::TLiniaLamanaDanych& series) override;
    void EditPolygonSeries(drawing::TWielobokDanych& series) override;

private:
    drawing::DialogEditor editor_;
};

}  // namespace presentation
