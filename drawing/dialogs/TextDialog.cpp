/*
 * Edits a text object on a copy and sets the name, anchor, angle, text and font. EditText assigns
 * the copy back to the original only when the dialog is accepted. Coordinates and font height are
 * kept in page units and shown divided by the scale; takeValues multiplies changed coordinates
 * back, and pickFont turns the chosen point size into a height. The font button calls the
 * chooseFont callable, which is set to the standard font dialog.
 */
#include "drawing/dialogs/TextDialog.h"

#include <platform/DialogButtons.h>
#include "drawing/dialogs/DialogWidgets.h"

#include <controls/NumEdit.h>

#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace drawing {

namespace {

QFont qfontOf(const TFontDesc& f, int size) {
    QFont q(f.face);
    // A size of 0 or less keeps QFont's default point size.
    if (size > 0) q.setPointSize(size);
    q.setBold((f.style & kBold) != 0);
    q.setItalic((f.style & kItalic) != 0);
    q.setUnderline((f.style & kUnderline) != 0);
    q.setStrikeOut((f.style & kStrikeOut) != 0);
    // A pitch of 2 maps to fixed pitch, the same value pickFont writes back for a fixed-pitch
    // font.
    q.setFixedPitch(f.pitch == 2);
    return q;
}

}  // namespace

TEdTekstDlg::TEdTekstDlg(const TTekst& text, int scale, const TextDialogTexts& texts, QWidget* parent)
    : QDialog(parent), copy_(std::make_unique<TTekst>(0, 0, QString())), scale_(scale == 0 ? 1 : scale) {
    copy_->Assign(text);
    setWindowTitle(texts.caption);

    edNazwa = new QLineEdit(copy_->Name(), this);
    edNazwa->setMaxLength(kMaxNameLength);
    EdX = new controls::TIEdit(this);
    EdY = new controls::TIEdit(this);
    for (controls::TIEdit* e : {EdX, EdY}) {
        e->SetMinimum(-2000000000);
        e->SetMaximum(2000000000);
        e->SetKeepsSeparators(true);  // confirmed with controls::numbersTaken
    }
    EdX->SetFieldName(QStringLiteral("X"));
    EdY->SetFieldName(QStringLiteral("Y"));
    // shownX_ and shownY_ record what the fields start with, so takeValues can tell an untouched
    // field from a changed one.
    shownX_ = copy_->x / scale_;
    shownY_ = copy_->y / scale_;
    EdX->SetValue(shownX_);
    EdY->SetValue(shownY_);
    EdKat = new QSpinBox(this);
    EdKat->setRange(-360, 360);
    EdKat->setValue(copy_->GetAngle());
    EdTekst = new QLineEdit(copy_->text, this);
    lblCzcionka = new QLabel(this);
    btnCzcionka = new QPushButton(texts.fontButton, this);
    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::LeftToDialog);
    OKBtn = buttons.Ok;
    CancelBtn = buttons.Cancel;

    auto* grid = new QGridLayout;
    auto* name = new QLabel(texts.name, this);
    name->setBuddy(edNazwa);
    grid->addWidget(name, 0, 0);
    grid->addWidget(edNazwa, 0, 1, 1, 4);
    grid->addWidget(new QLabel(texts.anchor, this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("- X ="), this), 1, 1);
    grid->addWidget(EdX, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("- Y ="), this), 1, 3);
    grid->addWidget(EdY, 1, 4);
    auto* angle = new QLabel(texts.angle, this);
    angle->setBuddy(EdKat);
    grid->addWidget(angle, 2, 0);
    grid->addWidget(EdKat, 2, 1, 1, 2);
    auto* textLabel = new QLabel(texts.text, this);
    textLabel->setBuddy(EdTekst);
    grid->addWidget(textLabel, 3, 0);
    grid->addWidget(EdTekst, 3, 1, 1, 4);
    grid->addWidget(new QLabel(texts.font, this), 4, 0);
    grid->addWidget(lblCzcionka, 4, 1, 1, 3);
    grid->addWidget(btnCzcionka, 4, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.Row);

    // pointSize is derived from the stored height at this scale before showFont displays it.
    copy_->pointSize = dialogs::pointSizeOf(copy_->font.height, scale_);
    showFont();

    // pickFont calls through this member; it returns nullopt when the user cancels the font
    // dialog.
    chooseFont = [](const QFont& initial, QWidget* owner) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, initial, owner);
        if (!ok) return std::nullopt;
        return f;
    };
    connect(btnCzcionka, &QPushButton::clicked, this, &TEdTekstDlg::pickFont);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // If numbersTaken rejects either coordinate field, OK does nothing and the dialog stays
        // open.
        if (!controls::numbersTaken({EdX, EdY})) return;
        takeValues();
        accept();
    });
}

TEdTekstDlg::~TEdTekstDlg() = default;

void TEdTekstDlg::showFont() {
    lblCzcionka->setText(copy_->font.face + QStringLiteral(", ") + QString::number(copy_->pointSize));
}

void TEdTekstDlg::pickFont() {
    const std::optional<QFont> f = chooseFont(qfontOf(copy_->font, copy_->pointSize), this);
    if (!f) return;
    copy_->font.face = f->family();
    copy_->font.pitch = f->fixedPitch() ? 2 : 0;
    uint8_t style = 0;
    if (f->bold()) style |= kBold;
    if (f->italic()) style |= kItalic;
    if (f->underline()) style |= kUnderline;
    if (f->strikeOut()) style |= kStrikeOut;
    copy_->font.style = style;
    // QFont gives -1 for a font sized in pixels; that is stored as point size 0.
    const int size = f->pointSize() < 0 ? 0 : f->pointSize();
    copy_->pointSize = size;
    // The height is recomputed from the new point size at this scale, so pointSize and font.height
    // stay consistent.
    copy_->font.height = dialogs::heightOfPointSize(size, scale_);
    showFont();
}

void TEdTekstDlg::takeValues() {
    copy_->SetName(edNazwa->text());
    // The anchor is shown in whole millimetres: a coordinate left as shown keeps its exact value.
    const int x = EdX->Value() == shownX_ ? copy_->x : EdX->Value() * scale_;
    const int y = EdY->Value() == shownY_ ? copy_->y : EdY->Value() * scale_;
    copy_->SetAnchor(x, y);
    copy_->SetAngle(EdKat->value());
    copy_->text = EdTekst->text();
}

bool EditText(TTekst& text, int scale, const TextDialogTexts& texts, QWidget* parent) {
    TEdTekstDlg dialog(text, scale, texts, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Only an accepted dialog reaches this line, and the copy then replaces every property of the
    // original.
    text.Assign(dialog.copy());
    return true;
}

}  // namespace drawing
