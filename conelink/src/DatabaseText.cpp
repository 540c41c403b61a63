#include "conelink/DatabaseText.h"

#include "conedb/DatabaseFile.h"
#include "lang/Text.h"
#include "lang/VardexStrings.h"

#include <QDir>

namespace conelink {

QString databaseErrorText(const conedb::Database& db, const QString& reason) {
    const QString path = db.path().isEmpty() ? conedb::databasePath() : db.path();
    return lang::lng(lang::vardex::LuMAIN[2]) + QLatin1Char('\r') + QDir::toNativeSeparators(path) +
           QLatin1Char('\r') + reason;
}

}  // namespace conelink
