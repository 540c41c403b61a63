/*
 * Shows a cone's zero readings since its last calibration in three tabs: three drift charts, a
 * print preview of one page, and an editable grid of the readings. Choosing a cone calls refresh,
 * which reads the rows, builds charts_ with driftCharts, refills the grid through fillGrid and
 * marks the preview outdated. A grid edit goes from ValuesModel::setData to cellEdited, which
 * writes one field with updateTest; showWritten then updates, moves or removes the row and redraws
 * from the grid's rows. charts_ is shared by the chart view, the preview and the printed page. The
 * button row acts through navigate, and updateNavigator enables the buttons from the current row
 * and edit state.
 */
#include "pelmora/widgets/DriftWindow.h"

#include "conedb/ConeDatabase.h"
#include "pelmora/ConeForm.h"
#include "pelmora/DataModule.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace pelmora {

// The height is cut into three equal bands, one chart each; at a height of 700 each band is 233
// pixels and one pixel at the bottom stays white.
void DriftChartsView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!charts_) return;
    const int h = height() / 3;
    for (int i = 0; i < 3; ++i) paintDriftChart(p, QRect(0, i * h, width(), h), charts_->series[size_t(i)]);
}

// printer_ is made in the initializer list because the preview built below is bound to it.
TfrmAdjCheck::TfrmAdjCheck(Session& session, int coneId, QWidget* parent)
    : QDialog(parent), session_(session), printer_(session.printing.support().newPrinter()) {
    setWindowTitle(QStringLiteral("Adjustment check"));
    resize(900, 700);
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    auto* chartTab = new QWidget(tabs);
    auto* cl = new QVBoxLayout(chartTab);
    title = new QLabel(chartTab);
    title->setAlignment(Qt::AlignCenter);
    chartsView = new DriftChartsView(chartTab);
    cl->addWidget(title);
    cl->addWidget(chartsView, 1);
    tabs->addTab(chartTab, QStringLiteral("Control Chart"));
    // The page is drawn while it is on show, and when it comes on show after the charts changed.
    preview = session.printing.support().newPreview(
        *printer_,
        [this](QPagedPaintDevice& printer) {
            // Painting the page clears previewOutdated_, so showing the preview again does not
            // redraw it until updatePreview marks it outdated.
            paintPage(printer);
            previewOutdated_ = false;
        },
        0.38, tabs);
    tabs->addTab(preview, QStringLiteral("Print Preview"));
    // Lets eventFilter see the preview's Show events.
    preview->installEventFilter(this);
    auto* valuesTab = new QWidget(tabs);
    auto* vl = new QVBoxLayout(valuesTab);
    grid = new ValuesGrid(valuesTab);
    values = new ValuesModel(*this, grid);
    grid->setModel(values);
    vl->addWidget(grid);
    auto* nav = new QHBoxLayout;
    // The entries must stay in the order of Nav: index i is both the button's slot in navigator
    // and the Nav value the button sends.
    const struct {
        const char* text;
        const char* tip;
    } navButtons[NavCount] = {{"|<", "First record"}, {"<", "Prior record"},       {">", "Next record"},
                              {">|", "Last record"},  {"Delete", "Delete record"}, {"Edit", "Edit record"},
                              {"Post", "Post edit"},  {"Cancel", "Cancel edit"},   {"Refresh", "Refresh data"}};
    for (int i = 0; i < NavCount; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(navButtons[i].text), valuesTab);
        b->setToolTip(QString::fromLatin1(navButtons[i].tip));
        b->setAutoDefault(false);
        navigator[size_t(i)] = b;
        nav->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { navigate(static_cast<Nav>(i)); });
    }
    nav->addStretch();
    vl->addLayout(nav);
    tabs->addTab(valuesTab, QStringLiteral("Values"));
    // Moving the cursor in the grid re-enables the buttons for the new row.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmAdjCheck::updateNavigator);
    // The view closes its editor first (it connected before), so the navigator sees the edit ended.
    connect(grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, &TfrmAdjCheck::updateNavigator);
    layout->addWidget(tabs, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Cone name :"), this));
    coneList = new QComboBox(this);
    bottom->addWidget(coneList);
    bottom->addWidget(new QLabel(QStringLiteral("Cone Serial No:"), this));
    serial = new QLineEdit(this);
    serial->setReadOnly(true);
    markDataField(serial);
    bottom->addWidget(serial);
    bottom->addStretch();
    auto* printBtn = new QPushButton(QStringLiteral("&Print"), this);
    auto* closeBtn = new QPushButton(QStringLiteral("&Close"), this);
    bottom->addWidget(printBtn);
    bottom->addWidget(closeBtn);
    layout->addLayout(bottom);
    connect(printBtn, &QPushButton::clicked, this, &TfrmAdjCheck::print);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::accept);

    // cones_ keeps the list in the combo box's order, so index i of coneList is cones_[i];
    // refresh, showWritten and redrawCharts rely on that.
    const conedb::Rows<conedb::Cone> cones = session_.db.conesInUse();
    readSucceeded(session_, cones.error);
    cones_ = cones;
    for (const conedb::Cone& c : cones_) coneList->addItem(c.name, c.id);
    coneList->setEnabled(!cones_.empty());
    // The cone is chosen before the list reports choices, so that its readings are read once.
    const int current = coneList->findData(coneId);
    // An unknown coneId falls back to the first cone, and an empty list to no choice (-1).
    coneList->setCurrentIndex(current >= 0 ? current : (cones_.empty() ? -1 : 0));
    connect(coneList, &QComboBox::currentIndexChanged, this, &TfrmAdjCheck::chooseCone);
    // The signal was connected after the index was set, so this one explicit call does the first
    // read.
    chooseCone(coneList->currentIndex());
    applyScheme(this, session_.scheme, true);
}

TfrmAdjCheck::~TfrmAdjCheck() = default;

// A flat table: only the invisible root has children.
int ValuesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ValuesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kDriftValueColumns; }

QVariant ValuesModel::data(const QModelIndex& index, int role) const {
    // Only display and edit text is given; the same text is what cellEdited compares a posted cell
    // against.
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return driftValueText(rows_[size_t(index.row())], index.column());
}

QVariant ValuesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return driftValueHeader(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Columns 0 and 1 stay read-only; columns 2 to 7 are the ones cellEdited handles.
Qt::ItemFlags ValuesModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The row's key and its cone are not the grid's to change.
    if (index.isValid() && index.column() >= 2) f |= Qt::ItemIsEditable;
    return f;
}

// The model's own rows are not changed here; on success cellEdited puts the written row back
// through changeRow.
bool ValuesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    return window_.cellEdited(index.row(), index.column(), value.toString());
}

void ValuesModel::setRows(std::vector<conedb::TestRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// Every column of the row is reported changed, since the written row replaces the whole record.
void ValuesModel::changeRow(int row, const conedb::TestRow& value) {
    rows_[size_t(row)] = value;
    emit dataChanged(index(row, 0), index(row, kDriftValueColumns - 1));
}

// Example with rows A B C D: moving row 1 to 3 passes destination 4 and rotates to A C D B; moving
// row 3 to 1 passes 1 and rotates to A D B C. If beginMoveRows refuses the move, rows_ is left as
// it was.
void ValuesModel::moveRowTo(int row, int to) {
    if (to == row) return;
    // The destination counts the row still in its place.
    if (!beginMoveRows(QModelIndex(), row, row, QModelIndex(), to > row ? to + 1 : to)) return;
    const auto from = rows_.begin() + row;
    if (to > row)
        std::rotate(from, from + 1, rows_.begin() + to + 1);
    else
        std::rotate(rows_.begin() + to, from, from + 1);
    endMoveRows();
}

// Callers check the row against rowCount before calling.
void ValuesModel::removeRowAt(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

// Fixed mode keeps the header from resizing rows to their contents.
ValuesGrid::ValuesGrid(QWidget* parent) : QTableView(parent) {
    // Every row is one text line high (the cell's or the row number's, whichever is taller): measured
    // here once, never per row.
    QStyleOptionHeader number;
    number.initFrom(verticalHeader());
    number.text = QStringLiteral("0");
    const int numberHeight =
        style()->sizeFromContents(QStyle::CT_HeaderSection, &number, QSize(), verticalHeader()).height();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(std::max(cellSize(QStringLiteral("0")).height(), numberHeight));
}

void ValuesGrid::setCurrentCell(int row, int column) { setCurrentIndex(model()->index(row, column)); }

QString ValuesGrid::text(int row, int column) const { return model()->index(row, column).data().toString(); }

// Used both for the row height and for fitColumns, so measured and drawn cells agree.
QSize ValuesGrid::cellSize(const QString& text) const {
    // As the item delegate sizes a cell of this text.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = text;
    option.features |= QStyleOptionViewItem::HasDisplay;
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
}

// Each column is as wide as its header's hint or its widest text, plus one pixel for the grid line
// when it is shown: a header hint of 60 and a widest cell of 72 give 73.
void ValuesGrid::fitColumns(const std::array<QStringList, kDriftValueColumns>& texts) {
    for (int c = 0; c < kDriftValueColumns; ++c) {
        int width = horizontalHeader()->sectionSizeHint(c);
        for (const QString& t : texts[size_t(c)]) width = std::max(width, cellSize(t).width() + (showGrid() ? 1 : 0));
        setColumnWidth(c, width);
    }
}

// Committing calls the model's setData and so cellEdited; only then is the editor closed, so a
// refused value is reported before the cell shows its old text.
void ValuesGrid::postEdit() {
    QWidget* editor = indexWidget(currentIndex());
    if (!editing() || !editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Closing without a commit leaves the model's row untouched.
void ValuesGrid::cancelEdit() {
    QWidget* editor = indexWidget(currentIndex());
    if (!editing() || !editor) return;
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

// The column is never below 2: with the cursor in column 0, Edit opens column 2. go clamps its
// target, so Next on the last row stays there, and does nothing on an empty grid.
void TfrmAdjCheck::navigate(Nav button) {
    const int n = grid->rowCount();
    const int row = grid->currentRow();
    const int column = std::max(grid->currentColumn(), 2);  // the first column a user may change
    // Moving to another row posts an open edit first, as leaving the cell would.
    auto go = [&](int target) {
        if (n == 0) return;
        grid->postEdit();
        grid->setCurrentCell(std::clamp(target, 0, grid->rowCount() - 1), column);
    };
    switch (button) {
    case First: go(0); break;
    case Prior: go(row - 1); break;
    case Next: go(row + 1); break;
    case Last: go(n - 1); break;
    case Delete: deleteRow(row); break;
    case Edit:
        // With no current row, Edit starts on the first row.
        if (row < 0 && n > 0) grid->setCurrentCell(0, column);
        if (grid->currentRow() >= 0) grid->edit(values->index(grid->currentRow(), column));
        break;
    case Post: grid->postEdit(); break;
    case Cancel: grid->cancelEdit(); break;
    case Refresh: refresh(); break;
    case NavCount: break;
    }
    // Every button, including Delete and Refresh, ends with the buttons matched to the new state.
    updateNavigator();
}

// Example with five rows: on row 4, First and Prior are on and Next and Last off; with no current
// row (-1), First, Next and Last are on while Prior and Delete are off.
void TfrmAdjCheck::updateNavigator() {
    const int n = grid->rowCount();
    const int row = grid->currentRow();
    const bool editing = grid->editing();
    navigator[First]->setEnabled(n > 0 && row != 0);
    navigator[Prior]->setEnabled(row > 0);
    navigator[Next]->setEnabled(n > 0 && row < n - 1);
    navigator[Last]->setEnabled(n > 0 && row != n - 1);
    navigator[Delete]->setEnabled(row >= 0 && row < n);
    navigator[Edit]->setEnabled(n > 0 && !editing);
    navigator[Post]->setEnabled(editing);
    navigator[Cancel]->setEnabled(editing);
    navigator[Refresh]->setEnabled(true);
}

// The index is not used: refresh reads the current index of coneList itself.
void TfrmAdjCheck::chooseCone(int index) {
    (void)index;
    refresh();
}

// No valid cone gives empty charts and an empty serial and title; otherwise the rows are read, the
// charts built from them, and grid and preview follow in that order.
void TfrmAdjCheck::refresh() {
    const int i = coneList->currentIndex();
    std::vector<conedb::TestRow> read;
    if (i < 0 || i >= static_cast<int>(cones_.size())) {
        charts_ = DriftCharts();
        serial->clear();
        title->clear();
    } else {
        const conedb::Cone& c = cones_[size_t(i)];
        conedb::Rows<conedb::TestRow> rows = session_.db.zeroReadings(c.id);
        charts_ = driftCharts(c, rows);
        // A cone without a serial shows an empty field.
        serial->setText(c.serial ? QString::number(*c.serial) : QString());
        // Charts without the readings that could not be read would show a drift that is not there:
        // the window says so instead, on the screen and on the page.
        if (!readSucceeded(session_, rows.error))
            charts_.title =
                databaseErrorText(session_.databasePath, rows.error).replace(QLatin1Char('\r'), QLatin1Char(' '));
        title->setText(charts_.title);
        read = std::move(rows);
    }
    chartsView->setCharts(&charts_);
    fillGrid(std::move(read));
    updatePreview();
}

// keepId is read before setRows replaces the rows. Example: cursor on row 3 with record 42; if 42
// is now row 1, the cursor goes there; if it is gone and two rows are left, it goes to row 1,
// min(3, 1). A column of -1 becomes 0.
void TfrmAdjCheck::fillGrid(std::vector<conedb::TestRow> rows) {
    // The navigator stays on its record when the rows are read again, or on its row (or the last one)
    // where the record is gone.
    const int keepRow = grid->currentRow(), keepColumn = grid->currentColumn();
    const int keepId = keepRow >= 0 ? values->rows()[size_t(keepRow)].id : 0;
    values->setRows(std::move(rows));
    grid->fitColumns(driftValueWidthTexts(values->rows()));
    const std::vector<conedb::TestRow>& shown = values->rows();
    if (keepRow >= 0 && !shown.empty()) {
        const auto kept =
            std::find_if(shown.begin(), shown.end(), [keepId](const conedb::TestRow& t) { return t.id == keepId; });
        grid->setCurrentCell(kept != shown.end() ? static_cast<int>(kept - shown.begin())
                                                 : std::min(keepRow, static_cast<int>(shown.size()) - 1),
                             std::max(keepColumn, 0));
    }
    updateNavigator();
}

// Only a changed date can move the row. Example: rows dated 10, 20, 30, calibration at 5, row 0
// rewritten to 25: only the row dated 20 counts, so to is 1 and the order becomes 20, 25, 30. A
// date at or before the calibration, or an empty date, takes the row out of the grid.
void TfrmAdjCheck::showWritten(int row, const conedb::TestRow& written) {
    const std::optional<double> before = values->rows()[size_t(row)].date;
    values->changeRow(row, written);
    const int cone = coneList->currentIndex();
    if (written.date != before && cone >= 0 && cone < static_cast<int>(cones_.size())) {
        // The rows stay as the query reads them: dated after the last calibration, oldest first.
        const double calibrated = session_.db.lastCalibrationDate(cones_[size_t(cone)].id);
        // When the calibration date could not be read, the row stays where it is.
        if (readSucceeded(session_, session_.db.lastError())) {
            const std::vector<conedb::TestRow>& rows = values->rows();
            if (!(written.date > calibrated)) {
                values->removeRowAt(row);
            } else {
                int to = 0;  // its place once it has left its own: after every other row dated before or with it
                for (int k = 0; k < static_cast<int>(rows.size()); ++k)
                    if (k != row && rows[size_t(k)].date <= written.date) ++to;
                values->moveRowTo(row, to);
            }
        }
    }
    redrawCharts();
}

// Built from the grid's rows, not read again from the database.
void TfrmAdjCheck::redrawCharts() {
    const int i = coneList->currentIndex();
    if (i >= 0 && i < static_cast<int>(cones_.size())) charts_ = driftCharts(cones_[size_t(i)], values->rows());
    chartsView->setCharts(&charts_);
    updatePreview();
    updateNavigator();
}

// A hidden preview is redrawn by eventFilter when it is next shown.
void TfrmAdjCheck::updatePreview() {
    previewOutdated_ = true;
    if (preview->isVisible()) session_.printing.support().updatePreview(*preview);
}

bool TfrmAdjCheck::eventFilter(QObject* watched, QEvent* e) {
    if (watched == preview && e->type() == QEvent::Show && previewOutdated_)
        session_.printing.support().updatePreview(*preview);
    return QDialog::eventFilter(watched, e);
}

// Returns true when the value was written or the cell was posted unchanged; false keeps the
// editor's text out of the model.
bool TfrmAdjCheck::cellEdited(int row, int column, const QString& typed) {
    if (row < 0 || row >= values->rowCount()) return false;
    conedb::TestRow t = values->rows()[size_t(row)];
    const QString text = typed.trimmed();
    // A cell posted as it shows keeps its stored value: the text shows it rounded (two decimals, the
    // date to the second).
    if (text == driftValueText(t, column).trimmed()) return true;
    bool ok = true;
    QString refusal;  // the words for a number that cannot be taken
    auto number = [&](std::optional<double>& target) {
        if (text.isEmpty()) {
            target = std::nullopt;
            return;
        }
        // The comma is taken as the decimal point.
        const auto v = typedNumber(text);  // "0,126" as typed on a keypad
        ok = v.has_value();
        if (v)
            target = *v;
        else
            refusal = platform::typedNumberRefusal(driftValueHeader(column), text,
                                                   QString::fromStdString(platform::takesDecimal()));
    };
    // Column 2 is the date, 3 the length, 4 the operator, 5 to 7 the three zero readings; an empty
    // number cell clears the value.
    switch (column) {
    case 2: {
        const auto d = parseDateTimeText(text);
        ok = d.has_value();
        if (d) t.date = *d;
        break;
    }
    case 3: number(t.length); break;
    case 4:
        // A name longer than the column keeps is refused, never cut.
        if (const std::optional<QString> tooLong = conedb::operatorNameRefusal(driftValueHeader(column), text)) {
            ok = false;
            refusal = *tooLong;
        } else {
            t.operatorName = text;
        }
        break;
    case 5: number(t.zeroQc); break;
    case 6: number(t.zeroFs); break;
    case 7: number(t.zeroU); break;
    default: ok = false; break;
    }
    if (!ok)
        platform::prompter().error(
            !refusal.isEmpty() ? refusal
                               : QStringLiteral("%1: '%2' is not a valid value").arg(driftValueHeader(column), text));
    // The one cell typed is written; the row's other cells keep what is stored.
    else if (!session_.db.updateTest(t, {*driftValueField(column)}))
        platform::prompter().error(session_.db.lastError());
    else {
        showWritten(row, t);
        return true;
    }
    return false;
}

// The confirmation defaults to Cancel, and a failed delete keeps the row in the grid.
void TfrmAdjCheck::deleteRow(int row) {
    if (row < 0 || row >= values->rowCount()) return;
    if (platform::prompter().message(platform::MsgKind::Confirmation, QString(), QStringLiteral("Delete record?"),
                                     platform::Buttons::OkCancelDefaultCancel) != platform::Answer::Ok)
        return;
    if (!session_.db.deleteTest(values->rows()[size_t(row)].id)) {
        platform::prompter().error(session_.db.lastError());
        return;
    }
    values->removeRowAt(row);
    redrawCharts();
}

// The whole page is drawn in full-page coordinates.
void TfrmAdjCheck::paintPage(QPagedPaintDevice& printer) {
    QPainter painter(&printer);
    const int resolution = session_.printing.support().resolution(printer);
    const QRect page = printer.pageLayout().fullRectPixels(resolution);
    // The painter's origin is the printable area's corner; draw in full-page coordinates.
    const QRect paint = printer.pageLayout().paintRectPixels(resolution);
    // With the printable area starting at (50, 50), the page's point (50, 50) lands on the
    // painter's origin, so the margins are kept.
    painter.translate(-paint.topLeft());
    paintDriftPage(painter, page, printer.logicalDpiX(), printer.logicalDpiY(), charts_);
}

namespace {
constexpr int kPageCount = 1;  // the three charts on one page
}  // namespace

// Reads the data again after the dialog, so the page shows the database as it is when printing. If
// the chosen page range leaves out page 1, nothing is printed.
void TfrmAdjCheck::print() {
    tabs->setCurrentWidget(preview);
    // The page range offered is that of the preview: its one page.
    const platform::PrintSupport& printing = session_.printing.support();
    platform::PrintSupport::DialogOptions options;
    options.firstPage = 1;
    options.lastPage = kPageCount;
    options.allPages = true;
    const std::unique_ptr<QDialog> d = printing.newPrintDialog(*printer_, options, this);
    if (runModal(*d) != QDialog::Accepted) return;
    refresh();
    const QPageRanges chosen = printer_->pageRanges();
    if (printing.printsPageRange(*printer_) && !chosen.isEmpty() && !chosen.contains(kPageCount))
        return;  // a range without the page prints nothing
    paintPage(*printer_);
}

}  // namespace pelmora
