#pragma once
// Channel parameters (names, symbols, units, decimals of channels 1..20) and multiplying channel data
// by factors. Missing samples (9999) stay missing.
#include "presentation/Texts.h"
#include "presentation/model/Sounding.h"
#include "presentation/settings/PresentationSettings.h"

#include <QString>
#include <array>

namespace presentation {

inline constexpr int kParameterRows = 20;
inline constexpr int kParameterColumns = 5;  // channel, name, symbol, unit, decimals

// Rows 1..20 of the parameters table as texts (index 0 = the header row, left empty here).
using ParameterTable = std::array<std::array<QString, kParameterColumns>, kParameterRows + 1>;

ParameterTable parameterTable(const PresentationSettings& s);
// Copies rows 1..20 into the settings in order. A decimals cell that is not an integer stops the copy at
// that row (earlier rows stay copied): the row is returned, 0 when every row was taken.
int applyParameterTable(const ParameterTable& table, PresentationSettings& s);

// Multiplies every present channel 1..100 by its coefficient (nothing for coefficient 1 or channels
// without one) over samples 0..Count-1. `coefficients[c]` is the text of channel c's cell.
void multiplyByCoefficients(TDaneSondowania& s, const std::array<QString, kChannelCount + 1>& coefficients);

struct PresentationState;
// Multiplies every present channel by its unit factor after the user agrees and renames the open
// test to ".PHI". False when nothing was done.
bool ConvertToPhysicalUnits(PresentationState& st);

}  // namespace presentation
