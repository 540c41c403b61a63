/*
 * Formats a double in the general, exponent, fixed, number or currency style. Precision is clamped
 * to 1..18 significant digits. For general and exponent, digits is the minimum number of exponent
 * digits (0..4). For the other three it is the number of decimals (0..18). Every style builds on
 * platform::significantDigits, which gives the digit string and the decimal exponent. Fixed-style
 * output falls back to general when the integer part needs more digits than the precision. Number
 * and currency only add thousands commas to the fixed text.
 */
#include "controls/FloatFormat.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/Numbers.h"

namespace controls {

namespace {

// Pads the exponent with leading zeros up to minDigits, e.g. 12 with minDigits 4 and alwaysSign
// gives "E+0012", and -5 with minDigits 2 gives "E-05".
std::string exponentText(int exp10, int minDigits, bool alwaysSign) {
    std::string out = "E";
    if (exp10 < 0)
        out.push_back('-');
    else if (alwaysSign)
        out.push_back('+');
    std::string n = std::to_string(exp10 < 0 ? -exp10 : exp10);
    if (static_cast<int>(n.size()) < minDigits) n.insert(0, static_cast<size_t>(minDigits) - n.size(), '0');
    return out + n;
}

std::string general(double v, int precision, int expDigits) {
    if (v == 0) return "0";
    const platform::SignificantDigits d = platform::significantDigits(v, precision);
    std::string out = v < 0 ? "-" : "";
    // Scientific form is used when the exponent is at least the precision or below -4. Otherwise,
    // 0.000123 (exponent -4) becomes "0." plus three zeros plus "123".
    if (d.exponent >= precision || d.exponent < -4) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back('.');
            out.append(d.digits, 1, std::string::npos);
        }
        return out + exponentText(d.exponent, expDigits, false);
    }
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.exponent - 1), '0');
        return out + d.digits;
    }
    const size_t intDigits = static_cast<size_t>(d.exponent) + 1;
    // Digits shorter than the integer part are padded, so digits "12" with exponent 3 give "1200".
    if (d.digits.size() <= intDigits) return out + d.digits + std::string(intDigits - d.digits.size(), '0');
    return out + d.digits.substr(0, intDigits) + "." + d.digits.substr(intDigits);
}

std::string exponent(double v, int precision, int expDigits) {
    platform::SignificantDigits d = platform::significantDigits(v, precision);
    // Always shows exactly precision digits: digits "125" with precision 4 become "1250", giving
    // "1.250E+03".
    d.digits.resize(static_cast<size_t>(precision), '0');
    std::string out = v < 0 ? "-" : "";
    out.push_back(d.digits[0]);
    if (precision > 1) {
        out.push_back('.');
        out.append(d.digits, 1, std::string::npos);
    }
    return out + exponentText(d.exponent, expDigits, true);
}

// Counts the integer digits without the sign. A lone "0" counts as none, so "0.5" has 0 and
// "-123.45" has 3.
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
    const int exp10 = platform::significantDigits(v, 17).exponent;
    // For example, 123.456 with precision 5 and digits 4: exp10 is 2, so decimals is min(4, 5-2-1)
    // = 2.
    int decimals = std::min(digits, precision - exp10 - 1);
    if (decimals < 0) {
        if (exp10 + 1 > precision) return std::nullopt;
        decimals = 0;
    }
    std::string text = platform::formatFixed(v, decimals);
    if (integerDigits(text) > static_cast<size_t>(precision)) return std::nullopt;
    // The dropped decimals come back as zeros so the text still shows `digits` decimals. In the
    // example, two '0' follow the two formatted decimals.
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
        // A comma goes before each group of three digits counted back from the point: "-1234567.5"
        // becomes "-1,234,567.5".
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(text[begin + i]);
    }
    return out + text.substr(point);
}

}  // namespace

QString floatToStrF(double value, TFloatFormat format, int precision, int digits) {
    precision = std::clamp(precision, 1, 18);
    switch (format) {
    case TFloatFormat::ffGeneral: return QString::fromStdString(general(value, precision, std::clamp(digits, 0, 4)));
    case TFloatFormat::ffExponent: return QString::fromStdString(exponent(value, precision, std::clamp(digits, 0, 4)));
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
        const auto text = fixed(value, precision, std::clamp(digits, 0, 18));
        // The general fallback uses no minimum exponent digits.
        if (!text) return QString::fromStdString(general(value, precision, 0));
        return QString::fromStdString(format == TFloatFormat::ffFixed ? *text : withThousands(*text));
    }
    }
    return QString();
}

}  // namespace controls
