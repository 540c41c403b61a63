/*
 * Saves a new or edited cone from the form, talking to a connected memory cone when the cone type
 * needs it. `ConeSaver` validates the form, builds the cone with `coneFromForm`, and for memory
 * cones finds the cone on the link, matches its serial and synchronizes its clock before anything
 * is written. Edits are written only against the row as read, and a row changed or deleted since
 * the dialog opened comes back as `elsewhere`. `changedElsewhereText` then explains the
 * difference. `MemoryConeLink` isolates the device so the save logic works against an interface.
 */
#include "pelmora/ConeSaver.h"

#include "conelink/ClockSync.h"
#include "conelink/ConeSearch.h"
#include "platform/DayDate.h"

namespace pelmora {

namespace {

// `selectSerial` asks the dialog to select the serial text; only a serial mismatch sets it.
SaveResult failed(const QString& message, Field focus, bool selectSerial = false) {
    SaveResult r;
    r.failure = ValidationFailure{message, focus};
    r.selectSerial = selectSerial;
    return r;
}

// A value in a message: an empty one is named so.
QString shownOrNone(const QString& text) { return text.isEmpty() ? QStringLiteral("empty") : text; }

}  // namespace

// Reports the serial of the cone found by the scan, or nothing when no cone answers.
std::optional<int> DeviceMemoryConeLink::findCone() {
    if (!conelink::ScanForMemoryCone(link_, windows.search, conelink::SearchVariant::ConeDatabase)) return std::nullopt;
    return link_.ConeSearchResult.Serial;
}

bool DeviceMemoryConeLink::synchronize(int confirmedSerial) {
    // The confirmed serial must be stored on the link before synchronizing, since the sync reads
    // it from there.
    link_.ConeSearchResult.ConfirmedSerial = confirmedSerial;
    return conelink::SynchronizeConfirmedCone(link_, windows);
}

// Offset between the cone's clock and the computer's, as measured by the last synchronization.
int64_t DeviceMemoryConeLink::clockDifference() const { return link_.ConeClockDifference; }

std::optional<QString> readSerialFromCone(MemoryConeLink& link) {
    const auto serial = link.findCone();
    if (!serial) return std::nullopt;
    return QString::number(*serial);
}

std::optional<SaveResult> ConeSaver::checkAndSynchronize(const ConeFormValues& values) {
    // Order matters: find the cone, check that its serial is the one typed, then set its clock.
    // Each step stops the save with its own message.
    const auto found = link_.findCone();
    if (!found) return failed(QStringLiteral("Cannot find cone. Connect it and try again."), Field::Serial);
    // A serial that cannot be parsed is compared as -1.
    const int entered = static_cast<int>(typedSerial(values).value_or(-1));
    if (entered != *found)
        return failed(QStringLiteral("Connected cone has invalid serial number."), Field::Serial, true);
    if (!link_.synchronize(entered))
        return failed(QStringLiteral("Unable to synchronize cone date and time."), Field::Serial);
    return std::nullopt;
}

SaveResult ConeSaver::addCone(const ConeFormValues& values, const QStringList& existingNames, const QDateTime& now) {
    if (auto f = validateNewCone(values, existingNames)) return SaveResult{false, f, false, -1, std::nullopt};
    QString error;
    Field where = Field::Date;
    // Parsing against the new-cone defaults means a field whose text equals the default's shown
    // text keeps the default value.
    auto cone = coneFromForm(values, conedb::newConeDefaults(), &error, &where);
    if (!cone) return failed(error, where);
    // A new cone's counters start at zero, and `sdsnk` starts as `nppk`, whatever the form held.
    cone->sds = 0.0;
    cone->sdsok = 0.0;
    cone->sdsnk = cone->nppk;
    std::optional<conedb::NewSync> sync;
    // Only an Orva cone with memory needs the device. Its clock is set before the database insert,
    // and the sync record has no clock difference.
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
    if (auto f = validateEditedCone(values)) return SaveResult{false, f, false, base.id, std::nullopt};
    QString error;
    Field where = Field::Date;
    const auto cone = coneFromForm(values, base, &error, &where);
    if (!cone) return failed(error, where);
    // Only columns whose values differ from the base are written.
    const QStringList changed = conedb::differingColumns(base, *cone, conedb::coneEditColumns());
    auto changedElsewhere = [&](const conedb::StoredCone& found) {
        SaveResult r;
        r.coneId = base.id;
        r.elsewhere = found;
        return r;
    };
    auto cannotSave = [&](bool withSync) {
        const QString what = withSync ? QStringLiteral("Cannot save synchronize data in database.")
                                      : QStringLiteral("Cannot save cone data.");
        return failed(what + QLatin1Char('\r') + db_.lastError(), Field::Name);
    };
    std::optional<conedb::NewSync> sync;
    // Type code "21" cones are synchronized on every edit. The stored row is checked first so a
    // conflicting edit is reported without touching the device.
    if (cone->type == QLatin1String("21")) {
        // The cone's clock is not set for an edit that cannot be written.
        const conedb::StoredCone found = db_.storedSince(base);
        if (found.state == conedb::StoredCone::State::Failed) return cannotSave(false);
        if (found.state != conedb::StoredCone::State::AsRead) return changedElsewhere(found);
        if (auto r = checkAndSynchronize(values)) return *r;
        // The sync records when it happened and the clock difference measured by this
        // synchronization.
        sync = conedb::NewSync{platform::toDayNumber(now), static_cast<double>(link_.clockDifference())};
    }
    // With no changed column and no sync, nothing is written but the save still counts as done.
    if (!changed.isEmpty() || sync) {
        const conedb::StoredCone found = db_.editCone(base, *cone, changed, sync);
        if (found.state == conedb::StoredCone::State::Failed) return cannotSave(sync.has_value());
        // `editCone` also reports the stored state, so a row changed between the check above and
        // the write is caught here too.
        if (found.state != conedb::StoredCone::State::AsRead) return changedElsewhere(found);
    }
    SaveResult r;
    r.saved = true;
    r.coneId = base.id;
    return r;
}

// Builds the message shown when a save found the row changed or deleted elsewhere; its lines are
// joined with CR.
QString changedElsewhereText(const conedb::Cone& read, const conedb::StoredCone& found, const ConeFormValues& mine) {
    if (found.state == conedb::StoredCone::State::Deleted)
        return QStringLiteral("The cone \"%1\" was deleted elsewhere since this dialog opened. Nothing was written.")
            .arg(read.name);
    // The cone with the user's values (as read where a value cannot be taken).
    QString ignored;
    // Form values that fail to parse fall back to the row as read, so the message can still be
    // built.
    const conedb::Cone yours = coneFromForm(mine, read, &ignored).value_or(read);
    QStringList lines = {
        QStringLiteral("The cone \"%1\" was changed elsewhere since this dialog opened:").arg(read.name)};
    for (const QString& column : found.changed) {
        QString line = QStringLiteral("%1: %2 is now %3")
                           .arg(columnCaption(column), shownOrNone(columnText(read, column)),
                                shownOrNone(columnText(found.stored, column)));
        // The user's own value, where the user changed the same field.
        if (!conedb::differingColumns(read, yours, {column}).isEmpty())
            line += QStringLiteral(" (yours: %1)").arg(shownOrNone(columnText(yours, column)));
        // TYPE and USBCONE give the same caption and text, so identical lines are dropped.
        if (!lines.contains(line)) lines << line;
    }
    lines << QStringLiteral(
        "Nothing was written. The dialog now shows the cone as it is stored, with your changes; "
        "OK saves them.");
    return lines.join(QLatin1Char('\r'));
}

}  // namespace pelmora
