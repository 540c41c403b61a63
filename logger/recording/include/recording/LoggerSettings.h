#pragma once
// The field logger's settings other than the channel table and the cone: its folders, the live graphs'
// look, the alarm limits, the link to the sibling product and the dissipation recording intervals.
// Paths are kept as the file system's bytes (UTF-8) and end in "/" where they name a folder.
#include "recording/Channels.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>

namespace recording {

struct LoggerFolders {
    std::string DataRoot;
    std::string DataSubFolder = "/Terrava/Vardex";
    std::string DataFolder;   // DataRoot + DataSubFolder + "/"
    std::string TestDataDir;  // default folder of test files, ending in "/"
};

// One live graph window (geometry is filled by the recording window).
struct TGraphWindow {
    int32_t Channel = 1;
    double DepthScale = 0;   // pixels per mm of depth
    double DepthOffset = 0;  // pixel row of depth 0
    double ValueScale = 0;   // pixels per channel unit
    double ValueOffset = 0;  // pixel column of value 0
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The recording window's graphs, depth axis, font and colours ($00BBGGRR values).
struct DisplaySettings {
    // Window w shows channel w.
    DisplaySettings();

    int32_t GraphWindowCount = 1;
    std::array<TGraphWindow, kGraphWindowCount + 1> GraphWindows;  // 1..4
    double DepthAxisFrom = 0.0, DepthAxisTo = 10.0;                // m
    double SavedDepthMin = 0.0, SavedDepthMax = 10.0;              // m
    double DepthAxisStep = 5.0;                                    // m
    bool DepthAutoScale = true;
    bool BoldFont = true;
    std::string GraphFontName = "Ms Sans Serif";
    QString VersionText;  // the version the main window shows (and the about box); empty until shown

    uint32_t PanelColor = 0x800000;  // clNavy
    uint32_t ButtonColor = 0xF3A080;
    uint32_t ButtonColorFrom = 0xF7E2CD;
    uint32_t ButtonEnabledColor = 0xF3A080;
    uint32_t LabelColor = 0xFFFFFF;      // clWhite
    uint32_t LabelFontColor = 0x000000;  // clBlack
    bool LabelTransparent = false;

    // One graph window showing channel 1 in each of the four.
    void resetGraphWindows();
};

// The alarm limits, whether the operator set them, and the pushing mode Start tells the interface
// (top mounted: DRON, else DON).
struct AlarmSettings {
    double MaxTiltAngle = 10.0;
    double MaxPointResistance = 20.0;
    double MaxForce = 100.0;
    bool AlarmsSetManually = false;
    bool ForceLimitManual = false;
    bool StartWithDron = true;
};

// The link to the sibling product.
struct SiblingSettings {
    int32_t MiravoSendCount = 1;
    std::string MiravoPath;
    bool MiravoEnable = true;
};

// Dissipation recording (Disscfg.ini): bounds in s since the start, speeds in s between lines.
struct DissipationSettings {
    std::array<int32_t, 10> DissipationIntervals = {0, 100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600};
    std::array<int32_t, 10> DissipationSpeeds = {0, 1, 2, 4, 8, 16, 32, 64, 128, 256};

    // Seconds between stored samples at time t (s since the dissipation start).
    int32_t interval(double t) const;
    // Whether the sample at t is stored: more than its period's interval after the last one stored at
    // `lastKept` (which then moves to t). The live test and a ".dpt" rebuilt from a cone's memory keep
    // the same samples by this rule.
    bool sampleDue(double& lastKept, double t) const;
};

}  // namespace recording
