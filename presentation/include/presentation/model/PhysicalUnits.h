#pragma once
// Channel parameters (names, symbols, units, decimals of channels 1..20) and multiplying channel data
// by factors. Missing samples (9999) stay missing.
#include "presentation/Texts.h"
#include "presentation/model/Sounding.h"
#include "presentation/settings/PresentationSettings.h"

#include <QString>
#include <array>
#include <optional>

namespace presentation {

inline constexpr int kParameterRows = 20;
inline constexpr int kParameterColumns = 5;  // channel, name, symbol, unit, decimals

// Rows 1..20 of the parameters table as texts (index 0 = the header row, left empty here).
using ParameterTable = std::array<std::array<QString, kParameterColumns>, kParameterRows + 1>;

inline constexpr int kDecimalsColumn = 4;
inline constexpr int kMostDecimals = 255;

ParameterTable parameterTable(const PresentationSettings& s);
// The decimals of a row as typed: a whole number from 0 to kMostDecimals, or nothing.
std::optional<int> typedDecimals(const QString& cell);
struct PresentationState;
// Copies rows 1..20 into the settings when every decimals cell reads (typedDecimals): 0. Otherwise nothing
// is copied and the first row whose cell does not read is returned. The fields the user changed of the
// definitions the open test set for itself are the user's from then on.
int applyParameterTable(const ParameterTable& table, PresentationState& st);
// The coefficient a cell of the decimals column gives as typed (platform::parseTypedFloat): an empty cell
// gives none (nullopt inside), a text that is no number nothing at all (nullopt outside).
std::optional<std::optional<double>> typedCoefficient(const QString& cell);

// Multiplies every present channel 1..100 by its coefficient (nothing for coefficient 1 or channels
// without one) over samples 0..Count-1. `coefficients[c]` is the text of channel c's cell, read as
// typedCoefficient reads it; a cell that is no number multiplies nothing.
void multiplyByCoefficients(TDaneSondowania& s, const std::array<QString, kChannelCount + 1>& coefficients);

// Multiplies every present channel by its unit factor after the user agrees and renames the open
// test to ".PHI". False when nothing was done.
bool ConvertToPhysicalUnits(PresentationState& st);

}  // namespace presentation
