#include "pelmora/widgets/DriftWindow.h"

#include "conedb/ConeDatabase.h"
#include "pelmora/ConeForm.h"
#include "pelmora/DataModule.h"
#include "platform/DayDate.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace pelmora {

namespace {
// The grid's numbers: two decimals, all of its own in a column measured finer.
QString gridNumber(const std::optional<double>& v, int columnDecimals) {
    return fixedText(v, std::max(2, columnDecimals));
}

QString dateTimeText(const std::optional<double>& v) {
    if (!v) return QString();
    return dateText(*v) + QLatin1Char(' ') + platform::dayTime(*v).toString(QStringLiteral("HH:mm:ss"));
}
}  // namespace

void DriftChartsView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!charts_) return;
    const int h = height() / 3;
    for (int i = 0; i < 3; ++i) paintDriftChart(p, QRect(0, i * h, width(), h), charts_->series[size_t(i)]);
}

TfrmAdjCheck::TfrmAdjCheck(Session& session, int coneId, QWidget* parent)
    : QDialog(parent), session_(session), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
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
    preview = new QPrintPreviewWidget(printer_.get(), tabs);
    preview->setZoomFactor(0.38);
    tabs->addTab(preview, QStringLiteral("Print Preview"));
    connect(preview, &QPrintPreviewWidget::paintRequested, this, &TfrmAdjCheck::paintPage);
    auto* valuesTab = new QWidget(tabs);
    auto* vl = new QVBoxLayout(valuesTab);
    grid = new ValuesGrid(0, kColumns, valuesTab);
    grid->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("ID_CONE"), QStringLiteral("DATE"),
                                     QStringLiteral("DS"), QStringLiteral("OPERATOR"),
                                     QStringLiteral("ZEROTEST_QC(NA)"), QStringLiteral("ZEROTEST_FS(NB)"),
                                     QStringLiteral("ZEROTEST_U(NC)")});
    vl->addWidget(grid);
    auto* nav = new QHBoxLayout;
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
    connect(grid, &QTableWidget::cellChanged, this, &TfrmAdjCheck::cellEdited);
    connect(grid, &QTableWidget::currentCellChanged, this, &TfrmAdjCheck::updateNavigator);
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

    const conedb::Rows<conedb::Cone> cones = session_.db.conesInUse();
    readSucceeded(session_, cones.error);
    cones_ = cones;
    for (const conedb::Cone& c : cones_) coneList->addItem(c.name, c.id);
    coneList->setEnabled(!cones_.empty());
    connect(coneList, &QComboBox::currentIndexChanged, this, &TfrmAdjCheck::chooseCone);
    const int current = coneList->findData(coneId);
    coneList->setCurrentIndex(current >= 0 ? current : (cones_.empty() ? -1 : 0));
    chooseCone(coneList->currentIndex());
    applyScheme(this, session_.scheme, true);
}

TfrmAdjCheck::~TfrmAdjCheck() = default;

void ValuesGrid::postEdit() {
    QWidget* editor = indexWidget(currentIndex());
    if (!editing() || !editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void ValuesGrid::cancelEdit() {
    QWidget* editor = indexWidget(currentIndex());
    if (!editing() || !editor) return;
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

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
        if (row < 0 && n > 0) grid->setCurrentCell(0, column);
        if (QTableWidgetItem* item = grid->item(grid->currentRow(), column)) grid->editItem(item);
        break;
    case Post: grid->postEdit(); break;
    case Cancel: grid->cancelEdit(); break;
    case Refresh: refresh(); break;
    case NavCount: break;
    }
    updateNavigator();
}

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

void TfrmAdjCheck::chooseCone(int index) {
    (void)index;
    refresh();
}

void TfrmAdjCheck::refresh() {
    const int i = coneList->currentIndex();
    if (i < 0 || i >= static_cast<int>(cones_.size())) {
        rows_.clear();
        charts_ = DriftCharts();
        serial->clear();
        title->clear();
    } else {
        const conedb::Cone& c = cones_[size_t(i)];
        const conedb::Rows<conedb::TestRow> rows = session_.db.zeroReadings(c.id);
        rows_ = rows;
        charts_ = driftCharts(c, rows_);
        serial->setText(c.serial ? QString::number(*c.serial) : QString());
        // Charts without the readings that could not be read would show a drift that is not there:
        // the window says so instead, on the screen and on the page.
        if (!readSucceeded(session_, rows.error))
            charts_.title =
                databaseErrorText(session_.databasePath, rows.error).replace(QLatin1Char('\r'), QLatin1Char(' '));
        title->setText(charts_.title);
    }
    chartsView->setCharts(&charts_);
    fillGrid();
    preview->updatePreview();
}

void TfrmAdjCheck::fillGrid() {
    filling_ = true;
    // The navigator's position stays on its row (or the last one) when the rows are read again.
    const int keepRow = grid->currentRow(), keepColumn = grid->currentColumn();
    grid->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const conedb::TestRow& t = rows_[size_t(r)];
        const QString cells[kColumns] = {QString::number(t.id),
                                         QString::number(t.coneId),
                                         dateTimeText(t.date),
                                         gridNumber(t.length, kTestLengthDecimals),
                                         t.operatorName,
                                         gridNumber(t.zeroQc, conedb::kZeroQcDecimals),
                                         gridNumber(t.zeroFs, conedb::kZeroFsDecimals),
                                         gridNumber(t.zeroU, conedb::kZeroUDecimals)};
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The row's key and its cone are not the grid's to change.
            if (c < 2) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid->setItem(r, c, item);
        }
    }
    // Every column as wide as its header and its widest value, each row on one line.
    grid->resizeColumnsToContents();
    grid->resizeRowsToContents();
    if (keepRow >= 0 && grid->rowCount() > 0)
        grid->setCurrentCell(std::min(keepRow, grid->rowCount() - 1), std::max(keepColumn, 0));
    filling_ = false;
    updateNavigator();
}

void TfrmAdjCheck::cellEdited(int row, int column) {
    if (filling_ || row < 0 || row >= static_cast<int>(rows_.size())) return;
    conedb::TestRow t = rows_[size_t(row)];
    const QString text = grid->item(row, column)->text().trimmed();
    bool ok = true;
    auto number = [&](std::optional<double>& target) {
        if (text.isEmpty()) {
            target = std::nullopt;
            return;
        }
        const auto v = platform::parseTypedFloat(text.toStdString());  // "0,126" as typed on a keypad
        ok = v.has_value();
        if (v) target = *v;
    };
    switch (column) {
    case 2: {
        const auto d = parseDateTimeText(text);
        ok = d.has_value();
        if (d) t.date = *d;
        break;
    }
    case 3: number(t.length); break;
    case 4: t.operatorName = text.left(conedb::kOperatorWidth); break;
    case 5: number(t.zeroQc); break;
    case 6: number(t.zeroFs); break;
    case 7: number(t.zeroU); break;
    default: ok = false; break;
    }
    if (!ok)
        platform::prompter().error(
            QStringLiteral("%1: '%2' is not a valid value").arg(grid->horizontalHeaderItem(column)->text(), text));
    else if (!session_.db.updateTest(t))
        platform::prompter().error(session_.db.lastError());
    refresh();
}

void TfrmAdjCheck::deleteRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    if (platform::prompter().message(platform::MsgKind::Confirmation, QString(), QStringLiteral("Delete record?"),
                                     platform::Buttons::OkCancelDefaultCancel) != platform::Answer::Ok)
        return;
    if (!session_.db.deleteTest(rows_[size_t(row)].id)) platform::prompter().error(session_.db.lastError());
    refresh();
}

void TfrmAdjCheck::paintPage(QPrinter* printer) {
    QPainter painter(printer);
    const QRect page = printer->pageLayout().fullRectPixels(printer->resolution());
    // The painter's origin is the printable area's corner; draw in full-page coordinates.
    const QRect paint = printer->pageLayout().paintRectPixels(printer->resolution());
    painter.translate(-paint.topLeft());
    paintDriftPage(painter, page, printer->logicalDpiX(), printer->logicalDpiY(), charts_);
}

namespace {
constexpr int kPageCount = 1;  // the three charts on one page
}  // namespace

void TfrmAdjCheck::print() {
    tabs->setCurrentWidget(preview);
    // The page range offered is that of the preview: its one page.
    QPrintDialog d(printer_.get(), this);
    d.setOption(QAbstractPrintDialog::PrintPageRange, true);
    d.setMinMax(1, kPageCount);
    d.setPrintRange(QAbstractPrintDialog::AllPages);
    if (runModal(d) != QDialog::Accepted) return;
    refresh();
    const QPageRanges chosen = printer_->pageRanges();
    if (printer_->printRange() == QPrinter::PageRange && !chosen.isEmpty() && !chosen.contains(kPageCount))
        return;  // a range without the page prints nothing
    paintPage(printer_.get());
}

}  // namespace pelmora
