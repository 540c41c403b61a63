/*
 * A combo box of pen styles in which each item is drawn as a line sample, optionally followed by
 * its name. TStyleComboBox supplies the item delegate, the item height and a closed-state painting
 * that reuses DrawItem. TPenStyleCombo fills the list from penStyleItems, keeps the chosen style
 * in stored_, and maps between stored_ and the current index or the edited text. SetStyleValue
 * selects the matching item; when none matches, it clears the selection and, in editable styles,
 * shows the style's default name.
 */
#include "controls/PenStyleCombo.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/Numbers.h"

namespace controls {

namespace {

// Default names in TPenStyle order, so an index equals the enum value.
const char* const kStyleNames[kPenStyleCount] = {"Solid",      "Dash",  "Dot",        "DashDot",
                                                 "DashDotDot", "Clear", "InsideFrame"};

class StyleItemDelegate : public QStyledItemDelegate {
public:
    explicit StyleItemDelegate(TStyleComboBox* combo) : QStyledItemDelegate(combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        // The painter is saved and restored because DrawItem changes its pen and font.
        combo_->DrawItem(*painter, index.row(), option.rect, option.state & QStyle::State_Selected);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The height comes from the combo, so list rows match GetItemHeight.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), combo_->GetItemHeight());
    }

private:
    TStyleComboBox* combo_;
};

}  // namespace

QString penStyleName(TPenStyle style) {
    const int i = static_cast<int>(style);
    // Values past the table get an empty name.
    return i < kPenStyleCount ? QString::fromLatin1(kStyleNames[i]) : QString();
}

Qt::PenStyle qtPenStyle(TPenStyle style) {
    switch (style) {
    case TPenStyle::psSolid: return Qt::SolidLine;
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    // psInsideFrame is drawn as a plain solid line.
    case TPenStyle::psInsideFrame: return Qt::SolidLine;
    }
    return Qt::SolidLine;
}

std::vector<PenStyleItem> penStyleItems(const QStringList& styleNames) {
    std::vector<PenStyleItem> items;
    for (int i = 0; i < kPenStyleCount; ++i) {
        const auto style = static_cast<TPenStyle>(i);
        // A missing or empty custom name falls back to the default; e.g. names {"", "Dashed"} give
        // "Solid", "Dashed", "Dot" and so on.
        const bool named = i < styleNames.size() && !styleNames.at(i).isEmpty();
        items.push_back({named ? styleNames.at(i) : penStyleName(style), style});
    }
    return items;
}

// Items are one pixel taller than the font but at least 9 pixels; e.g. font height 13 gives 14.
int styleItemHeight(int fontHeight) { return std::max(9, fontHeight + 1); }

// ---- TStyleComboBox -----------------------------------------------------------------------------

TStyleComboBox::TStyleComboBox(QWidget* parent) : QComboBox(parent) { setItemDelegate(new StyleItemDelegate(this)); }

int TStyleComboBox::GetItemHeight() const { return styleItemHeight(fontMetrics().height()); }

void TStyleComboBox::ResetItemHeight() {
    // The items are laid out again so the new sizeHint height takes effect.
    view()->doItemsLayout();
    updateGeometry();
}

void TStyleComboBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        ResetItemHeight();
        // recreate refills the list and reselects stored_ for the new font.
        recreate();
    }
}

// The closed drop-down list shows its chosen item drawn like the list's items.
void TStyleComboBox::paintEvent(QPaintEvent* event) {
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // Text and icon are cleared so the frame draws empty, and the item is then painted into the
    // edit field area.
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    if (currentIndex() < 0) return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    DrawItem(painter, currentIndex(), field, false);
}

// ---- TPenStyleCombo -----------------------------------------------------------------------------

TPenStyleCombo::TPenStyleCombo(QWidget* parent) : TStyleComboBox(parent) {
    connect(this, &QComboBox::activated, this, [this] { Click(); });
    connect(this, &QComboBox::editTextChanged, this, [this] { Change(); });
    recreate();
}

void TPenStyleCombo::recreate() {
    PopulateList();
    SetStyleValue(stored_);
}

void TPenStyleCombo::PopulateList() {
    // Signals are blocked so clearing and refilling emit nothing, e.g. no editTextChanged reaches
    // Change.
    const QSignalBlocker block(this);
    clear();
    for (const PenStyleItem& item : penStyleItems(styleNames_))
        addItem(item.text, QVariant(static_cast<int>(item.style)));
    // The list is left with no item chosen; recreate then selects one through
    // SetStyleValue(stored_).
    setCurrentIndex(-1);
}

// Item data holds the style's int value, as stored by PopulateList.
TPenStyle TPenStyleCombo::ItemStyle(int index) const { return static_cast<TPenStyle>(itemData(index).toInt()); }

int TPenStyleCombo::selectedIndex() const {
    const int i = currentIndex();
    if (i < 0 || !isEditable()) return i;
    // In an editable combo, an index counts as chosen only while the edit text still equals that
    // item's text.
    return lineEdit()->text() == itemText(i) ? i : -1;
}

TPenStyle TPenStyleCombo::StyleValue() const {
    // In a drop-down list, or with a matching item chosen, stored_ is the value. Otherwise the
    // typed text is matched against item texts, exact and case-sensitive, and then read as an
    // integer whose low byte is the style; e.g. "258" gives style 2 (Dot). If neither works,
    // stored_ is returned.
    if (style_ == TStyleComboBoxStyle::csDropDownList || selectedIndex() >= 0) return stored_;
    const QString text = currentText();
    const int i = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) return ItemStyle(i);
    const auto n = platform::parseInt(text.toStdString());
    if (n) return static_cast<TPenStyle>(static_cast<uint8_t>(*n & 0xFF));
    return stored_;
}

void TPenStyleCombo::SetStyleValue(TPenStyle v) {
    // The set is skipped only when an item is chosen and the value is unchanged. After
    // PopulateList nothing is chosen, so recreate always gets through.
    if (selectedIndex() >= 0 && v == stored_) return;
    stored_ = v;
    int found = -1;
    for (int i = 0; i < count(); ++i) {
        if (ItemStyle(i) == v) {
            found = i;
            break;
        }
    }
    if (found >= 0) {
        // Each step is guarded so an unchanged index or text emits no extra signals.
        if (currentIndex() != found) setCurrentIndex(found);
        if (isEditable() && lineEdit()->text() != itemText(found)) setEditText(itemText(found));
    } else if (style_ == TStyleComboBoxStyle::csDropDownList) {
        setCurrentIndex(-1);
    } else {
        setCurrentIndex(-1);
        setEditText(penStyleName(v));
    }
    DoChange();
}

void TPenStyleCombo::SetStyleNames(const QStringList& names) {
    styleNames_ = names;
    StyleNamesChanged();
}

void TPenStyleCombo::StyleNamesChanged() {
    // The current value is read before the list is refilled, so a typed style survives the new
    // names.
    stored_ = StyleValue();
    recreate();
}

void TPenStyleCombo::SetDisplayNames(bool on) {
    if (on == displayNames_) return;
    displayNames_ = on;
    update();
    view()->viewport()->update();
}

void TPenStyleCombo::SetStyle(TStyleComboBoxStyle s) {
    if (s == style_) return;
    // The value is captured before editability changes, because StyleValue reads the edit text.
    stored_ = StyleValue();
    style_ = s;
    {
        const QSignalBlocker block(this);
        setEditable(s != TStyleComboBoxStyle::csDropDownList);
    }
    recreate();
}

void TPenStyleCombo::Click() {
    const int i = selectedIndex();
    // The value is set before OnClick runs, so the handler sees the new StyleValue.
    if (i >= 0) SetStyleValue(ItemStyle(i));
    if (OnClick) OnClick(this);
}

void TPenStyleCombo::Change() {
    const TPenStyle v = StyleValue();
    // OnChange fires only when the typed text resolves to a different style.
    if (v != stored_) {
        stored_ = v;
        DoChange();
    }
}

void TPenStyleCombo::DoChange() {
    if (OnChange) OnChange(this);
}

void TPenStyleCombo::DrawItem(QPainter& canvas, int index, const QRect& rect, bool selected) {
    // Rectangles here are inclusive; the sample box is 2 pixels in from the top, left and bottom.
    QRect sample = rect.adjusted(2, 2, 0, -2);
    if (displayNames_)
        sample.setRight(sample.left() + 42 - 1);
    else
        sample.setRight(rect.right() - 3);

    canvas.fillRect(rect, palette().color(selected ? QPalette::Highlight : QPalette::Base));
    canvas.fillRect(sample, Qt::white);
    QPen pen(palette().color(QPalette::WindowText));
    pen.setStyle(qtPenStyle(ItemStyle(index)));
    canvas.setPen(pen);
    // The middle row of the sample, (2 + 13 + 1) / 2 = 8 in the example above.
    const int y = (sample.top() + sample.bottom() + 1) / 2;
    canvas.drawLine(sample.left(), y, sample.right(), y);

    if (displayNames_) {
        canvas.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        canvas.setFont(font());
        // The name starts 48 pixels in, past the 42-pixel sample and its gap.
        const QRect textRect(rect.left() + 48, rect.top(), std::max(0, rect.width() - 48), rect.height());
        canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, itemText(index));
    }
}

}  // namespace controls
