#pragma once
// The character a key press gives to an edit's character filter.
#include <optional>

class QKeyEvent;

namespace controls {

// Backspace gives 8, the copy, paste and cut keys 3, 22 and 24, Enter/Return 13, Escape 27,
// Ctrl+letter (without Alt) its control code 1..26; any other key gives the character it types.
// Keys that type nothing (arrows, Delete, Home, function keys, modifiers) give nothing: they are no
// character and are not filtered.
std::optional<char16_t> keyEventChar(const QKeyEvent& event);

// The editing keys that type nothing a filter could refuse: select all, copy, cut, undo and redo.
// Every filtering field takes them as a plain edit does, whatever characters it refuses.
bool isEditingKey(const QKeyEvent& event);

}  // namespace controls
