#pragma once
// PresentationSettings: page window, per-graph channel choices and per-channel definitions, kept in
// the record file "Plotra.cfg" in the program folder. Channel arrays are indexed by channel 1..100
// (index 0 unused).
#include "presentation/Texts.h"
#include "presentation/model/Channels.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>

namespace presentation {

inline constexpr int kGraphCount = 8;
inline constexpr std::size_t kNameWidth = 40;
inline constexpr std::size_t kSymbolWidth = 10;

template <typename T>
using ChannelArray = std::array<T, kChannelCount + 1>;

struct PresentationSettings {
    PresentationSettings();

    double PageWindowStart = 0;
    double PageWindowEnd = 0;
    // Graph 1..8 (index 0 unused): byte c nonzero = channel c drawn in that graph.
    std::array<std::array<uint8_t, kChannelCount + 1>, kGraphCount + 1> GraphChannelFlags{};
    ChannelArray<std::string> Names;    // at most 40 characters
    ChannelArray<std::string> Symbols;  // at most 10
    ChannelArray<std::string> Units;    // at most 10
    ChannelArray<uint8_t> Decimals{};
    ChannelArray<double> UnitFactors{};  // 1.0 unless the settings file says otherwise
    ChannelArray<double> Maxima{};
    ChannelArray<double> Minima{};
    ChannelArray<double> NormShifts{};
    ChannelArray<uint8_t> ExportFlags{};  // 1..99 set, 100 clear
    ChannelArray<uint8_t> AuxBytes{};     // not stored in the settings file
    ChannelArray<std::string> AxisSteps;  // at most 10

    // Sets one channel's definition with every text cut to its field.
    void setDefinition(int c, const std::string& name, const std::string& symbol, const std::string& unit, int decimals,
                       int aux);
    // Channels 1..20: default names, symbols and units where empty; with `decimals`, the default
    // decimals too.
    void applyChannelDefaults(const PresentationTexts& texts, bool decimals);
};

// The settings file: 11,642 bytes, little-endian, fields at fixed offsets.
namespace cfg {
inline constexpr std::size_t kMagicOffset = 0;
inline constexpr std::size_t kPageWindowStartOffset = 17;
inline constexpr std::size_t kPageWindowEndOffset = 25;
inline constexpr std::size_t kGraphFlagsOffset = 33;
inline constexpr std::size_t kNamesOffset = 841;
inline constexpr std::size_t kSymbolsOffset = 4941;
inline constexpr std::size_t kUnitsOffset = 6041;
inline constexpr std::size_t kDecimalsOffset = 7141;
inline constexpr std::size_t kUnitFactorsOffset = 7241;
inline constexpr std::size_t kMaximaOffset = 8041;
inline constexpr std::size_t kMinimaOffset = 8841;
inline constexpr std::size_t kNormShiftsOffset = 9641;
inline constexpr std::size_t kExportFlagsOffset = 10441;
inline constexpr std::size_t kAxisStepsOffset = 10542;
inline constexpr std::size_t kFileSize = 11642;
inline constexpr std::string_view kMagic = "CPT-001";
}  // namespace cfg

// The file's bytes for these settings.
std::string cfgFileBytes(const PresentationSettings& s);
// Reads the settings from the bytes of a settings file: the defaults first, then every field. Bytes
// that are not a whole settings file (a wrong magic, or fewer bytes than the file has) leave the
// defaults and give false: a file read in part is not used in part.
bool readCfgBytes(PresentationSettings& s, std::string_view bytes, const PresentationTexts& texts);

// Reads "Plotra.cfg" in `folder` (which ends with "/"): the defaults, then the file. A missing file
// keeps the defaults. One that cannot be read whole (of another kind, cut short, not readable) keeps
// them too and gives false, with `why` saying what is wrong with it ("CFG version error" for a file of
// another kind); saying it to the user is the caller's.
bool ReadCfgFile(PresentationSettings& s, const std::string& folder, const PresentationTexts& texts,
                 QString* why = nullptr);
// Writes the file in one step; false when it cannot be written.
bool WriteCfgFile(const PresentationSettings& s, const std::string& programDir, QString* error = nullptr);
// "Plotra.cfg" in `folder` (which ends with "/").
std::string cfgPath(const std::string& folder);

}  // namespace presentation
