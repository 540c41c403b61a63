#pragma once
// The options kept in the program's INI file (the program's name with ".ini", in the program folder).
#include <drawing/Coordinates.h>

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace presentation {

class TSzrafury;

inline constexpr int kToolbarCount = 5;

struct ProgramOptions {
    ProgramOptions();

    bool CalcCorrected = true;
    bool AutoScale = true;
    double DepthGridStep = 1.0;
    bool DepthGridAuto = false;
    int LineWidth = 1;
    bool VisibleWater = true;
    uint32_t SamplesColor = 0;
    int FsNorm = 2;
    int LastFilterIndex = 0;
    std::string LogoFileName = "Logo.bmp";
    std::array<uint32_t, 101> Colours{};  // graph colours 1..100
    bool SavePalette = false;             // the colour dialog's "Save palette"
    bool ClassificationDone = false;
    bool RecalcNeeded = false;
    bool SaveClassification = false;
    int Prn = 0;
    double QcReduced = 0.1;
    double FsReduced = 0.02;
    double ShiftKan2 = 0.02;   // m
    double ShiftKan3 = 0.02;   // m
    drawing::TPageSetup Page;  // A4 portrait, margins 200, 80, 80, 80
    int DutchLeft1 = 1, DutchLeft2 = 2, DutchRight = 15;
    // The toolbars the user shows, in the order File, Data, Graph, View, Edit (INI section [Toolbars]).
    std::array<bool, kToolbarCount> ToolbarShown{true, true, true, true, false};
    uint32_t BackColour = 0x800000;  // navy
};

// Platform colour names ("clNavy") or numbers (decimal or "$hex"); nothing when the text is neither.
std::optional<uint32_t> colourFromText(const std::string& text);
// The colour's name when it has one, else its decimal number.
std::string colourToText(uint32_t colour);

// Reads the INI file into the options, the data folders and the hatch scale. A value that does not
// convert falls back to that key's default; the read never stops halfway. `programDir` is used to
// check the logo file. A file that is there but cannot be read as INI text (unreadable, random bytes)
// is not used at all: false, with everything left as it was.
bool ReadProgramIni(const std::string& iniPath, ProgramOptions& o, std::string& dataDir, std::string& fileListDir,
                    TSzrafury& hatches, const std::string& programDir);
// Writes the options in the file's section and key order; false when the file cannot be written, with
// `error` saying why.
bool WriteProgramIni(const std::string& iniPath, const ProgramOptions& o, const std::string& dataDir,
                     const std::string& fileListDir, const TSzrafury& hatches, QString* error = nullptr);

}  // namespace presentation
