/*
 * Finds the installers beside the launcher and starts one at a time as a detached process, telling
 * the prompter why one could not run. run combines findInstaller and shownPath with the runner and
 * refuses while an installer runs. runningChanged and installerEnded tell listeners when an
 * installer starts and ends.
 */
#include "install/Launcher.h"

#include "platform/Paths.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace install {

SystemInfo currentSystem() { return {QSysInfo::kernelType(), QSysInfo::productType(), QSysInfo::productVersion()}; }

QString driverFolderName(const SystemInfo& system) {
    // The kernel is checked first, so any Linux gets "Linux" whatever its product version. Only
    // Windows with the version "8.1" exactly gets its own folder.
    if (system.kernelType == QLatin1String("linux")) return QStringLiteral("Linux");
    if (system.productType == QLatin1String("windows") && system.productVersion == QLatin1String("8.1"))
        return QStringLiteral("Windows 8.1");
    return QStringLiteral("Windows");
}

InstallerPlace setupPlace() { return {{QStringLiteral("Setup")}, QStringLiteral("setup")}; }

InstallerPlace driverPlace(const SystemInfo& system) {
    return {{QStringLiteral("Drivers"), driverFolderName(system)}, QStringLiteral("CDM_Setup")};
}

QString shownPath(const QString& installFolder, const InstallerPlace& place) {
    QStringList parts{installFolder};
    parts << place.folders << place.name;
    return QDir::toNativeSeparators(parts.join(QLatin1Char('/')));
}

std::optional<QString> findInstaller(const QString& installFolder, const InstallerPlace& place) {
    QString dir = installFolder;
    for (const QString& folder : place.folders) {
        // Each level is looked up ignoring case and must be a folder; the first miss ends the
        // search.
        const auto found = platform::findFileIgnoreCase(dir, folder);
        if (!found || !QFileInfo(*found).isDir()) return std::nullopt;
        dir = *found;
    }
    // The bare name is tried before the ".exe" one, so when both exist the bare one wins. A folder
    // with that name does not count.
    for (const QString& name : {place.name, place.name + QStringLiteral(".exe")}) {
        const auto found = platform::findFileIgnoreCase(dir, name);
        if (found && QFileInfo(*found).isFile()) return found;
    }
    return std::nullopt;
}

QPoint centredPanelPosition(const QSize& windowOuterSize, const QSize& panelSize) {
    // Each half is rounded down on its own: a 1025-wide window and a 401-wide panel give 512 - 200
    // = 312.
    return {windowOuterSize.width() / 2 - panelSize.width() / 2, windowOuterSize.height() / 2 - panelSize.height() / 2};
}

QString missingInstallerText(const QString& path) {
    return QStringLiteral("File: ") + path + QStringLiteral(" not found");
}

QString startFailedText(const QString& path, const QString& reason) {
    return QStringLiteral("File: ") + path + QStringLiteral(" could not be started: ") + reason;
}

// Trailing slashes are dropped, except for a lone "/", so messages join the parts with one
// separator.
Launcher::Launcher(const QString& installFolder, const SystemInfo& system, QObject* parent)
    : QObject(parent), installFolder_(installFolder), system_(system) {
    while (installFolder_.size() > 1 && installFolder_.endsWith(QLatin1Char('/'))) installFolder_.chop(1);
    connect(&runner_, &platform::DetachedProcess::finished, this, [this] {
        // runningChanged(false) is sent before installerEnded.
        emit runningChanged(false);
        emit installerEnded();
    });
}

bool Launcher::run(const InstallerPlace& place) {
    // Refused without any message while a started installer runs.
    if (runner_.running()) return false;
    const auto path = findInstaller(installFolder_, place);
    if (!path) {
        platform::prompter().message(platform::MsgKind::Information, QString(),
                                     missingInstallerText(shownPath(installFolder_, place)), platform::Buttons::Ok);
        return false;
    }
    QString error;
    // The installer runs with its own folder as the working folder.
    if (!runner_.start(*path, {}, QFileInfo(*path).absolutePath(), &error)) {
        platform::prompter().message(platform::MsgKind::Error, QString(),
                                     startFailedText(QDir::toNativeSeparators(*path), error), platform::Buttons::Ok);
        return false;
    }
    // Sent only after a successful start.
    emit runningChanged(true);
    return true;
}

}  // namespace install
