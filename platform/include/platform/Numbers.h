#pragma once
// Number text in the C locale, whatever the process locale is. Every writer and reader of the suite
// formats and parses numbers through this module.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QString;
class QStringView;

namespace platform {

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Values beyond the range of int64_t give its nearest end, NaN gives 0 (both conversions).
int64_t roundHalfEven(double v);
// Truncates toward zero.
int64_t truncToward0(double v);

// Fixed-decimal text: `decimals` digits after a "." (none and no point for 0). An exact decimal tie
// on the shortest decimal expansion of `v` rounds away from zero: 0.125 with 2 decimals is "0.13",
// -2.5 with 0 decimals is "-3". Negative zero prints as "0" / "0.00". A value that is not finite
// prints as "NAN", "INF" or "-INF".
std::string formatFixed(double v, int decimals);
// formatFixed appended to `out`, for a line put together from many numbers.
void appendFixed(std::string& out, double v, int decimals);
// The same, a value that is not finite printing as `nonFinite`: the files' missing value ("9999"),
// an empty cell, or the text of a stand-in value.
std::string formatFixed(double v, int decimals, std::string_view nonFinite);
// formatFixed as a QString, for what the windows and the drawn pages show.
QString fixedText(double v, int decimals);
QString fixedText(double v, int decimals, std::string_view nonFinite);

// General form with 15 significant digits, as the settings and test files have always held floats: no trailing
// zeros, no point when integral, exponent form "1E-5" / "1.5E20" when the decimal exponent is below
// -4 or at least 15 (0.0001 stays "0.0001").
std::string formatGeneral(double v);

// The decimal digits of |v| rounded to `count` significant digits, an exact decimal tie on the
// shortest decimal expansion of `v` rounding away from zero as formatFixed does: the digits without
// trailing zeros (at least one) and the decimal exponent of the first (|v| = d1.d2... x 10^exponent).
// A count beyond 17 keeps the shortest expansion as it is. 0 gives "0" with exponent 0. `v` must be
// finite.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};
SignificantDigits significantDigits(double v, int count);

// Whole-text conversion: the text (surrounding blanks allowed) must be one decimal number with "."
// as its point and an optional exponent. Returns nothing when it is not, or when it is not finite.
std::optional<double> parseFloat(std::string_view text);
// parseFloat of a text from a window or a file read by Qt.
std::optional<double> parseFloat(QStringView text);
// As parseFloat, the default when the text is not a number.
double parseFloatDef(std::string_view text, double def);
// A number as a person types it: a comma stands for the decimal point wherever a "." could, so
// "0,8" is "0.8". Gives the text with its comma made a "."; the text as it is when it holds no comma;
// nothing when a comma stands beside a second "," or a "." ("1,2,3", "1.5,2", "1,234.5"), where no
// one reading of it is sure.
std::optional<std::string> commaAsDecimalPoint(std::string_view text);
// parseFloat of a number as a person types it (commaAsDecimalPoint): "0,126" -> 0.126; nothing for
// "0,12,6".
std::optional<double> parseTypedFloat(std::string_view text);
// A whole number as a person types it: a number as parseTypedFloat reads it whose value is whole
// and fits an int64_t ("20", " -3 ", "20,0" -> 20). Nothing for a fraction in either spelling
// ("20,5", "20.5"): a fraction is never rounded, nor its separator dropped so that its digits join
// into another number.
std::optional<int64_t> parseTypedWhole(std::string_view text);

// What a number field takes, in the words that refuse a typed text: "whole millimetres" ("a whole
// number" without units), "a number of seconds with one decimal point at most".
std::string takesWhole(std::string_view units = {});
std::string takesDecimal(std::string_view units = {});
// What a text field of at most `count` characters takes: "at most 10 characters".
std::string takesAtMostCharacters(int count);
// The words that refuse what was typed into a number field or a grid cell, naming the field (or the
// column) and what it takes: `Measured interval [mm] takes whole millimetres: "20,5" is not taken.`
// `typed` may be the whole text or the one key refused. An empty field name gives "This field".
std::string typedNumberRefusal(std::string_view field, std::string_view typed, std::string_view takes);
QString typedNumberRefusal(const QString& field, const QString& typed, const QString& takes);
// Leading numeric part: the longest prefix (after leading blanks) that is a number; 0 when none.
// "12.5abc" -> 12.5, "abc" -> 0.
double parseLeadingFloat(std::string_view text);

// Whole-text integer: decimal with optional sign, or "$" followed by hex digits. Surrounding
// blanks allowed; nothing when the text is not such a number or does not fit.
std::optional<int64_t> parseInt(std::string_view text);
int64_t parseIntDef(std::string_view text, int64_t def);

}  // namespace platform
