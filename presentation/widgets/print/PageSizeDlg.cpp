/*
 * Edits page margins, paper format and orientation, with a preview of the page's shape. All state
 * sits in form_. takeOver copies the widgets into form_, applyPaper and applyPrinterMargins change
 * form_, and showForm writes form_ back with signals blocked, so showing never re-runs the
 * handlers. Each change runs takeOver, then a recompute, then showForm. RunPageSizeDialog loads a
 * page setup, and on OK record() merges form_ into the setup kept from loading.
 */
#include <presentation/widgets/print/PageSizeDlg.h>

#include <platform/DialogButtons.h>

#include <controls/NumEdit.h>
#include <controls/ScrollPaint.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Numbers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace presentation {

namespace {

QString text(int slot) { return lang::lng(lang::plotra::Lffg_ustst[slot]); }

// Every millimetre edit takes whole numbers from 0 to 10000.
controls::TIEdit* mmEdit() {
    auto* e = new controls::TIEdit;
    e->SetMinimum(0);
    e->SetMaximum(10000);
    e->SetKeepsSeparators(true);  // confirmed with controls::numbersTaken
    e->SetTakes(QString::fromStdString(platform::takesWhole("millimetres")));
    return e;
}

// The edit's millimetres, or `kept` while its text is no whole number (to be refused on OK).
int32_t millimetres(const controls::TIEdit* e, int32_t kept) { return e->ReadsAsNumber() ? e->Value() : kept; }

}  // namespace

TRozmiarRysunkuDlg::TRozmiarRysunkuDlg(std::function<PrinterMargins()> printerMargins, QWidget* parent)
    : QDialog(parent), printerMargins_(std::move(printerMargins)) {
    setWindowTitle(text(0));
    EdLewy = mmEdit();
    EdPrawy = mmEdit();
    EdDolny = mmEdit();
    EdGorny = mmEdit();
    MarginesyDruk = new QCheckBox(text(6));
    auto* margins = new QGroupBox(text(1));
    auto* marginForm = new QFormLayout(margins);
    marginForm->addRow(text(2), EdLewy);
    marginForm->addRow(text(3), EdPrawy);
    marginForm->addRow(text(4), EdDolny);
    marginForm->addRow(text(5), EdGorny);
    marginForm->addRow(MarginesyDruk);

    NazwaPapCombo = new QComboBox;
    for (int i = 0; i < kOfferedPaperCount; ++i)
        NazwaPapCombo->addItem(drawing::PaperFormatName(kFirstOfferedPaper + i));
    EdSzer = mmEdit();
    EdWys = mmEdit();
    // Width and height only show the sizes that applyPaper derives from the chosen paper.
    EdSzer->setReadOnly(true);
    EdWys->setReadOnly(true);
    auto* size = new QGroupBox(text(7));
    auto* sizeForm = new QFormLayout(size);
    sizeForm->addRow(NazwaPapCombo);
    sizeForm->addRow(text(8), EdSzer);
    sizeForm->addRow(text(9), EdWys);

    rbPortrait = new QRadioButton(text(11));
    rbLandscape = new QRadioButton(text(12));
    auto* orientation = new QGroupBox(text(10));
    auto* orientationLayout = new QVBoxLayout(orientation);
    orientationLayout->addWidget(rbPortrait);
    orientationLayout->addWidget(rbLandscape);

    ScrollPaint = new controls::TScrollPaint;
    ScrollPaint->setMinimumSize(160, 160);
    // The preview draws just the page's white rectangle; an empty rectangle, such as one in a
    // viewport with no room, draws nothing.
    ScrollPaint->OnPaintPage = [this](QPainter& p) {
        const QRect r = previewRect();
        if (r.isEmpty()) return;
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(r);
    };

    const platform::OkCancelRow buttons =
        platform::okCancelRow(this, platform::OkClick::Accepts, QStringLiteral("&OK"), text(13));

    auto* left = new QVBoxLayout;
    left->addWidget(margins);
    left->addWidget(size);
    left->addWidget(orientation);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(ScrollPaint, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons.Row);

    // A fresh dialog: A4 portrait with its sizes.
    rbPortrait->setChecked(true);
    // Combo index i stands for paper format kFirstOfferedPaper + i, so choice 0 is the first
    // format offered.
    form_.PaperChoice = 0;
    applyPaper(form_);
    showForm();

    connect(NazwaPapCombo, &QComboBox::currentIndexChanged, this, [this] { paperOrOrientationChanged(); });
    // Only the landscape button is connected: the two radio buttons share a group box, so toggling
    // portrait toggles landscape too.
    connect(rbLandscape, &QRadioButton::toggled, this, [this] { paperOrOrientationChanged(); });
    connect(MarginesyDruk, &QCheckBox::toggled, this, [this] { fromPrinterChanged(); });
    // All six edits take their text over on leaving, including the read-only size edits.
    for (controls::TIEdit* e : {EdLewy, EdPrawy, EdDolny, EdGorny, EdSzer, EdWys})
        e->OnExit = [this](controls::NumberEdit*) { takeOver(); };
}

// Leaves MarginesyDruk alone; its checked state is the source of form_.FromPrinter and is never
// set from it.
void TRozmiarRysunkuDlg::showForm() {
    const QSignalBlocker blockCombo(NazwaPapCombo);
    const QSignalBlocker blockLandscape(rbLandscape);
    const QSignalBlocker blockPortrait(rbPortrait);
    // A margin typed as no whole number stays as typed, to be refused on OK, unless the printer's
    // margins replace it.
    const auto showMargin = [this](controls::TIEdit* e, int32_t mm) {
        if (e->ReadsAsNumber() || form_.FromPrinter) e->SetValue(mm);
    };
    showMargin(EdLewy, form_.Left);
    showMargin(EdPrawy, form_.Right);
    showMargin(EdDolny, form_.Bottom);
    showMargin(EdGorny, form_.Top);
    EdSzer->SetValue(form_.Width);
    EdWys->SetValue(form_.Height);
    NazwaPapCombo->setCurrentIndex(form_.PaperChoice);
    rbLandscape->setChecked(form_.Landscape);
    rbPortrait->setChecked(!form_.Landscape);
    // Repaints the preview for the sizes just shown.
    ScrollPaint->viewport()->update();
}

void TRozmiarRysunkuDlg::loadRecord(const drawing::TPageSetup& page) {
    base_ = page;
    // FromPrinter survives loading, so form_ keeps agreeing with the check box, which loading does
    // not change.
    const bool fromPrinter = form_.FromPrinter;
    form_ = pageSizeFormFrom(page);
    form_.FromPrinter = fromPrinter;
    showForm();
}

// A field whose text does not read as a whole number keeps its previous value in form_.
void TRozmiarRysunkuDlg::takeOver() {
    form_.Left = millimetres(EdLewy, form_.Left);
    form_.Right = millimetres(EdPrawy, form_.Right);
    form_.Bottom = millimetres(EdDolny, form_.Bottom);
    form_.Top = millimetres(EdGorny, form_.Top);
    form_.Width = millimetres(EdSzer, form_.Width);
    form_.Height = millimetres(EdWys, form_.Height);
    // An empty combo reports -1, so the choice falls back to 0.
    form_.PaperChoice = std::max(0, NazwaPapCombo->currentIndex());
    form_.Landscape = rbLandscape->isChecked();
    form_.FromPrinter = MarginesyDruk->isChecked();
    ScrollPaint->viewport()->update();
}

void TRozmiarRysunkuDlg::paperOrOrientationChanged() {
    takeOver();
    applyPaper(form_);
    showForm();
}

void TRozmiarRysunkuDlg::fromPrinterChanged() {
    takeOver();
    // The printer's margins are asked for through the callback only while the box is checked.
    if (form_.FromPrinter) applyPrinterMargins(form_, printerMargins_());
    // Shown before the edits are disabled: a disabled edit loses the focus and takes its text over.
    showForm();
    // The margin edits accept typing only while the printer's margins are not in use.
    for (controls::TIEdit* e : {EdLewy, EdPrawy, EdDolny, EdGorny}) e->setEnabled(!form_.FromPrinter);
}

QRect TRozmiarRysunkuDlg::previewRect() const {
    const QSize box = ScrollPaint->viewport()->size();
    return pagePreviewRect(box.width(), box.height(), form_.Width, form_.Height, form_.Landscape);
}

drawing::TPageSetup TRozmiarRysunkuDlg::record() const { return pageSetupFrom(form_, base_); }

// The showing_ guard lets this run only on the first show, after loadRecord has filled the form.
// Later shows keep whatever the user set.
void TRozmiarRysunkuDlg::showEvent(QShowEvent* event) {
    // The sizes of the paper shown, in the orientation shown.
    if (!showing_) {
        showing_ = true;
        takeOver();
        applyPaper(form_);
        showForm();
    }
    QDialog::showEvent(event);
}

void TRozmiarRysunkuDlg::accept() {
    // Only the four margin edits are checked, since width and height are read-only. When one
    // refuses, the dialog stays open.
    if (!controls::numbersTaken({EdLewy, EdPrawy, EdDolny, EdGorny})) return;
    takeOver();
    QDialog::accept();
}

// page changes only when the dialog is accepted.
bool RunPageSizeDialog(drawing::TPageSetup& page, QWidget* parent, std::function<PrinterMargins()> printerMargins) {
    TRozmiarRysunkuDlg dialog(std::move(printerMargins), parent);
    dialog.loadRecord(page);
    if (dialog.exec() != QDialog::Accepted) return false;
    page = dialog.record();
    return true;
}

}  // namespace presentation
