#pragma once
// The dissipation side file ".dpt" beside the test file.
#include "presentation/model/Dissipation.h"

#include <QString>
#include <string>
#include <string_view>

namespace presentation {

class TDaneSondowania;

// Reads "<test file>.dpt" (name compared without case) into `d` after a reset; channel 8 of the
// sounding is created. Runs beyond 20 and samples beyond 10,000 are not stored (one warning says so).
// Returns false only when there is no side file.
bool ReadDissipationFile(const std::string& testFileName, DissipationSet& d, TDaneSondowania& s);
// The same, from the file's bytes.
void readDissipationBytes(std::string_view bytes, DissipationSet& d);
// The reduced form's bytes.
std::string dissipationBytes(const DissipationSet& d);
// The side file of the test file that a write goes to: an existing one of any case, else "<test>.dpt".
std::string dissipationFileName(const std::string& testFileName);
// Writes "<test file>.dpt" when there are runs; false when it cannot be written, with `error` saying why.
bool WriteDissipationFile(const std::string& testFileName, DissipationSet& d, QString* error = nullptr);

}  // namespace presentation
