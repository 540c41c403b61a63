// Number text: the parsers on arbitrary text, and the formatters on arbitrary doubles, each checked
// against properties that hold for every input:
//  - a text parseFloat accepts is finite, parseLeadingFloat reads the same value from it, and a whole
//    decimal integer parseInt accepts reads as the same value through parseFloat;
//  - formatFixed gives exactly the shortest decimal expansion rounded at the last place with ties
//    away from zero (computed here independently), and that text parses back within half a unit of
//    its last place;
//  - formatGeneral lays 15 significant digits out as printf's "%.15G" does (exponent without "+" or
//    leading zeros, negative zero as "0"), parses back to within 15 digits, and is a fixed point: formatting the value
//    read back gives the same text (when the 15-digit text does not lie beyond the largest double);
//  - roundHalfEven and truncToward0 land on the right integer.
// Input: the whole input is one text; its first 8 bytes are also one double (little-endian) and
// its ninth byte a number of decimals. A text that parses is also formatted.
#include "FuzzSupport.h"

#include <platform/Numbers.h>
#include <platform/Strings.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

using fuzz::describe;

bool sameValue(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// The shortest decimal expansion of |v| rounded at `decimals` places, a final 5 or more rounding
// away from zero, with a "-" when a digit of the result is not zero.
std::string referenceFixed(double v, int decimals) {
    // Shortest digits in scientific form ("d.ddde±x"; the fixed form would give the exact digits of
    // large values), spelled out as whole and fractional digits.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = text.find('e');
    std::string mantissa;
    for (char c : text.substr(0, e))
        if (c != '.') mantissa += c;
    int exp10 = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exp10);
    std::string whole, frac;
    if (exp10 >= 0) {
        if (mantissa.size() <= static_cast<std::size_t>(exp10) + 1) {
            whole = mantissa + std::string(static_cast<std::size_t>(exp10) + 1 - mantissa.size(), '0');
        } else {
            whole = mantissa.substr(0, static_cast<std::size_t>(exp10) + 1);
            frac = mantissa.substr(static_cast<std::size_t>(exp10) + 1);
        }
    } else {
        whole = "0";
        frac = std::string(static_cast<std::size_t>(-exp10 - 1), '0') + mantissa;
    }
    const auto places = static_cast<std::size_t>(decimals);
    bool up = false;
    if (frac.size() > places) {
        up = frac[places] >= '5';
        frac.resize(places);
    }
    frac.append(places - frac.size(), '0');
    std::string digits = whole + frac;
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    std::string intPart = digits.substr(0, digits.size() - places);
    const std::string fracPart = digits.substr(digits.size() - places);
    const std::size_t lead = intPart.find_first_not_of('0');
    intPart = lead == std::string::npos ? "0" : intPart.substr(lead);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string out = (std::signbit(v) && !zero) ? "-" : "";
    out += intPart;
    if (decimals > 0) out += "." + fracPart;
    return out;
}

// printf's "%.15G" (15 significant digits, trailing zeros dropped, exponent form below 1E-4 and
// from 1E15), with the exponent written without "+" and without leading zeros.
std::string referenceGeneral(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    const std::size_t e = s.find('e');
    if (e == std::string::npos) return s;
    std::string mant = s.substr(0, e);
    std::string_view exp = std::string_view(s).substr(e + 1);
    bool negative = false;
    if (!exp.empty() && (exp.front() == '+' || exp.front() == '-')) {
        negative = exp.front() == '-';
        exp.remove_prefix(1);
    }
    while (exp.size() > 1 && exp.front() == '0') exp.remove_prefix(1);
    return mant + "E" + (negative ? "-" : "") + std::string(exp);
}

void checkText(std::string_view text) {
    const std::string shown(text.substr(0, 200));

    const auto f = platform::parseFloat(text);
    const double lead = platform::parseLeadingFloat(text);
    FUZZ_CHECK(std::isfinite(lead), "parseLeadingFloat gave " + describe(lead) + " for '" + shown + "'");
    FUZZ_CHECK(platform::parseFloatDef(text, 12345.0) == (f ? *f : 12345.0),
               "parseFloatDef differs for '" + shown + "'");
    if (f) {
        FUZZ_CHECK(std::isfinite(*f), "parseFloat gave " + describe(*f) + " for '" + shown + "'");
        FUZZ_CHECK(sameValue(lead, *f),
                   "parseLeadingFloat " + describe(lead) + " but parseFloat " + describe(*f) + " for '" + shown + "'");
    }

    const auto n = platform::parseInt(text);
    FUZZ_CHECK(platform::parseIntDef(text, 424242) == (n ? *n : 424242), "parseIntDef differs for '" + shown + "'");
    if (n) {
        FUZZ_CHECK(platform::parseInt(std::to_string(*n)) == *n,
                   "decimal text of " + std::to_string(*n) + " does not read back");
        const std::string_view t = platform::trimmedView(text);
        const bool decimal = t.find('$') == std::string_view::npos;
        if (decimal && *n > -(int64_t{1} << 53) && *n < (int64_t{1} << 53)) {
            FUZZ_CHECK(f && *f == static_cast<double>(*n), "parseInt gave " + std::to_string(*n) + " but parseFloat " +
                                                               (f ? describe(*f) : "nothing") + " for '" + shown + "'");
        }
    }
}

void checkFixed(double v, int decimals) {
    const std::string text = platform::formatFixed(v, decimals);
    const std::string expected = referenceFixed(v, decimals);
    FUZZ_CHECK(text == expected, "formatFixed(" + describe(v) + ", " + std::to_string(decimals) + ") = '" + text +
                                     "', expected '" + expected + "'");
    const auto back = platform::parseFloat(text);
    FUZZ_CHECK(back.has_value(), "formatFixed text '" + text + "' does not parse");
    // Rounding the shortest expansion moves the value by at most half a unit of the last place; the
    // expansion itself and the parse each add at most half an ulp.
    const double halfUnit = 0.5 * std::pow(10.0, -decimals);
    const double slack = 2 * (std::nextafter(std::fabs(v), std::numeric_limits<double>::infinity()) - std::fabs(v));
    FUZZ_CHECK(std::fabs(*back - v) <= halfUnit * (1 + 1e-9) + slack, "formatFixed(" + describe(v) + ", " +
                                                                          std::to_string(decimals) + ") = '" + text +
                                                                          "' reads back as " + describe(*back));
}

void checkGeneral(double v) {
    const std::string text = platform::formatGeneral(v);
    // Values next to the largest double are written as the largest 15-digit text that still reads back.
    const bool top = std::fabs(v) > 1.79769313486231e308;
    const std::string expected = v == 0 ? "0"  // negative zero prints as "0"
                                 : top  ? (v < 0 ? "-1.79769313486231E308" : "1.79769313486231E308")
                                        : referenceGeneral(v);
    FUZZ_CHECK(text == expected, "formatGeneral(" + describe(v) + ") = '" + text + "', expected '" + expected + "'");
    const auto back = platform::parseFloat(text);
    FUZZ_CHECK(back.has_value(), "formatGeneral text '" + text + "' of " + describe(v) + " does not parse");
    if (back) {
        const double ulp = std::nextafter(std::fabs(v), std::numeric_limits<double>::infinity()) - std::fabs(v);
        FUZZ_CHECK(std::fabs(*back - v) <= std::fabs(v) * 5e-15 + 2 * ulp,
                   "formatGeneral(" + describe(v) + ") = '" + text + "' reads back as " + describe(*back));
        const std::string again = platform::formatGeneral(*back);
        FUZZ_CHECK(again == text,
                   "formatGeneral is not a fixed point: '" + text + "' -> " + describe(*back) + " -> '" + again + "'");
    }
}

void checkRounding(double v) {
    if (!(std::fabs(v) < 9.2e18)) return;  // the integer must fit into int64_t
    const int64_t r = platform::roundHalfEven(v);
    const double diff = static_cast<double>(r) - v;
    FUZZ_CHECK(std::fabs(diff) <= 0.5, "roundHalfEven(" + describe(v) + ") = " + std::to_string(r));
    if (std::fabs(diff) == 0.5)
        FUZZ_CHECK(r % 2 == 0, "roundHalfEven(" + describe(v) + ") = " + std::to_string(r) + " is odd");
    const int64_t t = platform::truncToward0(v);
    FUZZ_CHECK(std::fabs(static_cast<double>(t)) <= std::fabs(v) && std::fabs(v - static_cast<double>(t)) < 1 &&
                   (t == 0 || (t < 0) == (v < 0)),
               "truncToward0(" + describe(v) + ") = " + std::to_string(t));
}

void checkValue(double v, int decimals) {
    if (!std::isfinite(v)) {
        // Never formatted as a number.
        FUZZ_CHECK(!platform::parseFloat(platform::formatGeneral(v)),
                   "non-finite " + describe(v) + " formats as a number");
        return;
    }
    checkFixed(v, decimals);
    checkFixed(v, decimals % 8);
    checkGeneral(v);
    checkRounding(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkText(text);

    if (size >= 9) {
        double v;
        std::memcpy(&v, data, sizeof v);
        checkValue(v, data[8]);
    }
    if (const auto f = platform::parseFloat(text)) checkValue(*f, size % 20);
    return 0;
}
