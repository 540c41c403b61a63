#pragma once
// Base of the edits that filter typed characters: a key press becomes the character the edit would
// receive (controls/KeyChars.h); the owner's key-press hook sees it first and may change or clear
// it; then the edit's filter lets it through or refuses it with a beep (platform::prompter()).
//
// Enter and Escape inside a dialog belong to the dialog (default and cancel buttons) and are not
// filtered; nor are the editing keys (select all, copy, cut, undo, redo: controls::isEditingKey),
// which type nothing.
//
// An edit that holds a decimal number (DecimalComma) takes a comma as its decimal point, as the
// decimal key of many keyboards types it: typed, pasted or dropped where the text would then hold no
// other "," or ".", the comma goes in as "."; anywhere else it is refused with a beep (a pasted or
// dropped text holding it is refused whole), never dropped from a number it would change.
//
// A character typed into an edit that holds its maximum length is refused with a word too ("takes at
// most 10 characters"), not dropped unseen.
//
// A refused character is never dropped unseen: the beep comes with a word at the field, naming it
// and what it takes (platform::typedNumberRefusal). An edit that keeps separators (a number edit or a
// text field holding a number, of a dialog that confirms with controls::numbersTaken or reads the
// text as typed) takes a "," or "." its filter refuses into the text as typed,
// so that the digits around it never join into another number ("20,5" never becomes 205); the text
// is then refused whole when the dialog is confirmed (controls::numbersTaken, NumEdit.h).
#include <QClipboard>
#include <QLineEdit>
#include <optional>

namespace controls {

// A one-line edit that filters typed characters.
class CharEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CharEdit(QWidget* parent = nullptr);

    // Wide enough for the widest text the edit may hold (widestText()), so that a layout never
    // squeezes a value out of sight.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // Whether entering the edit selects its whole text, so that typing replaces the
    // value. Number fields turn it on.
    bool SelectOnEntry() const { return selectOnEntry_; }
    void SetSelectOnEntry(bool on) { selectOnEntry_ = on; }

    // Whether the edit holds a decimal number whose point may come as a comma (see above). The
    // floating-point number edit turns it on.
    bool DecimalComma() const { return decimalComma_; }
    void SetDecimalComma(bool on) { decimalComma_ = on; }

    // Whether a "," or "." the filter refuses goes into the text as typed (see above).
    bool KeepsSeparators() const { return keepsSeparators_; }
    void SetKeepsSeparators(bool on) { keepsSeparators_ = on; }

    // The field's name in the words that refuse what was typed: the one given, else the caption of the
    // label whose buddy the edit is (without its mnemonic marks).
    QString FieldName() const;
    void SetFieldName(const QString& name) { fieldName_ = name; }
    // What the field takes, in those words: "whole millimetres" (platform::takesWhole). The one given,
    // else the edit's own (a whole number, a decimal number, the characters of its list).
    QString Takes() const { return takes_.isEmpty() ? defaultTakes() : takes_; }
    void SetTakes(const QString& takes) { takes_ = takes; }
    // The words that refuse `typed` (a key, a pasted piece or the whole text) in this field.
    QString Refusal(const QString& typed) const;
    // The word shown at the field for the last refused character, while it shows.
    QString ShownRefusal() const;

protected:
    // The text as it will be once a typed or pasted text has replaced the selection, and where that
    // text goes in.
    QString textWithoutSelection() const;
    int insertionPoint() const;

    // The widest text the edit may hold: its maximum length in digits (a limit above 64 characters
    // gives none). Number edits give their widest value.
    virtual QString widestText() const;
    virtual QString defaultTakes() const;

    // Refuses `typed` with a beep and its word shown at the field, saying the field takes `takes`
    // (by default what it takes, Takes()).
    void refuse(const QString& typed, const QString& takes = {});

    // The owner's hook; may change the key or set it to 0 (swallowed).
    virtual void keyPressHook(char16_t& key);
    // Whether the (possibly changed) key may reach the edit.
    virtual bool keyPasses(char16_t key) const = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // The paths of pasted and dropped text, for DecimalComma.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void deliver(char16_t key, char16_t typed, QKeyEvent* event);
    // `piece` as it goes in at `at` into `text`: with DecimalComma its comma made the decimal point,
    // nothing when that comma can be none.
    std::optional<QString> adopted(const QString& piece, const QString& text, int at) const;
    // Pastes the text of the clipboard's `mode`, taking a comma in it as DecimalComma says.
    void pasteAdopted(QClipboard::Mode mode);

    bool selectOnEntry_ = false;
    bool decimalComma_ = false;
    bool keepsSeparators_ = false;
    QString fieldName_;
    QString takes_;
    QString shownRefusal_;
};

}  // namespace controls
