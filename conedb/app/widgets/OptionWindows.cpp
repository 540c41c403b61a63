/*
 * Two dialogs over the session: a backup list that restores a chosen backup over the live database
 * after a warning, and a colour scheme editor. The editor keeps the scheme it was opened with and
 * a working copy. Six menu buttons write colours into the copy, and four check boxes override some
 * of them with standard colours. Every change goes through updatePreview, which repaints the
 * swatches and a preview panel. The "other colour" entry opens a colour dialog guarded by
 * KeysRefusedInWords, which shows an error for any keystroke that would make a field invalid.
 */
#include "pelmora/widgets/OptionWindows.h"

#include <platform/DialogButtons.h>

#include "conedb/DatabaseFile.h"
#include "lang/PelmoraStrings.h"
#include "lang/Text.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValidator>
#include <array>

namespace pelmora {

namespace {
using lang::lng;
namespace T = lang::pelmora;
// Returns the text at `slot` of the colour form's language table; the constructor takes every
// visible caption of the form from here.
QString C(int slot) { return lng(T::LfColorFrm[slot]); }

// The colour dialog's number fields (hue to blue) and its colour code would drop a key that makes
// their text no value without a word, and the digits around it would join ("1,5" became 15): such a
// key is refused in words that name the field and what it takes.
class KeysRefusedInWords : public QObject {
public:
    // Parented to the dialog, so it is destroyed with it; it must be built after the dialog's
    // widgets exist, since it finds the fields through their labels.
    explicit KeysRefusedInWords(QDialog& dialog) : QObject(&dialog) {
        // Only a field that is some label's buddy gets a name and a filter; an unlabelled field is
        // not watched.
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            QWidget* field = label->buddy();
            if (!qobject_cast<QAbstractSpinBox*>(field) && !qobject_cast<QLineEdit*>(field)) continue;
            // The '&' mnemonic marker is removed so the error quotes the label as it reads on
            // screen.
            names_[field] = label->text().remove(QLatin1Char('&'));
            field->installEventFilter(this);
            // A spin box receives typing in its inner line edit, so that edit is watched too,
            // under the box's name.
            for (QLineEdit* inner : field->findChildren<QLineEdit*>()) {
                names_[inner] = names_[field];
                inner->installEventFilter(this);
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Anything but a key press is passed on; returning false lets the field handle it as
        // usual.
        if (e->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        // Keys without printable text (arrows, Backspace, Enter) and shortcuts with Ctrl, Alt or
        // Meta are never refused.
        if (key->text().isEmpty() || !key->text().at(0).isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // The watched object is either the spin box itself or its inner edit, in which case the
        // box is the edit's parent.
        auto* box = qobject_cast<QSpinBox*>(widget) ? static_cast<QSpinBox*>(widget)
                                                    : qobject_cast<QSpinBox*>(widget->parentWidget());
        auto* edit = qobject_cast<QLineEdit*>(widget);
        if (!edit && box) edit = box->findChild<QLineEdit*>();
        // Neither a spin box nor a line edit: the key goes through.
        if (!edit) return false;
        // The text as the key would make it.
        QString text = edit->text();
        // A selection is replaced by the key, otherwise the key goes in at the cursor: text "12"
        // with the "2" selected and key "," gives "1," with pos 2.
        int pos = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        if (edit->hasSelectedText()) text.remove(pos, edit->selectedText().size());
        text.insert(pos, key->text());
        pos += static_cast<int>(key->text().size());
        QString takes;
        if (box) {
            // Called through QAbstractSpinBox, where validate is public; QSpinBox's override is
            // protected and is still reached by virtual dispatch. Intermediate text, such as an
            // empty field, passes, so only a key that makes the text Invalid is refused.
            if (static_cast<QAbstractSpinBox*>(box)->validate(text, pos) != QValidator::Invalid) return false;
            takes = QString::fromStdString(platform::takesWhole()) +
                    QStringLiteral(" from %1 to %2").arg(box->minimum()).arg(box->maximum());
        } else {
            // A line edit without a validator accepts any key.
            if (!edit->validator() || edit->validator()->validate(text, pos) != QValidator::Invalid) return false;
            takes = QStringLiteral(R"(a colour code: "#" and six hexadecimal digits)");
        }
        // Looked up under the watched widget; a box and its inner edit hold the same name.
        platform::prompter().error(platform::typedNumberRefusal(names_.value(widget), text, takes));
        // Returning true swallows the key, so the field's text stays as it was.
        return true;
    }

private:
    // Field name for each watched widget: spin boxes, line edits, and the inner edits of spin
    // boxes.
    QHash<QObject*, QString> names_;
};
}  // namespace

// An empty backupFolder means the database module's default backup folder.
TfrmBackup::TfrmBackup(Session& session, QWidget* parent, QString backupFolder)
    : QDialog(parent),
      session_(session),
      folder_(backupFolder.isEmpty() ? conedb::backupFolder() : std::move(backupFolder)) {
    setWindowTitle(QStringLiteral("Restore Backup"));
    setWindowFlags(windowFlags() | Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select date of backup to restore"), this));
    list = new QListWidget(this);
    layout->addWidget(list);
    restoreBtn = new QPushButton(QStringLiteral("Restore database"), this);
    layout->addWidget(restoreBtn);
    connect(restoreBtn, &QPushButton::clicked, this, &TfrmBackup::restore);
    applyScheme(this, session_.scheme, false);
}

// Each showing re-reads the folder, so backups made while the dialog was hidden are listed.
void TfrmBackup::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    listBackups();
}

void TfrmBackup::listBackups() {
    list->clear();
    // Kept so that list row i maps to entries_[i] when restoring.
    entries_ = pelmora::listBackups(folder_);
    for (const BackupEntry& b : entries_) list->addItem(b.display);
    // The first entry is preselected so Restore works without a click; an empty folder is reported
    // at once.
    if (!entries_.empty())
        list->setCurrentRow(0);
    else
        platform::prompter().info(QStringLiteral("Can't find any backup"));
}

void TfrmBackup::restore() {
    const int row = list->currentRow();
    // With nothing listed or nothing selected, there is no prompt and no restore.
    if (entries_.empty() || row < 0) return;
    // Cancel is the default button, so Enter alone does not overwrite the database.
    if (platform::prompter().message(platform::MsgKind::Warning, QStringLiteral("!!! Warning !!!"),
                                     QStringLiteral("Backup restore will remove your current database.\r Are You "
                                                    "sure You want to proceede ?"),
                                     platform::Buttons::OkCancelDefaultCancel) != platform::Answer::Ok)
        return;
    const QString source = entries_[size_t(row)].path;
    QString error;
    // On failure the error is shown and the dialog stays open for another choice.
    if (!restoreBackup(session_.db, source, session_.databasePath, folder_, &error)) {
        platform::prompter().error(error);
        return;
    }
    platform::prompter().info(QStringLiteral("File restored :") + source);
    accept();
}

// preset_ keeps the scheme as given, for the automatic entries; picked_ is the working copy that
// the pickers change.
TColorForm::TColorForm(const ColorScheme& scheme, QWidget* parent) : QDialog(parent), preset_(scheme), picked_(scheme) {
    setWindowTitle(C(0));
    auto* grid = new QGridLayout(this);
    // Three groups of two pickers: "View" (main colour, button font), "Fields" and "Labels"
    // (background, font); each group's check box stands beside its first picker.
    const int pickerSlot[] = {16, 19, 22, 25, 27, 30};
    const int captionSlot[] = {2, 3, 5, 6, 7, 8};
    const int groupSlot[] = {1, 4, 9};
    std::array<QGridLayout*, 3> groups{};
    for (int g = 0; g < 3; ++g) {
        auto* box = new QGroupBox(C(groupSlot[g]), this);
        groups[size_t(g)] = new QGridLayout(box);
        grid->addWidget(box, g, 0, 1, 3);
    }
    // Picker i sits in group i / 2, row i % 2: i = 3 (FieldFont) goes to group 1, row 1.
    for (int i = 0; i < 6; ++i) {
        const auto picker = static_cast<Picker>(i);
        QGridLayout* gl = groups[size_t(i / 2)];
        QWidget* box = gl->parentWidget();
        gl->addWidget(new QLabel(C(captionSlot[i]), box), i % 2, 0);
        auto* button = new QPushButton(box);
        button->setMinimumWidth(60);
        auto* menu = new QMenu(button);
        automaticEntries[size_t(i)] =
            menu->addAction(C(pickerSlot[i]), this, [this, picker] { pickAutomatic(picker); });
        otherEntries[size_t(i)] = menu->addAction(C(pickerSlot[i] + 1), this, [this, picker] {
            // The dialog's own fields, whose keys it can check, on every desktop.
            QColorDialog dialog(toQColor(pickerColor(picker)), this);
            // Non-native, so the dialog's fields are Qt widgets that the key filter can find and
            // watch.
            dialog.setOption(QColorDialog::DontUseNativeDialog);
            // Owned by the dialog, so it is freed when the stack dialog goes out of scope.
            new KeysRefusedInWords(dialog);
            // A colour is taken only from an accepted dialog with a valid colour; Cancel leaves
            // picked_ unchanged.
            if (runModal(dialog) == QDialog::Accepted && dialog.selectedColor().isValid())
                pick(picker, fromQColor(dialog.selectedColor()));
        });
        button->setMenu(menu);
        pickers[size_t(i)] = button;
        gl->addWidget(button, i % 2, 1);
    }
    MainStd = new QCheckBox(C(18), groups[0]->parentWidget());
    BtnFontStd = new QCheckBox(C(21), groups[0]->parentWidget());
    FieldStd = new QCheckBox(C(24), groups[1]->parentWidget());
    LabelTrans = new QCheckBox(C(29), groups[2]->parentWidget());
    groups[0]->addWidget(MainStd, 0, 2);
    groups[0]->addWidget(BtnFontStd, 1, 2);
    groups[1]->addWidget(FieldStd, 0, 2);
    groups[2]->addWidget(LabelTrans, 0, 2);
    // Each box starts checked when the given scheme already uses the standard colours; FieldStd
    // needs both field colours to be standard.
    MainStd->setChecked(scheme.formCl == clBtnFace);
    BtnFontStd->setChecked(scheme.btnFCl == clBlack);
    FieldStd->setChecked(scheme.fieldCl == clBtnFace && scheme.fieldFCl == clBlack);
    LabelTrans->setChecked(scheme.labTr);
    // Toggling a box changes what scheme() returns, so the preview and the enabled pickers follow
    // it.
    for (QCheckBox* b : {MainStd, BtnFontStd, FieldStd, LabelTrans})
        connect(b, &QCheckBox::toggled, this, &TColorForm::updatePreview);

    previewPanel = new QFrame(this);
    previewPanel->setFrameShape(QFrame::Box);
    auto* pg = new QGridLayout(previewPanel);
    pg->addWidget(new QLabel(C(14), previewPanel), 0, 0);
    const int sample[] = {13, 12, 11, 10};
    for (int i = 0; i < 4; ++i) {
        pg->addWidget(new QLabel(C(sample[i]), previewPanel), i + 1, 0);
        auto* e = new QLineEdit(QStringLiteral("100"), previewPanel);
        e->setReadOnly(true);
        markDataField(e);
        pg->addWidget(e, i + 1, 1);
    }
    pg->addWidget(new QPushButton(C(15), previewPanel), 5, 0, 1, 2);
    grid->addWidget(previewPanel, 0, 3, 3, 1);
    grid->addLayout(platform::okCancelRow(this, platform::OkClick::Accepts).Row, 3, 2, 1, 2);
    // The dialog itself keeps the scheme it was opened with; only the preview follows edits.
    applyScheme(this, scheme, false);
    // Sets the swatches, the enabled pickers and the preview for the starting state.
    updatePreview();
}

// Returns a reference into `s`, so one switch serves both reading and writing; LabelFont maps to
// labFCl.
TColor& TColorForm::colorOf(ColorScheme& s, Picker picker) const {
    switch (picker) {
    case Picker::Main: return s.formCl;
    case Picker::ButtonFont: return s.btnFCl;
    case Picker::Field: return s.fieldCl;
    case Picker::FieldFont: return s.fieldFCl;
    case Picker::Label: return s.labCl;
    case Picker::LabelFont: break;
    }
    return s.labFCl;
}

void TColorForm::pick(Picker picker, TColor color) {
    colorOf(picked_, picker) = color;
    updatePreview();
}

void TColorForm::pickAutomatic(Picker picker) {
    // A copy, because colorOf takes a non-const scheme; the automatic colour is the one the dialog
    // was opened with.
    ColorScheme preset = preset_;
    pick(picker, colorOf(preset, picker));
}

TColor TColorForm::pickerColor(Picker picker) const {
    ColorScheme picked = picked_;
    return colorOf(picked, picker);
}

// The check boxes win over picked colours, while picked_ keeps the user's choices, so unchecking a
// box brings them back.
ColorScheme TColorForm::scheme() const {
    ColorScheme s = picked_;
    if (MainStd->isChecked()) s.formCl = clBtnFace;
    if (BtnFontStd->isChecked()) s.btnFCl = clBlack;
    if (FieldStd->isChecked()) {
        s.fieldCl = clBtnFace;
        s.fieldFCl = clBlack;
    }
    s.labTr = LabelTrans->isChecked();
    return s;
}

void TColorForm::updatePreview() {
    // A picker overridden by a check box is disabled; FieldStd disables both field pickers.
    pickers[0]->setEnabled(!MainStd->isChecked());
    pickers[1]->setEnabled(!BtnFontStd->isChecked());
    pickers[2]->setEnabled(!FieldStd->isChecked());
    pickers[3]->setEnabled(!FieldStd->isChecked());
    pickers[4]->setEnabled(!LabelTrans->isChecked());
    // Each picker shows its colour.
    for (int i = 0; i < 6; ++i) {
        QPixmap swatch(24, 12);
        swatch.fill(toQColor(pickerColor(static_cast<Picker>(i))));
        pickers[size_t(i)]->setIcon(QIcon(swatch));
    }
    // The preview takes scheme(), with the overrides applied.
    applyScheme(previewPanel, scheme(), true);
}

}  // namespace pelmora
