#pragma once
// The cone as the add and edit dialogs hold it: the texts of their fields, the chosen kind and memory
// option; the checks that OK runs, in their order, each with its message and the field that gets the
// focus; the layout by kind; the conversion to and from a row of table "cone".
#include "conedb/ConeDatabase.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pelmora {

// Kinds offered in the dialogs (first digit of the type code).
inline constexpr int kKindClassic = 1;
inline constexpr int kKindOrva = 2;
inline constexpr int kKindMechanical = 4;
// The memory choice: index 0 "Without memory", 1 "With memory"; -1 none made.
inline constexpr int kNoChoice = -1;
inline constexpr int kMechanicalSerial = 9999;

enum class Field {
    Name,
    Date,
    Pr,
    Lf,
    Pp,
    Ts,
    Ta,
    Ec,
    A,
    B,
    Tar,
    Sar,
    Prsf,
    Lfsf,
    Ppsf,
    Tssf,
    Tasf,
    Ecasf,
    Ecbsf,
    Sds,
    Sdsok,
    Sdsnk,
    Nppk,
    Serial,
    Kind,
    Memory,
};
inline constexpr int kTextFieldCount = static_cast<int>(Field::Serial) + 1;

struct ConeFormValues {
    std::array<QString, kTextFieldCount> text;  // indexed by Field (Name .. Serial)
    int kind = 0;                               // 0: no kind selected
    int memory = kNoChoice;

    QString& operator[](Field f) { return text[static_cast<size_t>(f)]; }
    const QString& operator[](Field f) const { return text[static_cast<size_t>(f)]; }
};

struct ValidationFailure {
    QString message;
    Field focus;
    bool operator==(const ValidationFailure&) const = default;
};

// The add dialog's checks in order; `existingNames` are the names in the cone list.
std::optional<ValidationFailure> validateNewCone(const ConeFormValues& v, const QStringList& existingNames);
// The edit dialog's checks in order.
std::optional<ValidationFailure> validateEditedCone(const ConeFormValues& v);

// The type code written for a kind and memory choice: kind × 10 plus the memory index, except for a
// mechanical cone ("40").
QString typeCode(int kind, int memory);
// The kind and memory choice the edit dialog shows for a stored code; nothing selected for a code that
// is no two-character integer.
struct KindChoice {
    int kind = 0;
    int memory = kNoChoice;
};
KindChoice kindChoiceFor(const QString& type);
// The kinds the kind list offers, with their texts: classic, ORVA and mechanical cone, and the kind of
// the cone being edited (`ownKind`, 0 when adding) where that is another known kind (a cable cone), so
// that editing a cone never has to change its kind.
struct KindItem {
    int kind;
    QString text;
};
std::vector<KindItem> kindsOffered(int ownKind);

// The dialogs' layout for a kind.
struct KindLayout {
    bool serialEnabled = true;
    bool othersVisible = true;  // the ranges other than point resistance, a, b, the lengths, the memory
                                // choice and "Read from cone"
};
KindLayout layoutForKind(int kind);
// What a change of kind does to the fields: a mechanical cone gets serial 9999 and point-resistance
// range 100; another kind loses a serial of 9999. `fill` false (the edit dialog opening) only lays out.
void applyKind(ConeFormValues& v, int kind, bool fill);

// The scaling factors that belong to a range (both conductivity factors to EC).
std::vector<Field> scalingFactorsOf(Field range);
// Leaving a range edit: an empty range clears its scaling factors.
void leaveRange(ConeFormValues& v, Field range);

// Dates in the dialogs: the system's short date format with a four-digit year.
QString dateText(double dayNumber);
std::optional<QDate> parseDateText(const QString& text);
// A date with an optional time ("12.03.2024 10:15"); nothing when it is no date.
std::optional<double> parseDateTimeText(const QString& text);
// Numbers in the dialogs: C-locale general form; an empty text is null.
QString numberText(const std::optional<double>& v);
// A measured value with its column's decimals (C locale); an empty text is null.
QString fixedText(const std::optional<double>& v, int decimals);
// The decimals of the measured columns: a test's length DS [m] and the days between calibrations
// (LENGTH, whole days: it holds a fraction when a calibration was typed with its time).
inline constexpr int kTestLengthDecimals = 2;
inline constexpr int kCalibrationDaysDecimals = 0;

// The slot of a field's label in the dialogs' caption tables (LfAddFrm, LfEditFrm; the same in both);
// -1 for the serial number, whose label has no slot.
int fieldLabelSlot(Field f);
// The field's name in a message: its label, under its group's heading where ranges and scaling factors
// share their labels ("Scaling factors / Point resistance").
QString fieldCaption(Field f);

// A number field's text as typed: a comma is its decimal point where it is the one separator
// ("0,8" is 0.8); nothing for an empty text or one that is no number ("1,2,3").
std::optional<double> typedNumber(const QString& text);
// The serial number as typed: a whole number ("20,0" is 20); nothing for a fraction or no number.
std::optional<int64_t> typedSerial(const ConeFormValues& v);
// The unit a field's label shows ("[MPa]"); empty for none.
QString fieldUnit(Field f);
// A number field (a range, factor, area, length or the serial number) whose text cannot be taken:
// the words that refuse it, naming the field with its unit and what it takes, and the field. An
// empty text is refused by the checks that need it, not here. The tip and sleeve area take only a
// number above 0.
std::optional<ValidationFailure> numberRefusal(const ConeFormValues& v, Field f);

// The form's values of a stored cone, and the cone with the form's values (over `base`, which keeps
// what the form does not show). `error` gets the first field text that is not a date or a number,
// naming the field, and `errorField` (optional) that field.
// A field the user left as `base` shows it keeps base's value to the last digit (a date its time, a
// kind and memory choice its stored code).
ConeFormValues formValues(const conedb::Cone& cone);
std::optional<conedb::Cone> coneFromForm(const ConeFormValues& v, const conedb::Cone& base, QString* error,
                                         Field* errorField = nullptr);

// A column of table "cone" as the dialogs name it ("Scaling factors / Point resistance", "Type"), and
// its value in a cone as they show it.
QString columnCaption(const QString& column);
QString columnText(const conedb::Cone& cone, const QString& column);
// The form of a cone that was changed elsewhere while it was edited from `read`: the fields the user
// changed keep what was typed, every other field shows `stored`.
ConeFormValues rebasedForm(const ConeFormValues& mine, const conedb::Cone& read, const conedb::Cone& stored);

}  // namespace pelmora
