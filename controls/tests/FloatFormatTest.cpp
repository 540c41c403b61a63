// Text of the floating-point number edit.
#include <gtest/gtest.h>

#include "controls/FloatFormat.h"
#include "platform/Numbers.h"

using namespace controls;

// Checks floatToStrF against a table of value, format, precision and digits. It also checks that
// ffFixed matches platform::formatFixed whenever the precision is too large to cut any digits. The
// table fixes several behaviours: ties round away from zero, zero carries no sign, and large or
// small numbers switch to exponent form. It also covers the thousands separators of ffNumber and
// ffCurrency and the exponent width.
TEST(FloatFormatTest, FormatsLikeTheNumberEdit) {
    using F = TFloatFormat;
    // precision counts significant digits; digits is the number of decimal places in ffFixed,
    // ffNumber and ffCurrency, and the least number of exponent digits in ffGeneral and
    // ffExponent, as 1.5E-5 against 1.5E-05 shows.
    struct Case {
        double v;
        F format;
        int precision, digits;
        const char* expected;
    };
    const Case cases[] = {
        {0, F::ffFixed, 9, 2, "0.00"},
        {3, F::ffFixed, 9, 2, "3.00"},
        {150, F::ffFixed, 9, 1, "150.0"},
        {0.125, F::ffFixed, 9, 2, "0.13"},  // a decimal tie rounds away from zero
        {-0.125, F::ffFixed, 9, 2, "-0.13"},
        {-0.001, F::ffFixed, 9, 2, "0.00"},  // no sign on zero
        {100.004, F::ffFixed, 9, 2, "100.00"},
        {2.5, F::ffFixed, 9, 0, "3"},
        {12345678.999, F::ffFixed, 9, 2, "12345679.00"},  // 9 significant digits at most
        {999999999.5, F::ffFixed, 9, 2, "1E9"},           // more integer digits than the precision
        {1234567890.5, F::ffFixed, 9, 2, "1.23456789E9"},
        {1234567.891, F::ffNumber, 9, 2, "1,234,567.89"},
        {-1234.5, F::ffNumber, 9, 2, "-1,234.50"},
        {123.4, F::ffNumber, 9, 2, "123.40"},
        {1234.5, F::ffCurrency, 9, 2, "1,234.50"},
        {123.456, F::ffGeneral, 15, 0, "123.456"},
        {1.5e-5, F::ffGeneral, 15, 0, "1.5E-5"},
        {1.5e-5, F::ffGeneral, 15, 2, "1.5E-05"},
        {0.00001, F::ffGeneral, 15, 0, "1E-5"},
        {0.0001, F::ffGeneral, 15, 0, "0.0001"},
        {0.000123, F::ffGeneral, 15, 0, "0.000123"},
        {1e20, F::ffGeneral, 15, 0, "1E20"},
        {123456, F::ffGeneral, 3, 0, "1.23E5"},
        {0.5, F::ffGeneral, 15, 0, "0.5"},
        {-2, F::ffGeneral, 15, 0, "-2"},
        {1234.5, F::ffExponent, 4, 2, "1.235E+03"},
        {-0.000123, F::ffExponent, 3, 0, "-1.23E-4"},
        {0, F::ffExponent, 3, 2, "0.00E+00"},
        {9.9996, F::ffExponent, 4, 1, "1.000E+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(floatToStrF(c.v, c.format, c.precision, c.digits), QString::fromLatin1(c.expected));
    }
}

TEST(FloatFormatTest, FixedAgreesWithTheSharedFormatterWhileThePrecisionDoesNotBind) {
    // Values such as 1.005, 2.675 and 0.1 + 0.2 are not exact in binary, so they check that both
    // formatters round the stored double alike.
    const double values[] = {0.005, 0.015, 1.005, 2.675, -3.14159, 99.995, 1e-9, 123456.789, 0.1 + 0.2};
    for (double v : values) {
        for (int digits = 0; digits <= 4; ++digits) {
            // A precision of 18 covers every digit these values need, so the significant-digit
            // limit never applies.
            EXPECT_EQ(floatToStrF(v, TFloatFormat::ffFixed, 18, digits).toStdString(), platform::formatFixed(v, digits))
                << v << " " << digits;
        }
    }
}
