#include "TUsunFrm.h"

#include <platform/DialogButtons.h>

#include "ObjectDialogs.h"

#include <lang/PlotraStrings.h>
#include <lang/Text.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drawing {

namespace {

QString form(int slot) { return lang::lng(lang::plotra::LfF_Usun[slot]); }

// The kind word of a type code: texts, lines and points have one, everything else is unknown.
QString kindWord(uint8_t typ) {
    int slot = 3;
    if (typ == kTTekst)
        slot = 0;
    else if (typ == kTLinia)
        slot = 1;
    else if (typ == kTPunkt)
        slot = 2;
    return lang::lng(lang::plotra::LuF_Usun[slot]);
}

}  // namespace

TUsunFrm::TUsunFrm(const TObiektRysowany& object, QWidget* parent) : QDialog(parent) {
    setWindowTitle(form(0));
    lblObiekt = new QLabel(form(1) + kindWord(object.Typ()), this);
    lblNazwa = new QLabel(form(2) + object.Name(), this);
    const platform::OkCancelRow row = platform::okCancelRow(this, platform::OkClick::Accepts);
    OKBtn = row.Ok;
    CancelBtn = row.Cancel;
    // Deleting is the destructive answer: Enter cancels.
    OKBtn->setDefault(false);
    CancelBtn->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblObiekt);
    layout->addWidget(lblNazwa);
    layout->addLayout(row.Row);
}

bool ConfirmObjectDelete(const TObiektRysowany& object, QWidget* parent) {
    TUsunFrm dialog(object, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace drawing
