#pragma once
// What the clock synchronisation reads and writes of the cone records: the cone in use with the serial
// that answered, whether it has been synchronised before, and the row that records a synchronisation.
// The program that synchronises holds the records and implements this (the field logger over its cone
// database); the link itself knows no database. Each failure comes with the text the operator is shown.
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace conelink {

class SyncRecords {
public:
    virtual ~SyncRecords() = default;

    // The ID of the cone in use (not deleted) with this serial, the first in ID order; nothing when
    // there is none. When the read fails: nothing, and `error` says so.
    virtual std::optional<int> coneInUseBySerial(int serial, QString& error) = 0;
    // True when the cone has at least one synchronisation row. When the read fails: false, and `error`
    // says so.
    virtual bool hasSynchronization(int coneId, QString& error) = 0;
    // Records that the cone's clock was set at `moment` (the PC moment the successful attempt began),
    // when it stood `clockDifference` seconds behind the PC clock (PC clock minus cone clock). False,
    // with `error` saying why, when the row was not written.
    virtual bool addSynchronization(int coneId, const QDateTime& moment, int64_t clockDifference, QString& error) = 0;

protected:
    SyncRecords() = default;
    SyncRecords(const SyncRecords&) = default;
    SyncRecords& operator=(const SyncRecords&) = default;
};

}  // namespace conelink
