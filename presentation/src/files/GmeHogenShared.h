#pragma once
// What the foreign-format readers (GeoMil, Hogentogler, v.d. Berg) share.
#include <string_view>
#include <vector>

namespace presentation {

// Tells the user that the file holds more samples than a sounding keeps and that the rest is not read.
void warnSampleLimit();
// Tells the user that dissipation runs or points beyond the set's capacity are not read.
void warnDissipationLimit();
// The value as a single-precision float; 0 when it does not fit one.
float finiteFloat(double v);
// The blank-separated words of a text (runs of blanks separate one word from the next).
std::vector<std::string_view> words(std::string_view text);
// The same into `out`, whose storage is kept (a reader reuses one list for all its lines).
void words(std::string_view text, std::vector<std::string_view>& out);

}  // namespace presentation
