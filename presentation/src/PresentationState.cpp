#include "presentation/PresentationState.h"

#include "presentation/files/TextLines.h"

#include <platform/Cp1250.h>
#include <platform/Paths.h>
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
    : Texts(std::move(texts)),
      ProgramDir(withSlash(std::move(programDir))),
      ConfigDir(withSlash(platform::userConfigFolder(QStringLiteral("Plotra")).toStdString())) {
    TemplateDir = ProgramDir + "Template/";
    defaultLogoFile_ = logoFilePath(ProgramDir, defaultOptions_.LogoFileName);
    defaultClassificationMethods_ = TListaKlasyfikacji(ProgramDir);
    defaultEvaluationMethods_ = TListaOcen(ProgramDir);
    UserObjects = std::make_unique<drawing::TListaRysowana>();
    SeriesObjects = std::make_unique<drawing::TListaRysowana>();
    reset();
}

void PresentationState::reset() {
    // Assigned in place: the storage of the strings is kept.
    DataDir.assign(ProgramDir).append("Demodata/");
    FileListDir.assign(ProgramDir).append("Demodata/");
    CurrentFileName.clear();
    HeaderLines.clear();
    CurrentSounding.reset();
    DissipationTests.reset();
    TestFlags.clear();
    SoilColumn = TSlupek();
    ClassificationMethods = defaultClassificationMethods_;
    EvaluationMethods = defaultEvaluationMethods_;
    Hatches = defaultHatches_;
    Settings = defaultSettings_;
    Options = defaultOptions_;
    ColumnFileExt = ".b01";
    MissingRuns.clear();
    CorrelateToPhysical = false;
    TitleData = TitleBlockData();
    Labels = Texts.DefaultTitleLabels;
    TextCharset = 1;
    Logo = TitleLogo();
    Logo.FileName = defaultLogoFile_;
    UserObjects->Reset();
    SeriesObjects->Reset();
}

void loadProgramSettings(PresentationState& st) {
    // The user's folder: a folder that cannot be made is said once here (and its settings once at the
    // end), not again for each file that then cannot be written into it.
    const bool userFolderReady = QDir().mkpath(qpath(st.userTemplateDir()));
    if (!userFolderReady) platform::prompter().warning(platform::fromCp1250(st.Texts.TemplateFolderError));
    st.Hatches = TSzrafuryLitologii(st.ProgramDir + "Images/", st.Texts);
    ReadCfgFile(st.Settings, fileExists(cfgPath(st.ConfigDir)) ? st.ConfigDir : st.ProgramDir, st.Texts);
    ReadProgramIni(st.iniFileName(), st.Options, st.DataDir, st.FileListDir, st.Hatches, st.ProgramDir);
    if (fileExists(st.userIniFileName()))
        ReadProgramIni(st.userIniFileName(), st.Options, st.DataDir, st.FileListDir, st.Hatches, st.ProgramDir);
    st.Logo.FileName = logoFilePath(st.ProgramDir, st.Options.LogoFileName);
    ReadTitleLabels(st.Labels, st.TextCharset, st.ProgramDir);
    st.ClassificationMethods.LoadMethods(st.Texts);
    const std::string methods = st.settingsFolders().writePath("Methods.ini");
    if (!st.ClassificationMethods.SaveFileTypes(methods) && userFolderReady)
        platform::prompter().warning(QStringLiteral("%1 cannot be written").arg(qpath(methods)));
    st.EvaluationMethods.LoadMethods(st.Texts);
    st.EvaluationMethods.ReadChannels(st.ClassificationMethods.CurrentName(st.Texts));
}

bool saveProgramSettings(PresentationState& st, QString* error) {
    if (!QDir().mkpath(qpath(st.ConfigDir))) {
        if (error) *error = QStringLiteral("The settings folder %1 cannot be made").arg(qpath(st.ConfigDir));
        return false;
    }
    QStringList failures;
    QString why;
    if (!WriteCfgFile(st.Settings, st.ConfigDir, &why)) failures << why;
    // Keys of the user's file that this program does not write are kept.
    if (!WriteProgramIni(st.userIniFileName(), st.Options, st.DataDir, st.FileListDir, st.Hatches, &why))
        failures << why;
    if (error) *error = failures.join(QLatin1Char('\n'));
    return failures.isEmpty();
}

}  // namespace presentation
