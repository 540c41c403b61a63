#pragma once
// Base of the edits that filter typed characters: a key press becomes the character the edit would
// receive (controls/KeyChars.h); the owner's key-press hook sees it first and may change or clear
// it; then the edit's filter lets it through or refuses it with a beep (platform::prompter()).
//
// Enter and Escape inside a dialog belong to the dialog (default and cancel buttons) and are not
// filtered.
#include <QLineEdit>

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

protected:
    // The widest text the edit may hold: its maximum length in digits (a limit above 64 characters
    // gives none). Number edits give their widest value.
    virtual QString widestText() const;

    // The owner's hook; may change the key or set it to 0 (swallowed).
    virtual void keyPressHook(char16_t& key);
    // Whether the (possibly changed) key may reach the edit.
    virtual bool keyPasses(char16_t key) const = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void deliver(char16_t key, char16_t typed, QKeyEvent* event);
    bool selectOnEntry_ = false;
};

}  // namespace controls
