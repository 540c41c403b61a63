/*
 * Pure key filters for the edits: each decides whether a character may enter, from that character
 * alone or, for the number edits, also from the current text and caret. The selection edit lets a
 * non-empty disabled set override the enabled set. The number edits start from digits, signs and
 * the editing keys.
 */
#include "controls/KeyFilters.h"

namespace controls {

namespace {

bool contains(const QString& set, char16_t c) { return set.contains(QChar(c)); }

// Characters both number edits accept in principle.
bool inNumberBaseSet(char16_t c) {
    return c == keys::Backspace || c == keys::Paste || c == keys::Cut || c == u'+' || c == u'-' ||
           (c >= u'0' && c <= u'9');
}

bool hasSign(const QString& text) { return text.contains(u'+') || text.contains(u'-'); }

}  // namespace

bool selEditIsCharAllowed(char16_t c, const QString& enabledChars, const QString& disabledChars) {
    // When a disabled set is given, the enabled set is ignored; e.g. disabled ",;" refuses ',' and
    // accepts 'a' whatever the enabled set holds.
    if (!disabledChars.isEmpty()) return !contains(disabledChars, c);
    if (!enabledChars.isEmpty()) return contains(enabledChars, c);
    return true;
}

bool selEditPasses(char16_t c, const QString& enabledChars, const QString& disabledChars) {
    if (c == keys::Backspace || c == keys::Copy || c == keys::Paste) return true;
    return selEditIsCharAllowed(c, enabledChars, disabledChars);
}

bool fEditIsCharAllowed(char16_t c, const QString& text, int caret, char16_t decimalSeparator) {
    if (!inNumberBaseSet(c) && c != decimalSeparator) return false;
    if (c == u'+' || c == u'-') {
        if (hasSign(text)) return false;
        // A sign enters only when the text has no sign yet, and then only into an empty text or at
        // caret 0; e.g. "12" takes '-' with the caret at 0 and refuses it at 1.
        return text.isEmpty() || caret == 0;
    }
    if (c == u'.') return !text.contains(u'.');
    return true;
}

bool iEditIsCharAllowed(char16_t c, const QString& text) {
    if (!inNumberBaseSet(c)) return false;
    // The text passed in has the selection removed, so selecting all and typing '-' is accepted.
    if (c == u'+' || c == u'-') return text.isEmpty();
    return true;
}

}  // namespace controls
