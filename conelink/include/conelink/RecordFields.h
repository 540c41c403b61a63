#pragma once
// The integer and number fields of the cone's stream records and power-on lines, by their general
// rules.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

namespace conelink {

// A whole field as an integer: optional sign, then decimal digits or "$" and hex digits.
template <class Int>
inline bool parseInteger(std::string_view f, Int& out) {
    if (f.empty()) return false;
    const char* p = f.data();
    const char* end = p + f.size();
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    int base = 10;
    if (p < end && *p == '$') {
        base = 16;
        ++p;
    }
    if (p == end) return false;
    uint64_t magnitude = 0;
    const auto res = std::from_chars(p, end, magnitude, base);
    if (res.ec != std::errc() || res.ptr != end) return false;
    using Limits = std::numeric_limits<Int>;
    if (negative) {
        if (magnitude > static_cast<uint64_t>(Limits::max()) + 1) return false;
        out = static_cast<Int>(-static_cast<int64_t>(magnitude - 1) - 1);
    } else {
        if (magnitude > static_cast<uint64_t>(Limits::max())) return false;
        out = static_cast<Int>(magnitude);
    }
    return true;
}

// A whole field as a finite decimal number ("." as the point, optional sign and exponent).
inline bool parseNumber(std::string_view f, double& out) {
    if (f.empty()) return false;
    const char* p = f.data();
    const char* end = p + f.size();
    if (*p == '+') {
        ++p;
        if (p == end || *p == '-' || *p == '+') return false;
    }
    // from_chars also reads "inf" and "nan"; a field must begin with a digit or a point after the sign.
    const char* q = (*p == '-') ? p + 1 : p;
    if (q == end || !((*q >= '0' && *q <= '9') || *q == '.')) return false;
    const auto res = std::from_chars(p, end, out, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != end) return false;
    return std::isfinite(out);
}

}  // namespace conelink
