#pragma once
// Widgets and rules the object editing dialogs share: colour conversion, the colour panel, the list of pen
// styles drawn as lines, the pen preview and the fill-pattern sample, and the point-size rule.
#include <drawing/Types.h>

#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>

namespace drawing::dialogs {

// The stored form of a colour (the Qt forms are in drawing/PainterCanvas.h).
TColor fromQColor(const QColor& c);

// Text size in points for a font height in page units shown at `scale` page units per millimetre:
// Round(height / scale * 72 / 25.4). The height back from a size: Round(size * scale * 25.4 / 72).
int pointSizeOf(int height, int scale);
int heightOfPointSize(int size, int scale);

// Asks the user for a colour; nothing when cancelled. Dialogs hold one so tests can answer.
using ColourChooser = std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)>;
ColourChooser standardColourChooser();

// A button showing a colour; a click asks for another one.
class ColourPanel : public QPushButton {
    Q_OBJECT
public:
    explicit ColourPanel(TColor colour, QWidget* parent = nullptr);
    TColor colour() const { return colour_; }
    void setColour(TColor c);
    ColourChooser choose;

signals:
    void colourChanged(drawing::TColor colour);

private:
    TColor colour_;
};

// A list of the first `count` pen styles, each entry drawn as a horizontal line of its style in the
// list's colour.
class PenStyleList : public QComboBox {
    Q_OBJECT
public:
    PenStyleList(int count, QWidget* parent = nullptr);
    PenStyle penStyle() const { return static_cast<PenStyle>(currentIndex() < 0 ? 0 : currentIndex()); }
    void setPenStyle(PenStyle s) { setCurrentIndex(static_cast<int>(s) < count() ? static_cast<int>(s) : 0); }
    TColor colour() const { return colour_; }
    void setColour(TColor c);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor colour_ = clBlack;
};

// A horizontal line at mid-height from x = 10 to width - 10 in the pen given.
class PenPreview : public QWidget {
    Q_OBJECT
public:
    explicit PenPreview(QWidget* parent = nullptr);
    void setPen(const TPen& pen);
    const TPen& pen() const { return pen_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPen pen_;
};

// A rectangle filled with a brush: solid in the brush colour, hatches in black.
class PatternSample : public QWidget {
    Q_OBJECT
public:
    explicit PatternSample(QWidget* parent = nullptr);
    void setBrush(const TBrush& brush);
    const TBrush& brush() const { return brush_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBrush brush_;
};

}  // namespace drawing::dialogs
