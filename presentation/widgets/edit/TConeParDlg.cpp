/*
 * Edits a copy of a cone probe's data: its number, the constants A and B, and the sleeve and tip
 * areas. The constructor builds the form and fills the edits from the copy through showProbe. OK
 * checks the four numbers with controls::numbersTaken and then writes the edits back through
 * storeEdits. Load and Save ask for a file name through chooseFile. RunProbeDialog copies the
 * edited data out only when the dialog is accepted.
 */
#include <presentation/widgets/edit/TConeParDlg.h>

#include <controls/NumEdit.h>
#include <controls/SelEdit.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <platform/DialogButtons.h>

#include <QFileDialog>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace presentation {

namespace {

// Caption number slot from the LfConepar language table.
QString form(int slot) { return lang::lng(lang::plotra::LfConepar[slot]); }

// A number edit limited to minimum..maximum and showing one decimal digit.
controls::TFEdit* numberEdit(double minimum, double maximum) {
    auto* e = new controls::TFEdit;
    e->SetMinimum(minimum);
    e->SetMaximum(maximum);
    e->SetDigits(1);
    e->SetKeepsSeparators(true);  // confirmed with controls::numbersTaken
    return e;
}

// "Name(*.ext)|*.ext" into the file dialog's "Name(*.ext)".
QString dialogFilter(const QString& filter) { return filter.section(QLatin1Char('|'), 0, 0); }

}  // namespace

TConeParDlg::TConeParDlg(const ProbeData& probe, QWidget* parent) : QDialog(parent), probe_(probe) {
    setWindowTitle(form(0));
    edNumber = new controls::TSelEdit;
    // These characters are refused in the probe number.
    edNumber->SetDisabledChars(QStringLiteral(",=;"));
    edNumber->setMaxLength(static_cast<int>(kProbeNumberWidth));
    edA = numberEdit(-1000000, 99999);
    edB = numberEdit(-1000000, 99999);
    edSleeveArea = numberEdit(0, 1000000);
    edTipArea = numberEdit(0, 1000000);
    auto* fields = new QFormLayout;
    fields->addRow(form(1), edNumber);
    fields->addRow(form(2), edA);
    fields->addRow(form(3), edB);
    fields->addRow(form(4), edSleeveArea);
    fields->addRow(form(5), edTipArea);

    // Load and Save on the left of the row, OK and Cancel on its right.
    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::Accepts, form(6), form(7));
    btnLoad = new QPushButton(form(8), this);
    btnSave = new QPushButton(form(9), this);
    buttons.Row->insertWidget(0, btnLoad);
    buttons.Row->insertWidget(1, btnSave);
    connect(btnLoad, &QPushButton::clicked, this, &TConeParDlg::load);
    connect(btnSave, &QPushButton::clicked, this, &TConeParDlg::save);

    // chooseFile returns an empty name when the file dialog is cancelled, and load and save act
    // only on a non-empty name.
    chooseFile = [this](bool saving) {
        // Only the part of the filter caption before '|' is given to the file dialog.
        const QString filter = dialogFilter(form(10));
        return saving ? QFileDialog::getSaveFileName(this, QString(), QString(), filter)
                      : QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    };

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons.Row);
    // Runs after the edits exist, so they open showing the probe copy.
    showProbe();
}

void TConeParDlg::showProbe() {
    // The stored number is CP1250 bytes, so it is decoded for display and encoded again in
    // storeEdits.
    edNumber->setText(platform::fromCp1250(probe_.No));
    edA->SetValue(probe_.A);
    edB->SetValue(probe_.B);
    edSleeveArea->SetValue(probe_.SleeveArea);
    edTipArea->SetValue(probe_.TipArea);
}

void TConeParDlg::storeEdits() {
    const std::string no = platform::toCp1250(edNumber->text());
    // Cuts the encoded number to kProbeNumberWidth bytes: with a width of 8, a 10-byte number
    // keeps its first 8 bytes.
    probe_.No = no.size() > kProbeNumberWidth ? no.substr(0, kProbeNumberWidth) : no;
    probe_.A = edA->Value();
    probe_.B = edB->Value();
    probe_.SleeveArea = edSleeveArea->Value();
    probe_.TipArea = edTipArea->Value();
}

void TConeParDlg::load() {
    if (!chooseFile(false).isEmpty()) showProbe();
}

void TConeParDlg::save() {
    // If any number is refused, nothing is stored.
    if (!controls::numbersTaken({edA, edB, edSleeveArea, edTipArea})) return;
    if (!chooseFile(true).isEmpty()) storeEdits();
}

void TConeParDlg::accept() {
    // A refused number keeps the dialog open with the data unchanged.
    if (!controls::numbersTaken({edA, edB, edSleeveArea, edTipArea})) return;
    storeEdits();
    QDialog::accept();
}

bool RunProbeDialog(ProbeData& probe, QWidget* parent) {
    TConeParDlg dialog(probe, parent);
    // On Cancel, probe is left exactly as passed in.
    if (dialog.exec() != QDialog::Accepted) return false;
    probe = dialog.probe();
    return true;
}

}  // namespace presentation
