/*
 * Turns a key event into one character code. Copy, paste and cut sequences, Backspace, Enter and
 * Escape become keys:: codes, and Ctrl+letter becomes a control code from 1 to 26. Other Ctrl, Alt
 * or Meta combinations, and keys that type nothing, give no character; any other key gives the
 * first character of its text. isEditingKey separately recognises select all, copy, cut, undo and
 * redo.
 */
#include "controls/KeyChars.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "controls/KeyFilters.h"

namespace controls {

std::optional<char16_t> keyEventChar(const QKeyEvent& event) {
    if (event.matches(QKeySequence::Copy)) return keys::Copy;
    if (event.matches(QKeySequence::Paste)) return keys::Paste;
    if (event.matches(QKeySequence::Cut)) return keys::Cut;

    const int key = event.key();
    switch (key) {
    case Qt::Key_Backspace: return keys::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return keys::Enter;
    case Qt::Key_Escape: return keys::Escape;
    default: break;
    }

    // Shift and keypad are ignored here, so Ctrl+Shift+A still gives 1, just as Ctrl+A does.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods == Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<char16_t>(key - Qt::Key_A + 1);
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;

    const QString text = event.text();
    if (text.isEmpty()) return std::nullopt;
    const char16_t c = text.at(0).unicode();
    // Keys whose text is a control character not named above (Tab, Delete) are not characters.
    if (c < 32 || c == 127) return std::nullopt;
    return c;
}

bool isEditingKey(const QKeyEvent& event) {
    for (const QKeySequence::StandardKey k :
         {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo})
        if (event.matches(k)) return true;
    return false;
}

}  // namespace controls
