#pragma once
// The program version number the field logger derives from the version library's number text.

namespace vextor {

// The version used when the number text cannot be converted.
inline constexpr int kFallbackProgramVersion = 5210;

// The text as a number times 1000, rounded (halves to even): "5.22" gives 5220. An empty, missing or
// non-numeric text, or one whose value does not fit, gives kFallbackProgramVersion.
int ProgramVersionFromText(const char* text);

}  // namespace vextor
