/*
 * The Hogen header dialog: on top of the shared header dialog it offers a choice of depth unit,
 * metres or feet. showQuestion selects feet only when ImportDepthInFeet is 1 and selects metres
 * for any other value. answer() encodes the choice back as 1 or 0 together with the two checkbox
 * states. The prompt returns nullopt on cancel.
 */
#include <presentation/widgets/files/HeaderHogenForm.h>

#include <lang/PlotraStrings.h>
#include <lang/Text.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace presentation {

namespace {

QString form(int slot) { return lang::lng(lang::plotra::Lfheader_Hogen[slot]); }

}  // namespace

THeaderHogenForm::THeaderHogenForm(QWidget* parent)
    : ForeignHeaderDialog({form(0), form(1), form(2), form(3)}, parent) {
    units_ = new QGroupBox(form(4), this);
    // Both buttons share the units_ parent, so Qt's auto-exclusivity makes them a single choice.
    metres_ = new QRadioButton(form(5), units_);
    feet_ = new QRadioButton(form(6), units_);
    auto* radios = new QVBoxLayout(units_);
    radios->addWidget(metres_);
    radios->addWidget(feet_);
    extras()->addWidget(units_);
}

void THeaderHogenForm::showQuestion(const std::vector<std::string>& lines, const HogenHeaderAnswer& current) {
    // The base dialog shows the header lines and the auto-scale state.
    showHeader(lines, current.AutoScale);
    (current.ImportDepthInFeet == 1 ? feet_ : metres_)->setChecked(true);
}

// Feet gives 1 and metres gives 0; the aggregate order must match HogenHeaderAnswer's members.
HogenHeaderAnswer THeaderHogenForm::answer() const {
    return HogenHeaderAnswer{static_cast<uint8_t>(feet_->isChecked() ? 1 : 0), cbCorelation()->isChecked(),
                             cbAutocalib()->isChecked()};
}

std::optional<HogenHeaderAnswer> HogenHeaderDialogPrompt::ShowHogenHeaderDialog(const std::vector<std::string>& lines,
                                                                                const HogenHeaderAnswer& current) {
    THeaderHogenForm dialog(parent_);
    dialog.showQuestion(lines, current);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.answer();
}

}  // namespace presentation
