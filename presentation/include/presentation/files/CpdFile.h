#pragma once
// The program's own test format CPD: an INI-like text with [TEST], [PROBE], [CHANNELS] and [DATA].
// Written as "CPD-002"; "CPD-001" is read too.
#include "presentation/Texts.h"
#include "presentation/model/Sounding.h"
#include "presentation/settings/PresentationSettings.h"

#include <QString>
#include <optional>
#include <string>

namespace presentation {

// File number of an internal channel, and internal channel of a file number (nothing when none).
// One table serves both directions; file number 15 is also read as Rf(qt).
std::optional<int> cpdFileNumber(int internalChannel);
std::optional<int> cpdInternalChannel(int fileNumber);

// The file's bytes.
std::string cpdBytes(TDaneSondowania& s, const PresentationSettings& settings);
// Writes the file in one step (FinalDepth is set first); false when it cannot be written.
// `error` says why a write failed.
bool WriteCpd(TDaneSondowania& s, const PresentationSettings& settings, const std::string& fileName,
              QString* error = nullptr);
// Reads a CPD file into an emptied sounding; channel definitions go into the settings. Messages go
// to the prompter; false on failure.
bool ReadCpd(TDaneSondowania& s, PresentationSettings& settings, const std::string& fileName,
             const PresentationTexts& texts);

// " 1.80000000000000E+0003": sign or blank, 15 significant digits, a four-digit signed exponent.
std::string scientificText(double v);

}  // namespace presentation
