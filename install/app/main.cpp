// The installation launcher: one window that starts the setup program or the USB driver installer
// lying beside it on the installation medium.
#include "install/widgets/InstallWindow.h"

#include "install/Launcher.h"
#include "platform/Paths.h"
#include "platform/WidgetPrompter.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("install"));

    platform::WidgetPrompter prompter;
    platform::ScopedPrompter scopedPrompter(&prompter);

    install::Launcher launcher(platform::programFolder(), install::currentSystem());
    install::TfrmInstall window(launcher);
    window.showMaximized();
    return QApplication::exec();
}
