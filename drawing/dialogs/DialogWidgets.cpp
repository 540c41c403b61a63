/*
 * Provides helpers and small widgets for the drawing dialogs. It packs QColor into TColor,
 * converts between a height and a point size, offers a colour button that runs a replaceable
 * chooser, a combo box that draws pen styles as sample lines, and previews of a pen and a brush
 * pattern. PenStyleList keeps a colour that its item delegate and its own paintEvent read on every
 * paint, so setColour must repaint both the closed box and its popup.
 */
#include "drawing/dialogs/DialogWidgets.h"

#include <drawing/PainterCanvas.h>
#include <platform/Numbers.h>

#include <QAbstractItemView>
#include <QColorDialog>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace drawing::dialogs {

// Red goes into the low byte, green into bits 8 to 15 and blue into bits 16 to 23. For example,
// (255, 128, 0) gives 0x0080FF, and alpha is dropped.
TColor fromQColor(const QColor& c) {
    return static_cast<TColor>(c.red()) | static_cast<TColor>(c.green()) << 8 | static_cast<TColor>(c.blue()) << 16;
}

// Divides the height by the scale and converts millimetres to points (× 72 / 25.4), rounding with
// roundHalfEven. For example, height 100 at scale 10 gives 28.35, so 28. A zero scale returns 0
// instead of dividing.
int pointSizeOf(int height, int scale) {
    if (scale == 0) return 0;
    return static_cast<int>(platform::roundHalfEven(static_cast<double>(height) / scale * 72 / 25.4));
}

// Inverse of pointSizeOf, and the result is always made non-negative. Size 28 at scale 10 gives
// 98.78, so 99: a round trip from 100 does not come back exactly.
int heightOfPointSize(int size, int scale) {
    const int64_t h = platform::roundHalfEven(static_cast<double>(size) * scale * 25.4 / 72);
    return static_cast<int>(h < 0 ? -h : h);
}

// QColorDialog::getColor returns an invalid colour when cancelled; that case becomes nullopt, so
// callers only act on a real choice.
ColourChooser standardColourChooser() {
    return [](const QColor& initial, QWidget* parent) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, parent);
        if (!c.isValid()) return std::nullopt;
        return c;
    };
}

// A click passes the current colour to `choose`. Only when a colour comes back is it stored and
// colourChanged emitted; a cancel changes nothing.
ColourPanel::ColourPanel(TColor colour, QWidget* parent)
    : QPushButton(parent), choose(standardColourChooser()), colour_(colour) {
    setAutoFillBackground(true);
    setColour(colour);
    connect(this, &QPushButton::clicked, this, [this] {
        if (const std::optional<QColor> c = choose(qcolor(colour_), window())) {
            setColour(fromQColor(*c));
            emit colourChanged(colour_);
        }
    });
}

// Sets both the palette and a style sheet to the colour. It emits nothing itself, so only a user's
// choice through a click signals a change.
void ColourPanel::setColour(TColor c) {
    colour_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Button, qcolor(c));
    setPalette(p);
    setStyleSheet(QStringLiteral("background-color: %1").arg(qcolor(c).name()));
}

namespace {

// A horizontal line through the rectangle's vertical centre, inset 4 pixels at each end.
void drawStyleLine(QPainter& p, const QRect& r, PenStyle style, TColor colour) {
    QPen pen(qcolor(colour));
    pen.setStyle(qpenStyle(style));
    p.setPen(pen);
    const int y = r.center().y();
    p.drawLine(r.left() + 4, y, r.right() - 4, y);
}

class StyleDelegate : public QStyledItemDelegate {
public:
    explicit StyleDelegate(PenStyleList* list) : QStyledItemDelegate(list), list_(list) {}
    // The row number is taken as the PenStyle value, so the items must follow the enum order from
    // 0. The colour is read from the list at each paint.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        if (option.state & QStyle::State_Selected) p->fillRect(option.rect, option.palette.highlight());
        drawStyleLine(*p, option.rect, static_cast<PenStyle>(index.row()), list_->colour());
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(80, 16));
    }

private:
    PenStyleList* list_;
};

}  // namespace

PenStyleList::PenStyleList(int count, QWidget* parent) : QComboBox(parent) {
    // The items have empty text; only the delegate's line sample identifies them.
    for (int i = 0; i < count; ++i) addItem(QString());
    setItemDelegate(new StyleDelegate(this));
    setMinimumWidth(100);
}

void PenStyleList::setColour(TColor c) {
    colour_ = c;
    update();
    view()->viewport()->update();
}

// The style draws the frame and arrow first. The sample line of the current style is then drawn
// into the edit-field area, where text would otherwise go.
void PenStyleList::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        QWidget::style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    drawStyleLine(p, field, penStyle(), colour_);
}

PenPreview::PenPreview(QWidget* parent) : QWidget(parent) { setMinimumSize(120, 30); }

void PenPreview::setPen(const TPen& pen) {
    pen_ = pen;
    update();
}

void PenPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(qcolor(pen_.color));
    pen.setStyle(qpenStyle(pen_.style));
    pen.setWidth(pen_.width);
    p.setPen(pen);
    p.drawLine(10, height() / 2, width() - 10, height() / 2);
}

PatternSample::PatternSample(QWidget* parent) : QWidget(parent) { setMinimumSize(60, 40); }

void PatternSample::setBrush(const TBrush& brush) {
    brush_ = brush;
    update();
}

void PatternSample::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Only the Solid style uses the brush colour. Patterned styles are drawn in black over white,
    // so the pattern itself is what the sample shows.
    const QColor c = brush_.style == BrushStyle::Solid ? qcolor(brush_.color) : QColor(Qt::black);
    p.setPen(Qt::black);
    p.setBrush(QBrush(c, qbrushStyle(brush_.style)));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace drawing::dialogs
