#pragma once
// Base of the edits that filter typed characters: a key press becomes the character the edit would
// receive (controls/KeyChars.h); the owner's key-press hook sees it first and may change or clear
// it; then the edit's filter lets it through or refuses it with a beep (platform::prompter()).
//
// Enter and Escape inside a dialog belong to the dialog (default and cancel buttons) and are not
// filtered.
//
// An edit that holds a decimal number (DecimalComma) takes a comma as its decimal point, as the
// decimal key of many keyboards types it: typed, pasted or dropped where the text would then hold no
// other "," or ".", the comma goes in as "."; anywhere else it is refused with a beep (a pasted or
// dropped text holding it is refused whole), never dropped from a number it would change.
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

    // Whether entering the edit (and Ctrl+A) selects its whole text, so that typing replaces the
    // value. Number fields turn it on.
    bool SelectOnEntry() const { return selectOnEntry_; }
    void SetSelectOnEntry(bool on) { selectOnEntry_ = on; }

    // Whether the edit holds a decimal number whose point may come as a comma (see above). The
    // floating-point number edit turns it on.
    bool DecimalComma() const { return decimalComma_; }
    void SetDecimalComma(bool on) { decimalComma_ = on; }

protected:
    // The text as it will be once a typed or pasted text has replaced the selection, and where that
    // text goes in.
    QString textWithoutSelection() const;
    int insertionPoint() const;

    // The widest text the edit may hold: its maximum length in digits (a limit above 64 characters
    // gives none). Number edits give their widest value.
    virtual QString widestText() const;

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
};

}  // namespace controls
