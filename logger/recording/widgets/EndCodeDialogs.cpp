/*
 * Holds three dialogs used at the end of a test. TfrmTestEnd lets the user pick an end code from
 * radio buttons and stores it in the TestRecord. TfrmEndCodeEdit edits the ten end-code
 * descriptions kept in the FlagTable. TNotesDlg edits the notes stored for the test file. The
 * descriptions are stored as CP1250 byte strings: they are converted to QString on every read and
 * back only when an edit is accepted. The picker opens the editor and, after OK there, rebuilds
 * its buttons and keeps the selected index.
 */
#include "recording/widgets/EndCodeDialogs.h"

#include <platform/DialogButtons.h>

#include "controls/XStrGrid.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Cp1250.h"
#include "platform/Prompter.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace recording {

// Converts all ten stored texts afresh on each call, so the dialogs always see what the FlagTable
// holds now.
EndCodeTextArray currentEndCodeTexts(const FlagTable& flags) {
    EndCodeTextArray t;
    for (int k = 0; k < 10; ++k)
        t[static_cast<std::size_t>(k)] = platform::fromCp1250(flags.EndCodeTexts[static_cast<std::size_t>(k)]);
    return t;
}

// ---- Test end

TfrmTestEnd::TfrmTestEnd(FlagTable& flags, TestRecord& test, QWidget* parent)
    : QDialog(parent), flags_(flags), test_(test) {
    setObjectName(QStringLiteral("frmTestEnd"));
    setWindowTitle(QStringLiteral("Test end description"));
    auto* root = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Select end test code:"), this);
    items_ = new QVBoxLayout(box);
    group_ = new QButtonGroup(this);
    root->addWidget(box);
    auto* edit = new QPushButton(QStringLiteral("Edit descriptions"), this);
    connect(edit, &QPushButton::clicked, this, &TfrmTestEnd::editDescriptions);
    root->addWidget(edit);
    root->addLayout(
        platform::okCancelRow(this, platform::OkClick::Accepts, QStringLiteral("&OK"), QStringLiteral("&Cancel")).Row);
    // The first build checks item 0.
    rebuild(0);
}

void TfrmTestEnd::rebuild(int selected) {
    // Old buttons are taken out of the group and deleted; deleting a widget also removes it from
    // the items_ layout.
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    const QStringList texts = endCodeItems(currentEndCodeTexts(flags_));
    for (int k = 0; k < texts.size(); ++k) {
        auto* rb = new QRadioButton(texts[k], this);
        // Each button's id is its list index k, so checkedId maps straight back to an item.
        group_->addButton(rb, k);
        items_->addWidget(rb);
    }
    // If the index is out of range, button() returns null and no button is checked.
    selectItem(selected);
}

// checkedId is -1 when no button is checked; max turns that into item 0.
int TfrmTestEnd::selectedItem() const { return std::max(0, group_->checkedId()); }

void TfrmTestEnd::selectItem(int item) {
    if (QAbstractButton* b = group_->button(item)) b->setChecked(true);
}

void TfrmTestEnd::editDescriptions() {
    const int selected = selectedItem();
    // The index is saved first because rebuild recreates every button. The rebuild happens only if
    // the editor was accepted.
    if (ShowEndCodeEditor(flags_, this)) rebuild(selected);
}

void TfrmTestEnd::accept() {
    test_.EndCode = endCodeOfItem(selectedItem());
    QDialog::accept();
}

// ---- End code descriptions

TfrmEndCodeEdit::TfrmEndCodeEdit(FlagTable& flags, QWidget* parent) : QDialog(parent), flags_(flags) {
    setObjectName(QStringLiteral("frmEndCodeEdit"));
    setWindowTitle(QStringLiteral("End codes description"));
    auto* root = new QVBoxLayout(this);
    grid_ = new controls::TXStrGrid(this);
    grid_->setObjectName(QStringLiteral("grEndCodesDesc"));
    grid_->SetColCount(2);
    // Rows 1 to 10 carry the ten codes. Row k is labelled "Code 9" plus k-1, so row 1 reads "Code
    // 90" and row 10 reads "Code 99".
    grid_->SetRowCount(11);
    grid_->SetOptions(grid_->Options() | controls::TGridOption::goEditing);
    const EndCodeTextArray texts = currentEndCodeTexts(flags_);
    for (int k = 1; k <= 10; ++k) {
        grid_->SetCellText(0, k, QStringLiteral("Code 9") + QString::number(k - 1));
        grid_->SetCellText(1, k, texts[static_cast<std::size_t>(k - 1)]);
    }
    grid_->SetColWidths(0, 80);
    grid_->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(grid_);
    root->addLayout(
        platform::okCancelRow(this, platform::OkClick::Accepts, QStringLiteral("&OK"), QStringLiteral("&Cancel")).Row);
    resize(520, 360);
}

void TfrmEndCodeEdit::accept() {
    EndCodeTextArray edited;
    // Column 1, rows 1 to 10, goes into indices 0 to 9.
    for (int k = 0; k < 10; ++k) edited[static_cast<std::size_t>(k)] = grid_->Cells(1, k + 1);
    EndCodeTextArray texts = currentEndCodeTexts(flags_);
    // applyEndCodeDescriptions works on a copy. A non-empty refusal is shown, the dialog stays
    // open, and the FlagTable is not changed.
    const QString refusal = applyEndCodeDescriptions(edited, texts);
    if (!refusal.isEmpty()) {
        platform::prompter().warning(refusal);
        return;
    }
    for (int k = 0; k < 10; ++k)
        flags_.EndCodeTexts[static_cast<std::size_t>(k)] = platform::toCp1250(texts[static_cast<std::size_t>(k)]);
    QDialog::accept();
}

// ---- Notes

TNotesDlg::TNotesDlg(const QString& testFileName, QWidget* parent) : QDialog(parent), testFile_(testFileName) {
    setObjectName(QStringLiteral("NotesDlg"));
    setWindowTitle(lang::lng(lang::vardex::LfNOTES[0]));
    auto* root = new QVBoxLayout(this);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    // Lines are joined with '\n' here, and accept splits on '\n' again, so each line maps back to
    // one entry.
    memo_->setPlainText(loadNotes(testFile_).join(QLatin1Char('\n')));
    root->addWidget(memo_);
    root->addLayout(platform::okCancelRow(this, platform::OkClick::Accepts, lang::lng(lang::vardex::LfNOTES[1]),
                                          lang::lng(lang::vardex::LfNOTES[2]))
                        .Row);
    memo_->setFocus();
    resize(480, 320);
}

void TNotesDlg::accept() {
    QString error;
    // If saving fails, the error is shown and the dialog stays open with the typed text kept.
    if (!saveNotes(testFile_, memo_->toPlainText().split(QLatin1Char('\n')), &error)) {
        platform::prompter().error(error);
        return;
    }
    QDialog::accept();
}

bool ShowTestEnd(FlagTable& flags, TestRecord& test, QWidget* parent) {
    TfrmTestEnd dlg(flags, test, parent);
    return dlg.exec() == QDialog::Accepted;
}

bool ShowEndCodeEditor(FlagTable& flags, QWidget* parent) {
    TfrmEndCodeEdit dlg(flags, parent);
    return dlg.exec() == QDialog::Accepted;
}

void ShowNotes(const conelink::ConeSession& link, QWidget* parent) {
    // With no test file name there are no notes to load, so no dialog opens.
    if (link.TestFileName.empty()) return;
    TNotesDlg dlg(platform::fromCp1250(link.TestFileName), parent);
    dlg.exec();
}

}  // namespace recording
