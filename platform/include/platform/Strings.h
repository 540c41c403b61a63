#pragma once
// Small text helpers that the readers and writers share. Texts are bytes (Windows-1250 or ASCII);
// only ASCII letters change case, whatever the process locale is.
#include <string>
#include <string_view>

class QChar;
class QString;

namespace platform {

// Without leading and trailing blanks: every character up to and including the space (control
// characters, line ends and tabs too), as a line read from a file or a device is trimmed.
std::string_view trimmedView(std::string_view text);
std::string trimmed(std::string_view text);

// The trims below keep what trimmed would drop, each for the texts named:
// Without leading and trailing spaces, tabs, CRs and LFs: a field of a device line or a memory dump,
// where another control character at its edge makes the field unreadable rather than vanish.
std::string_view trimBlanks(std::string_view text);
// Without leading and trailing spaces and tabs: an INI name or value keeps every other character.
std::string_view trimmedSpaceTab(std::string_view text);
// Without leading and trailing backspaces, LFs, FFs, CRs and spaces: the ENVI test files' fields
// keep their tabs.
std::string_view trimmedKeepingTabs(std::string_view text);
// Without the leading (trailing) repeats of one character: zeros of a number, a field's padding.
QString withoutLeading(const QString& text, QChar ch);
QString withoutTrailing(const QString& text, QChar ch);

// ASCII letters in upper case; every other byte as it is.
std::string upper(std::string_view text);
// The same in place, keeping the text's storage (a reader upper-cases every line into one buffer).
void upperInPlace(std::string& text);

// How often the byte occurs in the text (16 bytes at a time where the machine can): the line ends of
// a whole file are counted at once.
std::size_t countOf(std::string_view text, char c);

}  // namespace platform
