/*
 * Lists the sounding's test flags in a grid and lets the user pick one of four flag view modes.
 * prepare() fills one row per flag: its number, its depth in metres or in feet as the page look
 * says, its code, its text, and whether it is a user or system flag. It also checks the stored
 * view mode. OK runs apply(), which stores only the chosen mode; edits in the grid are not saved.
 */
#include <presentation/widgets/options/TFlagForm.h>

#include <controls/XStrGrid.h>
#include <drawing/dialogs/DialogWidgets.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <platform/DialogButtons.h>
#include <platform/Numbers.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace presentation {

namespace {

QString form(int slot) { return lang::lng(lang::plotra::LfFlagViewFrm[slot]); }
QString unit(int slot) { return lang::lng(lang::plotra::LuFlagViewFrm[slot]); }

// Feet are derived by dividing metres by this factor.
constexpr double kFoot = 0.3048;
// Flags with codes above this are the system's, the others the user's.
constexpr int64_t kLastUserCode = 10;

}  // namespace

TFlagForm::TFlagForm(PresentationState& state, PageLook& look, QWidget* parent)
    : QDialog(parent), state_(state), look_(look) {
    setWindowTitle(form(0));
    grid = new controls::TXStrGrid(this);
    grid->SetColCount(5);
    auto* view = new QGroupBox(form(1), this);
    auto* viewLayout = new QHBoxLayout(view);
    for (int i = 0; i < 4; ++i) {
        rgFlagView[static_cast<std::size_t>(i)] = new QRadioButton(form(2 + i), view);
        viewLayout->addWidget(rgFlagView[static_cast<std::size_t>(i)]);
    }
    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::LeftToDialog);
    OKBtn = buttons.Ok;
    CancelBtn = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addWidget(view);
    layout->addLayout(buttons.Row);
    resize(560, 400);
    prepare();
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        apply();
        accept();
    });
}

void TFlagForm::prepare() {
    const TestFlagList& flags = state_.TestFlags;
    grid->SetRowCount(static_cast<int>(flags.size()) + 1);
    grid->SetHCol({QString(), unit(0), unit(1), unit(2), unit(3)});
    grid->Loaded();
    const bool feet = look_.DepthInFeet;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const TestFlag& f = flags[i];
        const int row = static_cast<int>(i) + 1;
        // For example, a depth of 3.048 shown in feet is 3.048 / 0.3048 = 10.000.
        const double depth = feet ? f.Depth / kFoot : f.Depth;
        // A code that does not parse counts as 0, and so as a user flag; a code of "12" makes the
        // flag a system flag.
        const bool system = platform::parseIntDef(f.Code, 0) > kLastUserCode;
        grid->SetCells(0, row, QString::number(row));
        grid->SetCells(1, row, QString::fromStdString(platform::formatFixed(depth, 3)));
        grid->SetCells(2, row, platform::fromCp1250(f.Code));
        grid->SetCells(3, row, platform::fromCp1250(f.Text));
        grid->SetCells(4, row, unit(system ? 5 : 4));
    }
    grid->resizeColumnsToContents();
    const int mode = look_.FlagViewMode;
    // A stored mode outside 0 to 3 falls back to the first button.
    rgFlagView[static_cast<std::size_t>(mode >= 0 && mode < 4 ? mode : 0)]->setChecked(true);
}

// The buttons are exclusive and prepare() always checks one, so exactly one mode is written.
void TFlagForm::apply() {
    for (int i = 0; i < 4; ++i)
        if (rgFlagView[static_cast<std::size_t>(i)]->isChecked()) look_.FlagViewMode = i;
}

}  // namespace presentation
