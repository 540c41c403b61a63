#include "presentation/PresentationState.h"

#include "presentation/files/TextLines.h"

#include <platform/Cp1250.h>
#include <platform/Prompter.h>

#include <QDir>

namespace presentation {

namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

PresentationState::PresentationState(std::string programDir, PresentationTexts texts)
    : Texts(std::move(texts)), ProgramDir(withSlash(std::move(programDir))) {
    TemplateDir = ProgramDir + "Template/";
    templateDirReady = QDir().mkpath(qpath(TemplateDir));
    reset();
}

void PresentationState::reset() {
    DataDir = ProgramDir + "Demodata/";
    FileListDir = ProgramDir + "Demodata/";
    CurrentFileName.clear();
    HeaderLines.clear();
    CurrentSounding = TDaneSondowania();
    DissipationTests.reset();
    TestFlags.clear();
    SoilColumn = TSlupek();
    ClassificationMethods = TListaKlasyfikacji(ProgramDir);
    EvaluationMethods = TListaOcen(ProgramDir);
    Hatches = TSzrafuryLitologii();
    Settings = PresentationSettings();
    Options = ProgramOptions();
    ColumnFileExt = ".b01";
    MissingRuns = MissingValueRuns();
    CorrelateToPhysical = false;
    TitleData = TitleBlockData();
    Labels = Texts.DefaultTitleLabels;
    UserObjects = std::make_unique<drawing::TListaRysowana>();
    SeriesObjects = std::make_unique<drawing::TListaRysowana>();
}

void loadProgramSettings(PresentationState& st) {
    if (!st.templateDirReady) platform::prompter().warning(platform::fromCp1250(st.Texts.TemplateFolderError));
    st.Hatches = TSzrafuryLitologii(st.ProgramDir + "Images/", st.Texts);
    ReadCfgFile(st.Settings, st.ProgramDir, st.Texts);
    ReadProgramIni(st.iniFileName(), st.Options, st.DataDir, st.FileListDir, st.Hatches, st.ProgramDir);
    ReadTitleLabels(st.Labels, st.ProgramDir);
    st.ClassificationMethods.LoadMethods(st.Texts);
    st.ClassificationMethods.SaveFileTypes(st.ProgramDir + "Methods.ini");
    st.EvaluationMethods.LoadMethods(st.Texts);
    st.EvaluationMethods.ReadChannels(st.ClassificationMethods.CurrentName(st.Texts));
}

bool saveProgramSettings(PresentationState& st) {
    const bool cfg = WriteCfgFile(st.Settings, st.ProgramDir);
    const bool ini = WriteProgramIni(st.iniFileName(), st.Options, st.DataDir, st.FileListDir, st.Hatches);
    return cfg && ini;
}

}  // namespace presentation
