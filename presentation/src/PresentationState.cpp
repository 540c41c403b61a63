#include "presentation/PresentationState.h"

#include "presentation/files/TextLines.h"

#include <platform/Cp1250.h>
#include <platform/Paths.h>
#include <platform/Prompter.h>
#include <platform/UnreadableSettings.h>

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
    TestDefinitions = TestChannelDefinitions();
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

namespace {

const QString kDefaultsUsed = QStringLiteral("the default settings are used");

// A settings file that cannot be read whole: the user's is set aside (the next save starts it anew, and
// nothing of it is lost); the program folder's, which is never written, stays as it is, unused.
QString unreadableSettings(const std::string& file, bool usersFile, const QString& why) {
    if (usersFile) return platform::setAsideUnreadableSettings(qpath(file), why, kDefaultsUsed);
    return platform::unreadableSettingsText(qpath(file), why, QStringLiteral("it is not used and ") + kDefaultsUsed);
}

}  // namespace

void loadProgramSettings(PresentationState& st) {
    // The user's folder: a folder that cannot be made is said once here (and its settings once at the
    // end), not again for each file that then cannot be written into it.
    const bool userFolderReady = QDir().mkpath(qpath(st.userTemplateDir()));
    if (!userFolderReady) platform::prompter().warning(platform::fromCp1250(st.Texts.TemplateFolderError));
    st.Hatches = TSzrafuryLitologii(st.ProgramDir + "Images/", st.Texts);
    // Each settings file is read whole or not at all; the user hears once of every one that was not.
    QStringList unreadable;
    QString why;
    // "Plotra.cfg": the user's; without one, or when it cannot be read, the program folder's.
    bool cfgRead = false;
    if (fileExists(cfgPath(st.ConfigDir))) {
        cfgRead = ReadCfgFile(st.Settings, st.ConfigDir, st.Texts, &why);
        if (!cfgRead) unreadable << unreadableSettings(cfgPath(st.ConfigDir), true, why);
    }
    if (!cfgRead && !ReadCfgFile(st.Settings, st.ProgramDir, st.Texts, &why))
        unreadable << unreadableSettings(cfgPath(st.ProgramDir), false, why);
    // The INI files: the user's over the program folder's.
    const auto readIni = [&st](const std::string& ini) {
        return ReadProgramIni(ini, st.Options, st.DataDir, st.FileListDir, st.Hatches, st.ProgramDir);
    };
    if (!readIni(st.iniFileName())) unreadable << unreadableSettings(st.iniFileName(), false, QString());
    if (fileExists(st.userIniFileName()) && !readIni(st.userIniFileName()))
        unreadable << unreadableSettings(st.userIniFileName(), true, QString());
    if (!unreadable.isEmpty()) platform::prompter().error(unreadable.join(QLatin1Char('\n')));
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
    if (!WriteCfgFile(st.TestDefinitions.usersSettings(st.Settings), st.ConfigDir, &why)) failures << why;
    // Keys of the user's file that this program does not write are kept.
    if (!WriteProgramIni(st.userIniFileName(), st.Options, st.DataDir, st.FileListDir, st.Hatches, &why))
        failures << why;
    if (error) *error = failures.join(QLatin1Char('\n'));
    return failures.isEmpty();
}

}  // namespace presentation
