/*
 * Builds a database error text from a language string, the database path in native separators (the
 * default path when the database has none) and the reason, joined by carriage returns.
 */
#include "conelink/DatabaseText.h"

#include "conedb/DatabaseFile.h"
#include "conelink/LinkTexts.h"
#include "lang/Text.h"

#include <QDir>

namespace conelink {

QString databaseErrorText(const conedb::Database& db, const QString& reason) {
    const QString path = db.path().isEmpty() ? conedb::databasePath() : db.path();
    return lang::lng(texts::LuMAIN[2]) + QLatin1Char('\r') + QDir::toNativeSeparators(path) +
           QLatin1Char('\r') + reason;
}

}  // namespace conelink
