/*
 * Edits a line through a private copy made from the caller's TLinia. The copy fills the colour,
 * style, name and width fields, and each change to colour, style or width rebuilds the pen
 * preview. Only OK writes the fields back into the copy and accepts the dialog. EditLine then
 * assigns the copy to the caller's line, so a cancelled dialog leaves the line untouched.
 */
#include "drawing/dialogs/LineDialog.h"

#include <platform/DialogButtons.h>
#include "drawing/dialogs/DialogWidgets.h"
#include "drawing/dialogs/ObjectDialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace drawing {

TEdLinieDlg::TEdLinieDlg(const TLinia& line, const LineDialogTexts& texts, QWidget* parent)
    : QDialog(parent), copy_(std::make_unique<TLinia>(0, 0, 0, 0)) {
    copy_->Assign(line);
    setWindowTitle(texts.caption);
    pnKolor = new dialogs::ColourPanel(copy_->penColor, this);
    // Only five pen styles are offered here.
    cbStylLinii = new dialogs::PenStyleList(5, this);
    cbStylLinii->setColour(copy_->penColor);
    cbStylLinii->setPenStyle(copy_->penStyle);
    edNazwa = new QLineEdit(copy_->Name(), this);
    edNazwa->setMaxLength(kMaxNameLength);
    edGrubosc = new QSpinBox(this);
    edGrubosc->setRange(0, 10);
    edGrubosc->setValue(copy_->penWidth);
    PaintBox = new dialogs::PenPreview(this);
    // With OkClick::LeftToDialog, OK's behaviour is set by the click handler below, which stores
    // the fields before accepting.
    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::LeftToDialog);
    btnOK = buttons.Ok;
    btnCancel = buttons.Cancel;

    auto* fields = new QFormLayout;
    fields->addRow(texts.colour, pnKolor);
    fields->addRow(texts.style, cbStylLinii);
    fields->addRow(texts.name, edNazwa);
    fields->addRow(texts.width, edGrubosc);
    fields->addRow(PaintBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons.Row);
    // Fills the preview once before the signals are connected, so it matches the initial fields.
    updatePreview();

    // A new colour also recolours the style samples, so the list and the preview stay in step.
    connect(pnKolor, &dialogs::ColourPanel::colourChanged, this, [this](TColor c) {
        cbStylLinii->setColour(c);
        updatePreview();
    });
    connect(cbStylLinii, &QComboBox::currentIndexChanged, this, &TEdLinieDlg::updatePreview);
    connect(edGrubosc, &QSpinBox::valueChanged, this, &TEdLinieDlg::updatePreview);
    // The only place the copy takes the edited values. Cancel never reaches it, so the copy keeps
    // the original line.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        copy_->SetName(edNazwa->text());
        copy_->penColor = pnKolor->colour();
        copy_->penStyle = cbStylLinii->penStyle();
        copy_->penWidth = edGrubosc->value();
        accept();
    });
}

TEdLinieDlg::~TEdLinieDlg() = default;

void TEdLinieDlg::updatePreview() {
    PaintBox->setPen(TPen{pnKolor->colour(), cbStylLinii->penStyle(), edGrubosc->value()});
}

// Returns false and leaves `line` as it was unless the dialog was accepted; on OK the edited copy
// is assigned to `line`.
bool EditLine(TLinia& line, const LineDialogTexts& texts, QWidget* parent) {
    TEdLinieDlg dialog(line, texts, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    line.Assign(dialog.copy());
    return true;
}

}  // namespace drawing
