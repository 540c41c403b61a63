/*
 * Lets the user pick a cone from the database's cones in use and applies it to the session and the
 * cone settings. FormCreate fills the list, and FillConeList picks a starting row. CNameChange
 * reads that row and CTypeChange decodes its two-digit type into kind, memory and which
 * transmission options are enabled. OKBtnClick then turns the checked option into a transmission
 * mode and calls CopyConeRecord, which copies the row's factors into ConeParams and aligns the
 * search result with the chosen cone. okAllowed_ and okEnabled_ carry any failure along this chain
 * into the OK button's state.
 */
#include "recording/ConeChoice.h"

#include "conelink/ConeSession.h"
#include "platform/Cp1250.h"
#include "platform/Prompter.h"
#include "recording/Channels.h"
#include "recording/ConeDbConnection.h"
#include "recording/ConeSettings.h"

namespace recording {

namespace {

// Only a USB cone type with a positive serial counts as found.
bool foundUsbCone(const conelink::ConeSession& s) {
    const conelink::TConeSearchResult& r = s.ConeSearchResult;
    return r.Serial > 0 && (r.ConeType == conelink::ConeTypeUsbMemory || r.ConeType == conelink::ConeTypeUsbNoMemory);
}

}  // namespace

bool CheckFoundConeInDatabase(ConeDbConnection& dm, const conelink::ConeSession& session) {
    // Without a found USB cone there is nothing to match, so the check passes.
    if (!foundUsbCone(session)) return true;
    const conedb::Found<conedb::Cone> cone = dm.db().coneInUseBySerial(session.ConeSearchResult.Serial);
    if (!cone.ok()) {
        platform::prompter().error(dm.databaseErrorText(cone.error));
        return false;
    }
    if (cone) return true;
    platform::prompter().error(QStringLiteral("Add cone to database to continue"));
    return false;
}

ConeChoice::ConeChoice(ConeDbConnection& dm, ConeSettings& cone, conelink::ConeSession& session)
    : dm_(dm), cone_(cone), session_(session) {}

void ConeChoice::FormCreate() {
    okAllowed_ = true;
    FillConeList();
    const int wanted = cone_.ConeTransmissionType;
    // The remembered option is restored only if it lies in 0..2 and CTypeChange (reached through
    // FillConeList) enabled it.
    if (wanted >= 0 && wanted <= 2 && enabled_[std::size_t(wanted)]) checked_ = wanted;
    // A failed database read, or a found USB cone missing from the list, keeps OK disabled.
    if (!okAllowed_) okEnabled_ = false;
}

void ConeChoice::FillConeList() {
    items_.clear();
    selected_ = -1;
    current_.reset();
    int remembered = -1;
    const int serial = session_.ConeSearchResult.Serial;
    const conedb::Rows<conedb::Cone> cones = dm_.db().conesInUse();
    listRead_ = cones.ok();
    if (!cones.ok()) {
        platform::prompter().error(dm_.databaseErrorText(cones.error));
        okAllowed_ = false;
        okEnabled_ = false;
        return;
    }
    for (const conedb::Cone& cone : cones) {
        const int coneSerial = cone.serial.value_or(0);
        // With duplicate serials, the first matching row is the one remembered.
        if (serial > 0 && coneSerial == serial && remembered < 0) remembered = int(items_.size());
        items_.push_back({QStringLiteral("Serial: %1; cone name: %2").arg(coneSerial).arg(cone.name), cone.id});
    }
    int index = -1;
    if (!foundUsbCone(session_)) {
        index = cone_.LastConeIndex;
        // The remembered index is dropped when the list has since become shorter, leaving no
        // selection.
        if (index < 0 || index >= int(items_.size())) index = -1;
    } else if (remembered >= 0) {
        index = remembered;
    } else {
        // A found USB cone must be in the list; otherwise OK stays blocked and no row is selected.
        platform::prompter().error(QStringLiteral("Cone not found in database. Add this cone first"));
        okAllowed_ = false;
        return;
    }
    CNameChange(index);
}

void ConeChoice::CNameChange(int index) {
    // Any out-of-range index, including -1, clears the selection and the remembered index, and
    // disables OK.
    if (index < 0 || index >= int(items_.size())) {
        selected_ = -1;
        cone_.LastConeIndex = -1;
        current_.reset();
        okEnabled_ = false;
        return;
    }
    selected_ = index;
    cone_.LastConeIndex = index;
    okEnabled_ = true;
    const conedb::Found<conedb::Cone> cone = dm_.db().cone(items_[std::size_t(index)].coneId);
    // current_ takes the lookup result before it is checked, so a failed read leaves no usable
    // cone for OKBtnClick.
    current_ = cone;
    if (!cone.ok()) {
        platform::prompter().error(dm_.databaseErrorText(cone.error));
        okEnabled_ = false;
        return;
    }
    CTypeChange();
}

void ConeChoice::CTypeChange() {
    classic_ = false;
    const QString type = current_ ? current_->type : QString();
    bool isInteger = false;
    type.toInt(&isInteger);
    // The type must parse as an integer and be exactly two characters long. Example: "21" gives
    // kind 2 (ORVA) and memory 1, shown as "ORVA with memory". "-1" passes this check and reaches
    // the error below.
    if (!isInteger || type.size() != 2) {
        okEnabled_ = false;
        return;
    }
    if (!type[0].isDigit() || !type[1].isDigit()) {
        platform::prompter().error(
            QStringLiteral("Error in cone database record. Please contact with software vendor."));
        return;
    }
    kind_ = type[0].digitValue();
    memory_ = type[1].digitValue();
    // Options 0 and 1 are enabled for every decoded type; option 2 depends on the kind.
    enabled_[0] = true;
    enabled_[1] = true;
    switch (kind_) {
    case 1:
        kindText_ = QStringLiteral("Classic");
        classic_ = true;
        break;
    case 2: kindText_ = QStringLiteral("ORVA"); break;
    case 3: kindText_ = QStringLiteral("Cable cone"); break;
    case 4: kindText_ = QStringLiteral("Mechanical cone"); break;
    default: kindText_.clear(); break;
    }
    // Mechanical cones (kind 4) get no memory suffix.
    if (kind_ != 4) kindText_ += memory_ == 1 ? QStringLiteral(" with memory") : QStringLiteral(" without memory");
    // Option 2, which sets MemoryOnly in OKBtnClick, is not offered for classic cones.
    enabled_[2] = !classic_;
}

double ConeChoice::distanceToNextCalibration() const { return current_ ? current_->sdsnk.value_or(0) : 0; }

bool ConeChoice::OKBtnClick() {
    if (!current_ || !okEnabled_) return false;
    if (kind_ == 4) {
        session_.ConeSearchResult.ConeType = conelink::ConeTypeMechanical;
        session_.TotalForceEnabled = true;
        session_.TotalForceScaling = current_->prsf.value_or(0);
    }
    // Mode 3 stands for no usable choice. It stays 3 when the checked option is out of range or
    // disabled.
    session_.TransmissionMode = 3;
    if (checked_ == 0 && enabled_[0]) {
        session_.TransmissionMode = 0;
    } else if (checked_ == 1 && enabled_[1]) {
        // Option 1 gives mode 1 for a classic cone and mode 2 for every other kind.
        session_.TransmissionMode = classic_ ? 1 : 2;
    } else if (checked_ == 2 && enabled_[2]) {
        session_.TransmissionMode = 2;
        cone_.MemoryOnly = true;
    }
    // The chosen cone decides, not a type left over from an earlier choice.
    if (session_.TransmissionMode == 3 && kind_ != 4) {
        platform::prompter().warning(QStringLiteral("Please set transmission mode"));
        return false;
    }
    CopyConeRecord();
    // The choice is stored only after the record has been copied, so a refused OK leaves the
    // stored choice as it was.
    if (checked_ >= 0 && checked_ <= 2) cone_.ConeTransmissionType = checked_;
    return true;
}

void ConeChoice::CopyConeRecord() {
    if (!current_) return;
    const conedb::Cone& c = *current_;
    ConeParamsBlock& p = cone_.ConeParams;
    p.PRSF = c.prsf.value_or(0);
    p.LFSF = c.lfsf.value_or(0);
    p.PPSF = c.ppsf.value_or(0);
    p.TAR = c.tar.value_or(0);
    p.SAR = c.sar.value_or(0);
    p.A = c.a.value_or(0);
    p.B = c.b.value_or(0);
    // The cone name is the serial as text when the row has one, otherwise the row's name,
    // shortened by cutTo to 20.
    p.ConeName = cutTo(platform::toCp1250(c.serial ? QString::number(*c.serial) : c.name), 20);
    // HasMemory is updated only for two-character types; any other type keeps the previous value.
    if (c.type.size() == 2) p.HasMemory = c.type[1] == QLatin1Char('1') ? 1 : 0;
    p.ECASF = c.ecasf.value_or(0);
    p.ECBSF = c.ecbsf.value_or(0);

    conelink::TConeSearchResult& r = session_.ConeSearchResult;
    // The search result records the kind for the readers of the cone; the decoder's flag chooses the
    // record form of the stream. Both follow the chosen cone.
    r.UsbCone = c.usbCone;
    cone_.UsbCone = c.usbCone;
    if (c.usbCone) {
        // The memory digit '1' selects the memory kind; any other digit selects the kind without
        // memory.
        r.ConeType = (c.type.size() == 2 && c.type[1] == QLatin1Char('1')) ? conelink::ConeTypeUsbMemory
                                                                           : conelink::ConeTypeUsbNoMemory;
    } else {
        // An electric cable cone chosen after a mechanical or a USB cone (left by an earlier test or
        // search) talks through the interface again.
        if (kind_ != 4 && (r.ConeType == conelink::ConeTypeMechanical || r.ConeType == conelink::ConeTypeUsbMemory ||
                           r.ConeType == conelink::ConeTypeUsbNoMemory)) {
            r.ConeType = conelink::ConeTypeInterface;
        }
    }
    // A row without a serial stores 0 here. CptWriter::coneSerial then falls back to the serial
    // the search read.
    r.ConfirmedSerial = c.serial.value_or(0);
    r.ConeId = c.id;
    dm_.currentConeId = c.id;
}

}  // namespace recording
