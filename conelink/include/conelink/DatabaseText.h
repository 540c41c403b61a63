#pragma once
// The text that reports a failed read or write of the cone database.
#include "conedb/ConeDatabase.h"

#include <QString>

namespace conelink {

// "Database error !!", the file of `db` (the live database while it is closed) and the reason a read or
// write of it failed.
QString databaseErrorText(const conedb::Database& db, const QString& reason);

}  // namespace conelink
