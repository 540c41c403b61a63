/*
 * Builds the messages for a settings file that cannot be read, and moves such a file aside under a
 * free name so that the message can say where it went.
 */
#include "platform/UnreadableSettings.h"

#include "platform/Paths.h"

#include <QFile>

namespace platform {

namespace {

QString couldNotBeRead(const QString& file, const QString& why) {
    QString text = QStringLiteral("The settings file %1 could not be read").arg(file);
    if (!why.isEmpty()) text += QStringLiteral(" (%1)").arg(why);
    return text;
}

}  // namespace

QString unreadableSettingsName(const QString& file) { return file + QStringLiteral(".unreadable"); }

QString unreadableSettingsText(const QString& file, const QString& why, const QString& outcome) {
    return couldNotBeRead(file, why) + QStringLiteral("; ") + outcome + QLatin1Char('.');
}

// Names are tried as file.unreadable, then with .2, .3 and so on appended: with
// settings.ini.unreadable present, the file becomes settings.ini.unreadable.2. If the rename fails
// the file stays where it is, and the message says so.
QString setAsideUnreadableSettings(const QString& file, const QString& why, const QString& outcome) {
    // A file kept at an earlier start stays: this one takes the first free name, letter case ignored.
    QString kept = unreadableSettingsName(file);
    for (int n = 2; existingFileIgnoreCase(kept); ++n) kept = unreadableSettingsName(file) + QStringLiteral(".%1").arg(n);
    if (!QFile::rename(file, kept))
        return couldNotBeRead(file, why) + QStringLiteral(", nor set aside; ") + outcome + QLatin1Char('.');
    return couldNotBeRead(file, why) + QStringLiteral("; it was kept as %1 and ").arg(kept) + outcome +
           QLatin1Char('.');
}

}  // namespace platform
