/*
 * Edits the title block of a page. The constructor gets the field texts from titleDialogFields,
 * built from the title data, the scale choice, the page scale and the current file name. Each
 * field gets a line edit capped at that field's width from titlewidth, and the file name is shown
 * read-only. On OK, fields collects the edits as CP1250 bytes, and applyTitleDialog writes them
 * into the title data and the current sounding. Cancel leaves the state untouched.
 */
#include <presentation/widgets/edit/TitleBlockDlg.h>

#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <platform/DialogButtons.h>

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace presentation {

namespace {

// Caption number slot from the LfTABELKA language table.
QString form(int slot) { return lang::lng(lang::plotra::LfTABELKA[slot]); }

// A line edit showing the CP1250 value, limited to width characters.
QLineEdit* edit(const std::string& value, std::size_t width) {
    auto* e = new QLineEdit(platform::fromCp1250(value));
    e->setMaxLength(static_cast<int>(width));
    return e;
}

// Encodes an edit's text back to the CP1250 bytes the title data stores.
std::string bytes(const QLineEdit* e) { return platform::toCp1250(e->text()); }

}  // namespace

TTabelkaDlg::TTabelkaDlg(PresentationState& state, bool userScale, int32_t pageScale, QWidget* parent)
    : QDialog(parent), state_(state) {
    setWindowTitle(form(0));
    const TitleDialogFields f = titleDialogFields(state.TitleData, userScale, pageScale, state.CurrentFileName);
    edSiteNr = edit(f.TestNo, titlewidth::TestNo);
    edPositionX = edit(f.PositionX, titlewidth::Position);
    edPositionY = edit(f.PositionY, titlewidth::Position);
    edZHeight = edit(f.GroundLevel, titlewidth::GroundLevel);
    edDate = edit(f.Date, titlewidth::Date);
    edScale = edit(f.Scale, titlewidth::Scale);
    edSide = edit(f.Page, titlewidth::Page);
    edFig = edit(f.Fig, titlewidth::Fig);
    edClient = edit(f.Client, titlewidth::Long);
    edProject = edit(f.Project, titlewidth::Long);
    edComments = edit(f.Comments, titlewidth::Long);
    // The file name has no length cap and cannot be edited; it is only shown.
    edFile = new QLineEdit(platform::fromCp1250(f.File));
    edFile->setReadOnly(true);

    // The rows do not follow the order of the fields: Y follows X, and comments come before the
    // date.
    auto* grid = new QFormLayout;
    grid->addRow(form(1), edSiteNr);
    grid->addRow(form(2), edPositionX);
    grid->addRow(form(11), edPositionY);
    grid->addRow(form(3), edZHeight);
    grid->addRow(form(4), edClient);
    grid->addRow(form(5), edProject);
    grid->addRow(form(12), edComments);
    grid->addRow(form(6), edDate);
    grid->addRow(form(7), edScale);
    grid->addRow(form(8), edSide);
    grid->addRow(form(9), edFig);
    grid->addRow(form(10), edFile);
    const platform::OkCancelRow buttons =
        platform::okCancelRow(this, platform::OkClick::Accepts, QStringLiteral("&OK"), QStringLiteral("&Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.Row);
}

// Builds a fresh set of fields from the edits, including the read-only file name.
TitleDialogFields TTabelkaDlg::fields() const {
    TitleDialogFields f;
    f.TestNo = bytes(edSiteNr);
    f.PositionX = bytes(edPositionX);
    f.PositionY = bytes(edPositionY);
    f.GroundLevel = bytes(edZHeight);
    f.Date = bytes(edDate);
    f.Scale = bytes(edScale);
    f.Page = bytes(edSide);
    f.Fig = bytes(edFig);
    f.Client = bytes(edClient);
    f.Project = bytes(edProject);
    f.Comments = bytes(edComments);
    f.File = bytes(edFile);
    return f;
}

void TTabelkaDlg::accept() {
    // The only place the state changes, so a cancelled dialog leaves it as it was.
    applyTitleDialog(fields(), state_.TitleData, state_.CurrentSounding);
    QDialog::accept();
}

// True only on OK, by which time accept has already applied the fields to state.
bool RunTitleDialog(PresentationState& state, bool userScale, int32_t pageScale, QWidget* parent) {
    TTabelkaDlg dialog(state, userScale, pageScale, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace presentation
