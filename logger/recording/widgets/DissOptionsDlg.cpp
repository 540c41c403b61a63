/*
 * Edits the dissipation recording tables for a DissipationSettings object held by the dialog. The
 * screen has a nine-row grid of "time to" and interval texts plus one field for the last interval.
 * The constructor fills the grid from the settings' two ten-entry int32_t arrays through
 * fillDissGrid. OK and Save both go through readGrid, which parses the texts with readDissGrid and
 * changes the settings only when no error text comes back. Save then also writes the settings into
 * the program folder and leaves the dialog open. Default only refills the grid, and its tables are
 * taken later like typed values.
 */
#include "recording/widgets/DissOptionsDlg.h"

#include <platform/DialogButtons.h>

#include "recording/widgets/TestOptionsDlg.h"

#include "controls/NumEdit.h"
#include "controls/XStrGrid.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "recording/Settings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace recording {

namespace {
using lang::lng;
namespace T = lang::vardex;

// Copies the ten int32_t entries one by one into a zero-initialised DissTable, so the two array
// types need not be the same.
DissTable toTable(const std::array<int32_t, 10>& a) {
    DissTable t{};
    for (std::size_t i = 0; i < 10; ++i) t[i] = a[i];
    return t;
}
}  // namespace

TDissFreqDlg::TDissFreqDlg(DissipationSettings& s, const std::string& programFolder, QWidget* parent)
    : QDialog(parent), s_(s), programFolder_(programFolder) {
    setObjectName(QStringLiteral("DissFreqDlg"));
    setWindowTitle(lng(T::LfDISSFREQ[0]));
    auto* root = new QVBoxLayout(this);
    grid_ = new controls::TXStrGrid(this);
    grid_->setObjectName(QStringLiteral("grDiss"));
    grid_->SetColCount(3);
    // Only rows 1 to 9 are filled and read below; each gets a row label from 1 to 9.
    grid_->SetRowCount(10);
    grid_->SetOptions(grid_->Options() | controls::TGridOption::goEditing);
    grid_->SetHCol({lng(T::LfDISSFREQ[5]), lng(T::LfDISSFREQ[6]), lng(T::LfDISSFREQ[7])});
    QStringList rows;
    for (int k = 1; k <= 9; ++k) rows << QString::number(k);
    grid_->SetHRow(rows);
    grid_->Loaded();
    grid_->SetColWidths(0, 40);
    grid_->SetColWidths(1, 150);
    grid_->SetColWidths(2, 200);
    root->addWidget(grid_);
    auto* f = new QFormLayout;
    ieMax_ = new controls::TIEdit(this);
    ieMax_->setObjectName(QStringLiteral("ieMax"));
    ieMax_->SetMinimum(0);
    // The upper bound is the largest int32_t, matching the int32_t arrays the value ends up in.
    ieMax_->SetMaximum(std::numeric_limits<int32_t>::max());
    ieMax_->SetKeepsSeparators(true);  // confirmed with controls::numbersTaken
    ieMax_->SetTakes(QString::fromStdString(platform::takesWhole("seconds")));
    f->addRow(lng(T::LfDISSFREQ[1]), ieMax_);
    root->addLayout(f);
    root->addWidget(new QLabel(lng(T::LfDISSFREQ[2]), this));
    const platform::OkCancelRow row =
        platform::okCancelRow(this, platform::OkClick::Accepts, lng(T::LfDISSFREQ[3]), lng(T::LfDISSFREQ[4]));
    auto* saveBtn = new QPushButton(lng(T::LfDISSFREQ[8]), this);
    auto* defaults = new QPushButton(lng(T::LfDISSFREQ[9]), this);
    for (QPushButton* b : {saveBtn, defaults}) row.Row->addWidget(b);
    root->addLayout(row.Row);
    connect(saveBtn, &QPushButton::clicked, this, &TDissFreqDlg::save);
    connect(defaults, &QPushButton::clicked, this, &TDissFreqDlg::setDefault);
    // Filling comes last because it needs both grid_ and ieMax_ to exist.
    fill(toTable(s_.DissipationIntervals), toTable(s_.DissipationSpeeds));
    resize(440, 400);
}

void TDissFreqDlg::fill(const DissTable& intervals, const DissTable& speeds) {
    const DissGrid g = fillDissGrid(intervals, speeds);
    for (int k = 1; k <= 9; ++k) {
        // Index 0 of timeTo and interval has no grid row; only entries 1 to 9 are shown.
        grid_->SetCellText(1, k, g.timeTo[static_cast<std::size_t>(k)]);
        grid_->SetCellText(2, k, g.interval[static_cast<std::size_t>(k)]);
    }
    ieMax_->setText(g.lastInterval);
}

bool TDissFreqDlg::readGrid() {
    // A bad number in the maximum field stops here, before the grid is parsed, and nothing is
    // written.
    if (!controls::numbersTaken({ieMax_})) return false;
    DissipationSettings& s = s_;
    DissGrid g;
    for (int k = 1; k <= 9; ++k) {
        g.timeTo[static_cast<std::size_t>(k)] = grid_->Cells(1, k);
        g.interval[static_cast<std::size_t>(k)] = grid_->Cells(2, k);
    }
    g.lastInterval = ieMax_->text();
    // readDissGrid works on copies of the current tables, so a parse error leaves the settings
    // untouched.
    DissTable intervals = toTable(s.DissipationIntervals), speeds = toTable(s.DissipationSpeeds);
    DissGridTexts texts{lng(T::LuDISSFREQ[0]), lng(T::LuDISSFREQ[1]), lng(T::LfDISSFREQ[6]), lng(T::LfDISSFREQ[7]),
                        lng(T::LfDISSFREQ[1]).remove(QLatin1Char('&'))};
    const QString error = readDissGrid(g, intervals, speeds, texts);
    if (!error.isEmpty()) {
        platform::prompter().warning(error);
        return false;
    }
    // All ten entries are copied back, index 0 included, only after the parse succeeded.
    for (std::size_t i = 0; i < 10; ++i) {
        s.DissipationIntervals[i] = intervals[i];
        s.DissipationSpeeds[i] = speeds[i];
    }
    return true;
}

void TDissFreqDlg::accept() {
    // On a failed read the dialog stays open with the user's input.
    if (readGrid()) QDialog::accept();
}

bool TDissFreqDlg::save() {
    // Returns false when either the read or the write fails.
    if (!readGrid()) return false;
    return WriteDissipationConfig(s_, programFolder_);
}

// The grid shows the default tables; they are taken, as any other values, by OK or "Save".
void TDissFreqDlg::setDefault() { fill(kDefaultDissIntervals, kDefaultDissSpeeds); }

void ShowDissipationOptions(DissipationSettings& s, const std::string& programFolder, QWidget* parent) {
    TDissFreqDlg d(s, programFolder, parent);
    // The result of exec is ignored; OK has already stored the values into the settings through
    // readGrid.
    d.exec();
}

}  // namespace recording
