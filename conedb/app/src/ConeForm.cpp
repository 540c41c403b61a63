/*
 * Validates, converts and describes the fields of the cone add/edit form. `ConeFormValues` holds
 * one text per `Field` plus a kind and memory choice. `formValues` turns a stored cone into that
 * text, and `coneFromForm` turns it back. Only fields whose text differs from the base cone's
 * shown text are parsed, so untouched values keep full precision. The validators check empty,
 * duplicate and numeric fields in a fixed order and return the first failure together with the
 * field to focus. `rebasedForm` and the column helpers let a save that raced another writer be
 * merged and explained field by field.
 */
#include "pelmora/ConeForm.h"

#include "lang/PelmoraStrings.h"
#include "lang/Text.h"
#include "platform/DayDate.h"
#include "platform/Numbers.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace pelmora {

namespace {

using lang::lng;
namespace T = lang::pelmora;

// A field that holds only spaces counts as empty.
bool empty(const ConeFormValues& v, Field f) { return v[f].trimmed().isEmpty(); }

const QString kSerialMissing = QStringLiteral("Please enter serial number");
const QString kSerialRange = QStringLiteral("Serial number must be a whole number from 0 to 2147483647");
const QString kANotZero = QStringLiteral("Area factor A must be not equal to 0");
const QString kBNegative = QStringLiteral("Area factor B cannot be negative");

// The serial number must fit the SERIAL column (32 bits) before any cone is searched for it.
std::optional<ValidationFailure> checkSerial(const ConeFormValues& v) {
    // An empty serial gets its own message before `numberRefusal` runs, because `numberRefusal`
    // lets empty text pass.
    if (empty(v, Field::Serial)) return ValidationFailure{kSerialMissing, Field::Serial};
    if (auto f = numberRefusal(v, Field::Serial)) return f;
    const int64_t n = *typedSerial(v);
    // `typedSerial` is 64-bit, so a value such as 3000000000 parses and is refused here rather
    // than wrapping when it is later cast to int.
    if (n < 0 || n > 2147483647) return ValidationFailure{kSerialRange, Field::Serial};
    return std::nullopt;
}

// a and b must be numbers before they are compared; a text that is no number stops at its field.
std::optional<ValidationFailure> checkFactors(const ConeFormValues& v) {
    // A is checked before B, so when both are malformed the focus goes to A.
    for (Field f : {Field::A, Field::B})
        if (auto refused = numberRefusal(v, f)) return refused;
    const double a = *typedNumber(v[Field::A]);
    const double b = *typedNumber(v[Field::B]);
    if (a == 0) return ValidationFailure{kANotZero, Field::Name};
    if (b < 0) return ValidationFailure{kBNegative, Field::Name};
    return std::nullopt;
}

// A kind of 0 means none was chosen. Every kind except mechanical also needs a memory choice other
// than `kNoChoice`.
std::optional<ValidationFailure> checkKind(const ConeFormValues& v, const QString& kindMessage) {
    if (v.kind == 0) return ValidationFailure{kindMessage, Field::Kind};
    if (v.kind != kKindMechanical && v.memory == kNoChoice)
        return ValidationFailure{lng(T::LuAddFrm[7]), Field::Memory};
    return std::nullopt;
}

}  // namespace

// Checks run in order and the first failure wins: name, duplicate name, date, A, B, Tar, Sar,
// kind/memory, serial, then A/B as numbers.
std::optional<ValidationFailure> validateNewCone(const ConeFormValues& v, const QStringList& existingNames) {
    if (empty(v, Field::Name)) return ValidationFailure{lng(T::LuAddFrm[0]), Field::Name};
    // The duplicate test trims the typed name and ignores case, so " Cone1" clashes with an
    // existing "cone1".
    if (existingNames.contains(v[Field::Name].trimmed(), Qt::CaseInsensitive))
        return ValidationFailure{lng(T::LuAddFrm[1]), Field::Name};
    if (empty(v, Field::Date)) return ValidationFailure{lng(T::LuAddFrm[2]), Field::Date};
    if (empty(v, Field::A)) return ValidationFailure{lng(T::LuAddFrm[3]), Field::A};
    if (empty(v, Field::B)) return ValidationFailure{lng(T::LuAddFrm[4]), Field::B};
    if (empty(v, Field::Tar)) return ValidationFailure{lng(T::LuAddFrm[5]), Field::Tar};
    if (empty(v, Field::Sar)) return ValidationFailure{lng(T::LuAddFrm[6]), Field::Sar};
    if (auto f = checkKind(v, lng(T::LuAddFrm[7]))) return f;
    if (auto f = checkSerial(v)) return f;
    return checkFactors(v);
}

// Unlike adding, editing has no duplicate-name check. A and B are parsed before the Tar and Sar
// emptiness checks, so the message order differs from `validateNewCone`.
std::optional<ValidationFailure> validateEditedCone(const ConeFormValues& v) {
    if (empty(v, Field::Name)) return ValidationFailure{lng(T::LuEditFrm[0]), Field::Name};
    if (empty(v, Field::Date)) return ValidationFailure{lng(T::LuEditFrm[1]), Field::Date};
    if (empty(v, Field::A)) return ValidationFailure{lng(T::LuEditFrm[2]), Field::A};
    if (empty(v, Field::B)) return ValidationFailure{lng(T::LuEditFrm[3]), Field::B};
    if (auto f = checkFactors(v)) return f;
    if (empty(v, Field::Tar)) return ValidationFailure{lng(T::LuEditFrm[4]), Field::Tar};
    if (empty(v, Field::Sar)) return ValidationFailure{lng(T::LuEditFrm[5]), Field::Sar};
    if (auto f = checkKind(v, lng(T::LuEditFrm[6]))) return f;
    return checkSerial(v);
}

// Builds the stored type code as kind times ten plus memory. For example, kind 3 with memory 1
// gives "31". A mechanical kind ignores memory and gives kind*10, and a negative memory counts as
// 0.
QString typeCode(int kind, int memory) {
    const int code = kind == kKindMechanical ? kind * 10 : kind * 10 + std::max(memory, 0);
    return QString::number(code);
}

// Inverse of `typeCode` for the form: a memory of 1 stays 1 and any other memory becomes 0. A type
// that `parseConeType` rejects yields a default `KindChoice`.
KindChoice kindChoiceFor(const QString& type) {
    const auto k = conedb::parseConeType(type);
    if (!k) return {};
    return KindChoice{k->kind, k->memory == 1 ? 1 : 0};
}

// The three base kinds are always offered. An edited cone's own kind from 1 to 9 is added only
// when it is not already listed and `coneTypeText` knows its code.
std::vector<KindItem> kindsOffered(int ownKind) {
    std::vector<int> kinds = {kKindClassic, kKindOrva, kKindMechanical};
    // The edited cone's own kind, in its place by number, where it is a kind the codes know.
    if (ownKind > 0 && ownKind < 10 && std::find(kinds.begin(), kinds.end(), ownKind) == kinds.end() &&
        !conedb::coneTypeText(QString::number(ownKind * 10)).isEmpty())
        kinds.insert(std::upper_bound(kinds.begin(), kinds.end(), ownKind), ownKind);
    std::vector<KindItem> items;
    // Each item's caption is the type text of the kind's code with memory 0, i.e. kind*10.
    for (int kind : kinds) items.push_back({kind, conedb::coneTypeText(QString::number(kind * 10))});
    return items;
}

// Both layout flags are off only for mechanical cones, which the form fills with fixed values in
// `applyKind`.
KindLayout layoutForKind(int kind) {
    const bool mechanical = kind == kKindMechanical;
    return KindLayout{!mechanical, !mechanical};
}

// Without `fill`, only the kind is recorded. With it, choosing mechanical writes the fixed
// mechanical serial and a Pr of 100. Leaving mechanical clears the serial only while it still
// equals that fixed value, so a serial the user typed is kept.
void applyKind(ConeFormValues& v, int kind, bool fill) {
    v.kind = kind;
    if (!fill) return;
    if (kind == kKindMechanical) {
        v[Field::Serial] = QString::number(kMechanicalSerial);
        v[Field::Pr] = QStringLiteral("100");
    } else if (v[Field::Serial].trimmed() == QString::number(kMechanicalSerial)) {
        v[Field::Serial].clear();
    }
}

// Ec is the only range with two scaling factors; fields that are not ranges have none.
std::vector<Field> scalingFactorsOf(Field range) {
    switch (range) {
    case Field::Pr: return {Field::Prsf};
    case Field::Lf: return {Field::Lfsf};
    case Field::Pp: return {Field::Ppsf};
    case Field::Ts: return {Field::Tssf};
    case Field::Ta: return {Field::Tasf};
    case Field::Ec: return {Field::Ecasf, Field::Ecbsf};
    default: return {};
    }
}

// Emptying a range also empties its scaling factors. A non-empty range leaves them as typed.
void leaveRange(ConeFormValues& v, Field range) {
    if (!empty(v, range)) return;
    for (Field f : scalingFactorsOf(range)) v[f].clear();
}

QString dateText(double dayNumber) { return platform::shortDate(platform::dayDate(dayNumber)); }

std::optional<QDate> parseDateText(const QString& text) {
    const QString t = text.trimmed();
    // The system short format is tried first with its year widened to four digits, then as it is,
    // then as ISO yyyy-MM-dd; the first valid parse wins.
    const QString format = platform::fourDigitYearFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    for (const QString& f :
         {format, QLocale::system().dateFormat(QLocale::ShortFormat), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

// Text that is a whole date gives midnight of that day. Otherwise it is split at the last space
// into a date and a time taken as H:mm:ss or H:mm, and both parts must be valid.
std::optional<double> parseDateTimeText(const QString& text) {
    const QString t = text.trimmed();
    if (const auto d = parseDateText(t)) return platform::toDayNumber(*d);
    const int space = t.lastIndexOf(QLatin1Char(' '));
    if (space < 0) return std::nullopt;
    const auto d = parseDateText(t.left(space));
    QTime time = QTime::fromString(t.mid(space + 1), QStringLiteral("H:mm:ss"));
    if (!time.isValid()) time = QTime::fromString(t.mid(space + 1), QStringLiteral("H:mm"));
    if (!d || !time.isValid()) return std::nullopt;
    return platform::toDayNumber(QDateTime(*d, time));
}

// An absent value becomes empty text, which `typedNumber` maps back to absent, so a round trip
// keeps "no value".
QString numberText(const std::optional<double>& v) {
    return v ? QString::fromStdString(platform::formatGeneral(*v)) : QString();
}

QString fixedText(const std::optional<double>& v, int decimals) {
    return v ? platform::fixedText(*v, decimals, "") : QString();
}

namespace {
// Pairs a form field with the optional number member of `Cone` it shows. `formValues` and
// `coneFromForm` both loop over `kNumbers`, so a new numeric column needs one entry here.
struct Binding {
    Field field;
    std::optional<double> conedb::Cone::*member;
};
const Binding kNumbers[] = {
    {Field::Pr, &conedb::Cone::pr},       {Field::Lf, &conedb::Cone::lf},       {Field::Pp, &conedb::Cone::pp},
    {Field::Ts, &conedb::Cone::ts},       {Field::Ta, &conedb::Cone::ta},       {Field::Ec, &conedb::Cone::ec},
    {Field::A, &conedb::Cone::a},         {Field::B, &conedb::Cone::b},         {Field::Tar, &conedb::Cone::tar},
    {Field::Sar, &conedb::Cone::sar},     {Field::Prsf, &conedb::Cone::prsf},   {Field::Lfsf, &conedb::Cone::lfsf},
    {Field::Ppsf, &conedb::Cone::ppsf},   {Field::Tssf, &conedb::Cone::tssf},   {Field::Tasf, &conedb::Cone::tasf},
    {Field::Ecasf, &conedb::Cone::ecasf}, {Field::Ecbsf, &conedb::Cone::ecbsf}, {Field::Sds, &conedb::Cone::sds},
    {Field::Sdsok, &conedb::Cone::sdsok}, {Field::Sdsnk, &conedb::Cone::sdsnk}, {Field::Nppk, &conedb::Cone::nppk},
};
}  // namespace

// The date shows only the day, numbers use the general format, and the serial and kind/memory come
// from the stored values and type code.
ConeFormValues formValues(const conedb::Cone& cone) {
    ConeFormValues v;
    v[Field::Name] = cone.name;
    v[Field::Date] = cone.data ? dateText(*cone.data) : QString();
    for (const Binding& b : kNumbers) v[b.field] = numberText(cone.*(b.member));
    v[Field::Serial] = cone.serial ? QString::number(*cone.serial) : QString();
    const KindChoice k = kindChoiceFor(cone.type);
    v.kind = k.kind;
    v.memory = k.memory;
    return v;
}

int fieldLabelSlot(Field f) {
    // Label slot of each field in `Field` order. The last entry, Serial, has no slot (-1), and
    // `fieldCaption` names it in fixed text.
    static constexpr int kSlots[kTextFieldCount] = {1,  2,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14,
                                                    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, -1};
    const int i = static_cast<int>(f);
    return i >= 0 && i < kTextFieldCount ? kSlots[i] : -1;
}

QString fieldCaption(Field f) {
    const int slot = fieldLabelSlot(f);
    if (slot < 0) return QStringLiteral("Serial number");
    const QString label = lng(T::LfAddFrm[slot]);
    // Range fields (Pr through Ec) are prefixed with the group label in slot 3, and scaling
    // factors (Prsf through Ecbsf) with the one in slot 15. This relies on `Field` keeping those
    // groups contiguous.
    if (f >= Field::Pr && f <= Field::Ec) return lng(T::LfAddFrm[3]) + QStringLiteral(" / ") + label;
    if (f >= Field::Prsf && f <= Field::Ecbsf) return lng(T::LfAddFrm[15]) + QStringLiteral(" / ") + label;
    return label;
}

std::optional<conedb::Cone> coneFromForm(const ConeFormValues& v, const conedb::Cone& base, QString* error,
                                         Field* errorField) {
    // Reports a failure through whichever out-pointers were given and yields no cone.
    auto fail = [&](const ValidationFailure& f) {
        if (error) *error = f.message;
        if (errorField) *errorField = f.focus;
        return std::nullopt;
    };
    conedb::Cone c = base;
    c.name = v[Field::Name].trimmed();
    // A field shown as `base` holds it and left as it is keeps its value to the last digit: a number
    // (the text shows 15 significant ones), the date (the text shows no time), the serial number and
    // the stored type code.
    const ConeFormValues shown = formValues(base);
    // The date is parsed only when its text differs from the base's shown date, so an unchanged
    // date keeps its time of day.
    if (v[Field::Date] != shown[Field::Date]) {
        const auto date = parseDateTimeText(v[Field::Date]);
        if (!date)
            return fail({fieldCaption(Field::Date) + QStringLiteral(": '%1' is not a valid date").arg(v[Field::Date]),
                         Field::Date});
        c.data = *date;
    }
    for (const Binding& b : kNumbers) {
        // Unchanged text skips parsing, so a stored value with more digits than the 15 shown is
        // not rounded.
        if (v[b.field] == shown[b.field]) continue;
        if (auto refused = numberRefusal(v, b.field)) return fail(*refused);
        c.*(b.member) = typedNumber(v[b.field]);
    }
    // The typed serial is trimmed before comparing. Serial text that cannot be parsed clears the
    // serial rather than failing.
    if (v[Field::Serial].trimmed() != shown[Field::Serial]) {
        const auto serial = typedSerial(v);
        c.serial = serial ? std::optional<int>(static_cast<int>(*serial)) : std::nullopt;
    }
    // The type is rewritten when kind or memory changed, or when the base type cannot be parsed.
    // `usbCone` then follows whether the kind is Orva.
    if (v.kind != shown.kind || v.memory != shown.memory || !conedb::parseConeType(base.type)) {
        c.type = typeCode(v.kind, v.memory);
        c.usbCone = v.kind == kKindOrva;
    }
    return c;
}

namespace {
// The column of each field of the form (Name .. Serial, in the order of Field).
constexpr const char* kFieldColumns[kTextFieldCount] = {
    "NAME", "DATA", "PR",   "LF",   "PP",   "TS",    "TA",    "EC",  "A",     "B",     "TAR",  "SAR",
    "PRSF", "LFSF", "PPSF", "TSSF", "TASF", "ECASF", "ECBSF", "SDS", "SDSOK", "SDSNK", "NPPK", "SERIAL"};

// Linear search over the 24 names; a column not in the table yields no field.
std::optional<Field> fieldOfColumn(const QString& column) {
    for (int i = 0; i < kTextFieldCount; ++i)
        if (column == QLatin1String(kFieldColumns[i])) return static_cast<Field>(i);
    return std::nullopt;
}

// TYPE and USBCONE are both shown as the cone type, since `coneFromForm` sets them together.
bool isTypeColumn(const QString& column) {
    return column == QLatin1String("TYPE") || column == QLatin1String("USBCONE");
}
}  // namespace

// An unknown column falls back to its raw name.
QString columnCaption(const QString& column) {
    if (isTypeColumn(column)) return lng(T::LfEditFrm[27]);
    const auto f = fieldOfColumn(column);
    return f ? fieldCaption(*f) : column;
}

QString columnText(const conedb::Cone& cone, const QString& column) {
    if (isTypeColumn(column)) return conedb::coneTypeText(cone.type);
    const auto f = fieldOfColumn(column);
    // Builds the whole form text for one column; an unknown column gives empty text.
    return f ? formValues(cone)[*f] : QString();
}

// Three-way merge: it starts from `stored` and takes each text field the user changed relative to
// `read`. Kind and memory are carried over as one pair, so the user's choice wins only if either
// part changed.
ConeFormValues rebasedForm(const ConeFormValues& mine, const conedb::Cone& read, const conedb::Cone& stored) {
    const ConeFormValues was = formValues(read);
    ConeFormValues v = formValues(stored);
    for (size_t i = 0; i < v.text.size(); ++i)
        if (mine.text[i] != was.text[i]) v.text[i] = mine.text[i];
    if (mine.kind != was.kind || mine.memory != was.memory) {
        v.kind = mine.kind;
        v.memory = mine.memory;
    }
    return v;
}

// Empty or blank text is absent, not zero.
std::optional<double> typedNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    return platform::parseTypedFloat(t.toStdString());
}

std::optional<int64_t> typedSerial(const ConeFormValues& v) {
    return platform::parseTypedWhole(v[Field::Serial].trimmed().toStdString());
}

QString fieldUnit(Field f) {
    switch (f) {
    case Field::Pr:
    case Field::Lf:
    case Field::Pp: return QStringLiteral("[MPa]");
    case Field::Ts: return QStringLiteral("[DEG]");
    case Field::Ta: return QStringLiteral("[°C]");
    case Field::Ec: return QStringLiteral("[mS/m]");
    case Field::Tar:
    case Field::Sar: return QStringLiteral("[cm²]");
    case Field::Sds:
    case Field::Sdsok:
    case Field::Sdsnk:
    case Field::Nppk: return QStringLiteral("[m]");
    default: return QString();
    }
}

// Empty text is never refused, because emptiness is checked separately. The message names the
// field by caption and unit.
std::optional<ValidationFailure> numberRefusal(const ConeFormValues& v, Field f) {
    const QString t = v[f].trimmed();
    if (t.isEmpty()) return std::nullopt;
    const QString unit = fieldUnit(f);
    const QString name = fieldCaption(f) + (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit);
    auto refuse = [&](const std::string& takes) {
        return ValidationFailure{platform::typedNumberRefusal(name, t, QString::fromStdString(takes)), f};
    };
    // The serial must parse as a whole number, and every other field as a decimal number.
    if (f == Field::Serial) return typedSerial(v) ? std::nullopt : std::optional(refuse(platform::takesWhole()));
    const auto n = typedNumber(t);
    if (!n) return refuse(platform::takesDecimal());
    // Neither area can be zero: the cone's readings are divided by them.
    if ((f == Field::Tar || f == Field::Sar) && *n <= 0) return refuse("a number above 0");
    return std::nullopt;
}

}  // namespace pelmora
