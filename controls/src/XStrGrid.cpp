/*
 * A string grid built on QTableView. The nested Model exposes the cells_ store as a table model
 * and, as the store's observer, turns cell writes and size changes into model signals. Delegate
 * turns each cell's view state into a TGridDrawState and hands the painting to paintCellFrame.
 * paintCellFrame draws the optional grid lines and sets brush, font and colour from the state;
 * DrawCell then lets OnGetCellColor adjust them and paints the text itself or through OnDrawCell.
 * Fixed leading rows and columns are never selectable or editable and are painted in button
 * colours.
 */
#include "controls/XStrGrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace controls {

// ---- model over the cell store ------------------------------------------------------------------

class TXStrGrid::Model : public QAbstractTableModel, public GridObserver {
public:
    explicit Model(TXStrGrid* grid) : grid_(grid) {}

    // The table is flat: any valid parent has no rows.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : grid_->cells_.rowCount(); }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : grid_->cells_.colCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
        // Display and edit roles read the same text; the store takes the column before the row.
        return grid_->cells_.cell(index.column(), index.row());
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        // Fixed cells are only enabled; other cells are editable only with goEditing.
        if (index.column() < grid_->fixedCols_ || index.row() < grid_->fixedRows_) return Qt::ItemIsEnabled;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (grid_->options_.testFlag(TGridOption::goEditing)) f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !index.isValid()) return false;
        // The store then reports the write to this model through cellWritten, which emits
        // dataChanged.
        grid_->cells_.setCellText(index.column(), index.row(), value.toString());
        return true;
    }

    // GridObserver
    void cellWritten(int col, int row) override {
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i);
    }
    void sizeAboutToChange() override {
        widths_.clear();
        // Column widths are saved before the reset and restored in sizeChanged, so the widths set
        // earlier return after the reset.
        for (int c = 0; c < grid_->cells_.colCount(); ++c) widths_.push_back(grid_->columnWidth(c));
        beginResetModel();
    }
    void sizeChanged() override {
        endResetModel();
        // Only columns that exist both before and after the reset get their width back; new
        // columns keep the default.
        for (int c = 0; c < static_cast<int>(widths_.size()) && c < grid_->cells_.colCount(); ++c)
            grid_->setColumnWidth(c, widths_[static_cast<size_t>(c)]);
    }

private:
    TXStrGrid* grid_;
    std::vector<int> widths_;
};

// ---- painting -----------------------------------------------------------------------------------

class TXStrGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TXStrGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int col = index.column();
        const int row = index.row();
        TGridDrawState state;
        // Fixed state comes from the grid's counts, not from the view's state.
        if (col < grid_->fixedCols_ || row < grid_->fixedRows_) state |= TGridDrawStateFlag::gdFixed;
        if (option.state & QStyle::State_Selected) state |= TGridDrawStateFlag::gdSelected;
        if (option.state & QStyle::State_HasFocus) state |= TGridDrawStateFlag::gdFocused;
        painter->save();
        grid_->paintCellFrame(*painter, col, row, option.rect, state);
        painter->restore();
    }

private:
    TXStrGrid* grid_;
};

TXStrGrid::TXStrGrid(QWidget* parent) : QTableView(parent), model_(std::make_unique<Model>(this)) {
    // The model observes the store from the start; the destructor clears the observer before the
    // model goes.
    cells_.setObserver(model_.get());
    setModel(model_.get());
    delegate_ = new Delegate(this);
    setItemDelegate(delegate_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setDefaultSectionSize(24);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);  // the cells draw their own lines, by Options
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing stays off until SetOptions turns on goEditing.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

TXStrGrid::~TXStrGrid() {
    cells_.setObserver(nullptr);
    setModel(nullptr);
}

void TXStrGrid::SetFixedCols(int n) {
    // Negative counts are clamped to 0.
    fixedCols_ = std::max(0, n);
    viewport()->update();
}

void TXStrGrid::SetFixedRows(int n) {
    fixedRows_ = std::max(0, n);
    viewport()->update();
}

void TXStrGrid::SetOptions(TGridOptions o) {
    options_ = o;
    // With goEditing, a double click, the platform edit key or any typed key starts an edit.
    setEditTriggers(o.testFlag(TGridOption::goEditing)
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
    viewport()->update();
}

void TXStrGrid::SetDefaultDrawing(bool on) {
    defaultDrawing_ = on;
    viewport()->update();
}

int TXStrGrid::DefaultColWidth() const { return horizontalHeader()->defaultSectionSize(); }
void TXStrGrid::SetDefaultColWidth(int w) { horizontalHeader()->setDefaultSectionSize(w); }
int TXStrGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }
void TXStrGrid::SetDefaultRowHeight(int h) { verticalHeader()->setDefaultSectionSize(h); }

void TXStrGrid::SetHCol(const QStringList& texts) {
    hcol_ = texts;
    ApplyColumnHeaders();
    viewport()->update();
}

void TXStrGrid::SetHRow(const QStringList& texts) {
    hrow_ = texts;
    ApplyRowHeaders();
    viewport()->update();
}

void TXStrGrid::Loaded() {
    // Header texts are written into cells_, so they are applied again once loading has set both
    // the texts and the grid size.
    ApplyColumnHeaders();
    ApplyRowHeaders();
}

void TXStrGrid::ApplyColumnHeaders() { applyColumnHeaders(cells_, hcol_); }
void TXStrGrid::ApplyRowHeaders() { applyRowHeaders(cells_, hrow_); }

void TXStrGrid::SetGrid3D(bool on) {
    if (on == grid3D_) return;
    grid3D_ = on;
    viewport()->update();
}

void TXStrGrid::SetAlignment(TAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    viewport()->update();
}

// The grid lines that the options ask for take the right and bottom pixel of a cell; the canvas
// starts each cell with the colours of its state; then DrawCell paints the rest.
void TXStrGrid::paintCellFrame(QPainter& painter, int col, int row, const QRect& full, TGridDrawState state) {
    const bool fixed = state.testFlag(TGridDrawStateFlag::gdFixed);
    // Fixed cells follow the fixed-line options, other cells the plain ones.
    const bool vert = options_.testFlag(fixed ? TGridOption::goFixedVertLine : TGridOption::goVertLine);
    const bool horz = options_.testFlag(fixed ? TGridOption::goFixedHorzLine : TGridOption::goHorzLine);
    QRect cell = full;
    painter.setPen(palette().color(QPalette::Mid));
    if (vert) {
        painter.drawLine(full.right(), full.top(), full.right(), full.bottom());
        // The line takes the cell's last pixel column, so the content area shrinks by one.
        cell.setRight(full.right() - 1);
    }
    if (horz) {
        painter.drawLine(full.left(), full.bottom(), full.right(), full.bottom());
        cell.setBottom(full.bottom() - 1);
    }

    // A selected cell that also has the focus keeps the Base colour and gets a dotted focus frame
    // instead of the highlight.
    const bool highlighted =
        !fixed && state.testFlag(TGridDrawStateFlag::gdSelected) && !state.testFlag(TGridDrawStateFlag::gdFocused);
    // brush_, font_ and fontColor_ are members that hold each cell's starting state, read and
    // changed by DrawCell and the handlers.
    brush_ = QBrush(palette().color(fixed ? QPalette::Button : highlighted ? QPalette::Highlight : QPalette::Base));
    font_ = font();
    fontColor_ = palette().color(fixed         ? QPalette::ButtonText
                                 : highlighted ? QPalette::HighlightedText
                                               : QPalette::Text);
    DrawCell(painter, col, row, cell, state);

    if (!fixed && state.testFlag(TGridDrawStateFlag::gdFocused)) {
        QPen focus(palette().color(QPalette::Text));
        focus.setStyle(Qt::DotLine);
        painter.setPen(focus);
        painter.setBrush(Qt::NoBrush);
        // The outline is shrunk by one at the right and bottom so it stays inside the content
        // rect.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
}

void TXStrGrid::DrawCell(QPainter& canvas, int ACol, int ARow, const QRect& ARect, TGridDrawState AState) {
    const bool asked = static_cast<bool>(OnGetCellColor);
    const QBrush savedBrush = brush_;
    const QFont savedFont = font_;
    const QColor savedColor = fontColor_;
    // The handler may change brush, font and colour for this cell only; the saved values are
    // restored afterwards.
    if (asked) OnGetCellColor(this, ARow, ACol, AState, brush_, font_, fontColor_);

    // With default drawing on, OnDrawCell is never called, even when it is set.
    if (defaultDrawing_) {
        PaintCellText(canvas, ACol, ARow, ARect);
    } else if (OnDrawCell) {
        canvas.setBrush(brush_);
        canvas.setFont(font_);
        canvas.setPen(fontColor_);
        OnDrawCell(this, ACol, ARow, ARect, AState, canvas);
    }

    if (asked) {
        brush_ = savedBrush;
        font_ = savedFont;
        fontColor_ = savedColor;
    }

    // The 3D look draws a light line along the left and top edges, and only when both grid-line
    // options are on.
    if (grid3D_ && options_.testFlag(TGridOption::goVertLine) && options_.testFlag(TGridOption::goHorzLine)) {
        canvas.setPen(palette().color(QPalette::HighlightedText));
        canvas.drawLine(ARect.left(), ARect.bottom(), ARect.left(), ARect.top());
        canvas.drawLine(ARect.left(), ARect.top(), ARect.right(), ARect.top());
    }
}

void TXStrGrid::PaintCellText(QPainter& canvas, int ACol, int ARow, const QRect& ARect) {
    TAlignment a = alignment_;
    // The handler may override the alignment per cell; it takes the row before the column.
    if (OnGetAlignment) OnGetAlignment(this, ARow, ACol, a);

    canvas.fillRect(ARect, brush_);
    const int h = QFontMetrics(font_).height();
    const int bottomExclusive = ARect.bottom() + 1;
    // One text line is centred vertically; e.g. a cell spanning 0..23 with font height 15 gives
    // top (0 + 24 - 15) / 2 = 4 and a band of 4..18.
    const int top = (ARect.top() + bottomExclusive - h) / 2;
    const QRect textRect(QPoint(ARect.left() + 2, top), QPoint(ARect.right() - 2, top + h - 1));

    int flags = Qt::AlignVCenter | Qt::TextExpandTabs;
    switch (a) {
    case TAlignment::taLeftJustify: flags |= Qt::AlignLeft; break;
    case TAlignment::taRightJustify: flags |= Qt::AlignRight; break;
    case TAlignment::taCenter: flags |= Qt::AlignHCenter; break;
    }
    canvas.setFont(font_);
    canvas.setPen(fontColor_);
    // Cell text is cut to its first 255 characters.
    canvas.drawText(textRect, flags, cells_.cell(ACol, ARow).left(255));
}

}  // namespace controls
