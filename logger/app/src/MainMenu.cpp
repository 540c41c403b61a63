/*
 * Carries out the main menu's commands against the cone database connection. It checks the cones
 * in use before a test runs, and starts helper programs found beside this program or in a sibling
 * folder read from settings. It hands the database to the cone database program while that program
 * runs, closing the tables before the start and reopening them when it ends or fails to start. The
 * owner sets the callbacks minimize, restore, onConeDatabaseEnded and quit. readSibling fills the
 * folder that startSibling searches.
 */
#include "vardex/MainMenu.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "recording/ConeDbConnection.h"
#include "recording/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

namespace vardex {

namespace {
using lang::lng;
namespace T = lang::vardex;

const QString kNotUpdated = QStringLiteral("Your cone data is not updated. Can't continue");
}  // namespace

// Looks in folder, ignoring case, first for name plus .exe and then for the bare name, skipping a
// match that is not a file. An empty folder or no match gives an empty string, which callers take
// as not found.
QString findProgram(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return {};
    if (auto p = platform::findFileIgnoreCase(folder, name + QStringLiteral(".exe")); p && QFileInfo(*p).isFile())
        return *p;
    if (auto p = platform::findFileIgnoreCase(folder, name); p && QFileInfo(*p).isFile()) return *p;
    return {};
}

QString readSiblingFolder() {
    // System scope is read before user scope, so a system-wide location wins. The first scope
    // holding the key decides, even when its value is empty.
    for (QSettings::Scope scope : {QSettings::SystemScope, QSettings::UserScope}) {
        QSettings settings(QSettings::IniFormat, scope, QStringLiteral("Quillon"), QStringLiteral("Miravo"));
        const QVariant v = settings.value(QStringLiteral("5.01/Location"));
        if (v.isValid()) return v.toString();
    }
    return {};
}

MainMenu::MainMenu(recording::ConeDbConnection& dm, QObject* parent) : QObject(parent), dm_(dm) {}

MainMenu::~MainMenu() {
    if (process_) {
        // Disconnecting first keeps a finish signal from reaching a menu that is being destroyed.
        process_->disconnect(this);
        if (process_->state() != QProcess::NotRunning) process_->waitForFinished(0);
    }
}

void MainMenu::readSibling(recording::SiblingSettings& sibling) {
    miravoFolder_ = readSiblingFolder();
    const QString trelvo = findProgram(miravoFolder_, QString::fromLatin1(kSiblingInterpretation));
    siblingInstalled_ = !trelvo.isEmpty();
    // MiravoPath is written only when the program is found; otherwise it keeps its old value.
    if (siblingInstalled_) sibling.MiravoPath = trelvo.toStdString();
}

// Gives NoDatabase when the tables can't be opened or the query fails. Every cone in use needs a
// type that parses as an integer and, with requireSerial, a serial number. For example, types 30
// and A1 give NotUpdated, and no rows give NoConeInUse.
MainMenu::ConeCheck MainMenu::checkConeTable(bool requireSerial) {
    if (!dm_.OpenConeTables()) return ConeCheck::NoDatabase;
    const conedb::Rows<conedb::Cone> cones = dm_.db().conesInUse();
    if (!cones.ok()) return ConeCheck::NoDatabase;
    for (const conedb::Cone& c : cones) {
        if (!platform::parseInt(c.type.toStdString()) || (requireSerial && !c.serial)) return ConeCheck::NotUpdated;
    }
    return cones.empty() ? ConeCheck::NoConeInUse : ConeCheck::Ok;
}

void MainMenu::penetration(const std::function<void()>& runTest) {
    auto& P = platform::prompter();
    switch (checkConeTable()) {
    case ConeCheck::NoDatabase: P.error(dm_.databaseErrorText(dm_.lastError())); return;
    // The tables are closed before quit is asked for, so the program ends without holding them.
    case ConeCheck::NotUpdated:
        P.error(kNotUpdated);
        dm_.CloseConeTables();
        if (quit) quit();
        return;
    case ConeCheck::NoConeInUse: P.warning(lng(T::LuMAIN[5]) + QLatin1Char('\r') + lng(T::LuMAIN[6])); return;
    case ConeCheck::Ok: break;
    }
    // runTest is reached only after Ok, and a null one does nothing.
    if (runTest) runTest();
}

bool MainMenu::presentation() {
    const QString keepsy = findProgram(platform::programFolder(), QStringLiteral("Keepsy"));
    // A missing Keepsy and a failed detached start show the same error.
    if (keepsy.isEmpty() || !QProcess::startDetached(keepsy, {})) {
        platform::prompter().error(lng(T::LuMAIN[7]));
        return false;
    }
    return true;
}

bool MainMenu::coneDatabaseRunning() const { return process_ && process_->state() != QProcess::NotRunning; }

bool MainMenu::coneDatabase() {
    // A second request while the program runs returns false without a message.
    if (coneDatabaseRunning()) return false;
    // Closed before the search, so the other program can take the database. On the not-found path,
    // checkConeTable opens the tables again.
    dm_.CloseConeTables();
    const QString pelmora = findProgram(platform::programFolder(), QStringLiteral("Pelmora"));
    if (pelmora.isEmpty()) {
        platform::prompter().error(lng(T::LuMAIN[8]));
        // Without the cone database program only the cone types are checked.
        if (checkConeTable(false) == ConeCheck::NotUpdated) {
            platform::prompter().error(QStringLiteral("Please update your cone data."));
            platform::prompter().error(kNotUpdated);
            dm_.CloseConeTables();
            if (quit) quit();
        }
        return false;
    }
    // Made once and reused. finished and FailedToStart both lead to coneDatabaseFinished, so the
    // tables are reopened either way.
    if (!process_) {
        process_ = new QProcess(this);
        connect(process_, &QProcess::finished, this, [this] { coneDatabaseFinished(); });
        connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart) coneDatabaseFinished();
        });
    }
    if (minimize) minimize();
    process_->setProgram(pelmora);
    process_->setArguments({});
    process_->start();
    return true;
}

void MainMenu::coneDatabaseFinished() {
    // Whatever the cone database program's end (its exit code is not looked at), the field logger
    // comes back and takes the database again.
    if (restore) restore();
    dm_.OpenConeTables();
    if (onConeDatabaseEnded) onConeDatabaseEnded();
}

// Returns false until readSibling has found a folder.
bool MainMenu::startSibling(const QString& name) {
    const QString program = findProgram(miravoFolder_, name);
    if (program.isEmpty()) return false;
    return QProcess::startDetached(program, {});
}

}  // namespace vardex
