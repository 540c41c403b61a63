/*
 * Moves test header and alarm settings between stored records and a dialog form. loadTestOptions
 * fills a TestOptionsForm from the test record, channel table, alarms and cone session, converting
 * lengths to feet and splitting coordinate texts. acceptTestOptions checks the edited form and
 * writes it back. Texts are stored as Windows-1250 byte strings cut to the short length, while the
 * form holds QStrings. Acceptance first runs every check and, for a new test, the file choice, so
 * a refusal comes back as an OptionsRefusal naming the field and leaves the records untouched.
 */
#include "recording/TestOptions.h"

#include "conedb/ConeDatabase.h"
#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Cp1250.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "recording/DptWriter.h"

#include <QFileInfo>

#include <cmath>

namespace recording {

namespace {

// q reads stored Windows-1250 bytes into text; b encodes text back to those bytes.
QString q(const std::string& bytes) { return platform::fromCp1250(bytes); }
std::string b(const QString& text) { return platform::toCp1250(text); }
// Encoded first, then cut to kShortLen.
std::string shortText(const QString& text) { return cutTo(b(text), TDaneOtworu::kShortLen); }

const QString kDegree = QString(QChar(0x00B0));

// What a header text takes: the test files are written in Windows-1250.
const QString kCp1250Takes = QStringLiteral("only characters of the Windows-1250 code page");

}  // namespace

// For example, "52", "13", "7.5" and "N" give 52°13'7.5"N.
QString joinCoord(const QString& deg, const QString& min, const QString& sec, const QString& letter) {
    return deg + kDegree + min + QLatin1Char('\'') + sec + QLatin1Char('"') + letter;
}

bool splitCoord(const QString& text, const QStringList& letters, QString& deg, QString& min, QString& sec,
                QString& letter) {
    // Finds the degree sign, then an apostrophe after it, then a double quote after that; any one
    // missing fails.
    const qsizetype d = text.indexOf(kDegree);
    if (d < 0) return false;
    const qsizetype m = text.indexOf(QLatin1Char('\''), d + 1);
    if (m < 0) return false;
    const qsizetype s = text.indexOf(QLatin1Char('"'), m + 1);
    if (s < 0) return false;
    const QString let = text.mid(s + 1).trimmed();
    // The trimmed text after the quote must be exactly one of the given letters, so an empty
    // letter fails; outputs are written only on success.
    if (let.size() > 1 || !letters.contains(let)) return false;
    // The parts are taken as they stand, not trimmed or checked as numbers.
    deg = text.left(d);
    min = text.mid(d + 1, m - d - 1);
    sec = text.mid(m + 1, s - m - 1);
    letter = let;
    return true;
}

QString rodLengthText(const conelink::ConeSession& link, int rodLengthState) {
    switch (rodLengthState) {
    case 0: return QStringLiteral("Unknown.");
    case 1: return QStringLiteral("Unavailable.");
    // Any state other than 0 or 1 shows RodLengthValue divided by 10; 12345 shows as 1234.5 mm.
    default: return QString::fromStdString(platform::formatGeneral(link.RodLengthValue / 10.0)) + QStringLiteral(" mm");
    }
}

TestOptionsForm loadTestOptions(const TestRecord& test, const ChannelTable& channels, const AlarmSettings& alarms,
                                const conelink::ConeSession& link, int rodLengthState, std::optional<double> conePR) {
    TestOptionsForm f;
    const TDaneOtworu& h = test.TestHeader;
    f.rodLengthText = rodLengthText(link, rodLengthState);
    f.offshore = test.SoundingType == 1;
    f.feet = channels.DepthInFeet;
    f.operatorName = q(h.OperatorName);
    f.projectNo = q(h.ProjectNo);
    f.boreholeNo = q(h.BoreholeNo);
    f.x = h.CoordX;
    f.y = h.CoordY;

    // An offshore water depth is stored negative; the field shows the depth itself.
    QString water = q(h.WaterTable);
    if (f.offshore) {
        // Shown as its absolute value, so "-12.5" appears as "12.500"; unparsable text is kept as
        // it is.
        if (auto w = platform::parseFloat(water)) water = platform::fixedText(std::abs(*w), 3);
    }
    if (f.feet) {
        // Stored values are metres; in feet mode the form shows them multiplied by kFeetPerMetre.
        f.groundLevel = h.GroundLevel * kFeetPerMetre;
        f.preDrilling = h.PreDrillingDepth * kFeetPerMetre;
        auto w = platform::parseFloat(water);
        // In feet mode unparsable water text becomes empty, while metre mode keeps it raw.
        f.water = w ? platform::fixedText(*w * kFeetPerMetre, 3) : QString();
    } else {
        f.groundLevel = h.GroundLevel;
        f.preDrilling = h.PreDrillingDepth;
        f.water = water;
    }

    const QStringList ns{QStringLiteral("N"), QStringLiteral("S")};
    const QStringList ew{QStringLiteral("E"), QStringLiteral("W")};
    // With an empty latitude, the letter comes from TestLatitude when it is N or S; a stored
    // latitude that does not split leaves the parts empty.
    if (h.Latitude.empty() || !splitCoord(q(h.Latitude), ns, f.latDeg, f.latMin, f.latSec, f.latLetter)) {
        if (h.Latitude.empty() && ns.contains(q(test.TestLatitude))) f.latLetter = q(test.TestLatitude);
    }
    if (h.Longitude.empty() || !splitCoord(q(h.Longitude), ew, f.longDeg, f.longMin, f.longSec, f.longLetter)) {
        if (h.Longitude.empty() && ew.contains(q(test.TestLongitude))) f.longLetter = q(test.TestLongitude);
    }
    // A missing letter defaults to the first of its pair, N or E.
    if (f.latLetter.isEmpty()) f.latLetter = ns.front();
    if (f.longLetter.isEmpty()) f.longLetter = ew.front();

    f.section = q(h.RoadSection);
    f.leftSide = q(h.LeftSide);
    f.rightSide = q(h.RightSide);
    f.testNo = q(h.TestNo);
    f.firstDensity = h.FirstLayerDensity;

    const bool mechanical = link.ConeSearchResult.ConeType == conelink::ConeTypeMechanical;
    if (mechanical) {
        // Mechanical cones use a fixed interval of 10 and lock the field.
        f.interval = 10;
        f.intervalEnabled = false;
    } else {
        f.interval = test.MeasureInterval;
        f.intervalEnabled = true;
    }
    // Rounded half to even, so 2.5 becomes 2 and 3.5 becomes 4.
    f.tilt = static_cast<int>(platform::roundHalfEven(alarms.MaxTiltAngle));
    f.prValue = alarms.MaxPointResistance;
    f.date = q(test.TestDate);
    f.topMounted = alarms.StartWithDron;
    f.logFileVisible = link.CommLogEnabled;
    f.prManual = alarms.AlarmsSetManually;
    if (mechanical) {
        // The force limit can come from the database only for mechanical cones; other cones always
        // count it as manual.
        f.forceDbEnabled = true;
        f.forceManual = alarms.ForceLimitManual;
    } else {
        f.forceDbEnabled = false;
        f.forceManual = true;
    }
    f.forceValue = alarms.MaxForce;
    // A limit read from the database is the cone's range from the first test on, not the value a
    // previous cone or the settings file left.
    if (conePR) {
        if (!f.prManual) f.prValue = *conePR;
        if (!f.forceManual) f.forceValue = *conePR;
    }
    return f;
}

void switchTestOptionsUnit(TestOptionsForm& f, bool feet) {
    // Switching to the unit already shown does nothing. Otherwise lengths are multiplied by
    // kFeetPerMetre going to feet and divided going back; unparsable water text is left alone.
    if (feet == f.feet) return;
    const double k = feet ? kFeetPerMetre : 1.0 / kFeetPerMetre;
    f.groundLevel *= k;
    f.preDrilling *= k;
    if (auto w = platform::parseFloat(f.water)) f.water = platform::fixedText(*w * k, 3);
    f.feet = feet;
}

std::optional<QString> checkWaterValue(const TestOptionsForm& f) {
    // Empty or unparsable water counts as 0 and passes; only a negative value is refused.
    const double w = platform::parseFloat(f.water).value_or(0.0);
    if (w < 0) return f.waterLabel() + QStringLiteral(" must be > 0.");
    return std::nullopt;
}

std::optional<OptionsRefusal> takeTypedHeaderNumbers(TestOptionsForm& f) {
    const QString metres = QString::fromStdString(platform::takesDecimal("metres"));
    const struct {
        // The entries hold references into f, so an accepted text is rewritten in the form itself.
        QString& text;
        QString name;
        QString takes;
        OptionsField field;
    } fields[] = {
        {f.water, f.waterLabel() + QLatin1Char(' ') + f.unitLabel(),
         f.feet ? QString::fromStdString(platform::takesDecimal("feet")) : metres, OptionsField::Water},
        {f.leftSide, lang::lng(lang::vardex::LfOPTIONS[11]).remove(QLatin1Char('&')), metres, OptionsField::LeftSide},
        {f.rightSide, lang::lng(lang::vardex::LfOPTIONS[12]).remove(QLatin1Char('&')), metres, OptionsField::RightSide},
    };
    for (const auto& field : fields) {
        // Blank fields are skipped; any other must parse as a typed number and is replaced by
        // commaAsDecimalPoint's form of it, which later steps parse.
        if (field.text.trimmed().isEmpty()) continue;
        const std::string typed = field.text.toStdString();
        if (!platform::parseTypedFloat(typed))
            return OptionsRefusal{platform::typedNumberRefusal(field.name, field.text, field.takes), field.field};
        field.text = QString::fromStdString(*platform::commaAsDecimalPoint(typed));
    }
    return std::nullopt;
}

std::optional<OptionsRefusal> checkAlarmLimits(const conelink::ConeSession& link, bool prManual, double prValue,
                                               bool forceManual, double forceValue, double conePR) {
    const QString range = QString::fromStdString(platform::formatGeneral(conePR));
    // A manual QC limit equal to the range passes; with a range of 50, a limit of 50.1 is refused.
    if (prManual && prValue > conePR)
        return OptionsRefusal{QStringLiteral("QC alarm value is higher than QC range. Set the correct one =< ") + range,
                              OptionsField::PointResistance};
    // The force limit is checked only when manual and only for mechanical cones.
    if (forceManual && link.ConeSearchResult.ConeType == conelink::ConeTypeMechanical && forceValue > conePR)
        return OptionsRefusal{
            QStringLiteral("Force alarm value is higher than Force range. Set the correct one =< ") + range,
            OptionsField::Force};
    return std::nullopt;
}

std::optional<OptionsRefusal> applyAlarmLimits(AlarmSettings& alarms, const conelink::ConeSession& link, double tilt,
                                               bool prManual, double prValue, bool forceManual, double forceValue,
                                               double conePR) {
    // Nothing is stored on refusal; a limit that is not manual takes the cone's range.
    if (auto refusal = checkAlarmLimits(link, prManual, prValue, forceManual, forceValue, conePR)) return refusal;
    alarms.AlarmsSetManually = prManual;
    alarms.MaxTiltAngle = tilt;
    alarms.MaxPointResistance = prManual ? prValue : conePR;
    alarms.ForceLimitManual = forceManual;
    alarms.MaxForce = forceManual ? forceValue : conePR;
    return std::nullopt;
}

std::optional<OptionsRefusal> checkHeaderTexts(const TestOptionsForm& f) {
    namespace T = lang::vardex;
    const auto caption = [](const char* const* table, int slot) {
        // Captions have their '&' accelerator marks removed.
        return lang::lng(table[slot]).remove(QLatin1Char('&'));
    };
    const struct {
        const QString& text;
        QString name;
        OptionsField field;
    } fields[] = {
        {f.operatorName, caption(T::LfOPTIONS, 17), OptionsField::Operator},
        {f.projectNo, caption(T::LfOPTIONS, 18), OptionsField::ProjectNo},
        {f.date, caption(T::LfOPTIONS, 19), OptionsField::Date},
        {f.boreholeNo, caption(T::LfOPTIONS, 20), OptionsField::BoreholeNo},
        {f.testNo, caption(T::LfOPTIONS, 21), OptionsField::TestNo},
        {f.section, caption(T::LfOPTIONS, 10), OptionsField::Section},
        {f.leftSide, caption(T::LfOPTIONS, 11), OptionsField::LeftSide},
        {f.rightSide, caption(T::LfOPTIONS, 12), OptionsField::RightSide},
    };
    for (const auto& field : fields) {
        // The first field holding characters outside the code page is refused, with those
        // characters named.
        const QString lacking = platform::notInCp1250(field.text);
        if (!lacking.isEmpty())
            return OptionsRefusal{platform::typedNumberRefusal(field.name, lacking, kCp1250Takes), field.field};
    }
    // The cone database keeps no more of the operator's name than its column holds; the test file
    // and the database name the same operator.
    if (const std::optional<QString> refusal = conedb::operatorNameRefusal(fields[0].name, f.operatorName))
        return OptionsRefusal{*refusal, OptionsField::Operator};
    return std::nullopt;
}

namespace {

// Replaces the extension of a file name (or appends one).
QString withExtension(const QString& path, const QString& ext) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // Only a dot after the last slash counts, so "dir/test.txt" becomes "dir/test.cpt" and
    // "a.b/test" gets the extension appended.
    return (dot > slash ? path.left(dot) : path) + ext;
}

QString extensionOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // The extension is returned with its dot, or empty when the name has none.
    return dot > slash ? path.mid(dot) : QString();
}

// The test file's name: asked through the save dialog until a name of no existing file is chosen;
// nothing when the dialog was cancelled (told to the user).
std::optional<QString> chooseTestFile(const QString& folder, const QString& boreholeNo, bool mechanical,
                                      TestFileChooser* chooser) {
    const QString filter =
        mechanical ? QStringLiteral("Mechanical CPT files(*.mcpt)|*.mcpt") : QStringLiteral("CPT files(*.cpt)|*.cpt");
    QString suggested = boreholeNo.trimmed();
    // A blank borehole number suggests "CPTtest".
    if (suggested.isEmpty()) suggested = QStringLiteral("CPTtest");
    for (;;) {
        std::optional<QString> chosen;
        // With no chooser, the choice counts as cancelled.
        if (chooser) chosen = chooser->chooseSaveFile(folder, filter, QStringLiteral("cpt"), suggested);
        if (!chosen || chosen->isEmpty()) {
            platform::prompter().beep();
            platform::prompter().message(platform::MsgKind::Error, QString(), lang::lng(lang::vardex::LuOPTIONS[1]),
                                         platform::Buttons::Ok);
            return std::nullopt;
        }
        QString name = *chosen;
        // The extension is compared without case, so "x.CPT" is kept for a cone test, while
        // "x.txt" becomes "x.mcpt" for a mechanical one.
        const QString ext = extensionOf(name).toUpper();
        if (mechanical && ext != QStringLiteral(".MCPT"))
            name = withExtension(name, QStringLiteral(".mcpt"));
        else if (!mechanical && ext != QStringLiteral(".CPT"))
            name = withExtension(name, QStringLiteral(".cpt"));
        // Every file the test writes is checked before it starts, names compared without letter case:
        // another test's test file is refused, and a dissipation file another test left (its test file
        // gone) is replaced only when the user says so.
        suggested = QFileInfo(name).fileName();
        if (platform::existingFileIgnoreCase(name)) {
            platform::prompter().message(platform::MsgKind::Warning, QString(),
                                         QStringLiteral("Specified file already exists. Please enter new file name."),
                                         platform::Buttons::Ok);
            continue;
        }
        // Cone tests also check their dissipation file's name; declining the replacement asks for
        // a name again.
        if (!mechanical && !platform::askToReplace(QString::fromStdString(DptWriter::dptFileName(name.toStdString()))))
            continue;
        return QFileInfo(name).absoluteFilePath();
    }
}

}  // namespace

std::optional<OptionsRefusal> acceptTestOptions(TestOptionsForm& f, TestRecord& test, ChannelTable& channels,
                                                AlarmSettings& alarms, LoggerFolders& folders,
                                                conelink::ConeSession& link, double conePR, bool newTest,
                                                TestFileChooser* chooser) {
    // Every field is checked, and a new test's file chosen, before anything is stored: a refused OK
    // followed by Cancel leaves the test as the dialog found it.
    if (auto refusal = takeTypedHeaderNumbers(f)) return refusal;
    // Offshore water must parse after the typed-number pass; onshore water may stay blank.
    if (f.offshore && !platform::parseFloat(f.water))
        return OptionsRefusal{QStringLiteral("Wrong water depth value."), OptionsField::Water};
    if (auto refusal = checkHeaderTexts(f)) return refusal;
    if (auto refusal = checkAlarmLimits(link, f.prManual, f.prValue, f.forceManual, f.forceValue, conePR))
        return refusal;
    // The test data folder ends in a slash.
    std::string dataDir = folders.TestDataDir;
    // "C:/data" becomes "C:/data/"; an empty folder stays empty.
    if (!dataDir.empty() && dataDir.back() != '/') dataDir += '/';
    std::optional<QString> testFile;
    if (newTest) {
        testFile = chooseTestFile(QString::fromStdString(dataDir), f.boreholeNo,
                                  link.ConeSearchResult.ConeType == conelink::ConeTypeMechanical, chooser);
        // A cancelled choice gives an empty refusal: no text and no field, since the user was
        // already told.
        if (!testFile) return OptionsRefusal{};
    }

    TDaneOtworu& h = test.TestHeader;
    test.SoundingType = f.offshore ? 1 : 0;
    // Units and how the rods are pushed.
    channels.DepthInFeet = f.feet;
    alarms.StartWithDron = f.topMounted;
    folders.TestDataDir = dataDir;
    // Date, data-line distance, names and coordinates.
    test.TestDate = shortText(f.date);
    test.MeasureInterval = f.interval;
    h.OperatorName = shortText(f.operatorName);
    h.ProjectNo = shortText(f.projectNo);
    h.BoreholeNo = shortText(f.boreholeNo);
    h.CoordX = f.x;
    h.CoordY = f.y;
    // Ground level, pre-drilling and water table in metres (feet are converted).
    QString water = f.water;
    if (f.feet) {
        // Form values in feet are converted back to metres before storing.
        h.GroundLevel = f.groundLevel / kFeetPerMetre;
        h.PreDrillingDepth = f.preDrilling / kFeetPerMetre;
        if (auto w = platform::parseFloat(water)) water = platform::fixedText(*w / kFeetPerMetre, 3);
    } else {
        h.GroundLevel = f.groundLevel;
        h.PreDrillingDepth = f.preDrilling;
    }
    // An offshore water depth is stored as a negative number (whatever sign was shown).
    if (f.offshore) {
        // The sign is forced negative, so 12.5 or -12.5 is stored as -12.500; WaterDepth takes
        // that rounded text's value, with w as its fallback.
        const double w = -std::abs(*platform::parseFloat(water));
        water = platform::fixedText(w, 3);
        h.WaterDepth = platform::parseFloatDef(water.toStdString(), w);
    }
    // Onshore water is stored as typed, after any feet conversion.
    h.WaterTable = shortText(water);
    // Position texts, road section, sides, test number and first layer density.
    h.Latitude = b(joinCoord(f.latDeg, f.latMin, f.latSec, f.latLetter));
    h.Longitude = b(joinCoord(f.longDeg, f.longMin, f.longSec, f.longLetter));
    test.TestLatitude = b(f.latLetter);
    test.TestLongitude = b(f.longLetter);
    h.RoadSection = shortText(f.section);
    h.LeftSide = shortText(f.leftSide);
    h.RightSide = shortText(f.rightSide);
    h.TestNo = shortText(f.testNo);
    h.FirstLayerDensity = f.firstDensity;
    // Alarm limits (checked above).
    applyAlarmLimits(alarms, link, f.tilt, f.prManual, f.prValue, f.forceManual, f.forceValue, conePR);
    if (testFile) {
        // Paths in the state are UTF-8; only the INI files hold them as Windows-1250.
        const QFileInfo fi(*testFile);
        link.TestFileName = fi.absoluteFilePath().toStdString();
        // The data folder follows the folder of the chosen file.
        folders.TestDataDir = fi.absolutePath().toStdString() + "/";
    }
    return std::nullopt;
}

}  // namespace recording
