#pragma once
// The installation launcher's logic: where the installers lie beside the launcher, starting one of
// them at a time, and what the window is told. The installers run detached: closing the launcher
// never ends one, and the launcher still learns when it has ended.
#include "platform/DetachedProcess.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace install {

// The running system as the driver choice needs it (QSysInfo's names).
struct SystemInfo {
    QString kernelType;      // "linux", "winnt", ...
    QString productType;     // "windows", "debian", ...
    QString productVersion;  // "8.1", "10", "12", ...
};
SystemInfo currentSystem();

// The sub-folder of "Drivers" that holds the driver installer: "Windows 8.1" on Windows 8.1, "Windows"
// on every other Windows, "Linux" on Linux (see docs/ARCHITECTURE.md, "Installation launcher").
QString driverFolderName(const SystemInfo& system);

// An installer's place beside the launcher, as the installation medium names it.
struct InstallerPlace {
    QStringList folders;  // below the launcher's folder
    QString name;         // without ".exe"
};
InstallerPlace setupPlace();                           // Setup/setup
InstallerPlace driverPlace(const SystemInfo& system);  // Drivers/<folder>/CDM_Setup

// The path that names the installer in messages.
QString shownPath(const QString& installFolder, const InstallerPlace& place);
// The installer's file: each folder and the file name matched ignoring case (media written on other
// systems change the case), the name with or without ".exe" (without first). Nothing when missing.
std::optional<QString> findInstaller(const QString& installFolder, const InstallerPlace& place);

// The top left corner that centres the panel in the window: half the window's outer size less half
// the panel's, each half rounded down.
QPoint centredPanelPosition(const QSize& windowOuterSize, const QSize& panelSize);

QString missingInstallerText(const QString& path);
QString startFailedText(const QString& path, const QString& reason);

class Launcher : public QObject {
    Q_OBJECT
public:
    Launcher(const QString& installFolder, const SystemInfo& system, QObject* parent = nullptr);

    const QString& installFolder() const { return installFolder_; }

    // "Install Vardex software" and "Install USB cone drivers": the installer started (true), or a
    // message why not. Nothing happens while an installer started here still runs.
    bool installSoftware() { return run(setupPlace()); }
    bool installConeDrivers() { return run(driverPlace(system_)); }

    bool installerRunning() const { return runner_.running(); }

signals:
    void runningChanged(bool running);
    // The installer started here has ended: the window comes back to the front.
    void installerEnded();

private:
    bool run(const InstallerPlace& place);

    QString installFolder_;
    SystemInfo system_;
    platform::DetachedProcess runner_;
};

}  // namespace install
