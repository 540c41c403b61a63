/*
 * Asks the user to confirm deleting a drawn object. The dialog shows a kind word chosen from the
 * object's type code, the object's name and an OK/Cancel row. ConfirmObjectDelete runs it modally
 * and returns whether it was accepted. Cancel is the default button, so pressing Enter does not
 * delete.
 */
#include "drawing/dialogs/DeleteObjectDialog.h"

#include <platform/DialogButtons.h>

#include "drawing/dialogs/ObjectDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drawing {

namespace {

// The kind word of a type code: texts, lines and points have one, everything else is unknown.
const QString& kindWord(uint8_t typ, const DeleteDialogTexts& texts) {
    // Only kTTekst, kTLinia and kTPunkt have their own word; any other type code shows
    // texts.unknownKind.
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

// Returns true only when exec returns Accepted; Cancel or closing the window gives false.
bool ConfirmObjectDelete(const TObiektRysowany& object, const DeleteDialogTexts& texts, QWidget* parent) {
    TUsunFrm dialog(object, texts, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace drawing
