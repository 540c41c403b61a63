/*
 * Edits a display range for each of kRows channel rows: a shift, a minimum, a maximum and an
 * optional axis step, read from and written back to the shared PresentationState settings. The
 * constructor fills the grid from the settings, and writeChannelColumns fills the number and name
 * columns. One event filter, installed on the grid and on every cell editor, vets each typed
 * character. OK runs apply, which parses every row before any setting changes. The normalization
 * button passes the typed shifts to ApplyNormalizationShifts and emits normalized; the save and
 * load buttons are hidden at construction.
 */
#include <presentation/widgets/options/ValueRangeDlg.h>

#include "presentation/model/DerivedChannels.h"

#include <controls/Errors.h>
#include <controls/KeyChars.h>
#include <controls/XStrGrid.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <platform/DialogButtons.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <initializer_list>

namespace presentation {

namespace {

// Looks up this dialog's caption text by its slot in the language table.
QString form(int slot) { return lang::lng(lang::plotra::LfZAKRDLG[slot]); }

// Row 0 of the grid holds the headers, so channels sit in rows 1..kRows, and the settings arrays
// are read and written at those same indices.
constexpr int kRows = 20;
// kColumns is the column count (6); it also sizes the per-row cell array in apply.
enum Column { kNumber = 0, kName, kShift, kMinimum, kMaximum, kStep, kColumns };

QString number(double v, int decimals) { return QString::fromStdString(platform::formatFixed(v, decimals)); }

// Cell editors take the same characters as the grid.
class FilteredDelegate : public QStyledItemDelegate {
public:
    FilteredDelegate(QObject* filter, QObject* parent) : QStyledItemDelegate(parent), filter_(filter) {}
    // Hooking the filter into each new editor means keys typed into an open cell pass through the
    // dialog's eventFilter, just as keys on the grid do.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor != nullptr) editor->installEventFilter(filter_);
        return editor;
    }

private:
    // The object whose eventFilter vets editor keys; the delegate does not own it.
    QObject* filter_;
};

}  // namespace

// Takes digits, both signs, '.' and ',' as separators, Enter and a few control codes. eventFilter
// refuses any other typed character with a beep.
bool TZakresDialog::gridKeyAllowed(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x08 || u == 0x16 || u == 0x18 || u == u'+' || u == u'-' || u == u'.' || u == u',' || u == u'\r' ||
           (u >= u'0' && u <= u'9');
}

TZakresDialog::TZakresDialog(PresentationState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(form(0));
    grid = new controls::TXStrGrid(this);
    grid->SetColCount(kColumns);
    grid->SetRowCount(kRows + 1);
    grid->SetOptions(grid->Options() | controls::TGridOption::goEditing);
    // The first two columns get no header, and the shift header's CRLF becomes a plain line break.
    grid->SetHCol({QString(), QString(), form(1).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), form(2),
                   form(3), form(4)});
    grid->Loaded();
    const PresentationSettings& st = state.Settings;
    // Row c reads index c of each setting. The shift is always shown with one decimal, the minimum
    // and maximum with that channel's own Decimals, and the step as its stored Cp1250 text.
    for (int c = 1; c <= kRows; ++c) {
        const auto i = static_cast<std::size_t>(c);
        grid->SetCells(kShift, c, number(st.NormShifts[i], 1));
        grid->SetCells(kMinimum, c, number(st.Minima[i], st.Decimals[i]));
        grid->SetCells(kMaximum, c, number(st.Maxima[i], st.Decimals[i]));
        grid->SetCells(kStep, c, platform::fromCp1250(st.AxisSteps[i]));
    }
    writeChannelColumns();
    grid->resizeColumnsToContents();
    grid->setItemDelegate(new FilteredDelegate(this, grid));
    grid->installEventFilter(this);

    cbxAutoScale = new QCheckBox(form(15), this);
    cbxAutoScale->setChecked(state.Options.AutoScale);
    // The button's caption is the shift header's text up to its first carriage return.
    btnNormalization = new QPushButton(form(1).section(u'\r', 0, 0), this);
    // Normalizing needs a sounding with data; normalize checks the same count again.
    btnNormalization->setEnabled(state.CurrentSounding.Count > 0);
    btnSave = new QPushButton(form(16), this);
    btnLoad = new QPushButton(form(17), this);
    btnSave->hide();
    btnLoad->hide();
    const platform::OkCancelRow row = platform::okCancelRow(this, platform::OkClick::LeftToDialog);
    OKBtn = row.Ok;
    CancelBtn = row.Cancel;
    int left = 0;  // the range tools on the left of the row
    // The four range tools go to the front of the button row in this order, ahead of whatever the
    // row already holds.
    for (QWidget* w : std::initializer_list<QWidget*>{cbxAutoScale, btnNormalization, btnSave, btnLoad})
        row.Row->insertWidget(left++, w);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addLayout(row.Row);
    resize(720, 560);

    connect(btnNormalization, &QPushButton::clicked, this, &TZakresDialog::normalize);
    // Both file dialogs use the part of the language text before the first '|'.
    const QString filter = form(18).section(u'|', 0, 0);
    connect(btnSave, &QPushButton::clicked, this, [this, filter] {
        const QString f = QFileDialog::getSaveFileName(this, QString(), QString(), filter);
        if (!f.isEmpty()) saveRanges(f);
    });
    connect(btnLoad, &QPushButton::clicked, this, [this, filter] {
        const QString f = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
        if (!f.isEmpty()) loadRanges(f);
    });
    // Only a successful apply closes the dialog. After a refused cell, the dialog stays open with
    // that cell focused.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (apply()) accept();
    });
}

void TZakresDialog::writeChannelColumns() {
    const PresentationSettings& st = state_.Settings;
    for (int c = 1; c <= kRows; ++c) {
        const auto i = static_cast<std::size_t>(c);
        grid->SetCells(kNumber, c, QString::number(c));
        grid->SetCells(kName, c,
                       platform::fromCp1250(st.Names[i]) + QStringLiteral(" ") + platform::fromCp1250(st.Symbols[i]));
    }
}

bool TZakresDialog::eventFilter(QObject* watched, QEvent* event) {
    // Editing keys recognised by controls::isEditingKey skip every check below.
    if (event->type() == QEvent::KeyPress && !controls::isEditingKey(*static_cast<QKeyEvent*>(event))) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys that type nothing (arrows, Tab, Escape, Delete) keep their work.
        const char16_t c = text.isEmpty() ? 0 : text[0].unicode();
        if (c != 0 && c != u'\t' && c != 0x1B && c != 0x7F) {
            // Enter never reaches the grid: it moves the focus to OK and the event is consumed.
            if (c == u'\r') {
                OKBtn->setFocus();
                return true;
            }
            if (!gridKeyAllowed(QChar(c))) {
                platform::prompter().beep();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Works in two passes. The first parses every row, and the first bad cell stops it with a beep, an
// error naming the row, the column header and what the cell takes, that cell selected, and false.
// Only when all rows parse does the second pass write them, so a refusal leaves the state
// untouched.
bool TZakresDialog::apply() {
    struct Row {
        double shift, minimum, maximum;
        QString step;
    };
    // A staging copy indexed like the grid rows; index 0 is unused.
    std::array<Row, kRows + 1> rows{};
    for (int r = 1; r <= kRows; ++r) {
        std::array<std::optional<double>, kColumns> cell{};
        // Cells are checked in this order, so when a row has several bad cells the shift is
        // reported first.
        for (int c : {kShift, kMinimum, kMaximum, kStep}) {
            const QString text = grid->Cells(c, r).trimmed();
            if (c == kStep && text.isEmpty()) continue;  // an automatic step
            cell[static_cast<std::size_t>(c)] = platform::parseTypedFloat(text.toStdString());
            if (cell[static_cast<std::size_t>(c)]) continue;
            // The row, then the column and what it takes.
            platform::prompter().beep();
            platform::prompter().error(
                lang::lng(lang::plotra::LuZAKRDLG[0]) + QString::number(r) + QStringLiteral(": ") +
                platform::typedNumberRefusal(grid->Cells(c, 0).simplified(), grid->Cells(c, r),
                                             QString::fromStdString(platform::takesDecimal())));
            // The model index is (row, column), the reverse of Cells(column, row).
            grid->setCurrentIndex(grid->model()->index(r, c));
            grid->setFocus();
            return false;
        }
        // The step is kept as text: as typed, its comma made the point.
        const QString step = cell[kStep] ? QString::fromStdString(*platform::commaAsDecimalPoint(
                                               grid->Cells(kStep, r).trimmed().toStdString()))
                                         : QString();
        // The stored step is cut to its first 10 characters; an empty step stays empty.
        rows[static_cast<std::size_t>(r)] = Row{*cell[kShift], *cell[kMinimum], *cell[kMaximum], step.left(10)};
    }
    state_.Options.AutoScale = cbxAutoScale->isChecked();
    PresentationSettings& st = state_.Settings;
    for (int r = 1; r <= kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        st.NormShifts[i] = rows[i].shift;
        st.Minima[i] = rows[i].minimum;
        st.Maxima[i] = rows[i].maximum;
        st.AxisSteps[i] = platform::toCp1250(rows[i].step);
    }
    // CalcChannelRanges runs after the typed minima and maxima are stored, so whatever it writes
    // into the settings comes last.
    if (state_.Options.AutoScale) CalcChannelRanges(state_.CurrentSounding, st);
    return true;
}

// Unlike apply, a shift that does not parse is passed on as an empty optional instead of stopping.
// Index 0 always stays empty.
void TZakresDialog::normalize() {
    if (state_.CurrentSounding.Count <= 0) return;
    std::array<std::optional<double>, kRows + 1> shifts{};
    for (int c = 1; c <= kRows; ++c)
        shifts[static_cast<std::size_t>(c)] = platform::parseTypedFloat(grid->Cells(kShift, c).trimmed().toStdString());
    ApplyNormalizationShifts(state_, shifts);
    emit normalized();
}

// Only controls::Exception is caught; it is reported and gives false.
bool TZakresDialog::saveRanges(const QString& fileName) {
    try {
        grid->SaveToFile(fileName);
        return true;
    } catch (const controls::Exception& e) {
        platform::prompter().error(e.message());
        return false;
    }
}

bool TZakresDialog::loadRanges(const QString& fileName) {
    try {
        grid->LoadFromFile(fileName);
    } catch (const controls::Exception& e) {
        platform::prompter().error(e.message());
        return false;
    }
    // A loaded file may bring fewer rows or columns. The grid grows back to at least the dialog's
    // size but is never shrunk.
    grid->SetRowCount(std::max(grid->RowCount(), kRows + 1));
    grid->SetColCount(std::max(grid->ColCount(), static_cast<int>(kColumns)));
    // The number and name columns come from the current settings, not from the file.
    writeChannelColumns();
    return true;
}

// True only when the dialog ended accepted.
bool RunRangeDialog(PresentationState& state, QWidget* parent) {
    TZakresDialog dialog(state, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace presentation
