/*
 * Asks for the four probe constants during a GME import, showing the file's header lines above
 * them. askProbeConstants loads a question into the list and edits, runs the dialog modally, and
 * returns the edited constants only if it was accepted. The OK row is built so a click does not
 * accept by itself. btnOKClick accepts only when every number is taken and
 * gmeProbeConstantsComplete agrees; otherwise it beeps and shows an error.
 */
#include <presentation/widgets/files/FormImpGME.h>

#include <controls/NumEdit.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <platform/DialogButtons.h>
#include <platform/Prompter.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace presentation {

namespace {

QString form(int slot) { return lang::lng(lang::plotra::LfInOutGME[slot]); }

// Each number must lie in -1000000..99999 and shows the given number of decimals.
controls::TFEdit* numberEdit(QWidget* parent, int decimals) {
    auto* e = new controls::TFEdit(parent);
    e->SetDigits(decimals);
    e->SetMinimum(-1000000);
    e->SetMaximum(99999);
    e->SetKeepsSeparators(true);  // confirmed with controls::numbersTaken
    return e;
}

}  // namespace

TFormImpGME::TFormImpGME(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Import GME"));
    listBox_ = new QListWidget(this);
    auto* probe = new QGroupBox(form(1), this);
    // A and B show three decimals, the two areas one.
    feA_ = numberEdit(probe, 3);
    feB_ = numberEdit(probe, 3);
    feCTA_ = numberEdit(probe, 1);
    feCSA_ = numberEdit(probe, 1);
    auto* edits = new QFormLayout(probe);
    edits->addRow(form(2), feA_);
    edits->addRow(form(3), feB_);
    edits->addRow(form(4), feCTA_);
    edits->addRow(form(5), feCSA_);

    const platform::OkCancelRow buttons =
        platform::okCancelRow(this, platform::OkClick::LeftToDialog, QStringLiteral("&OK"), QStringLiteral("&Cancel"));
    ok_ = buttons.Ok;
    cancel_ = buttons.Cancel;
    // With OkClick::LeftToDialog, this connection is the only path from OK to accept.
    connect(ok_, &QPushButton::clicked, this, &TFormImpGME::btnOKClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(form(0), this));
    layout->addWidget(listBox_);
    layout->addWidget(probe);
    layout->addLayout(buttons.Row);
    // An empty question clears the list and shows the default-constructed constants.
    showQuestion({});
}

void TFormImpGME::showQuestion(const GmeImportQuestion& question) {
    listBox_->clear();
    for (const std::string& line : question.HeaderLines) listBox_->addItem(platform::fromCp1250(line));
    feA_->SetValue(question.Constants.A);
    feB_->SetValue(question.Constants.B);
    feCTA_->SetValue(question.Constants.AT);
    feCSA_->SetValue(question.Constants.AS);
}

GmeProbeConstants TFormImpGME::constants() const {
    return GmeProbeConstants{feA_->Value(), feB_->Value(), feCTA_->Value(), feCSA_->Value()};
}

void TFormImpGME::btnOKClick() {
    if (!controls::numbersTaken({feA_, feB_, feCTA_, feCSA_})) return;
    // Only a complete set of constants closes the dialog; an incomplete one leaves it open for
    // correction.
    if (gmeProbeConstantsComplete(constants())) {
        accept();
        return;
    }
    platform::prompter().beep();
    platform::prompter().error(lang::lng(lang::plotra::LuInOutGME[3]));
}

// The same dialog can be asked again, since showQuestion replaces the earlier lines and values.
std::optional<GmeProbeConstants> TFormImpGME::askProbeConstants(const GmeImportQuestion& question) {
    showQuestion(question);
    if (exec() != QDialog::Accepted) return std::nullopt;
    // The constants are read after exec returns, while the edits still exist as children of this
    // dialog.
    return constants();
}

}  // namespace presentation
