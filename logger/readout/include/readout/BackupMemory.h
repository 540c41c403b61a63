#pragma once
// What the "Back-up Memory" command needs of the cone database: whether any cone row, deleted rows
// included, is a USB cone, and the look-up of the clock synchronisations around a test.
#include "readout/MemorySync.h"

namespace recording {
class ConeDbConnection;
}

namespace readout {

// True when a row of table cone has USBCONE set; a row whose flag cannot be read counts as false.
// Opens the cone table when it is not open. Nothing, with "Database error !!", the file and the
// reason in `error`, when the table cannot be read.
std::optional<bool> coneTableHoldsUsbCone(recording::ConeDbConnection& dm, QString& error);

// The synchronisations of the field logger's data module.
SyncLookup databaseSyncLookup(recording::ConeDbConnection& dm);

}  // namespace readout
