/*
 * Reads and writes the program options INI file: data folders, general switches, the 100-colour
 * palette, page format and margins, line width, logo, background colour and toolbar visibility.
 * Each read falls back to a fixed default or to the option's current value when a key is missing
 * or does not convert. The page record is rebuilt in a set order: format, then margins, then
 * orientation. Both functions use the same section and key spellings, including "Genaral" and
 * "General", which must stay matched for values to round-trip.
 */
#include "presentation/settings/ProgramIni.h"

#include "presentation/files/TextLines.h"
#include "presentation/model/HatchLibrary.h"

#include <platform/ColorText.h>
#include <platform/IniFile.h>
#include <platform/Numbers.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace presentation {

namespace {

// Colours 1 to 7 start from this table. The rest of the palette keeps its default.
constexpr std::array<uint32_t, 7> kFirstColours{255, 32768, 16711680, 128, 8388736, 65280, 8421376};

constexpr double kMinHatchScale = 0.5;

constexpr std::array<const char*, kToolbarCount> kToolbarKeys{"File", "Data", "Graph", "View", "Edit"};

// An integer key whose text does not convert keeps `def`.
int64_t readInt(const platform::IniFile& ini, const char* sec, const std::string& key, int64_t def) {
    return ini.readInteger(sec, key, def);
}

uint32_t readColour(const platform::IniFile& ini, const char* sec, const std::string& key, uint32_t def) {
    const auto v = platform::parseInt(ini.readString(sec, key, ""));
    // Only values that fit an unsigned 32-bit colour are taken. Negative or unparseable text keeps
    // the default.
    return v && *v >= 0 && *v <= 0xFFFFFFFF ? static_cast<uint32_t>(*v) : def;
}

// A stored whole number: rounded (halves to even) and kept within the 32-bit range.
int64_t whole(double v) {
    if (!std::isfinite(v)) return 0;
    // NaN and infinities give 0. Other values are clamped to 32 bits and rounded half to even, so
    // 2.5 gives 2, 3.5 gives 4, and 1e12 gives 2147483647.
    return platform::roundHalfEven(std::clamp(v, -2147483648.0, 2147483647.0));
}

}  // namespace

ProgramOptions::ProgramOptions() {
    for (std::size_t c = 0; c < kFirstColours.size(); ++c) Colours[c + 1] = kFirstColours[c];
}

std::optional<uint32_t> colourFromText(const std::string& text) { return platform::colorFromText(text); }

// A colour without an identifier is written as a signed decimal number.
std::string colourToText(uint32_t colour) {
    if (const auto name = platform::colorName(colour)) return std::string(*name);
    // For example, 0xFFFFFFFF without a name is written as "-1".
    return std::to_string(static_cast<int32_t>(colour));
}

bool ReadProgramIni(const std::string& iniPath, ProgramOptions& o, std::string& dataDir, std::string& fileListDir,
                    TSzrafury& hatches, const std::string& programDir) {
    const platform::IniFile ini(iniPath);
    // Returns false before touching any output when the file cannot be read.
    if (!ini.readable()) return false;
    dataDir = ini.readString("Path", "CPTDataDir", "");
    fileListDir = ini.readString("Path", "CPTFileListDir", dataDir);
    // This orientation only serves as the default for the "PLOTRA" Orientation key read below.
    o.Page.Orientation = ini.readString("General", "Orientacja", "poPortrait") == "poPortrait" ? 0 : 1;
    o.AutoScale = readInt(ini, "General", "Autoscale", 1) != 0;
    // The stored percentage becomes a factor of at least 0.5, so 30 gives 0.5 and 250 gives 2.5.
    // std::max lets a NaN through, which the next line replaces with 1.0.
    hatches.Scale = std::max(ini.readFloat("General", "ImageScale", 100) / 100.0, kMinHatchScale);
    if (!std::isfinite(hatches.Scale)) hatches.Scale = 1.0;
    for (int c = 1; c <= 100; ++c) {
        auto& colour = o.Colours[static_cast<std::size_t>(c)];
        // Each colour key that is missing or invalid keeps the colour already in the palette.
        colour = readColour(ini, "CPT", "Kolor" + std::to_string(c), colour);
    }
    o.Prn = static_cast<int>(readInt(ini, "Genaral", "Prn", 0));
    o.QcReduced = ini.readFloat("Genaral", "QcReduced", 0.1);
    o.FsReduced = ini.readFloat("Genaral", "FsReduced", 0.02);
    // Shifts are stored in thousandths, so 20 becomes 0.02.
    o.ShiftKan2 = ini.readFloat("Macro4", "ShiftKan2", 20) / 1000.0;
    o.ShiftKan3 = ini.readFloat("Macro4", "ShiftKan3", 20) / 1000.0;
    o.DepthGridStep = ini.readFloat("Genaral", "DepthGridStep", o.DepthGridStep);
    o.DepthGridAuto = false;  // whatever the file says, the automatic grid starts off
    o.FsNorm = static_cast<int>(readInt(ini, "Genaral", "FsNorm", 2));
    o.SamplesColor = readColour(ini, "General", "SamplesColor", o.SamplesColor);
    // The page record: rebuilt from the paper format (a number outside the table keeps the current one),
    // then the margins, then the orientation.
    drawing::TPageSetup& p = o.Page;
    const int64_t form = readInt(ini, "PLOTRA", "PageForm", p.PaperFormat);
    // The orientation is read before InitPaperFormat may change the page record, so it reflects
    // the file or the earlier "Orientacja" value.
    const bool landscape = readInt(ini, "PLOTRA", "Orientation", p.Orientation) != 0;
    if (form == drawing::kUserPaperFormat) {
        p.PaperFormat = drawing::kUserPaperFormat;  // its size is not in the INI file: the current one stays
    } else if (form >= 0 && form < drawing::kPaperFormatCount) {
        drawing::InitPaperFormat(static_cast<int>(form), p);
    }
    // Margins fall back to fixed defaults, not to the current page's margins.
    p.LeftMargin = static_cast<int32_t>(readInt(ini, "PLOTRA", "LM", 200));
    p.RightMargin = static_cast<int32_t>(readInt(ini, "PLOTRA", "RM", 80));
    p.TopMargin = static_cast<int32_t>(readInt(ini, "PLOTRA", "TM", 80));
    p.BottomMargin = static_cast<int32_t>(readInt(ini, "PLOTRA", "BM", 80));
    // Orientation is applied after the margins. Table formats go through SetPaperOrientation,
    // while a user format only records the flag.
    if (p.PaperFormat != drawing::kUserPaperFormat)
        drawing::SetPaperOrientation(p, landscape);
    else
        p.Orientation = landscape ? 1 : 0;
    o.LineWidth = static_cast<int>(readInt(ini, "PLOTRA", "LineWidth", o.LineWidth));
    const std::string logo = ini.readString("PLOTRA", "LogoFileName", "");
    // The logo is taken only when its name is not blank and the file exists as given or under the
    // program folder. Otherwise the current logo stays.
    if (logo > " " && (fileExists(logo) || fileExists(programDir + logo))) o.LogoFileName = logo;
    o.LastFilterIndex = static_cast<int>(readInt(ini, "General", "LastFilterIndex", o.LastFilterIndex));
    o.VisibleWater = readInt(ini, "Genaral", "VisibleWater", o.VisibleWater) != 0;
    // The background is read as colour text, a name such as "clNavy" or a number. Unreadable text
    // falls back to 0x800000.
    o.BackColour = colourFromText(ini.readString("Colors", "Back", "clNavy")).value_or(0x800000);
    for (std::size_t t = 0; t < kToolbarKeys.size(); ++t)
        o.ToolbarShown[t] = readInt(ini, "Toolbars", kToolbarKeys[t], o.ToolbarShown[t]) != 0;
    return true;
}

bool WriteProgramIni(const std::string& iniPath, const ProgramOptions& o, const std::string& dataDir,
                     const std::string& fileListDir, const TSzrafury& hatches, QString* error) {
    platform::IniFile ini(iniPath);
    ini.writeString("Path", "CPTDataDir", dataDir);
    ini.writeString("Path", "CPTFileListDir", fileListDir);
    ini.writeString("General", "Orientacja", o.Page.Orientation == 0 ? "poPortrait" : "poLandscape");
    // The hatch scale is written back as a percentage, so 0.5 is stored as 50.
    ini.writeInteger("General", "ImageScale", whole(hatches.Scale * 100.0));
    ini.writeBool("File", "SaveClassification", o.SaveClassification);
    ini.writeBool("General", "Autoscale", o.AutoScale);
    ini.writeInteger("Macro4", "ShiftKan2", whole(o.ShiftKan2 * 1000.0));
    ini.writeInteger("Macro4", "ShiftKan3", whole(o.ShiftKan3 * 1000.0));
    ini.writeInteger("Genaral", "Prn", o.Prn);
    ini.writeFloat("Genaral", "QcReduced", o.QcReduced);
    ini.writeFloat("Genaral", "FsReduced", o.FsReduced);
    // The palette is written only when SavePalette is set. Otherwise existing palette keys are
    // left as the file had them.
    if (o.SavePalette)
        for (int c = 1; c <= 100; ++c)
            ini.writeInteger("CPT", "Kolor" + std::to_string(c), o.Colours[static_cast<std::size_t>(c)]);
    ini.writeFloat("Genaral", "DepthGridStep", o.DepthGridStep);
    // The automatic grid is always written as off, which matches ReadProgramIni forcing it off.
    ini.writeBool("Genaral", "DepthGridAuto", false);
    ini.writeInteger("General", "SamplesColor", o.SamplesColor);
    ini.writeInteger("Genaral", "FsNorm", o.FsNorm);
    ini.writeInteger("PLOTRA", "PageForm", o.Page.PaperFormat);
    ini.writeInteger("PLOTRA", "Orientation", o.Page.Orientation);
    ini.writeInteger("PLOTRA", "LM", o.Page.LeftMargin);
    ini.writeInteger("PLOTRA", "RM", o.Page.RightMargin);
    ini.writeInteger("PLOTRA", "TM", o.Page.TopMargin);
    ini.writeInteger("PLOTRA", "BM", o.Page.BottomMargin);
    ini.writeInteger("PLOTRA", "LineWidth", o.LineWidth);
    ini.writeInteger("General", "LastFilterIndex", o.LastFilterIndex);
    ini.writeBool("Genaral", "VisibleWater", o.VisibleWater);
    ini.writeInteger("DutchStd", "Left1", o.DutchLeft1);
    ini.writeInteger("DutchStd", "Left2", o.DutchLeft2);
    ini.writeInteger("DutchStd", "Right", o.DutchRight);
    ini.writeString("Colors", "Back", colourToText(o.BackColour));
    for (std::size_t t = 0; t < kToolbarKeys.size(); ++t) ini.writeBool("Toolbars", kToolbarKeys[t], o.ToolbarShown[t]);
    // Nothing reaches the disk until this save, which reports failure through error.
    return ini.save(error);
}

}  // namespace presentation
