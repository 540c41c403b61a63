// The add and edit dialogs' logic: the two validation chains (first message and focused field), the
// type codes, the layout by kind and the field rules.
#include "pelmora/ConeForm.h"
#include "Support.h"

namespace pelmora {
namespace {

// A complete classic cone with memory as the add dialog would hold it.
ConeFormValues valid() {
    // The sample cone named C1 with serial 123 and type code "11", turned into form values; every
    // chain case starts from this and changes one or two fields, so only that change decides the
    // outcome.
    ConeFormValues v = formValues(testing::sampleCone(QStringLiteral("C1"), 123, QStringLiteral("11")));
    return v;
}

// One step of a validation chain: change spoils the valid form, message is the expected first
// failure or nullptr when the chain must pass, and focus is compared only when a message is
// expected.
struct ChainCase {
    const char* name;
    std::function<void(ConeFormValues&)> change;
    const char* message;  // nullptr: passes
    Field focus;
};

TEST(AddValidation, FirstFailingStepGivesItsMessageAndFocus) {
    // Serial 2147483648 is one above the largest 32-bit int and is refused, while eight digits
    // pass; A may not be zero and B may not be negative, so a B of 0 passes, and both of those
    // failures put the focus on Name.
    const ChainCase cases[] = {
        {"valid", [](ConeFormValues&) {}, nullptr, Field::Name},
        {"no name", [](ConeFormValues& v) { v[Field::Name] = QStringLiteral("  "); }, "You must enter cone name !!",
         Field::Name},
        {"name exists in other case", [](ConeFormValues& v) { v[Field::Name] = QStringLiteral("old"); },
         "Cone name exists\rEnter correct name", Field::Name},
        {"no date", [](ConeFormValues& v) { v[Field::Date].clear(); }, "Enter date of purchase", Field::Date},
        {"no a",
         [](ConeFormValues& v) {
             // Both fields are emptied, and the date, checked before the area factors, gives the
             // message.
             v[Field::A].clear();
             v[Field::Date].clear();
         },
         "Enter date of purchase", Field::Date},
        {"no a only", [](ConeFormValues& v) { v[Field::A].clear(); }, "Field Area factor a can't be empty", Field::A},
        {"no b", [](ConeFormValues& v) { v[Field::B].clear(); }, "Field Area factor b can't be empty", Field::B},
        {"no tip area", [](ConeFormValues& v) { v[Field::Tar].clear(); }, "Field Tip area can't be empty", Field::Tar},
        {"no sleeve area", [](ConeFormValues& v) { v[Field::Sar].clear(); }, "Field Sleeve area can't be empty",
         Field::Sar},
        {"no kind", [](ConeFormValues& v) { v.kind = 0; }, "Select correct cone type", Field::Kind},
        {"no memory choice", [](ConeFormValues& v) { v.memory = kNoChoice; }, "Select correct cone type",
         Field::Memory},
        {"mechanical needs no memory choice",
         [](ConeFormValues& v) {
             // A mechanical cone passes without a memory choice, so the memory step applies only
             // to the other kinds.
             v.kind = kKindMechanical;
             v.memory = kNoChoice;
         },
         nullptr, Field::Name},
        {"no serial", [](ConeFormValues& v) { v[Field::Serial].clear(); }, "Please enter serial number", Field::Serial},
        {"serial beyond the column", [](ConeFormValues& v) { v[Field::Serial] = QStringLiteral("2147483648"); },
         "Serial number must be a whole number from 0 to 2147483647", Field::Serial},
        {"a memory cone's eight-digit serial", [](ConeFormValues& v) { v[Field::Serial] = QStringLiteral("12345678"); },
         nullptr, Field::Name},
        {"a zero", [](ConeFormValues& v) { v[Field::A] = QStringLiteral("0"); }, "Area factor A must be not equal to 0",
         Field::Name},
        {"b negative", [](ConeFormValues& v) { v[Field::B] = QStringLiteral("-0.1"); },
         "Area factor B cannot be negative", Field::Name},
        {"b zero is fine", [](ConeFormValues& v) { v[Field::B] = QStringLiteral("0"); }, nullptr, Field::Name},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        ConeFormValues v = valid();
        c.change(v);
        // The list holds the names already stored; "old" matches "OLD", so the uniqueness check
        // ignores case, while a blank name fails before it.
        const auto f = validateNewCone(v, {QStringLiteral("OLD"), QStringLiteral("Other")});
        if (!c.message) {
            // Google Test builds the streamed text only when the expectation fails, that is when f
            // holds a failure, so f is dereferenced only then.
            EXPECT_FALSE(f) << f->message.toStdString();
            continue;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(f->message, QString::fromUtf8(c.message));
        EXPECT_EQ(f->focus, c.focus);
    }
}

// The edit chain takes no list of stored names, so a name that already exists passes.
TEST(EditValidation, FactorsAreCheckedBeforeTheAreasAndTheSerialMustBeAnInteger) {
    const ChainCase cases[] = {
        {"valid", [](ConeFormValues&) {}, nullptr, Field::Name},
        {"no date", [](ConeFormValues& v) { v[Field::Date].clear(); }, "Enter date of purchase", Field::Date},
        {"a zero before empty tip area",
         [](ConeFormValues& v) {
             // A zero A together with an empty tip area reports A, so in this chain the factors
             // are checked before the areas.
             v[Field::A] = QStringLiteral("0");
             v[Field::Tar].clear();
         },
         "Area factor A must be not equal to 0", Field::Name},
        {"b negative", [](ConeFormValues& v) { v[Field::B] = QStringLiteral("-1"); },
         "Area factor B cannot be negative", Field::Name},
        {"no tip area", [](ConeFormValues& v) { v[Field::Tar].clear(); }, "Field Tip area can't be empty", Field::Tar},
        {"no kind", [](ConeFormValues& v) { v.kind = 0; }, "Select correct cone type", Field::Kind},
        {"no memory", [](ConeFormValues& v) { v.memory = kNoChoice; }, "Select correct cone type", Field::Memory},
        {"serial no integer", [](ConeFormValues& v) { v[Field::Serial] = QStringLiteral("12a"); },
         R"(Serial number takes a whole number: "12a" is not taken.)", Field::Serial},
        {"name needs no uniqueness check", [](ConeFormValues& v) { v[Field::Name] = QStringLiteral("OLD"); }, nullptr,
         Field::Name},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        ConeFormValues v = valid();
        c.change(v);
        const auto f = validateEditedCone(v);
        if (!c.message) {
            EXPECT_FALSE(f);
            continue;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(f->message, QString::fromUtf8(c.message));
        EXPECT_EQ(f->focus, c.focus);
    }
}

// The code is the kind's number followed by the memory choice, e.g. ORVA (2) with memory 1 gives
// "21"; a mechanical cone always gives "40", even with memory 1 or kNoChoice.
TEST(TypeCode, KindTimesTenPlusMemoryExceptMechanical) {
    EXPECT_EQ(typeCode(kKindClassic, 1), QStringLiteral("11"));
    EXPECT_EQ(typeCode(kKindClassic, 0), QStringLiteral("10"));
    EXPECT_EQ(typeCode(kKindOrva, 0), QStringLiteral("20"));
    EXPECT_EQ(typeCode(kKindOrva, 1), QStringLiteral("21"));
    EXPECT_EQ(typeCode(kKindMechanical, 1), QStringLiteral("40"));
    EXPECT_EQ(typeCode(kKindMechanical, kNoChoice), QStringLiteral("40"));
}

// Both functions read a code's first digit as the kind and its second as the memory: "51" has no
// kind text yet still gets the memory suffix and the choice 5/1, while a code that is not two
// digits, such as "2", "x1" or "", reads as "Not set" with kind 0 and kNoChoice.
TEST(TypeCode, TextsAndEditChoices) {
    struct Case {
        const char* code;
        const char* text;
        int kind;
        int memory;
    } cases[] = {
        {"10", "Classic cone", 1, 0},    {"21", "ORVA cone with memory", 2, 1}, {"31", "Cable cone with memory", 3, 1},
        {"40", "Mechanical cone", 4, 0}, {"51", " with memory", 5, 1},          {"2", "Not set", 0, kNoChoice},
        {"x1", "Not set", 0, kNoChoice}, {"", "Not set", 0, kNoChoice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(conedb::coneTypeText(QString::fromLatin1(c.code)), QString::fromLatin1(c.text));
        const KindChoice k = kindChoiceFor(QString::fromLatin1(c.code));
        EXPECT_EQ(k.kind, c.kind);
        EXPECT_EQ(k.memory, c.memory);
    }
}

// The kind list offers classic, ORVA and mechanical cones, and when it edits a cone of another known
// kind (a cable cone) that kind too, so the cone keeps it: OK passes and writes its own code.
TEST(TypeCode, EditingACableConeOffersItsOwnKindAndKeepsItsCode) {
    // Renders the offered list as "kind text" pairs joined into one string, so order and numbers
    // are compared at once.
    auto kinds = [](int own) {
        QStringList texts;
        for (const KindItem& k : kindsOffered(own)) texts << QStringLiteral("%1 %2").arg(k.kind).arg(k.text);
        return texts.join(QStringLiteral(", "));
    };
    const QString usual = QStringLiteral("1 Classic cone, 2 ORVA cone, 4 Mechanical cone");
    EXPECT_EQ(kinds(0), usual);  // adding
    EXPECT_EQ(kinds(kKindOrva), usual);
    // Kind 3 is offered only when it is the cone's own kind, and it takes its numeric place
    // between ORVA and mechanical.
    EXPECT_EQ(kinds(3), QStringLiteral("1 Classic cone, 2 ORVA cone, 3 Cable cone, 4 Mechanical cone"));
    EXPECT_EQ(kinds(5), usual);  // no kind the codes know

    // For both cable codes the stored cone's form passes edit validation, and coneFromForm gives
    // back the same code with no edit column differing.
    for (const char* code : {"30", "31"}) {
        SCOPED_TRACE(code);
        const conedb::Cone cable = testing::sampleCone(QStringLiteral("CABLE"), 7, QString::fromLatin1(code));
        const ConeFormValues v = formValues(cable);
        EXPECT_FALSE(validateEditedCone(v));
        QString error;
        const auto back = coneFromForm(v, cable, &error);
        ASSERT_TRUE(back) << error.toStdString();
        EXPECT_EQ(back->type, QString::fromLatin1(code));
        EXPECT_TRUE(conedb::differingColumns(cable, *back, conedb::coneEditColumns()).isEmpty());
    }
}

TEST(KindLayout, MechanicalConeFillsSerialAndRangeAndHidesTheRest) {
    ConeFormValues v = valid();
    v[Field::Serial] = QStringLiteral("55");
    // With the third argument true, switching to mechanical overwrites the typed serial 55 with
    // 9999 and fills PR with 100.
    applyKind(v, kKindMechanical, true);
    EXPECT_EQ(v[Field::Serial], QStringLiteral("9999"));
    EXPECT_EQ(v[Field::Pr], QStringLiteral("100"));
    EXPECT_FALSE(layoutForKind(kKindMechanical).serialEnabled);
    EXPECT_FALSE(layoutForKind(kKindMechanical).othersVisible);
    // Back to another kind: the serial 9999 goes, the range stays.
    applyKind(v, kKindOrva, true);
    EXPECT_EQ(v[Field::Serial], QString());
    EXPECT_EQ(v[Field::Pr], QStringLiteral("100"));
    EXPECT_TRUE(layoutForKind(kKindOrva).serialEnabled);
    // Another serial is kept; opening the edit dialog changes nothing.
    v[Field::Serial] = QStringLiteral("77");
    applyKind(v, kKindClassic, true);
    EXPECT_EQ(v[Field::Serial], QStringLiteral("77"));
    v[Field::Serial] = QStringLiteral("9999");
    // With false, as when the edit dialog opens, even the serial 9999 is kept for a classic cone.
    applyKind(v, kKindClassic, false);
    EXPECT_EQ(v[Field::Serial], QStringLiteral("9999"));
}

// leaveRange clears a range's scaling factors only when that range is left empty: EC's factors
// ECASF and ECBSF go, while PRSF stays because PR still holds the sample's value.
TEST(FieldRules, EmptyingARangeClearsItsScalingFactors) {
    ConeFormValues v = valid();
    v[Field::Ec].clear();
    v[Field::Ecasf] = QStringLiteral("1");
    v[Field::Ecbsf] = QStringLiteral("2");
    v[Field::Prsf] = QStringLiteral("3");
    leaveRange(v, Field::Ec);
    EXPECT_TRUE(v[Field::Ecasf].isEmpty());
    EXPECT_TRUE(v[Field::Ecbsf].isEmpty());
    leaveRange(v, Field::Pr);  // PR has a value: its factor stays
    EXPECT_EQ(v[Field::Prsf], QStringLiteral("3"));
}

// What a number field's text reads as, or the words that refuse it. A comma is the decimal point where it
// is the one separator; the serial number is a whole number; neither area can be zero.
TEST(FieldRules, ANumberIsReadAsTypedOrRefusedNamingItsFieldAndWhatItTakes) {
    using testing::decimalRefusal;
    using testing::wholeRefusal;
    // A comma reads as the point only when it is the one separator: "1,2,3" and "1.5,2" are
    // refused, "2," and ",5" read as 2 and 0.5, a lone "," is refused; "0,0" parses but the tip
    // area refuses zero in its own words, and the serial takes "20,0" as 20 but not "20,5".
    const struct {
        Field field;
        const char* text;
        std::optional<double> value;  // read as; nothing: refused
        QString refusal;
    } cases[] = {
        {Field::A, "0,8", 0.8, {}},
        {Field::A, " 0.8 ", 0.8, {}},
        {Field::A, "1,2,3", {}, decimalRefusal(QStringLiteral("Area factor a"), QStringLiteral("1,2,3"))},
        {Field::Ec,
         "1.5,2",
         {},
         decimalRefusal(QStringLiteral("Ranges / Elect. conductivity [mS/m]"), QStringLiteral("1.5,2"))},
        {Field::Ecbsf, "2,", 2, {}},
        {Field::Ecbsf,
         ",",
         {},
         decimalRefusal(QStringLiteral("Scaling factors / Elect. conductivity B"), QStringLiteral(","))},
        {Field::Tar, ",5", 0.5, {}},
        {Field::Tar, "0,0", {}, QStringLiteral(R"(Tip area [cm²] takes a number above 0: "0,0" is not taken.)")},
        {Field::Sdsnk, "-12,5", -12.5, {}},  // goes below zero beyond the nominal length
        {Field::Serial, "4711", 4711, {}},
        {Field::Serial, "20,0", 20, {}},
        {Field::Serial, "20,5", {}, wholeRefusal(QStringLiteral("Serial number"), QStringLiteral("20,5"))},
        {Field::Serial, "2.0.5", {}, wholeRefusal(QStringLiteral("Serial number"), QStringLiteral("2.0.5"))},
    };
    // Each case starts from empty form values holding only the one field, so numberRefusal judges
    // that field alone and must focus it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ConeFormValues v;
        v[c.field] = QString::fromUtf8(c.text);
        const auto refused = numberRefusal(v, c.field);
        if (c.refusal.isEmpty()) {
            EXPECT_FALSE(refused) << refused->message.toStdString();
            // The serial is read through typedSerial, whose whole value is widened to double to
            // compare with the case; every other field goes through typedNumber on its text.
            const std::optional<double> read =
                c.field == Field::Serial ? std::optional<double>(typedSerial(v).value()) : typedNumber(v[c.field]);
            EXPECT_EQ(read, c.value);
            continue;
        }
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message, c.refusal);
        EXPECT_EQ(refused->focus, c.field);
    }
}

// coneFromForm also receives the original cone, so ec stays null and sds, shown rounded, comes
// back as the exact stored sum and not as a parsed 0.3.
TEST(ConeConversion, FormValuesRoundTripAndNullsStayNull) {
    conedb::Cone c = testing::sampleCone(QStringLiteral("RT"), 42, QStringLiteral("21"));
    c.ec = std::nullopt;
    c.lf = 12.5;
    c.sds = 0.1 + 0.2;  // 0.30000000000000004, shown as "0.3"
    QString error;
    const auto back = coneFromForm(formValues(c), c, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->type, QStringLiteral("21"));
    // Code "21", ORVA with memory, comes back with usbCone set.
    EXPECT_TRUE(back->usbCone);
    EXPECT_EQ(back->lf, 12.5);
    EXPECT_EQ(back->sds, 0.1 + 0.2);
    EXPECT_FALSE(back->ec);
    EXPECT_EQ(back->serial, 42);
    EXPECT_EQ(back->data, c.data);
}

// A field left as shown keeps its stored value to the last digit; only what the user changed differs.
TEST(ConeConversion, OnlyTheFieldsTheUserChangedDiffer) {
    // A purchase date with a time of day (0.53125 of a day is 12:45), a factor with more digits
    // than a double holds and a slightly inexact 0.8 all survive an untouched form, so no edit
    // column differs.
    conedb::Cone c = testing::sampleCone(QStringLiteral("RT"), 42, QStringLiteral("10"));
    c.data = 45000.53125;  // bought at 12:45, shown as the day
    c.prsf = 3600.123456789012345;
    c.a = 0.80000000000000004;
    ConeFormValues v = formValues(c);
    QString error;
    const auto same = coneFromForm(v, c, &error);
    ASSERT_TRUE(same) << error.toStdString();
    EXPECT_TRUE(conedb::differingColumns(c, *same, conedb::coneEditColumns()).isEmpty());
    v[Field::Lfsf] = QStringLiteral("5200");
    // Memory 1 turns code "10" into "11", so TYPE differs beside LFSF, and the list must come in
    // that order.
    v.memory = 1;
    const auto changed = coneFromForm(v, c, &error);
    ASSERT_TRUE(changed);
    EXPECT_EQ(conedb::differingColumns(c, *changed, conedb::coneEditColumns()),
              (QStringList{QStringLiteral("TYPE"), QStringLiteral("LFSF")}));
}

// A cone changed elsewhere while it was edited: the dialog shows what is stored, but keeps what the
// user typed.
TEST(ConeConversion, ARebasedFormKeepsTheUsersChangesOverTheStoredCone) {
    // read is what the dialog loaded; stored is the cone after changes elsewhere to PRSF, LFSF and
    // SDS.
    const conedb::Cone read = testing::sampleCone(QStringLiteral("RT"), 42, QStringLiteral("10"));
    conedb::Cone stored = read;
    stored.prsf = 3700;
    stored.lfsf = 4000;
    stored.sds = 1;
    ConeFormValues mine = formValues(read);
    mine[Field::Lfsf] = QStringLiteral("5200");
    mine.kind = kKindOrva;
    // Fields the user left as read take the stored values (PRSF 3700, SDS 1), but the user's LFSF
    // 5200 stays though 4000 is stored; the kind stays the user's ORVA, and memory 0 comes from
    // the read code "10".
    const ConeFormValues v = rebasedForm(mine, read, stored);
    EXPECT_EQ(v[Field::Prsf], QStringLiteral("3700"));
    EXPECT_EQ(v[Field::Lfsf], QStringLiteral("5200"));
    EXPECT_EQ(v[Field::Sds], QStringLiteral("1"));
    EXPECT_EQ(v.kind, kKindOrva);
    EXPECT_EQ(v.memory, 0);
}

// A bad text is reported with its field named under its group, such as "Ranges / " or "Scaling
// factors / "; 1e400 is beyond a double's range, and the date has month 13.
TEST(ConeConversion, ABadTextNamesItsFieldUnderItsGroup) {
    const conedb::Cone c = testing::sampleCone(QStringLiteral("RT"), 42, QStringLiteral("10"));
    using testing::decimalRefusal;
    const struct {
        Field field;
        const char* text;
        QString message;
    } cases[] = {
        {Field::Lf, "1.2.3", decimalRefusal(QStringLiteral("Ranges / Local friction [MPa]"), QStringLiteral("1.2.3"))},
        {Field::Prsf, "1e400",
         decimalRefusal(QStringLiteral("Scaling factors / Point resistance"), QStringLiteral("1e400"))},
        {Field::Tar, "--1", decimalRefusal(QStringLiteral("Tip area [cm²]"), QStringLiteral("--1"))},
        {Field::Sdsnk, "1e", decimalRefusal(QStringLiteral("Length to next calibration [m]"), QStringLiteral("1e"))},
        {Field::Date, "31.13.2024", QStringLiteral("Date of purchase: '31.13.2024' is not a valid date")},
    };
    for (const auto& k : cases) {
        ConeFormValues bad = formValues(c);
        bad[k.field] = QString::fromUtf8(k.text);
        QString error;
        // where starts at Name, so each case shows that coneFromForm moved it to the bad field.
        Field where = Field::Name;
        EXPECT_FALSE(coneFromForm(bad, c, &error, &where)) << k.text;
        EXPECT_EQ(error, k.message);
        EXPECT_EQ(where, k.field) << k.text;
    }
}

}  // namespace
}  // namespace pelmora
