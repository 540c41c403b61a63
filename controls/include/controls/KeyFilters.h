#pragma once
// Character filters of the edits, as pure functions of the character and the edit's state.
//
// The edits see the characters a keyboard produces, not raw keys: control keys arrive as their
// control codes (Backspace 8, Ctrl+C 3, Ctrl+V 22, Ctrl+X 24, Enter 13, Escape 27, Ctrl+letter
// 1..26). A character of 0 is a key that an owner's key-press hook has swallowed.
#include <QString>

namespace controls {

namespace keys {
inline constexpr char16_t None = 0;
inline constexpr char16_t SelectAll = 1;  // Ctrl+A
inline constexpr char16_t Copy = 3;       // Ctrl+C
inline constexpr char16_t Backspace = 8;
inline constexpr char16_t Enter = 13;
inline constexpr char16_t Paste = 22;  // Ctrl+V
inline constexpr char16_t Cut = 24;    // Ctrl+X
inline constexpr char16_t Escape = 27;
}  // namespace keys

// TSelEdit: the character test alone. With `disabledChars` non-empty, every character but those;
// else with `enabledChars` non-empty, only those; else every character. Exact code comparison.
bool selEditIsCharAllowed(char16_t c, const QString& enabledChars, const QString& disabledChars);
// TSelEdit: whether a typed character passes (Backspace, Ctrl+C and Ctrl+V always do).
bool selEditPasses(char16_t c, const QString& enabledChars, const QString& disabledChars);

// TFEdit: whether a typed character passes, given the edit's text and caret (selection start).
bool fEditIsCharAllowed(char16_t c, const QString& text, int caret, char16_t decimalSeparator = u'.');
// TIEdit: whether a typed character passes, given the edit's text.
bool iEditIsCharAllowed(char16_t c, const QString& text);

}  // namespace controls
