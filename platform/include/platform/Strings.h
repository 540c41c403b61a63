#pragma once
// Small text helpers that the readers and writers share. Texts are bytes (Windows-1250 or ASCII);
// only ASCII letters change case, whatever the process locale is.
#include <string>
#include <string_view>

namespace platform {

// Without leading and trailing blanks: every character up to and including the space (control
// characters, line ends and tabs too), as a line read from a file or a device is trimmed.
std::string_view trimmedView(std::string_view text);
std::string trimmed(std::string_view text);

// ASCII letters in upper case; every other byte as it is.
std::string upper(std::string_view text);

}  // namespace platform
