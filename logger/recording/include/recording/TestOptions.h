#pragma once
// The test options dialog's logic: the header of the test to be recorded, the logging interval, the
// alarm limits and, for a new test, the test file's name. The window shows a TestOptionsForm and
// calls the operations below; a test drives them without a window.
#include "conelink/ConeSession.h"
#include "recording/Channels.h"
#include "recording/LoggerSettings.h"
#include "recording/TestRecord.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace recording {

// The controls' contents.
struct TestOptionsForm {
    QString operatorName, projectNo, date, boreholeNo, testNo;
    double groundLevel = 0, preDrilling = 0, firstDensity = 0;  // shown in the chosen unit
    QString water;                                              // water table / depth text
    bool feet = false;
    bool offshore = false;
    double x = 0, y = 0;
    QString latDeg, latMin, latSec, latLetter;      // latLetter "N"/"S"
    QString longDeg, longMin, longSec, longLetter;  // "E"/"W"
    QString section, leftSide, rightSide;
    bool topMounted = true;  // pushing mode item 1 ("Top mounted microphone")
    int interval = 20;
    bool intervalEnabled = true;
    int tilt = 10;
    bool prManual = false;
    double prValue = 20;
    bool forceManual = true;
    bool forceDbEnabled = false;
    double forceValue = 100;
    QString rodLengthText;
    bool logFileVisible = false;

    // Labels that follow the choices.
    QString unitLabel() const { return feet ? QStringLiteral("[ft]") : QStringLiteral("[m]"); }
    QString waterLabel() const { return offshore ? QStringLiteral("Water depth") : QStringLiteral("Water table"); }
    bool prValueEnabled() const { return prManual; }
    bool forceValueEnabled() const { return forceManual; }
};

// The controls a refusal puts the focus on.
enum class OptionsField {
    None,
    Operator,
    ProjectNo,
    Date,
    BoreholeNo,
    TestNo,
    Water,
    Section,
    LeftSide,
    RightSide,
    PointResistance,
    Force
};

struct OptionsRefusal {
    QString message;  // empty when nothing is shown (a beep alone)
    OptionsField focus = OptionsField::None;
};

// The save dialog of a new test's file name; nothing when the user cancelled.
class TestFileChooser {
public:
    virtual ~TestFileChooser() = default;
    virtual std::optional<QString> chooseSaveFile(const QString& folder, const QString& filter,
                                                  const QString& defaultExt, const QString& suggestedName) = 0;
};

// Geographical coordinates: degrees + "°" + minutes + "'" + seconds + '"' + letter.
QString joinCoord(const QString& deg, const QString& min, const QString& sec, const QString& letter);
// Splits a coordinate text; false (nothing changed) when a mark is missing or the letter is not one
// of `letters`.
bool splitCoord(const QString& text, const QStringList& letters, QString& deg, QString& min, QString& sec,
                QString& letter);

// Fills the controls (the dialog's creation) from the test's header, the depth unit, the alarm limits
// and the link (the cone found, the rod length, whether the log file is kept). `rodLengthState`:
// 0 unknown, 1 unavailable, 2 known. With the chosen cone's range PR (`conePR`), a limit read from the
// database shows that range in its greyed field, as OK will store it.
TestOptionsForm loadTestOptions(const TestRecord& test, const ChannelTable& channels, const AlarmSettings& alarms,
                                const conelink::ConeSession& link, int rodLengthState,
                                std::optional<double> conePR = std::nullopt);
// The rod length as the dialog shows it: "Unknown.", "Unavailable." or the length in mm.
QString rodLengthText(const conelink::ConeSession& link, int rodLengthState);

// Switching the depth unit converts ground level, pre-drilling depth and the water value.
void switchTestOptionsUnit(TestOptionsForm& f, bool feet);

// Leaving the water field: the message when the value is below 0.
std::optional<QString> checkWaterValue(const TestOptionsForm& f);

// OK, first: the header's number texts (the water value, the road's left and right side) as typed: each
// empty or one number, its decimal comma made the point (the header separates its values with ","), or
// the refusal naming the field and what it takes ("1,5,5" is never 1.55).
std::optional<OptionsRefusal> takeTypedHeaderNumbers(TestOptionsForm& f);

// OK, the header's texts: each holds only characters the test files' code page (Windows-1250) can
// hold, and the operator's name no more characters than the cone database keeps of it
// (conedb::kOperatorWidth); else the refusal naming the field and what it does not take.
std::optional<OptionsRefusal> checkHeaderTexts(const TestOptionsForm& f);

// OK: stores the header, the depth unit, the alarm limits and, for a new test, the test file's name and
// folder. `conePR` is the range PR of the current cone row. In new-test mode the file name is asked
// through `chooser` (required then). Every field is checked (takeTypedHeaderNumbers, the offshore water
// depth, checkHeaderTexts, checkAlarmLimits) and the file chosen before anything is stored. Returns the
// refusal that keeps the dialog open, with nothing stored, or nothing when the dialog closes with OK.
std::optional<OptionsRefusal> acceptTestOptions(TestOptionsForm& f, TestRecord& test, ChannelTable& channels,
                                                AlarmSettings& alarms, LoggerFolders& folders,
                                                conelink::ConeSession& link, double conePR, bool newTest,
                                                TestFileChooser* chooser);

// The alarm rules shared with the alarm window: point resistance and force limits against the cone's
// range PR (a force above the range is refused only for a mechanical cone, which `link` tells).
std::optional<OptionsRefusal> checkAlarmLimits(const conelink::ConeSession& link, bool prManual, double prValue,
                                               bool forceManual, double forceValue, double conePR);
// Checks the limits, then stores them all. Returns the refusal (nothing stored), or nothing when the
// limits were stored.
std::optional<OptionsRefusal> applyAlarmLimits(AlarmSettings& alarms, const conelink::ConeSession& link, double tilt,
                                               bool prManual, double prValue, bool forceManual, double forceValue,
                                               double conePR);

}  // namespace recording
