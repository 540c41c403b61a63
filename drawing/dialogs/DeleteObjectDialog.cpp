#include "DeleteObjectDialog.h"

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
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    // Deleting is the destructive answer: Enter cancels.
    CancelBtn->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblObiekt);
    layout->addWidget(lblNazwa);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool ConfirmObjectDelete(const TObiektRysowany& object, QWidget* parent) {
    TUsunFrm dialog(object, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace drawing
