#include "pelmora/widgets/Program.h"

#include "conelink/widgets/DelayFormWindows.h"
#include "pelmora/widgets/MainForm.h"
#include "pelmora/widgets/Session.h"

#include "conedb/DatabaseFile.h"
#include "pelmora/DataModule.h"
#include "platform/MainWindowRun.h"
#include "platform/Paths.h"
#include "platform/ScopedValue.h"
#include "platform/WidgetPrompter.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>

namespace pelmora {

int runProgram(const QStringList& arguments, platform::WidgetPrompter& prompter) {
    QApplication::setApplicationName(QStringLiteral("Cone Database"));
    // The program ends when its main window closes, never because a message box was the last window.
    QApplication::setQuitOnLastWindowClosed(false);

    Session session;
    session.debugTrace = debugTraceRequested(arguments);
    auto trace = [&](const QString& text) {
        if (session.debugTrace) prompter.info(text);
    };

    // Without a home folder the data folder, and the database in it, cannot be found.
    if (const QString problem = platform::dataRootProblem(); !problem.isEmpty()) {
        prompter.error(problem);
        return 2;
    }
    // The data module: one connection to the shared database, then its five tables in turn.
    session.databasePath = conedb::databasePath();
    const bool connected = session.db.open(session.databasePath);
    trace(connected ? QStringLiteral("Connection OK") : QStringLiteral("Connection not OK"));
    if (!connected) {
        prompter.error(databaseErrorText(session.db, session.databasePath));
        return 2;
    }
    trace(QStringLiteral("Opening tables"));
    QString tableError;
    if (!openTablesInTurn(
            session.db, [&](int table) { trace(QStringLiteral("Table %1 OK").arg(table)); }, &tableError)) {
        prompter.error(databaseErrorText(session.databasePath, tableError));
        session.db.close();
        return 2;
    }

    // A data folder that cannot be written is said at start, not when the first save fails.
    if (const QString warning = readOnlyDatabaseWarning(session.databasePath); !warning.isEmpty())
        prompter.warning(warning);

    // A colour that cannot be read keeps its default.
    QStringList problems;
    session.scheme = readColorScheme(pelmoraIniPath(), &problems);
    for (const QString& p : problems) std::fprintf(stderr, "Pelmora.ini: %s\n", qPrintable(p));

    int result = 0;
    {
        TMainForm main(session);
        conelink::DeviceLinkWindows deviceLink(&main);
        const platform::ScopedValue<conelink::DeviceLinkPresenters> linkWindows(session.deviceLink.windows,
                                                                                 deviceLink.presenters());
        prompter.setMainWindow(&main);
        trace(QStringLiteral("Filling available cone list"));
        main.fillConeList();
        trace(QStringLiteral("List filled OK"));
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen || screen->geometry().width() != 800) main.resize(760, 600);
        result = platform::runMainWindow(main, prompter);
    }
    session.db.close();
    return result;
}

}  // namespace pelmora
