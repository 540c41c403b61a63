#include "controls/FloatFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "platform/Numbers.h"

namespace controls {

namespace {

// |v| rounded to `sig` significant digits: the digits (trailing zeros removed, at least one) and the
// decimal exponent of the first one. v must be non-zero and finite.
struct SigDigits {
    std::string digits;
    int exp10 = 0;
};

SigDigits significant(double v, int sig) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    SigDigits d;
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    }
    if (p < r.ptr) d.exp10 = std::stoi(std::string(p + 1, static_cast<const char*>(r.ptr)));
    // The shortest expansion has no trailing zeros, so a 5 in the first dropped place is a tie or
    // more: it rounds away from zero.
    if (static_cast<int>(d.digits.size()) > sig) {
        const bool up = d.digits[static_cast<size_t>(sig)] >= '5';
        d.digits.resize(static_cast<size_t>(sig));
        if (up) {
            int i = sig - 1;
            for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '9'; --i) d.digits[static_cast<size_t>(i)] = '0';
            if (i >= 0) {
                ++d.digits[static_cast<size_t>(i)];
            } else {
                d.digits.insert(d.digits.begin(), '1');
                d.digits.pop_back();
                ++d.exp10;
            }
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string exponentText(int exp10, int minDigits, bool alwaysSign) {
    std::string out = "E";
    if (exp10 < 0) out.push_back('-');
    else if (alwaysSign) out.push_back('+');
    std::string n = std::to_string(exp10 < 0 ? -exp10 : exp10);
    if (static_cast<int>(n.size()) < minDigits) n.insert(0, static_cast<size_t>(minDigits) - n.size(), '0');
    return out + n;
}

std::string general(double v, int precision, int expDigits) {
    if (v == 0) return "0";
    const SigDigits d = significant(v, precision);
    std::string out = v < 0 ? "-" : "";
    if (d.exp10 >= precision || d.exp10 < -4) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back('.');
            out.append(d.digits, 1, std::string::npos);
        }
        return out + exponentText(d.exp10, expDigits, false);
    }
    if (d.exp10 < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.exp10 - 1), '0');
        return out + d.digits;
    }
    const size_t intDigits = static_cast<size_t>(d.exp10) + 1;
    if (d.digits.size() <= intDigits) return out + d.digits + std::string(intDigits - d.digits.size(), '0');
    return out + d.digits.substr(0, intDigits) + "." + d.digits.substr(intDigits);
}

std::string exponent(double v, int precision, int expDigits) {
    SigDigits d;
    if (v != 0) d = significant(v, precision);
    else d.digits = "0";
    d.digits.resize(static_cast<size_t>(precision), '0');
    std::string out = v < 0 ? "-" : "";
    out.push_back(d.digits[0]);
    if (precision > 1) {
        out.push_back('.');
        out.append(d.digits, 1, std::string::npos);
    }
    return out + exponentText(d.exp10, expDigits, true);
}

size_t integerDigits(const std::string& fixedText) {
    size_t begin = (!fixedText.empty() && fixedText[0] == '-') ? 1 : 0;
    size_t point = fixedText.find('.');
    if (point == std::string::npos) point = fixedText.size();
    std::string_view intPart(fixedText.data() + begin, point - begin);
    if (intPart == "0") return 0;
    return intPart.size();
}

// ffFixed text, or nothing when the integer part needs more than `precision` digits.
std::optional<std::string> fixed(double v, int precision, int digits) {
    if (v == 0) return platform::formatFixed(0, digits);
    // Decimals that keep the significant digits within the precision.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const char* e = std::find(buf, r.ptr, 'e');
    const int exp10 = e < r.ptr ? std::stoi(std::string(e + 1, static_cast<const char*>(r.ptr))) : 0;
    int decimals = std::min(digits, precision - exp10 - 1);
    if (decimals < 0) {
        if (exp10 + 1 > precision) return std::nullopt;
        decimals = 0;
    }
    std::string text = platform::formatFixed(v, decimals);
    if (integerDigits(text) > static_cast<size_t>(precision)) return std::nullopt;
    if (decimals < digits) {
        if (decimals == 0) text.push_back('.');
        text.append(static_cast<size_t>(digits - decimals), '0');
    }
    return text;
}

std::string withThousands(const std::string& text) {
    const size_t begin = (!text.empty() && text[0] == '-') ? 1 : 0;
    size_t point = text.find('.');
    if (point == std::string::npos) point = text.size();
    std::string out = text.substr(0, begin);
    const size_t n = point - begin;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(text[begin + i]);
    }
    return out + text.substr(point);
}

}  // namespace

QString floatToStrF(double value, TFloatFormat format, int precision, int digits) {
    precision = std::clamp(precision, 1, 18);
    switch (format) {
        case TFloatFormat::ffGeneral:
            return QString::fromStdString(general(value, precision, std::clamp(digits, 0, 4)));
        case TFloatFormat::ffExponent:
            return QString::fromStdString(exponent(value, precision, std::clamp(digits, 0, 4)));
        case TFloatFormat::ffFixed:
        case TFloatFormat::ffNumber:
        case TFloatFormat::ffCurrency: {
            const auto text = fixed(value, precision, std::clamp(digits, 0, 18));
            if (!text) return QString::fromStdString(general(value, precision, 0));
            return QString::fromStdString(format == TFloatFormat::ffFixed ? *text : withThousands(*text));
        }
    }
    return QString();
}

}  // namespace controls
