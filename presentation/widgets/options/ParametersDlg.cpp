/*
 * Shows the parameter table of the current settings in an editable grid and applies it on OK. The
 * grid rows are from 1, with row 0 as the header. One column, kDecimalColumn, is checked in two
 * ways. OK treats it as a whole number from 0 to kMostDecimals. Calculate reads changed cells in
 * it as coefficients and multiplies the sounding's channels by them. rememberColumn() snapshots
 * that column, so Calculate can tell typed values from shown ones. Load, save and default buttons
 * read and write the grid through files.
 */
#include <presentation/widgets/options/ParametersDlg.h>

#include "presentation/files/TextLines.h"
#include "presentation/model/PhysicalUnits.h"

#include <controls/XStrGrid.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace presentation {

namespace {

QString form(int slot) { return lang::lng(lang::plotra::LfJEDN_FIZ[slot]); }

constexpr int kDecimalColumn = kDecimalsColumn;
// Data cells of rows 1 to 10 are painted with the first colour and later rows with the second; row
// 0 and column 0 keep the grid's own colour.
const QColor kFirstChannels(0x00, 0xFF, 0x00);  // lime: channels 1..10
const QColor kOtherChannels(0x00, 0xFF, 0xFF);  // aqua: channels 11..

}  // namespace

TJednFizDlg::TJednFizDlg(PresentationState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(form(0));
    grid_ = new controls::TXStrGrid(this);
    grid_->SetColCount(kParameterColumns);
    // One extra row holds the header set by SetHCol.
    grid_->SetRowCount(kParameterRows + 1);
    grid_->SetOptions(grid_->Options() | controls::TGridOption::goEditing);
    grid_->SetHCol({form(1), form(2), form(3), form(4), form(5)});
    grid_->Loaded();
    const ParameterTable table = parameterTable(state_.Settings);
    for (int r = 1; r <= kParameterRows; ++r)
        for (int c = 0; c < kParameterColumns; ++c)
            grid_->SetCells(c, r, table[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    // The starting column becomes the baseline, so Calculate ignores cells the user has not
    // changed.
    rememberColumn();
    grid_->OnGetCellColor = [](controls::TXStrGrid*, int row, int col, controls::TGridDrawState, QBrush& brush, QFont&,
                               QColor&) {
        if (row >= 1 && col >= 1) brush = QBrush(row <= 10 ? kFirstChannels : kOtherChannels);
    };
    grid_->resizeColumnsToContents();
    int width = 0;
    // The minimum width is the sum of all column widths plus 5 pixels per column.
    for (int c = 0; c < kParameterColumns; ++c) width += grid_->ColWidths(c) + 5;
    grid_->setMinimumWidth(width);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    saveAs_ = new QPushButton(form(6), this);
    load_ = new QPushButton(form(7), this);
    calculate_ = new QPushButton(form(8), this);
    useDefault_ = new QPushButton(form(9), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ok_, saveAs_, load_, calculate_, useDefault_}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);

    // The filter is the part of form(10) before its first '|'. An empty result means the chooser
    // was cancelled and the buttons below do nothing.
    chooseFile = [this](bool save) {
        const QString filter = form(10).section(u'|', 0, 0);
        return save ? QFileDialog::getSaveFileName(this, form(6), QString(), filter)
                    : QFileDialog::getOpenFileName(this, form(7), QString(), filter);
    };
    connect(ok_, &QPushButton::clicked, this, &TJednFizDlg::acceptRows);
    connect(calculate_, &QPushButton::clicked, this, &TJednFizDlg::calculate);
    connect(useDefault_, &QPushButton::clicked, this, &TJednFizDlg::useDefault);
    connect(load_, &QPushButton::clicked, this, [this] {
        const QString f = chooseFile(false);
        if (!f.isEmpty()) loadFile(f);
    });
    connect(saveAs_, &QPushButton::clicked, this, [this] {
        const QString f = chooseFile(true);
        if (!f.isEmpty()) saveFile(f);
    });
}

// The column header and row number name the field in the message, then the offending cell is
// selected and focused for editing.
void TJednFizDlg::refuseCell(int row, const QString& takes) {
    platform::prompter().beep();
    platform::prompter().error(
        platform::fromCp1250(state_.Texts.CoefficientError) + u'\n' +
        platform::typedNumberRefusal(grid_->Cells(kDecimalColumn, 0) + QStringLiteral(" in row ") + QString::number(row),
                                     grid_->Cells(kDecimalColumn, row), takes));
    grid_->setCurrentIndex(grid_->model()->index(row, kDecimalColumn));
    grid_->setFocus();
}

// applyParameterTable returns 0 when every row was taken, otherwise the number of the first row it
// refused; the dialog stays open on a refusal.
void TJednFizDlg::acceptRows() {
    ParameterTable table;
    for (int r = 1; r <= kParameterRows; ++r)
        for (int c = 0; c < kParameterColumns; ++c)
            table[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = grid_->Cells(c, r);
    if (const int row = applyParameterTable(table, state_); row != 0) {
        refuseCell(row, QString::fromStdString(platform::takesWhole()) + QStringLiteral(" from 0 to ") +
                            QString::number(kMostDecimals));
        return;
    }
    accept();
}

// Builds one coefficient per channel, left empty unless the user changed that channel's cell. For
// example, the row whose channel cell is "3", changed from "1.00" to "1.20", gives coefficients[3]
// = "1.20". A malformed changed cell stops everything before anything is multiplied.
void TJednFizDlg::calculate() {
    std::array<QString, kChannelCount + 1> coefficients;
    for (int c = 1; c <= kChannelCount; ++c) {
        // The row whose channel cell holds the channel's number.
        for (int r = 1; r < grid_->RowCount(); ++r) {
            if (grid_->Cells(0, r).trimmed() != QString::number(c) ||
                grid_->Cells(kDecimalColumn, r) == shownColumn_.value(r))
                continue;
            if (!typedCoefficient(grid_->Cells(kDecimalColumn, r))) {
                refuseCell(r, QString::fromStdString(platform::takesDecimal()));
                return;
            }
            coefficients[static_cast<std::size_t>(c)] = grid_->Cells(kDecimalColumn, r);
        }
    }
    // Declining the question leaves the sounding and the grid as they are.
    if (!platform::prompter().confirm(platform::fromCp1250(state_.Texts.MultiplyQuestion))) return;
    multiplyByCoefficients(state_.CurrentSounding, coefficients);
    // multiplied_ records that the sounding changed, so ShowParametersDialog reports it even after
    // Cancel.
    for (const QString& c : coefficients) multiplied_ = multiplied_ || !c.isEmpty();
    // Grid rows 1 to kChannelCount are reset to "1.00" by row, whichever channel each row names.
    for (int r = 1; r <= kChannelCount; ++r) grid_->SetCellText(kDecimalColumn, r, QStringLiteral("1.00"));
    rememberColumn();
}

// Row 0 is included so that list positions equal grid row numbers.
void TJednFizDlg::rememberColumn() {
    shownColumn_.clear();
    for (int r = 0; r < grid_->RowCount(); ++r) shownColumn_ << grid_->Cells(kDecimalColumn, r);
}

void TJednFizDlg::useDefault() {
    // The default file is looked up in the program directory ignoring letter case; if none is
    // found, nothing happens.
    const std::string path = existingIgnoringCase(state_.ProgramDir + "default.val");
    if (fileExists(path)) loadFile(qpath(path));
}

bool TJednFizDlg::loadFile(const QString& fileName) {
    try {
        grid_->LoadFromFile(fileName);
        // A loaded file sets a new baseline, so its values are not taken as typed coefficients.
        rememberColumn();
        return true;
    } catch (const controls::Exception& e) {
        platform::prompter().error(e.message());
        return false;
    }
}

bool TJednFizDlg::saveFile(const QString& fileName) {
    try {
        grid_->SaveToFile(fileName);
        return true;
    } catch (const controls::Exception& e) {
        platform::prompter().error(e.message());
        return false;
    }
}

// The caller sees a change when the table was applied or when Calculate multiplied the sounding,
// even if the dialog was then cancelled.
bool ShowParametersDialog(PresentationState& state, QWidget* parent) {
    TJednFizDlg dialog(state, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    return accepted || dialog.multiplied();
}

}  // namespace presentation
