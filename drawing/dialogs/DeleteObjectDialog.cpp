#include "DeleteObjectDialog.h"

#include "ObjectDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drawing {

namespace {

// The kind word of a type code: texts, lines and points have one, everything else is unknown.
const QString& kindWord(uint8_t typ, const DeleteDialogTexts& texts) {
    if (typ == kTTekst) return texts.textKind;
    if (typ == kTLinia) return texts.lineKind;
    if (typ == kTPunkt) return texts.pointKind;
    return texts.unknownKind;
}

}  // namespace

TUsunFrm::TUsunFrm(const TObiektRysowany& object, const DeleteDialogTexts& texts, QWidget* parent) : QDialog(parent) {
    setWindowTitle(texts.caption);
    lblObiekt = new QLabel(texts.objectLabel + kindWord(object.Typ(), texts), this);
    lblNazwa = new QLabel(texts.nameLabel + object.Name(), this);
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

bool ConfirmObjectDelete(const TObiektRysowany& object, const DeleteDialogTexts& texts, QWidget* parent) {
    TUsunFrm dialog(object, texts, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace drawing
