/*
 * The Berg header dialog: the shared ForeignHeaderDialog base shows the header lines and option
 * checkboxes, and this form adds a group of X, Y and Z edits that stays hidden. showQuestion fills
 * the dialog from the current answer. answer() returns the untouched coordinates together with the
 * two checkbox states. BergHeaderDialogPrompt runs the dialog and returns nullopt on cancel.
 */
#include <presentation/widgets/files/HeaderForm.h>

#include <controls/SelEdit.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace presentation {

namespace {

// Captions come from the localized table for this header; slots 0 to 3 go to the base dialog, and
// slot 4 titles the coordinates group.
QString form(int slot) { return lang::lng(lang::plotra::Lfheader_NL1[slot]); }

// Each coordinate edit passes ",=;" to SetDisabledChars.
controls::TSelEdit* coordinateEdit(QWidget* parent) {
    auto* e = new controls::TSelEdit(parent);
    e->SetDisabledChars(QStringLiteral(",=;"));
    return e;
}

}  // namespace

THeaderForm::THeaderForm(QWidget* parent) : ForeignHeaderDialog({form(0), form(1), form(2), form(3)}, parent) {
    coordinates_ = new QGroupBox(form(4), this);
    x_ = coordinateEdit(coordinates_);
    y_ = coordinateEdit(coordinates_);
    z_ = coordinateEdit(coordinates_);
    auto* edits = new QFormLayout(coordinates_);
    edits->addRow(QStringLiteral("X"), x_);
    edits->addRow(QStringLiteral("Y"), y_);
    edits->addRow(QStringLiteral("Z"), z_);
    extras()->addWidget(coordinates_);
    // The reader does not offer the coordinates for editing; they pass through unchanged.
    coordinates_->setVisible(false);
}

void THeaderForm::showQuestion(const std::vector<std::string>& lines, const BergHeaderAnswer& current) {
    // The base dialog shows the lines and the auto-scale state; the coordinates go into the hidden
    // edits so answer() can return them.
    showHeader(lines, current.AutoScale);
    x_->setText(platform::fromCp1250(current.X));
    y_->setText(platform::fromCp1250(current.Y));
    z_->setText(platform::fromCp1250(current.Z));
}

// The aggregate order X, Y, Z, correlation, auto-calibration must match BergHeaderAnswer's member
// order.
BergHeaderAnswer THeaderForm::answer() const {
    return BergHeaderAnswer{platform::toCp1250(x_->text()), platform::toCp1250(y_->text()),
                            platform::toCp1250(z_->text()), cbCorelation()->isChecked(), cbAutocalib()->isChecked()};
}

std::optional<BergHeaderAnswer> BergHeaderDialogPrompt::ShowHeaderDialog(const std::vector<std::string>& lines,
                                                                         const BergHeaderAnswer& current) {
    // The dialog is rebuilt for each question, so no state is carried from one file to the next.
    THeaderForm dialog(parent_);
    dialog.showQuestion(lines, current);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.answer();
}

}  // namespace presentation
