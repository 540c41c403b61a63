#pragma once
// Helpers for the texts of the language libraries: Windows-1250 bytes, NUL-terminated, possibly null
// (a slot of a table that was never filled).
#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Cp1250.h"

namespace lang {

// The text decoded for display; a null pointer gives an empty text.
inline QString lng(const char* p) { return p == nullptr ? QString() : platform::fromCp1250(std::string_view(p)); }

// A copy of the text's bytes; a null pointer gives an empty string.
inline std::string copyText(const char* p) { return p == nullptr ? std::string() : std::string(p); }

// A short string of at most `width` characters: the first `width` characters of a longer text.
inline std::string copyShort(const char* p, std::size_t width) {
    if (p == nullptr) return {};
    std::size_t n = 0;
    while (n < width && p[n] != '\0') ++n;
    return std::string(p, n);
}

}  // namespace lang
