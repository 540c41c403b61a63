#pragma once
// A settings file is read whole or not used. One that is there but cannot be read whole (cut short, of
// another kind, not readable at all) is set aside under a name that says so, so that nothing of it is
// lost and no later save writes over it; the program goes on with its defaults and the user is told
// once which file it was.
#include <QString>

namespace platform {

// The first name a settings file is kept under when it cannot be read: "<file>.unreadable".
QString unreadableSettingsName(const QString& file);

// The text that tells the user: "The settings file <file> could not be read (<why>); <outcome>." `why`
// may be empty; `outcome` says what the program does instead ("the default settings are used").
QString unreadableSettingsText(const QString& file, const QString& why, const QString& outcome);

// Sets `file` aside under the first free name of unreadableSettingsName(file), then with ".2", ".3",
// ... appended (names compared without letter case), so that files kept at earlier starts stay as they
// are; returns the text that tells the user the name it was kept under, or that it could not be set
// aside.
QString setAsideUnreadableSettings(const QString& file, const QString& why, const QString& outcome);

}  // namespace platform
