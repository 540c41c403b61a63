/*
 * Splits delimited text into views of the caller's string without copying.
 */
#include "platform/TextFields.h"

namespace platform {

// Cuts the first token off text: "a,b" gives "a" and leaves "b". With no delimiter, the whole rest
// is returned and text becomes empty.
std::string_view CutToken(std::string_view& text, char delimiter) {
    const std::size_t at = text.find(delimiter);
    if (at == std::string_view::npos) {
        const std::string_view token = text;
        text = {};
        return token;
    }
    const std::string_view token = text.substr(0, at);
    text.remove_prefix(at + 1);
    return token;
}

std::vector<std::string_view> splitTrimmed(std::string_view text, char delimiter) {
    std::vector<std::string_view> out;
    forEachTrimmed(text, delimiter, [&out](std::string_view token) {
        out.push_back(token);
        return true;
    });
    return out;
}

}  // namespace platform
