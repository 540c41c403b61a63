#pragma once
// Colours as the settings files hold them: a colour identifier ("clBtnFace") where the value has one,
// otherwise a number; 32-bit values with red in the low byte and system colours as 0xFF0000nn.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The identifier of a colour value, when it has one.
std::optional<std::string_view> colorName(uint32_t color);
// The value of a colour identifier, compared without case.
std::optional<uint32_t> colorByName(std::string_view name);

// A colour as text: its identifier, otherwise "$" and eight hexadecimal digits.
std::string colorToText(uint32_t color);
// A colour from text (surrounding blanks ignored): an identifier, or a whole number (decimal, "$" or "0x"
// hexadecimal) within the 32-bit range, signed or not. Empty for anything else.
std::optional<uint32_t> colorFromText(std::string_view text);

}  // namespace platform
