#pragma once
// Text of a floating-point value in one of the number edit's formats. Always C-locale: "." is the
// decimal point and "," the thousands separator.
#include <QString>

namespace controls {

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// `precision` is the number of significant digits (1..18), `digits` depends on the format: the
// minimum exponent digits (0..4) for ffGeneral and ffExponent, the digits after the point (0..18)
// for ffFixed, ffNumber and ffCurrency.
//  - ffGeneral: the shorter of fixed and scientific notation, trailing zeros removed; scientific
//    when the value has more than `precision` integer digits or is below 0.0001 ("1.5E-5", "1E-5").
//  - ffExponent: "d.dddE+dd" with `precision` digits in the mantissa and a signed exponent.
//  - ffFixed: `digits` decimals; the value is first rounded to `precision` significant digits and
//    shown in ffGeneral form when its integer part has more than `precision` digits.
//  - ffNumber: as ffFixed with thousands separators.
//  - ffCurrency: the C locale has no currency symbol, so as ffNumber.
// Fixed decimals round exact decimal ties away from zero, as every writer of the suite does
// (platform::formatFixed). `value` must be finite.
QString floatToStrF(double value, TFloatFormat format, int precision, int digits);

}  // namespace controls
