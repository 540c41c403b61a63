#pragma once
// The presentation program's shared state: the loaded test with its derived channels, dissipation
// runs, flags, soil column and method lists, the settings of both settings files and the folders.
// One object for the program's run, passed to the readers and writers; tests make fresh ones.
#include "presentation/Texts.h"
#include "presentation/files/DispatchTypes.h"
#include "presentation/model/Dissipation.h"
#include "presentation/model/HatchLibrary.h"
#include "presentation/model/SoilColumn.h"
#include "presentation/model/Sounding.h"
#include "presentation/model/TestFlags.h"
#include "presentation/plugins/Methods.h"
#include "presentation/settings/PresentationSettings.h"
#include "presentation/settings/ProgramIni.h"
#include "presentation/settings/SettingsFolders.h"
#include "presentation/settings/TestChannelDefinitions.h"
#include "presentation/title/TitleBlock.h"

#include <drawing/DrawableList.h>

#include <memory>
#include <string>
#include <vector>

namespace presentation {

struct PresentationState {
    // Folders from `programDir` (ends with "/"); the template folder is created when missing. The
    // user's settings go to the user's configuration folder (platform::userConfigFolder).
    explicit PresentationState(std::string programDir, PresentationTexts texts = {});
    PresentationState(const PresentationState&) = delete;
    PresentationState& operator=(const PresentationState&) = delete;

    // Everything back to its start value (folders and texts stay).
    void reset();

    PresentationTexts Texts;
    std::string ProgramDir;  // ends with "/"
    // The user's own settings ("Plotra.cfg", "Plotra.ini"), ends with "/". Those in ProgramDir are the
    // defaults of the installation: read first, never written.
    std::string ConfigDir;
    std::string TemplateDir;  // ProgramDir + "Template/": the installation's templates
    std::string DataDir;      // ProgramDir + "Demodata/" until the INI file says otherwise
    std::string FileListDir;
    std::string CurrentFileName;
    std::vector<std::string> HeaderLines;

    TDaneSondowania CurrentSounding;
    DissipationSet DissipationTests;
    TestFlagList TestFlags;
    TSlupek SoilColumn;
    TListaKlasyfikacji ClassificationMethods;
    TListaOcen EvaluationMethods;
    TSzrafuryLitologii Hatches;
    PresentationSettings Settings;
    // The definitions in Settings that the test on show set for itself, with the user's they cover.
    TestChannelDefinitions TestDefinitions;
    ProgramOptions Options;
    std::string ColumnFileExt = ".b01";
    // Runs of missing samples per channel, rebuilt after every load and shift of channels.
    MissingValueRuns MissingRuns;
    // Set by a foreign format's header dialog when the user asked for the correlation to physical
    // values; the load then multiplies the channels by their unit factors. Cleared at every load.
    bool CorrelateToPhysical = false;
    // The title block: its data, its labels and the logo box in its left cell.
    TitleBlockData TitleData;
    TitleLabels Labels;
    // The character set of the page's unrotated texts, from the label file (1: the default set).
    uint8_t TextCharset = 1;
    TitleLogo Logo;
    // The page's drawable lists: objects the user placed, and the graphs' series.
    std::unique_ptr<drawing::TListaRysowana> UserObjects;
    std::unique_ptr<drawing::TListaRysowana> SeriesObjects;

    // The program folder's INI file (the defaults) and the user's.
    std::string iniFileName() const { return ProgramDir + kIniFile; }
    std::string userIniFileName() const { return ConfigDir + kIniFile; }
    static constexpr const char* kIniFile = "Plotra.ini";
    // The other settings files ("GefToCpt.ini", "GefSet.cfg", "Methods.ini"): the user's, with the
    // program folder's as defaults.
    SettingsFolders settingsFolders() const { return {ConfigDir, ProgramDir}; }
    // The templates the user saves (made at program start).
    std::string userTemplateDir() const { return ConfigDir + "Template/"; }

private:
    // The start values that are costly to make, made once: reset() copies them over the fields, whose
    // storage is kept.
    PresentationSettings defaultSettings_;
    ProgramOptions defaultOptions_;
    TSzrafuryLitologii defaultHatches_;
    std::string defaultLogoFile_;
    TListaKlasyfikacji defaultClassificationMethods_;  // empty lists of the program folder's plug-ins
    TListaOcen defaultEvaluationMethods_;
};

// Program start: the hatch library from "Images/", "Plotra.cfg", the INI file, the plug-in scan with
// "Methods.ini", the evaluation channels. The template folder warning is shown here when the user's
// template folder cannot be made.
// The settings files are read from the user's folder when it has them, else from the program folder;
// the user's INI file is read over the program folder's, whose keys are the defaults. A settings file
// that cannot be read whole is not used at all: the user's is kept aside as "<name>.unreadable" (so that
// the next save does not write over it), the program folder's is left as it is, and one box names them.
void loadProgramSettings(PresentationState& st);
// Program end: both settings files, into the user's folder (made when missing); the channel definitions
// are the user's, not those the test on show set for itself. False when one cannot be written; `error`
// then names the file and the reason.
bool saveProgramSettings(PresentationState& st, QString* error = nullptr);

}  // namespace presentation
