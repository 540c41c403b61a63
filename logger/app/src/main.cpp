// The field logger Vardex: start-up, single instance, the data module, the main window.
#include "MainForm.h"

#include "AlarmDlg.h"
#include "platform/Paths.h"
#include "platform/WidgetPrompter.h"
#include "recording/ConeBackup.h"
#include "ConeBackupWindow.h"
#include "recording/ConeDbConnection.h"
#include "recording/Decoder.h"
#include "recording/LoggerState.h"
#include "recording/Settings.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vardex"));

    app::initialiseUnits();

    // At most one field logger runs.
    QLockFile instance(QDir(platform::dataFolder()).filePath(QStringLiteral("Vardex.lock")));
    instance.setStaleLockTime(0);
    if (!instance.tryLock(0)) {
        std::fprintf(stderr, "Vardex is already running.\n");
        return 3;
    }

    platform::WidgetPrompter prompter;
    platform::setPrompter(&prompter);
    recording::installConeDbWindows();

    // The data module first: the database in place and connected.
    const recording::StartUpResult db = recording::dm().DataModuleCreate(recording::IsFirstRun(recording::state()));
    if (db == recording::StartUpResult::Failed)
        return 2;

    app::TMainForm main(recording::dm());
    recording::TWarningForm warning(&main);
    recording::setDecodeWarningHandler([&warning](const QString& text) { warning.showText(text); });
    main.showMaximized();
    const int result = QApplication::exec();

    recording::setDecodeWarningHandler(nullptr);
    recording::dm().CloseConeTables();
    recording::MakeRotatingBackup();
    platform::setPrompter(nullptr);
    return result;
}
