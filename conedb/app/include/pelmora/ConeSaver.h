#pragma once
// Saving the add and edit dialogs: the checks, the memory cone's serial check and clock setting over
// the field logger's device link, and the one transaction that writes the cone with its first service,
// calibration and synchronisation. Nothing is written unless every step before passed; a failure is
// described so the dialog can show it and stay open.
#include "pelmora/ConeForm.h"
#include "conelink/DeviceLink.h"
#include "conelink/ConeSession.h"

#include <QDateTime>
#include <cstdint>
#include <optional>

namespace pelmora {

// The memory cone on the serial port.
class MemoryConeLink {
public:
    virtual ~MemoryConeLink() = default;
    // Searches the COM ports for a cone with memory; its serial number when one answered.
    virtual std::optional<int> findCone() = 0;
    // Sets the clock of the cone whose serial is `confirmedSerial`; true when it was set. The clock
    // difference measured before is clockDifference().
    virtual bool synchronize(int confirmedSerial) = 0;
    virtual int64_t clockDifference() const = 0;
};

// The device link in the cone database program's variant, over a session of its own.
class DeviceMemoryConeLink : public MemoryConeLink {
public:
    std::optional<int> findCone() override;
    bool synchronize(int confirmedSerial) override;
    int64_t clockDifference() const override;

    // The windows of the search and of the synchronisation dialog; unseen when null.
    conelink::DeviceLinkPresenters windows;

private:
    // What the search found and the clock reading of the last synchronisation.
    conelink::ConeSession link_;
};

// "Read from cone": the serial of the connected memory cone, as text for the serial edit.
std::optional<QString> readSerialFromCone(MemoryConeLink& link);

struct SaveResult {
    bool saved = false;
    std::optional<ValidationFailure> failure;  // what to show and where to put the focus
    bool selectSerial = false;                 // the serial text is selected (wrong cone connected)
    int coneId = -1;
    // An edit found the cone changed (an edit column) or deleted elsewhere since the dialog read it;
    // nothing was written.
    std::optional<conedb::StoredCone> elsewhere;
};

// The box that names a cone changed or deleted elsewhere since the edit dialog read it (`read`): each
// field changed there with its value then and now, and the user's own value where the user changed
// it too; what the dialog does next.
QString changedElsewhereText(const conedb::Cone& read, const conedb::StoredCone& found, const ConeFormValues& mine);

class ConeSaver {
public:
    ConeSaver(conedb::Database& db, MemoryConeLink& link) : db_(db), link_(link) {}

    // The add dialog's OK: checks, serial check and clock for an ORVA cone with memory, then the cone
    // with its first calibration, first service and (when its clock was set) its first synchronisation.
    // The length counters follow from that first calibration: nothing pushed (SDS and SDSOK 0) and the
    // whole nominal length to go (SDSNK = NPPK), whatever the form held.
    SaveResult addCone(const ConeFormValues& values, const QStringList& existingNames, const QDateTime& now);
    // The edit dialog's OK on cone `base` as it was read: checks; for code 21 the serial check and clock
    // with a synchronisation row; the fields the user changed, in one transaction that first finds the
    // cone stored as `base` was read (else nothing is written: `elsewhere`). The length counters and
    // the delete flag are never written here.
    SaveResult editCone(const ConeFormValues& values, const conedb::Cone& base, const QDateTime& now);

private:
    // The serial check and clock setting of a memory cone; a failure to show when it did not pass.
    std::optional<SaveResult> checkAndSynchronize(const ConeFormValues& values);

    conedb::Database& db_;
    MemoryConeLink& link_;
};

}  // namespace pelmora
