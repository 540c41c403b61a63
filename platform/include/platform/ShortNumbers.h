#pragma once
// Short decimal numbers without the general conversions (Numbers.h), with the same values: for the
// readers that take a number from every field of thousands of lines (the stream decoder, the
// test-file readers). Up to 15 digits form an exact integer and their decimals an exact power of
// ten, so one division gives the correctly rounded value, as the general conversion does.
//
// The shortest, the usual fields, are read eight bytes at a time without a loop over their
// characters: each such function reads the number that begins the eight bytes and says how many
// bytes it took; the caller checks what follows.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform::shortnumbers {

namespace detail {

// The powers of ten a decimal's digits are divided by: each exact in a double.
inline constexpr double kPowersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace detail

// The whole text as a plain decimal of up to 15 digits: an optional sign, digits with at most one
// "." among or after them, at least one digit, nothing else. False for any other text.
inline bool plainDecimal(std::string_view t, double& out) {
    std::size_t i = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) ++i;
    uint64_t digits = 0;
    int count = 0, decimals = -1;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
            if (++count > 15) return false;
            if (decimals >= 0) ++decimals;
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (count == 0) return false;
    const double v = static_cast<double>(digits) / detail::kPowersOfTen[decimals > 0 ? decimals : 0];
    out = negative ? -v : v;
    return true;
}

// The eight bytes of the text [begin, end) from `at`, zero bytes past its end; false where the text
// cannot give them (at its end, a text shorter than eight bytes, or a machine that is not
// little-endian, where every number goes to the general conversions).
[[gnu::always_inline]] inline bool eightBytes(const char* at, const char* begin, const char* end, uint64_t& bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        const auto left = end - at;
        if (left >= 8) {
            std::memcpy(&bytes, at, 8);
            return true;
        }
        if (left > 0 && end - begin >= 8) {
            // The text's last eight bytes, those before `at` shifted out.
            std::memcpy(&bytes, end - 8, 8);
            bytes >>= 8 * (8 - left);
            return true;
        }
    }
    return false;
}

namespace detail {

// Each byte minus '0' (as an XOR): 0 to 9 for a digit.
inline uint64_t digitValues(uint64_t bytes) { return bytes ^ 0x3030303030303030u; }

// The top bit of each byte that is no digit (10 or more after digitValues). A carry out of such a
// byte only reaches the bytes after it, so the lowest bit set marks the first byte that is no digit.
inline uint64_t notDigits(uint64_t values) { return ((values + 0x7676767676767676u) | values) & 0x8080808080808080u; }

// Digits from the first byte up to the first byte that is no digit: 0 to 8.
inline int leadingDigits(uint64_t stops) { return stops ? std::countr_zero(stops) / 8 : 8; }

// The value of the `n` (1 to 8) digits in the low bytes, the first the most significant: moved into
// the high bytes (zeros before them), then pairs, fours and all eight combined.
inline uint64_t digitsValue(uint64_t values, int n) {
    uint64_t v = values << (8 * (8 - n));
    v = v * 10 + (v >> 8);
    return ((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32)) +
            ((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32))) >>
           32;
}

}  // namespace detail

// One to seven decimal digits: how many (0 when the bytes begin with no digit or with eight), and
// their value.
[[gnu::always_inline]] inline int shortInteger(uint64_t bytes, uint64_t& value) {
    const uint64_t values = detail::digitValues(bytes);
    const int n = detail::leadingDigits(detail::notDigits(values));
    if (n == 0 || n == 8) return 0;
    value = detail::digitsValue(values, n);
    return n;
}

// Digits with at most one "." among or after them ("12", "0.25", ".5", "5."), at least one digit and
// seven bytes at most: how many bytes (0 when the bytes begin with no such number, or it may go on
// past them), and its value.
[[gnu::always_inline]] inline int shortDecimal(uint64_t bytes, double& value) {
    uint64_t values = detail::digitValues(bytes);
    const uint64_t stops = detail::notDigits(values);
    const int whole = detail::leadingDigits(stops);
    int decimals = 0, length = whole;
    if (whole < 7 && ((bytes >> (8 * whole)) & 0xFF) == '.') {
        decimals = detail::leadingDigits(stops >> (8 * (whole + 1)));
        // The point taken out: the digits after it moved down one byte.
        const uint64_t low = (uint64_t{1} << (8 * whole)) - 1;
        values = (values & low) | ((values >> 8) & ~low);
        length = whole + 1 + decimals;
    }
    if (whole + decimals == 0 || length >= 8) return 0;
    value = static_cast<double>(detail::digitsValue(values, whole + decimals)) / detail::kPowersOfTen[decimals];
    return length;
}

}  // namespace platform::shortnumbers
