/*
 * Tests the platform number helpers: fixed and general formatting with their rounding, their words
 * for values that are not finite and their independence from the locale; the strict, typed,
 * leading and integer parsers; rounding to int64; the refusal message for a typed number; and the
 * split into significant digits. Each test runs a table of inputs through one or two functions and
 * compares the results. The parsers are also given QString input and the formatters' own output,
 * so that writing a number and reading it back agree. One test switches the C and C++ global
 * locales to a decimal-comma one and restores both at its end.
 */
#include "platform/Numbers.h"

#include <QString>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <string>

using namespace platform;

namespace {

// One expected fixed-point rendering: value rounded to decimals places must give exactly text.
struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

// formatFixed of the case, and appendFixed after text already there, which it keeps.
void expectFixed(const FixedCase& c) {
    EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << c.value;
    // The prefix already holds a period and a comma, so the check shows that appendFixed keeps
    // what is there and only adds the number after it.
    std::string line = "D=1.000,QC=";
    appendFixed(line, c.value, c.decimals);
    // Expected is the prefix followed by the same text formatFixed gave, so both paths format
    // alike.
    EXPECT_EQ(line, std::string("D=1.000,QC=") + c.text) << c.value;
}

// Ties are judged on the shortest decimal that reads back as the same double, not on its exact
// binary value. The double 1.005 lies slightly below 1.005, yet its shortest form has a 5 in the
// third place, so two places give 1.01; 2.675 gives 2.68 the same way. Ties go away from zero, so
// 2.5 gives 3 and -0.125 gives -0.13, unlike roundHalfEven further down.
TEST(NumbersTest, FormatFixedRoundsTiesOfTheShortestExpansionAwayFromZero) {
    const FixedCase cases[] = {
        {0.125, 2, "0.13"},     {1.25, 1, "1.3"},           {2.5, 0, "3"},
        {3.5, 0, "4"},          {-0.125, 2, "-0.13"},       {-2.5, 0, "-3"},
        {1.005, 2, "1.01"},     {0.0049, 2, "0.00"},        {0.005, 2, "0.01"},
        {1.0049999, 2, "1.00"}, {0.1, 2, "0.10"},           {0.15, 1, "0.2"},
        {2.675, 2, "2.68"},     {1234.5678, 3, "1234.568"},
    };
    for (const auto& c : cases) expectFixed(c);
}

// Rounding can add a digit in front: 9.995 at two places carries through every nine and gives
// 10.00. Zero and whole values are padded to the requested places, and a negative count (7, -1)
// acts as zero places.
TEST(NumbersTest, FormatFixedCarriesAndPads) {
    const FixedCase cases[] = {
        {9.995, 2, "10.00"}, {99.95, 1, "100.0"}, {0.95, 0, "1"},  {999999.5, 0, "1000000"},
        {-9.5, 0, "-10"},    {12, 3, "12.000"},   {100, 0, "100"}, {0, 2, "0.00"},
        {0, 0, "0"},         {7, -1, "7"},        {0.5, 0, "1"},   {0.4, 0, "0"},
    };
    for (const auto& c : cases) expectFixed(c);
}

// A result that shows only zeros drops its minus sign: -0.001 at two places gives 0.00. By
// contrast -0.005 rounds away from zero to -0.01 and keeps the sign.
TEST(NumbersTest, FormatFixedNegativeZeroHasNoSign) {
    EXPECT_EQ(formatFixed(-0.0, 2), "0.00");
    EXPECT_EQ(formatFixed(-0.001, 2), "0.00");
    EXPECT_EQ(formatFixed(-0.4, 0), "0");
    EXPECT_EQ(formatFixed(-0.005, 2), "-0.01");
}

// Large values are written out digit by digit, never in exponent form, and tiny ones round to
// zeros.
TEST(NumbersTest, FormatFixedExtremeMagnitudes) {
    EXPECT_EQ(formatFixed(1e20, 1), "100000000000000000000.0");
    EXPECT_EQ(formatFixed(1.5e-10, 3), "0.000");
    EXPECT_EQ(formatFixed(5e-10, 9), "0.000000001");  // the tie at the ninth place rounds up
    EXPECT_EQ(formatFixed(123456789012.345, 2), "123456789012.35");
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::denorm_min(), 3), "0.000");
    // The largest double at zero places has 309 digits: its 17 shortest round-trip digits followed
    // only by zeros. So the padding comes from the shortest expansion, not from the exact binary
    // value, whose later digits are not zero.
    const std::string maxText = formatFixed(std::numeric_limits<double>::max(), 0);
    EXPECT_EQ(maxText.size(), 309u);
    EXPECT_EQ(maxText.substr(0, 17), "17976931348623157");
    EXPECT_EQ(maxText.find_first_not_of('0', 17), std::string::npos);
}

// The general form keeps at most fifteen significant digits and drops trailing zeros: 1/3 gives
// 0.333333333333333, and 0.1+0.2 gives 0.3. It switches to a capital E, with no plus sign and no
// leading exponent zeros, once the value reaches 1e15 or falls below 0.0001. For example
// 999999999999999 stays plain but 1e15 becomes 1E15, and 0.0001 stays plain but 0.00001 becomes
// 1E-5.
TEST(NumbersTest, FormatGeneralKeepsFifteenDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {100, "100"},
        {0, "0"},
        {-0.0, "0"},
        {-12.5, "-12.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {-2.5e20, "-2.5E20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {0.000012345, "1.2345E-5"},
        {1.5e-6, "1.5E-6"},
        {1e-300, "1E-300"},
        {std::numeric_limits<double>::max(), "1.79769313486231E308"},  // still reads back
        {-std::numeric_limits<double>::max(), "-1.79769313486231E308"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatGeneral(c.value), c.text) << c.value;
}

// Infinities and NaN come out as fixed words from both formatters. Negative infinity keeps its
// minus sign, whatever the number of decimals.
TEST(NumbersTest, NonFiniteValuesAreNamedNotFormatted) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(formatGeneral(inf), "INF");
    EXPECT_EQ(formatGeneral(-inf), "-INF");
    EXPECT_EQ(formatGeneral(std::nan("")), "NAN");
    EXPECT_EQ(formatFixed(-inf, 2), "-INF");
}

// The writers print a missing value, the pages and dialogs an empty cell; a finite value is formatted
// as without the choice, and the Qt form holds the same text.
TEST(NumbersTest, FormatFixedPrintsTheChosenTextForValuesThatAreNotFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int decimals;
        const char* nonFinite;
        const char* text;
    };
    // Each case holds a value, the number of places, the text chosen for values that are not
    // finite, and the expected result. A finite 9999 is still formatted as 9999.00, so the chosen
    // text is used only for NaN and infinities.
    const Case cases[] = {
        {std::nan(""), 2, "9999", "9999"}, {inf, 0, "9999", "9999"},   {-inf, 3, "", ""},
        {std::nan(""), 1, "0.0", "0.0"},   {0.125, 2, "9999", "0.13"}, {-0.001, 2, "", "0.00"},
        {9999, 2, "9999", "9999.00"},      {-2.5, 0, "", "-3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.decimals, c.nonFinite), c.text) << c.value << " " << c.decimals;
        // fixedText is the QString form. Comparing it with fromLatin1 of the same bytes shows that
        // both forms produce the same characters.
        EXPECT_EQ(fixedText(c.value, c.decimals, c.nonFinite), QString::fromLatin1(c.text)) << c.value;
    }
    // With no chosen text, the Qt form falls back to the same words as formatGeneral and keeps the
    // away-from-zero tie rule.
    EXPECT_EQ(fixedText(-inf, 2), QStringLiteral("-INF"));
    EXPECT_EQ(fixedText(1.005, 2), QStringLiteral("1.01"));
}

// roundHalfEven sends exact halves to the even neighbour (2.5 to 2, 3.5 to 4, 0.5 to 0), while
// truncToward0 drops the fraction, so -0.7 gives 0. Near 1e15 doubles are spaced 0.125 apart, so
// 1e15+0.5 is an exact tie, and the even integer 1000000000000000 wins.
TEST(NumbersTest, RoundHalfEvenAndTruncation) {
    const struct {
        double value;
        int64_t rounded;
        int64_t truncated;
    } cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 3},
        {-2.5, -2, -2},
        {-3.5, -4, -3},
        {0.5, 0, 0},
        {1.5, 2, 1},
        {2.4999, 2, 2},
        {-0.7, -1, 0},
        {1e15 + 0.5, 1000000000000000, 1000000000000000},
        // Beyond the integer range the result saturates; NaN gives 0 (a page built over garbage
        // must not run into undefined behaviour).
        {2.23e23, INT64_MAX, INT64_MAX},
        {-2.23e23, INT64_MIN, INT64_MIN},
        {std::numeric_limits<double>::infinity(), INT64_MAX, INT64_MAX},
        {std::nan(""), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
        EXPECT_EQ(truncToward0(c.value), c.truncated) << c.value;
    }
}

// parseFloat takes one plain decimal number, with optional sign, fraction and exponent, and only
// blanks around it. Hex, words for infinity or NaN, a comma, a dangling exponent, or a value that
// overflows gives no value. An underflow such as 1e-400 reads as zero. Both ".5" and "5." are
// taken, but a lone "." or "-" is not.
TEST(NumbersTest, ParseFloatAcceptsOnlyOneWholeDecimalNumber) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12.5", 12.5},
        {"  -3.25\t", -3.25},
        {"+4", 4.0},
        {"1e3", 1000.0},
        {"1.5E-2", 0.015},
        {".5", 0.5},
        {"5.", 5.0},
        {"-0", -0.0},
        {"1e-400", 0.0},
        {"0.000", 0.0},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"1,5", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e", std::nullopt},
        {"1e400", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
        {"e5", std::nullopt},
    };
    for (const auto& c : cases) {
        auto v = parseFloat(c.text);
        // ASSERT ends the test on a mismatch, so the dereferences below run only when both sides
        // hold a value.
        ASSERT_EQ(v.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (v) {
            EXPECT_EQ(*v, *c.value) << c.text;
        }
        // A window's text reads the same.
        EXPECT_EQ(parseFloat(QString::fromUtf8(c.text)), v) << c.text;
    }
    // Text beyond Latin-1 is no number; a non-breaking space is no blank.
    EXPECT_FALSE(parseFloat(QStringLiteral("1\u00b75")).has_value());
    EXPECT_FALSE(parseFloat(QStringLiteral("\u00a012")).has_value());
    EXPECT_FALSE(parseFloat(QStringLiteral("\u0661")).has_value());  // an Arabic-Indic one
    // parseFloatDef returns its second argument when the text does not parse, and the parsed value
    // otherwise.
    EXPECT_EQ(parseFloatDef("x", 9999), 9999);
    EXPECT_EQ(parseFloatDef("7.25", 9999), 7.25);
}

// The text formatGeneral makes must parse to what std::stod gives for it. It must also lie within
// a relative 1e-14 of the original, which covers the loss from keeping fifteen digits. The largest
// doubles show that their rounded text still parses as a finite value.
TEST(NumbersTest, ParseFloatRoundTripsTheFormatters) {
    for (double v : {0.1, 1.0 / 3.0, -123.456, 1e-7, 6.02214076e23, 1e15, -2.5e20, std::numeric_limits<double>::max(),
                     -std::numeric_limits<double>::max()}) {
        EXPECT_EQ(parseFloat(formatGeneral(v)).value(), std::stod(formatGeneral(v))) << v;
        EXPECT_NEAR(*parseFloat(formatGeneral(v)), v, std::fabs(v) * 1e-14) << v;
    }
}

// A typed comma is the decimal point only where it is the text's one separator.
TEST(NumbersTest, ATypedCommaIsTheDecimalPointWhereNoOtherSeparatorStands) {
    // commaAsDecimalPoint turns a single comma into a period only when no period is present, and
    // leaves blanks as they are. It gives no value for two commas or for a comma next to a period.
    // parseTypedFloat then applies the strict parser, so "," becomes "." and still fails.
    const struct {
        const char* text;
        std::optional<std::string> cText;  // commaAsDecimalPoint
        std::optional<double> value;       // parseTypedFloat
    } cases[] = {
        {"0,1260", "0.1260", 0.126},
        {" -1,5e2 ", " -1.5e2 ", -150},
        {",5", ".5", 0.5},
        {"8,", "8.", 8},
        {"0.8", "0.8", 0.8},  // no comma: as it stands
        {"abc", "abc", std::nullopt},
        {"", "", std::nullopt},
        {"0,12,6", std::nullopt, std::nullopt},
        {"1.5,2", std::nullopt, std::nullopt},
        {"1,234.5", std::nullopt, std::nullopt},
        {",", ".", std::nullopt},
        {"1,e", "1.e", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commaAsDecimalPoint(c.text), c.cText) << '"' << c.text << '"';
        EXPECT_EQ(parseTypedFloat(c.text), c.value) << '"' << c.text << '"';
    }
}

// A typed whole number is read as meant or not at all: the separator of a fraction is never dropped
// so that the digits around it join ("20,5" is no 205), nor is a fraction rounded.
TEST(NumbersTest, ATypedWholeNumberIsReadAsMeantOrNotAtAll) {
    // parseTypedWhole accepts a fraction only when it is all zeros ("20,0", "1000."), refusing any
    // other instead of rounding it. -9007199254740992, which is -2^53, is still taken, but the
    // largest int64 is not.
    const struct {
        const char* text;
        std::optional<int64_t> value;
    } cases[] = {
        {"20", 20},
        {" -3 ", -3},
        {"+7", 7},
        {"20,0", 20},
        {"1000.", 1000},
        {"20,5", std::nullopt},
        {"20.5", std::nullopt},
        {"1,5,5", std::nullopt},
        {"1.000,5", std::nullopt},
        {"2 0", std::nullopt},
        {"", std::nullopt},
        {",", std::nullopt},
        {"$1F", std::nullopt},                  // no hex as typed
        {"9223372036854775807", std::nullopt},  // beyond what a double holds exactly
        {"-9007199254740992", -9007199254740992},
    };
    for (const auto& c : cases) EXPECT_EQ(parseTypedWhole(c.text), c.value) << '"' << c.text << '"';
}

// The message joins the field label without its trailing colon, the phrase from takesWhole or
// takesDecimal, and the refused text in quotes. An empty label becomes "This field", and the
// QString overload gives the same wording.
TEST(NumbersTest, TheRefusalOfATypedNumberNamesTheFieldAndWhatItTakes) {
    EXPECT_EQ(typedNumberRefusal("Measured interval [mm]:", "20,5", takesWhole("millimetres")),
              "Measured interval [mm] takes whole millimetres: \"20,5\" is not taken.");
    EXPECT_EQ(typedNumberRefusal("", ",", takesWhole()), "This field takes a whole number: \",\" is not taken.");
    EXPECT_EQ(typedNumberRefusal("Water", "1,5,5", takesDecimal("metres")),
              "Water takes a number of metres with one decimal point at most (\".\" or \",\"): \"1,5,5\" is not "
              "taken.");
    EXPECT_EQ(
        typedNumberRefusal(QStringLiteral("Tilt"), QStringLiteral("5,5,"), QString::fromStdString(takesDecimal())),
        QStringLiteral("Tilt takes a number with one decimal point at most (\".\" or \",\"): \"5,5,\" is not "
                       "taken."));
}

// parseLeadingFloat skips leading blanks, reads as much of a number as it can and ignores the
// rest. An exponent marker with no digits ("1e", "1e+") is left out, and a comma ends the number.
// Text with no number gives 0, and so does an overflowing 1e999.
TEST(NumbersTest, ParseLeadingFloatTakesTheLongestNumericPrefix) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.5abc", 12.5}, {"abc", 0}, {"  -7.5 m", -7.5}, {"1e5x", 1e5}, {"1e", 1},    {"1e+", 1},  {"3.", 3},
        {"-.5;", -0.5},    {"", 0},    {"-", 0},           {"2,5", 2},    {"1e999", 0}, {"+8kN", 8}, {"\t42", 42},
    };
    for (const auto& c : cases) EXPECT_EQ(parseLeadingFloat(c.text), c.value) << '"' << c.text << '"';
}

// parseInt takes decimal digits, or hexadecimal digits in either case after a '$' that follows any
// sign, across the whole int64 range. "$8000000000000000" is one past INT64_MAX and is refused
// rather than wrapped. A blank between sign and digits, or a sign after '$', is refused too.
TEST(NumbersTest, ParseIntDecimalAndDollarHex) {
    const struct {
        const char* text;
        std::optional<int64_t> value;
    } cases[] = {
        {"42", 42},
        {" -17 ", -17},
        {"+5", 5},
        {"$FF", 255},
        {"$ff", 255},
        {"-$10", -16},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"$8000000000000000", std::nullopt},
        {"0x10", std::nullopt},
        {"1.0", std::nullopt},
        {"12a", std::nullopt},
        {"$", std::nullopt},
        {"", std::nullopt},
        {"- 5", std::nullopt},
        {"$-5", std::nullopt},
    };
    for (const auto& c : cases) {
        auto v = parseInt(c.text);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (v) {
            EXPECT_EQ(*v, *c.value) << c.text;
        }
    }
    // parseIntDef returns its fallback when the text does not parse.
    EXPECT_EQ(parseIntDef("x", -1), -1);
}

// A process locale with a decimal comma must change nothing.
TEST(NumbersTest, DecimalCommaLocaleChangesNothing) {
    // The test changes both the C locale and the C++ global locale, so both are saved here and
    // restored at its end.
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    const std::locale oldGlobal;
    // Several spellings are tried because the name of an installed German locale differs between
    // systems.
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE"};
    const char* found = nullptr;
    for (const char* n : names) {
        if (std::setlocale(LC_ALL, n)) {
            found = n;
            break;
        }
    }
    if (!found) GTEST_SKIP() << "no de_DE locale installed";
    std::locale::global(std::locale(found));
    // This shows the switch took effect; with a period as decimal point, the checks below would
    // prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    EXPECT_EQ(formatFixed(1234.5, 2), "1234.50");
    EXPECT_EQ(formatFixed(0.125, 2), "0.13");
    EXPECT_EQ(formatGeneral(-2.5e20), "-2.5E20");
    EXPECT_EQ(formatGeneral(0.1), "0.1");
    EXPECT_EQ(parseFloat("1.5"), 1.5);
    // Even under a decimal-comma locale, the strict parser does not take a comma as the decimal
    // point.
    EXPECT_FALSE(parseFloat("1,5").has_value());
    EXPECT_EQ(parseLeadingFloat("2.75x"), 2.75);
    EXPECT_EQ(parseInt("1000"), 1000);

    std::locale::global(oldGlobal);
    std::setlocale(LC_ALL, oldC.c_str());
}

}  // namespace

namespace {

// The display formats of the number edits build on these digits: the same tie rule as formatFixed.
TEST(SignificantDigitsTest, RoundsTheShortestExpansionTiesAwayFromZero) {
    // significantDigits gives count rounded significant digits, with trailing zeros and the sign
    // removed, plus the decimal exponent of the first digit. For example 0.125 to two gives "13"
    // with exponent -1, that is 0.13, and 9.995 to three carries to "1" with exponent 1, that is
    // 10. Asking for more digits than the shortest expansion has (0.1 to 17) gives only that
    // expansion. Zero gives "0" with exponent 0.
    struct Case {
        double v;
        int count;
        const char* digits;
        int exponent;
    };
    const Case cases[] = {
        {0.125, 2, "13", -1},     {-0.125, 2, "13", -1}, {9.995, 3, "1", 1},       {123456, 2, "12", 5},
        {-0.000155, 2, "16", -4}, {0, 5, "0", 0},        {1e300, 20, "1", 300},    {0.1, 17, "1", -1},
        {2.675, 3, "268", 0},     {1.5, 1, "2", 0},      {1234.5, 18, "12345", 3},
    };
    for (const Case& c : cases) {
        const platform::SignificantDigits d = platform::significantDigits(c.v, c.count);
        EXPECT_EQ(d.digits, c.digits) << c.v << " to " << c.count;
        EXPECT_EQ(d.exponent, c.exponent) << c.v << " to " << c.count;
    }
}

}  // namespace
