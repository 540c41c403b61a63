#pragma once
// TSelEdit: a one-line edit that refuses characters by a list of allowed or of forbidden ones.
// Header fields that end up in test files refuse ",=;"; number fields allow "0123456789." or
// "0123456789+-.".
//
// The same filter applies to text that arrives by pasting, dropping or any other edit, so a refused
// character never gets into the edit through the user; refused characters are dropped from such
// text with one beep. A number field turns on DecimalComma (CharEdit), so that a comma is its point
// and never dropped from the number.
#include <functional>

#include "controls/CharEdit.h"

namespace controls {

// A one-line edit that refuses characters by a list.
class TSelEdit : public CharEdit {
    Q_OBJECT
public:
    explicit TSelEdit(QWidget* parent = nullptr);

    // At most one of the two lists is non-empty: setting either to a non-empty text empties the
    // other; setting either to an empty text leaves the other alone.
    const QString& DisabledChars() const { return disabledChars_; }
    void SetDisabledChars(const QString& chars);
    const QString& EnabledChars() const { return enabledChars_; }
    void SetEnabledChars(const QString& chars);

    bool IsCharAllowed(char16_t c) const;

    // Whether the edit takes only characters Windows-1250 can hold, as a text written into a
    // Windows-1250 file must be: any other is refused like a character of neither list, by name.
    bool Cp1250Only() const { return cp1250Only_; }
    void SetCp1250Only(bool on) { cp1250Only_ = on; }

    // The form's key-press handler; runs before the filter and may change the key or set it to 0.
    std::function<void(TSelEdit* sender, char16_t& key)> OnKeyPress;

protected:
    QString defaultTakes() const override;
    void keyPressHook(char16_t& key) override;
    bool keyPasses(char16_t key) const override;

private:
    // Whether `c` may go into the text (IsCharAllowed and, with Cp1250Only, the code page).
    bool accepts(char16_t c) const;

    bool cp1250Only_ = false;
    QString disabledChars_;
    QString enabledChars_;
    QString acceptedText_;  // the text as last accepted, so that re-validation of it stays silent
    friend class SelEditValidator;
};

}  // namespace controls
