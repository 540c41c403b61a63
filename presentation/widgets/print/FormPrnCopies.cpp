/*
 * Asks for a number of copies from 1 to 100. RunCopiesDialog presets the spin box, and returns the
 * chosen count on OK or nothing on cancel.
 */
#include <presentation/widgets/print/FormPrnCopies.h>

#include <platform/DialogButtons.h>

#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace presentation {

TFormPrnCopies::TFormPrnCopies(const PageTexts& texts, QWidget* parent) : QDialog(parent) {
    setWindowTitle(texts.PrintDialog[0]);
    copies_ = new QSpinBox(this);
    copies_->setRange(1, 100);
    copies_->setValue(1);
    auto* form = new QFormLayout;
    form->addRow(new QLabel(texts.PrintDialog[1], this));
    form->addRow(texts.PrintDialog[2], copies_);
    const platform::OkCancelRow buttons =
        platform::okCancelRow(this, platform::OkClick::Accepts, QStringLiteral("&OK"), QStringLiteral("&Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons.Row);
}

std::optional<int> RunCopiesDialog(const PageTexts& texts, QWidget* parent, int copies) {
    TFormPrnCopies dialog(texts, parent);
    // QSpinBox clamps a preset outside 1..100 to the nearest end, e.g. 0 shows as 1.
    dialog.Copies()->setValue(copies);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Copies()->value();
}

}  // namespace presentation
