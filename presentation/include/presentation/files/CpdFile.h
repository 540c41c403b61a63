#pragma once
// The program's own test format CPD: an INI-like text with [TEST], [PROBE], [CHANNELS] and [DATA].
// Written as "CPD-002"; "CPD-001" is read too.
#include "presentation/Texts.h"
#include "presentation/model/Sounding.h"
#include "presentation/settings/PresentationSettings.h"
#include "presentation/settings/TestChannelDefinitions.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace presentation {

// File number of an internal channel, and internal channel of a file number (nothing when none).
// One table serves both directions; file number 15 is also read as Rf(qt).
std::optional<int> cpdFileNumber(int internalChannel);
std::optional<int> cpdInternalChannel(int fileNumber);

// What the user drew on the test's page: the drawable-list streams of the user's objects (texts) and of
// the data series drawn. An empty stream stands for an empty list.
struct CpdPageObjects {
    QByteArray User;
    QByteArray Series;
    bool operator==(const CpdPageObjects&) const = default;
};

// The file's bytes. Beyond the format's own keys, the file keeps what the format has no key for, so that
// this program reads it back: the header fields Operator, BoreholeNo, Location, TopLevel,
// DepthToReference and TopIsGround as further [TEST] keys after the format's own, and the page objects
// in a [DRAWINGS] section (base64 lines) before [CHANNELS]. Each is written only when it holds something,
// so a test without them is written exactly as the format has it; a reader that takes the format's own
// keys passes over the rest.
std::string cpdBytes(TDaneSondowania& s, const PresentationSettings& settings, const CpdPageObjects& objects = {});
// Writes the file in one step (FinalDepth is set first); false when it cannot be written.
// `error` says why a write failed.
bool WriteCpd(TDaneSondowania& s, const PresentationSettings& settings, const std::string& fileName,
              QString* error = nullptr, const CpdPageObjects& objects = {});
// Reads a CPD file into an emptied sounding; the channel definitions the file carries go into the
// settings, as the test's own through `own` when given (the user's they cover are kept there), the page
// objects into `objects` when given. The header fields the file keeps beyond the format's own keys are
// set from it (empty when it has none of them). Messages go to the prompter; false on failure.
bool ReadCpd(TDaneSondowania& s, PresentationSettings& settings, const std::string& fileName,
             const PresentationTexts& texts, CpdPageObjects* objects = nullptr, TestChannelDefinitions* own = nullptr);

// The channels of the sounding that hold data (a sample that is neither 0 nor missing) but that the file
// has no place for: no file number, and not a ratio the program computes again from the channels kept.
// Channels the settings do not export are left to that choice.
std::vector<int> cpdUnkeptChannels(const TDaneSondowania& s);

// " 1.80000000000000E+0003": sign or blank, 15 significant digits, a four-digit signed exponent.
std::string scientificText(double v);

}  // namespace presentation
