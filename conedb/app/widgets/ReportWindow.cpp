/*
 * A report dialog for one cone: the left column chooses the cone, the sections and a date range
 * per section, and the right side shows a page preview. Generate reads the cone's rows and builds
 * report_. The preview, printing and PDF export all paint through paintPages, which splits report_
 * into pages and records the page count. Section choices live in the session's reportOptions: date
 * ranges are written as they change, and the include boxes are written when the dialog is
 * destroyed. TRangeForm and SelectDateRange choose one section's range.
 */
#include "pelmora/widgets/ReportWindow.h"

#include <platform/DialogButtons.h>

#include "lang/PelmoraStrings.h"
#include "lang/Text.h"
#include "platform/DayDate.h"
#include "platform/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora {

namespace {
using lang::lng;
namespace T = lang::pelmora;
// Returns the text at `slot` of the report options form's language table.
QString O(int slot) { return lng(T::LfReportOptFrm[slot]); }
}  // namespace

TfrmReportPrint::TfrmReportPrint(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), printer_(session.printing.support().newPrinter()) {
    setWindowTitle(QStringLiteral("Cone report"));
    // Shown maximised; restored (or where nothing maximises it) the page preview keeps room to read.
    resize(900, 650);
    setWindowState(Qt::WindowMaximized);
    printer_->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Cone name :"), this));
    cones = new QComboBox(this);
    left->addWidget(cones);
    mainInfo = new QCheckBox(O(2), this);
    left->addWidget(mainInfo);
    const int includeSlot[] = {3, 6, 9};
    const int allSlot[] = {4, 7, 10};
    // The boxes start from the session's last choices.
    const ReportOptions& o = session_.reportOptions;
    const bool included[] = {o.tests, o.services, o.calibrations};
    for (int i = 0; i < 3; ++i) {
        include[size_t(i)] = new QCheckBox(O(includeSlot[i]), this);
        include[size_t(i)]->setChecked(included[i]);
        all[size_t(i)] = new QCheckBox(O(allSlot[i]), this);
        // range(i) is section i's stored range: 0 tests, 1 services, 2 calibrations.
        all[size_t(i)]->setChecked(range(i).all);
        timeBtn[size_t(i)] = new QPushButton(O(5), this);
        // A period can be chosen only while the section is not set to all records.
        timeBtn[size_t(i)]->setEnabled(!range(i).all);
        left->addWidget(include[size_t(i)]);
        auto* row = new QHBoxLayout;
        row->addWidget(all[size_t(i)]);
        row->addWidget(timeBtn[size_t(i)]);
        left->addLayout(row);
        // `i` is captured by value, so each row's handlers act on their own section; the "all" box
        // writes straight into the stored range.
        connect(all[size_t(i)], &QCheckBox::toggled, this, [this, i](bool on) {
            timeBtn[size_t(i)]->setEnabled(!on);
            range(i).all = on;
        });
        connect(timeBtn[size_t(i)], &QPushButton::clicked, this, [this, i] {
            // SelectDateRange has already cleared range.all; the box is unchecked with its signals
            // blocked, so its toggle handler does not run again.
            if (SelectDateRange(range(i), session_.scheme, this)) {
                const QSignalBlocker b(all[size_t(i)]);
                all[size_t(i)]->setChecked(false);
            }
        });
    }
    mainInfo->setChecked(o.mainInfo);
    auto* generateBtn = new QPushButton(QStringLiteral("Generate"), this);
    auto* pageSetupBtn = new QPushButton(QStringLiteral("Page setup"), this);
    auto* printBtn = new QPushButton(QStringLiteral("Print"), this);
    auto* saveBtn = new QPushButton(QStringLiteral("Save to file"), this);
    auto* printerBtn = new QPushButton(QStringLiteral("Printer setup"), this);
    auto* closeBtn = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton* b : {generateBtn, pageSetupBtn, printBtn, saveBtn, printerBtn, closeBtn}) left->addWidget(b);
    left->addStretch();
    layout->addLayout(left);
    // The preview calls paintPages each time it repaints.
    preview = session.printing.support().newPreview(
        *printer_, [this](QPagedPaintDevice& printer) { paintPages(printer); }, 0.53, this);
    preview->setMinimumWidth(400);
    layout->addWidget(preview, 1);
    connect(generateBtn, &QPushButton::clicked, this, &TfrmReportPrint::generate);
    connect(pageSetupBtn, &QPushButton::clicked, this, &TfrmReportPrint::pageSetup);
    connect(printBtn, &QPushButton::clicked, this, &TfrmReportPrint::print);
    connect(saveBtn, &QPushButton::clicked, this, &TfrmReportPrint::save);
    connect(printerBtn, &QPushButton::clicked, this, &TfrmReportPrint::printerSetup);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::accept);

    // Only cones in use are offered; combo row i is coneList_[i].
    const conedb::Rows<conedb::Cone> inUse = session_.db.conesInUse();
    readSucceeded(session_, inUse.error);
    coneList_ = inUse;
    for (const conedb::Cone& c : coneList_) cones->addItem(c.name, c.id);
    // Connected after the combo box is filled, so filling it does not call chooseCone.
    connect(cones, &QComboBox::currentIndexChanged, this, &TfrmReportPrint::chooseCone);
    applyScheme(this, session_.scheme, false);
}

// Stores the include boxes in the session, so the next report dialog starts from them.
TfrmReportPrint::~TfrmReportPrint() {
    ReportOptions& o = session_.reportOptions;
    o.mainInfo = mainInfo->isChecked();
    o.tests = include[0]->isChecked();
    o.services = include[1]->isChecked();
    o.calibrations = include[2]->isChecked();
}

SectionRange& TfrmReportPrint::range(int section) {
    ReportOptions& o = session_.reportOptions;
    // Any section other than 0 or 1 maps to the calibration range.
    return section == 0 ? o.testRange : section == 1 ? o.serviceRange : o.calibrationRange;
}

void TfrmReportPrint::chooseCone(int index) {
    (void)index;
    // A new cone drops the previous cone's report; nothing is built until Generate.
    report_ = ReportLines();
}

void TfrmReportPrint::generate() {
    const int i = cones->currentIndex();
    // With no cone chosen, the report is empty.
    if (i < 0 || i >= static_cast<int>(coneList_.size())) {
        report_ = ReportLines();
    } else {
        const conedb::Cone& c = coneList_[size_t(i)];
        // A copy with the boxes' current states, since the session only receives them in the
        // destructor.
        ReportOptions o = session_.reportOptions;
        o.mainInfo = mainInfo->isChecked();
        o.tests = include[0]->isChecked();
        o.services = include[1]->isChecked();
        o.calibrations = include[2]->isChecked();
        const conedb::Rows<conedb::TestRow> tests = session_.db.tests(c.id);
        const conedb::Rows<conedb::ServiceRow> services = session_.db.services(c.id);
        const conedb::Rows<conedb::CalibrationRow> calibrations = session_.db.calibrations(c.id);
        // A section that cannot be read makes no report: its rows would be missing without a word.
        if (readSucceeded(session_, tests.error) && readSucceeded(session_, services.error) &&
            readSucceeded(session_, calibrations.error))
            report_ = buildReport(c, tests, services, calibrations, o, platform::nowLocal());
        else
            report_ = ReportLines();
    }
    // Repaints the preview from report_ in every case, including an empty report.
    session_.printing.support().updatePreview(*preview);
}

void TfrmReportPrint::paintPages(QPagedPaintDevice& printer) {
    QPainter painter(&printer);
    const QRect paper = printer.pageLayout().paintRectPixels(session_.printing.support().resolution(printer));
    // Only the printable area's size is used; pages are laid out from (0, 0).
    const QRect rect(0, 0, paper.width(), paper.height());
    // paginate gets the page height and the painter's line height; each result is a first/second
    // pair handed to paintReportPage.
    const auto pages = paginate(report_, rect.height(), painterLineHeight(painter));
    // Kept for print(), which offers this page range.
    pageCount_ = static_cast<int>(pages.size());
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) printer.newPage();
        paintReportPage(painter, rect, report_, pages[p].first, pages[p].second);
    }
}

bool TfrmReportPrint::exportPdf(const QString& path) {
    const platform::PrintSupport& printing = session_.printing.support();
    const std::unique_ptr<QPagedPaintDevice> pdf = printing.newPrinter();
    printing.printToPdf(*pdf, path);
    // The PDF takes the page layout set through page setup.
    pdf->setPageLayout(printer_->pageLayout());
    paintPages(*pdf);
    // Success is judged by the file being present after painting.
    return QFileInfo::exists(path);
}

bool TfrmReportPrint::saveText(const QString& path) {
    QString error;
    // A failure is shown here and reported as false.
    if (!saveReportText(report_, path, &error)) {
        platform::prompter().error(error);
        return false;
    }
    return true;
}

void TfrmReportPrint::pageSetup() {
    const platform::PrintSupport& printing = session_.printing.support();
    const std::unique_ptr<QDialog> d = printing.newPageSetupDialog(*printer_, this);
    // An accepted page setup repaints the preview with the new layout.
    if (runModal(*d) == QDialog::Accepted) printing.updatePreview(*preview);
}

void TfrmReportPrint::printerSetup() {
    const platform::PrintSupport& printing = session_.printing.support();
    const std::unique_ptr<QDialog> d = printing.newPrintDialog(*printer_, {}, this);
    if (runModal(*d) == QDialog::Accepted) printing.updatePreview(*preview);
}

void TfrmReportPrint::print() {
    const platform::PrintSupport& printing = session_.printing.support();
    platform::PrintSupport::DialogOptions options;
    // Before any painting pageCount_ is 0, and the dialog gets no page range.
    if (pageCount_ > 0) {
        options.firstPage = 1;
        options.lastPage = pageCount_;
    }
    const std::unique_ptr<QDialog> d = printing.newPrintDialog(*printer_, options, this);
    // Painting to the printer also refreshes pageCount_.
    if (runModal(*d) == QDialog::Accepted) paintPages(*printer_);
    printing.updatePreview(*preview);
}

void TfrmReportPrint::save() {
    const QString path =
        QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("Text files (*.txt);;All files (*)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty()) return;
    // A name without a dot gets ".txt": "report" becomes "report.txt", while "report.csv" stays as
    // typed.
    saveText(path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) || path.contains(QLatin1Char('.'))
                 ? path
                 : path + QStringLiteral(".txt"));
}

TRangeForm::TRangeForm(const ColorScheme& scheme, QWidget* parent) : QDialog(parent) {
    setWindowTitle(lng(T::LfRangeFrm[0]));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(lng(T::LfRangeFrm[1]), this), 0, 0);
    start = new QDateEdit(this);
    start->setCalendarPopup(true);
    grid->addWidget(start, 0, 1);
    grid->addWidget(new QLabel(lng(T::LfRangeFrm[2]), this), 1, 0);
    end = new QDateEdit(this);
    end->setCalendarPopup(true);
    grid->addWidget(end, 1, 1);
    markDataField(start);
    markDataField(end);
    grid->addLayout(platform::okCancelRow(this, platform::OkClick::Accepts).Row, 2, 0, 1, 2);
    applyScheme(this, scheme, true);
}

void TRangeForm::accept() {
    // The end must be strictly later than the start: equal dates are refused too, and the dialog
    // stays open.
    if (!(end->date() > start->date())) {
        platform::prompter().error(QStringLiteral("End date cannot be lower than start date."));
        return;
    }
    QDialog::accept();
}

// On Cancel this returns false and leaves `range` untouched.
bool SelectDateRange(SectionRange& range, const ColorScheme& scheme, QWidget* parent) {
    TRangeForm d(scheme, parent);
    const QDate today = platform::nowLocal().date();
    // A range chosen earlier reopens with its own dates; otherwise both fields start on today.
    d.start->setDate(range.chosen ? platform::fromDayNumber(range.start).date() : today);
    d.end->setDate(range.chosen ? platform::fromDayNumber(range.end).date() : today);
    if (runModal(d) != QDialog::Accepted) return false;
    // Stored as day numbers; choosing a range also turns "all" off for the section.
    range.start = platform::toDayNumber(d.start->date());
    range.end = platform::toDayNumber(d.end->date());
    range.all = false;
    range.chosen = true;
    return true;
}

}  // namespace pelmora
