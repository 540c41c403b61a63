#pragma once
// Cutting separated text lines into fields, shared by the readers of test files and dumps; the
// fields are trimmed with platform::trimBlanks (platform/Strings.h).
#include "platform/Strings.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Cuts the first token off `text`: returns the text before the first `delimiter` and removes it
// together with the delimiter from `text`. Without a delimiter the whole text is the token and `text`
// becomes empty. The token is not trimmed.
std::string_view CutToken(std::string_view& text, char delimiter);

// Every token of `text` cut at `delimiter`, each trimmed of blanks; an empty text gives one empty
// token.
std::vector<std::string_view> splitTrimmed(std::string_view text, char delimiter);

// The tokens of splitTrimmed, in order, handed to `take` one at a time without a list of them, until
// `take` returns false. For the readers that look at every line of a large file.
template <class Take>
void forEachTrimmed(std::string_view text, char delimiter, Take&& take) {
    for (;;) {
        const bool last = text.find(delimiter) == std::string_view::npos;
        if (!take(trimBlanks(CutToken(text, delimiter))) || last) return;
    }
}

}  // namespace platform
