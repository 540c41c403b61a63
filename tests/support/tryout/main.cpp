// Tries the field logger out without hardware: the simulated cone interface streams a sounding on a
// pseudo-terminal, a throw-away data folder points COM1 at it and holds the cone in its database, and
// the field logger starts on that folder. Started by `scripts/run --simulated-cone`.
//
//   vardex-tryout            runs the field logger until it is closed
//   vardex-tryout --check    starts it, waits until it has opened the cone database, and ends it
#include "TryOutFolder.h"

#include "simcone/StreamingCone.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Flushed at once, so these lines keep their order among the child's output, which is forwarded to
// the same terminal.
void say(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// True when the process holds the file open (its descriptors in /proc).
bool holdsOpen(qint64 pid, const QString& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // canonical resolves symlinks, so it compares with the resolved targets in /proc. A missing
    // file, a process gone or an unreadable fd folder all yield false, and the poll simply looks
    // again.
    const fs::path target = fs::canonical(file.toStdString(), ec);
    if (ec) return false;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        std::error_code linkError;
        if (fs::read_symlink(fd.path(), linkError) == target) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool check = app.arguments().contains(QStringLiteral("--check"));
    const QString bin = QCoreApplication::applicationDirPath();
    // The field logger is expected beside this program, in the same build folder.
    const QString program = bin + QStringLiteral("/Vardex");
    if (!QFileInfo(program).isExecutable()) {
        say(QStringLiteral("The field logger is not built: ") + program);
        return 1;
    }

    simcone::StreamingCone cone;
    if (!cone.isOpen()) {
        say(QStringLiteral("No pseudo-terminal for the simulated cone."));
        return 1;
    }
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/vardex-tryout-XXXXXX"));
    root.setAutoRemove(check);  // a real try-out keeps the tests it recorded
    QString error;
    if (!root.isValid() ||
        !tryout::makeDataFolder(root.path(), cone.devicePath(), bin + QStringLiteral("/emptyvardex.kdb"),
                                cone.calibration, &error)) {
        say(QStringLiteral("Cannot make the try-out data folder: ") + error);
        return 1;
    }

    QProcess vardex;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the field logger at the temporary root instead of the user's own data.
    env.insert(QStringLiteral("TERRAVA_DATA_ROOT"), root.path());
    vardex.setProcessEnvironment(env);
    vardex.setProcessChannelMode(QProcess::ForwardedChannels);
    vardex.setProgram(program);
    // Starts as failure; only a clean exit of the logger or a successful check sets anything else.
    int result = 1;
    QObject::connect(&vardex, &QProcess::finished, &app, [&](int code, QProcess::ExitStatus status) {
        // In check mode this handler only runs if the logger ends before the poll has disconnected
        // it, that is, before the database was seen open.
        if (check) {
            say(QStringLiteral("The field logger ended before it opened its database (exit code %1).").arg(code));
            result = 1;
        } else {
            // A crash counts as failure whatever code it left; a normal exit passes its code on.
            result = status == QProcess::NormalExit ? code : 1;
            if (status != QProcess::NormalExit)
                say(QStringLiteral("The field logger crashed."));
            else if (code != 0)
                say(QStringLiteral("The field logger ended with exit code %1.").arg(code));
            say(QStringLiteral("Test files: ") + tryout::testFolder(root.path()));
            say(QStringLiteral("The try-out folder %1 can be deleted.").arg(root.path()));
        }
        // Ends app.exec() below, so main returns `result`.
        app.quit();
    });
    vardex.start();
    if (!vardex.waitForStarted()) {
        say(QStringLiteral("The field logger did not start: ") + vardex.errorString());
        return 1;
    }

    const QString database = tryout::dataFolder(root.path()) + QStringLiteral("/Data/vardex.kdb");
    int looks = 0;
    if (check) {
        // Parented to the app, so it is deleted with it.
        auto* poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, &app, [&] {
            if (holdsOpen(vardex.processId(), database)) {
                // Disconnected first, so the finished signal of the terminate below does not run
                // the handler and turn this success into a failure.
                QObject::disconnect(&vardex, nullptr, &app, nullptr);
                say(QStringLiteral("The field logger runs on the simulated cone's data folder."));
                vardex.terminate();
                vardex.waitForFinished(10000);
                result = 0;
                app.quit();
            } else if (++looks > 600) {
                QObject::disconnect(&vardex, nullptr, &app, nullptr);
                say(QStringLiteral("The field logger did not open its database within a minute."));
                vardex.kill();
                vardex.waitForFinished(10000);
                app.quit();
            }
        });
        // Polls every 100 ms.
        poll->start(100);
    } else {
        say(QStringLiteral("The simulated cone streams on %1, which COM1 of the try-out names.")
                .arg(QString::fromStdString(cone.devicePath())));
        say(QStringLiteral("In the field logger: Penetration, New (choose the cone %1), Start; Pause and End when "
                           "you have seen enough. The cone is pushed at 2 cm/s and stands for %2 s after every "
                           "metre: press Dissipation then to watch the pore pressure fall.")
                .arg(QString::fromLatin1(tryout::kConeName))
                .arg(simcone::SoundingProfile::kStandSeconds));
    }
    // Runs until a handler calls quit; `result` holds what that handler decided.
    app.exec();
    return result;
}
