#include "pelmora/ConeSaver.h"

#include "conelink/ClockSync.h"
#include "conelink/ConeSearch.h"
#include "platform/DayDate.h"

namespace pelmora {

namespace {

SaveResult failed(const QString& message, Field focus, bool selectSerial = false) {
    SaveResult r;
    r.failure = ValidationFailure{message, focus};
    r.selectSerial = selectSerial;
    return r;
}

}  // namespace

std::optional<int> DeviceMemoryConeLink::findCone() {
    if (!conelink::ScanForMemoryCone(link_, windows.search, conelink::SearchVariant::ConeDatabase)) return std::nullopt;
    return link_.ConeSearchResult.Serial;
}

bool DeviceMemoryConeLink::synchronize(int confirmedSerial) {
    link_.ConeSearchResult.ConfirmedSerial = confirmedSerial;
    return conelink::SynchronizeConfirmedCone(link_, windows);
}

int64_t DeviceMemoryConeLink::clockDifference() const { return link_.ConeClockDifference; }

std::optional<QString> readSerialFromCone(MemoryConeLink& link) {
    const auto serial = link.findCone();
    if (!serial) return std::nullopt;
    return QString::number(*serial);
}

std::optional<SaveResult> ConeSaver::checkAndSynchronize(const ConeFormValues& values) {
    const auto found = link_.findCone();
    if (!found) return failed(QStringLiteral("Cannot find cone. Connect it and try again."), Field::Serial);
    const int entered = static_cast<int>(typedSerial(values).value_or(-1));
    if (entered != *found)
        return failed(QStringLiteral("Connected cone has invalid serial number."), Field::Serial, true);
    if (!link_.synchronize(entered))
        return failed(QStringLiteral("Unable to synchronize cone date and time."), Field::Serial);
    return std::nullopt;
}

SaveResult ConeSaver::addCone(const ConeFormValues& values, const QStringList& existingNames, const QDateTime& now) {
    if (auto f = validateNewCone(values, existingNames)) return SaveResult{false, f, false, -1};
    QString error;
    Field where = Field::Date;
    auto cone = coneFromForm(values, conedb::newConeDefaults(), &error, &where);
    if (!cone) return failed(error, where);
    cone->sds = 0.0;
    cone->sdsok = 0.0;
    cone->sdsnk = cone->nppk;
    std::optional<conedb::NewSync> sync;
    if (values.kind == kKindOrva && values.memory == 1) {
        if (auto r = checkAndSynchronize(values)) return *r;
        sync = conedb::NewSync{platform::toDayNumber(now), std::nullopt};
    }
    const auto id = db_.addCone(*cone, sync);
    if (!id)
        return failed(QStringLiteral("Cannot save new cone data.") + QLatin1Char('\r') + db_.lastError(), Field::Name);
    SaveResult r;
    r.saved = true;
    r.coneId = *id;
    return r;
}

SaveResult ConeSaver::editCone(const ConeFormValues& values, const conedb::Cone& base, const QDateTime& now) {
    if (auto f = validateEditedCone(values)) return SaveResult{false, f, false, base.id};
    QString error;
    Field where = Field::Date;
    const auto cone = coneFromForm(values, base, &error, &where);
    if (!cone) return failed(error, where);
    std::optional<conedb::NewSync> sync;
    if (cone->type == QLatin1String("21")) {
        if (auto r = checkAndSynchronize(values)) return *r;
        sync = conedb::NewSync{platform::toDayNumber(now), static_cast<double>(link_.clockDifference())};
    }
    if (!db_.updateCone(*cone, sync)) {
        const QString what = sync ? QStringLiteral("Cannot save synchronize data in database.")
                                  : QStringLiteral("Cannot save cone data.");
        return failed(what + QLatin1Char('\r') + db_.lastError(), Field::Name);
    }
    SaveResult r;
    r.saved = true;
    r.coneId = base.id;
    return r;
}

}  // namespace pelmora
