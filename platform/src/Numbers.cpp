#include "platform/Numbers.h"

#include "platform/Strings.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace platform {

namespace {

bool isSkippedBeforeNumber(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string nonFinite(double v) {
    if (std::isnan(v)) return "NAN";
    return v < 0 ? "-INF" : "INF";
}

// Shortest round-trip decimal digits of |v| (v finite, non-zero): digits d1..dn without leading
// zeros and the decimal exponent of d1 (|v| = d1.d2...dn * 10^exp10).
struct Decimal {
    char digits[24];
    int count = 0;
    int exp10 = 0;
};

Decimal shortestDecimal(double magnitude, int precision = -1) {
    char buf[40];
    std::to_chars_result r =
        precision < 0 ? std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific)
                      : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision);
    Decimal d;
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p) {
        if (isDigit(*p)) d.digits[d.count++] = *p;
    }
    // Exponent: "e+NN" / "e-NN".
    if (p < r.ptr) {
        ++p;
        bool neg = false;
        if (*p == '-' || *p == '+') neg = (*p++ == '-');
        int e = 0;
        for (; p < r.ptr; ++p) e = e * 10 + (*p - '0');
        d.exp10 = neg ? -e : e;
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

// Syntax of a decimal number at the start of `s`: [sign] digits [. digits] [(e|E) [sign] digits],
// at least one mantissa digit. Returns the length of the longest such prefix (0 when none).
size_t numberPrefixLength(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < s.size() && isDigit(s[j])) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0) i = j;
    }
    return i;
}

// Converts a text that numberPrefixLength() accepted in full. Values too small for a double become
// (signed) zero; values too large give nothing.
std::optional<double> convertNumber(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Decide between underflow and overflow from the position of the first significant digit.
        long long exponent = 0;
        size_t e = s.find_first_of("eE");
        if (e != std::string_view::npos) {
            std::string_view es = s.substr(e + 1);
            bool eneg = false;
            if (!es.empty() && (es.front() == '+' || es.front() == '-')) {
                eneg = es.front() == '-';
                es.remove_prefix(1);
            }
            for (char c : es) {
                exponent = exponent * 10 + (c - '0');
                if (exponent > 100000) break;
            }
            if (eneg) exponent = -exponent;
        }
        std::string_view mant = s.substr(0, e);
        size_t point = mant.find('.');
        size_t intDigits = point == std::string_view::npos ? mant.size() : point;
        size_t first = mant.find_first_of("123456789");
        long long position = first < intDigits ? static_cast<long long>(intDigits - first)
                                               : -static_cast<long long>(first - intDigits - 1);
        if (position + exponent < 0) return negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

namespace {
// An integral double to int64_t, saturating beyond the type's range; NaN gives 0.
int64_t saturatedInt64(double integral) {
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (std::isnan(integral)) return 0;
    if (integral >= limit) return std::numeric_limits<int64_t>::max();
    if (integral < -limit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(integral);
}
}  // namespace

int64_t roundHalfEven(double v) { return saturatedInt64(std::nearbyint(v)); }

int64_t truncToward0(double v) { return saturatedInt64(std::trunc(v)); }

std::string formatFixed(double v, int decimals) {
    std::string result;
    appendFixed(result, v, decimals);
    return result;
}

void appendFixed(std::string& result, double v, int decimals) {
    if (!std::isfinite(v)) {
        result += nonFinite(v);
        return;
    }
    if (decimals < 0) decimals = 0;
    if (decimals > 1000) decimals = 1000;  // beyond any use; keeps the width arithmetic small
    const bool negative = std::signbit(v);
    const double magnitude = std::fabs(v);

    // Digits of the result from the units place (or the highest place of v) down to 10^-decimals,
    // with one spare place in front for a carry.
    Decimal d;
    if (magnitude != 0) d = shortestDecimal(magnitude);
    const int top = (magnitude != 0 && d.exp10 > 0) ? d.exp10 : 0;  // highest place written
    const int width = top + 1 + decimals;                           // digits written
    // Work buffer: a carry place, then the digits. On the stack for every usual width.
    char stackBuf[128];
    std::unique_ptr<char[]> heapBuf;
    char* buf = stackBuf;
    if (static_cast<size_t>(width) + 1 > sizeof stackBuf) {
        heapBuf = std::make_unique<char[]>(static_cast<size_t>(width) + 1);
        buf = heapBuf.get();
    }
    std::memset(buf, '0', static_cast<size_t>(width) + 1);
    char* digits = buf + 1;  // digits[k] is the place 10^(top - k); digits[-1] takes a carry

    if (magnitude != 0) {
        bool roundUp = false;
        for (int i = 0; i < d.count; ++i) {
            const int place = d.exp10 - i;
            const int k = top - place;
            if (k < width) {
                digits[k] = d.digits[i];
            } else {
                // The digit just below the last place decides: 5 and more rounds away from zero
                // (a 5 there is a tie or above). Digits further down alone round down.
                roundUp = k == width && d.digits[i] >= '5';
                break;
            }
        }
        if (roundUp) {
            for (int k = width - 1; k >= -1; --k) {
                if (digits[k] != '9') {
                    ++digits[k];
                    break;
                }
                digits[k] = '0';
            }
        }
    }

    // Sign only when a digit is not zero; integer part without leading zeros (the units digit
    // stays); then the point and the decimals.
    const char* end = digits + width;
    const char* first = buf;
    const char* units = digits + top;
    while (first < units && *first == '0') ++first;
    bool allZero = true;
    for (const char* p = first; p < end; ++p) {
        if (*p != '0') {
            allZero = false;
            break;
        }
    }
    result.reserve(result.size() + static_cast<size_t>(end - first) + 2);
    if (negative && !allZero) result.push_back('-');
    result.append(first, units + 1);
    if (decimals > 0) {
        result.push_back('.');
        result.append(units + 1, end);
    }
}

SignificantDigits significantDigits(double v, int count) {
    SignificantDigits out;
    if (v == 0 || !std::isfinite(v)) {
        out.digits = "0";
        return out;
    }
    const Decimal d = shortestDecimal(std::fabs(v));
    out.digits.assign(d.digits, static_cast<size_t>(d.count));
    out.exponent = d.exp10;
    count = std::max(count, 1);
    // The shortest expansion has no trailing zeros, so a 5 in the first dropped place is a tie or
    // more: it rounds away from zero.
    if (static_cast<int>(out.digits.size()) > count) {
        const bool up = out.digits[static_cast<size_t>(count)] >= '5';
        out.digits.resize(static_cast<size_t>(count));
        if (up) {
            int i = count - 1;
            for (; i >= 0 && out.digits[static_cast<size_t>(i)] == '9'; --i) out.digits[static_cast<size_t>(i)] = '0';
            if (i >= 0) {
                ++out.digits[static_cast<size_t>(i)];
            } else {
                out.digits.insert(out.digits.begin(), '1');
                out.digits.pop_back();
                ++out.exponent;
            }
        }
    }
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

std::string formatFixed(double v, int decimals, std::string_view nonFinite) {
    return std::isfinite(v) ? formatFixed(v, decimals) : std::string(nonFinite);
}

QString fixedText(double v, int decimals) { return QString::fromStdString(formatFixed(v, decimals)); }

QString fixedText(double v, int decimals, std::string_view nonFinite) {
    return QString::fromStdString(formatFixed(v, decimals, nonFinite));
}

std::string formatGeneral(double v) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0) return "0";
    const bool negative = v < 0;
    // The largest doubles would round up to 1.79769313486232E308, which no longer reads back as a
    // double: they are written as the largest 15-digit value that does.
    if (std::fabs(v) > 1.79769313486231e308) return negative ? "-1.79769313486231E308" : "1.79769313486231E308";
    Decimal d = shortestDecimal(std::fabs(v), 14);  // 15 significant digits
    std::string out;
    if (negative) out.push_back('-');
    if (d.exp10 < -4 || d.exp10 >= 15) {
        out.push_back(d.digits[0]);
        if (d.count > 1) {
            out.push_back('.');
            out.append(d.digits + 1, static_cast<size_t>(d.count - 1));
        }
        out.push_back('E');
        if (d.exp10 < 0) out.push_back('-');
        char buf[8];
        auto r = std::to_chars(buf, buf + sizeof buf, d.exp10 < 0 ? -d.exp10 : d.exp10);
        out.append(buf, r.ptr);
        return out;
    }
    if (d.exp10 < 0) {
        out.append("0.");
        out.append(static_cast<size_t>(-d.exp10 - 1), '0');
        out.append(d.digits, static_cast<size_t>(d.count));
        return out;
    }
    const int intDigits = d.exp10 + 1;
    if (d.count <= intDigits) {
        out.append(d.digits, static_cast<size_t>(d.count));
        out.append(static_cast<size_t>(intDigits - d.count), '0');
    } else {
        out.append(d.digits, static_cast<size_t>(intDigits));
        out.push_back('.');
        out.append(d.digits + intDigits, static_cast<size_t>(d.count - intDigits));
    }
    return out;
}

std::optional<double> parseFloat(std::string_view text) {
    std::string_view s = trimmedView(text);
    if (s.empty() || numberPrefixLength(s) != s.size()) return std::nullopt;
    return convertNumber(s);
}

std::optional<double> parseFloat(QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    return parseFloat(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

double parseFloatDef(std::string_view text, double def) { return parseFloat(text).value_or(def); }

std::optional<std::string> commaAsDecimalPoint(std::string_view text) {
    std::string s(text);
    const size_t comma = s.find(',');
    if (comma == std::string::npos) return s;
    if (s.find(',', comma + 1) != std::string::npos || s.find('.') != std::string::npos) return std::nullopt;
    s[comma] = '.';
    return s;
}

std::optional<double> parseTypedFloat(std::string_view text) {
    const std::optional<std::string> s = commaAsDecimalPoint(text);
    return s ? parseFloat(*s) : std::nullopt;
}

std::optional<int64_t> parseTypedWhole(std::string_view text) {
    const std::optional<double> v = parseTypedFloat(text);
    // Beyond 2^63 a double no longer holds every whole number, so the range ends just below it.
    if (!v || *v != std::trunc(*v) || std::fabs(*v) >= 9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(*v);
}

std::string takesWhole(std::string_view units) {
    return units.empty() ? std::string("a whole number") : "whole " + std::string(units);
}

std::string takesDecimal(std::string_view units) {
    std::string s = "a number";
    if (!units.empty()) s += " of " + std::string(units);
    return s + " with one decimal point at most (\".\" or \",\")";
}

std::string takesAtMostCharacters(int count) { return "at most " + std::to_string(count) + " characters"; }

std::string typedNumberRefusal(std::string_view field, std::string_view typed, std::string_view takes) {
    // A label's caption names the field without its colon.
    while (!field.empty() && (field.back() == ':' || field.back() == ' ')) field.remove_suffix(1);
    const std::string s = field.empty() ? std::string("This field") : std::string(field);
    return s + " takes " + std::string(takes) + ": \"" + std::string(typed) + "\" is not taken.";
}

QString typedNumberRefusal(const QString& field, const QString& typed, const QString& takes) {
    return QString::fromStdString(typedNumberRefusal(field.toStdString(), typed.toStdString(), takes.toStdString()));
}

double parseLeadingFloat(std::string_view text) {
    std::string_view s = text;
    while (!s.empty() && isSkippedBeforeNumber(s.front())) s.remove_prefix(1);
    const size_t n = numberPrefixLength(s);
    if (n == 0) return 0;
    return convertNumber(s.substr(0, n)).value_or(0);
}

std::optional<int64_t> parseInt(std::string_view text) {
    std::string_view s = trimmedView(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    // from_chars takes no sign here; parse the magnitude as unsigned and apply the sign.
    uint64_t magnitude = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    constexpr uint64_t maxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (negative) {
        if (magnitude > maxPositive + 1) return std::nullopt;
        return magnitude == maxPositive + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
    }
    if (magnitude > maxPositive) return std::nullopt;
    return static_cast<int64_t>(magnitude);
}

int64_t parseIntDef(std::string_view text, int64_t def) { return parseInt(text).value_or(def); }

}  // namespace platform
