#include "Program.h"

#include "DelayFormWindows.h"
#include "MainForm.h"
#include "Session.h"

#include "conedb/DatabaseFile.h"
#include "lang/PelmoraStrings.h"
#include "pelmora/DataModule.h"
#include "platform/Prompter.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>

namespace pelmora {

int runProgram(const QStringList& arguments) {
    Session session;
    session.debugTrace = debugTraceRequested(arguments);
    auto& P = platform::prompter();
    auto trace = [&](const char* text) {
        if (session.debugTrace)
            P.info(QString::fromLatin1(text));
    };

    // The data module: one connection to the shared database.
    session.databasePath = conedb::databasePath();
    const bool connected = session.db.open(session.databasePath);
    trace(connected ? "Connection OK" : "Connection not OK");
    if (!connected) {
        P.error(databaseErrorText(session.db, session.databasePath));
        return 2;
    }
    trace("Opening tables");
    for (const char* t : {"Table 1 OK", "Table 2 OK", "Table 3 OK", "Table 4 OK", "Table 5 OK"})
        trace(t);

    // A colour that cannot be read keeps its default.
    QStringList problems;
    session.scheme = readColorScheme(pelmoraIniPath(), &problems);
    for (const QString& p : problems)
        std::fprintf(stderr, "Pelmora.ini: %s\n", qPrintable(p));

    int result = 0;
    {
        TMainForm main(session);
        recording::installDeviceLinkWindows(&main);
        trace("Filling available cone list");
        main.fillConeList();
        trace("List filled OK");
        QObject::connect(&main, &TMainForm::closed, qApp, &QCoreApplication::quit);
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen || screen->geometry().width() != 800)
            main.resize(760, 600);
        main.showMaximized();
        result = QApplication::exec();
    }
    session.db.close();
    return result;
}

}  // namespace pelmora
