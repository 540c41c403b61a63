#include <presentation/widgets/options/TScaleDlg.h>

#include <controls/NumEdit.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/DialogButtons.h>
#include <platform/Prompter.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace presentation {

namespace {
QString form(int slot) { return lang::lng(lang::plotra::LfScaleopt[slot]); }
}  // namespace

TScaleDlg::TScaleDlg(PresentationState&, PageLook& look, QWidget* parent) : QDialog(parent), look_(look) {
    setWindowTitle(form(0));
    edScale = new controls::TIEdit(this);
    edScale->SetMinimum(-32000);
    edScale->SetMaximum(32000);
    edScale->SetValue(look.PageScale);
    cbKeepScale = new QCheckBox(form(2), this);
    cbKeepScale->setChecked(look.UserScale);
    const platform::OkCancelRow row = platform::okCancelRow(this, platform::OkClick::LeftToDialog);
    OKBtn = row.Ok;
    CancelBtn = row.Cancel;
    auto* fields = new QFormLayout;
    fields->addRow(form(1), edScale);
    fields->addRow(cbKeepScale);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(row.Row);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (apply()) accept();
    });
}

bool TScaleDlg::apply() {
    // A scale of 0 or below gives a page no depth (or one upside down).
    const int scale = edScale->Value();
    if (scale < 1) {
        platform::prompter().beep();
        edScale->setFocus();
        return false;
    }
    look_.PageScale = scale;
    look_.UserScale = cbKeepScale->isChecked();
    return true;
}

bool RunScaleDialog(PresentationState& state, PageLook& look, QWidget* parent) {
    TScaleDlg dialog(state, look, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace presentation
