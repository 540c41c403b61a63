// The small dialogs of the recording window as logic: test options, alarm limits, display options,
// end codes and notes, dissipation registration and the navigation-button look.
#include "RecordingTestSupport.h"

#include "recording/Alarm.h"
#include "recording/CptWriter.h"
#include "recording/DisplayOptions.h"
#include "recording/DissOptions.h"
#include "recording/EndCode.h"
#include "recording/NavButtons.h"
#include "recording/TestOptions.h"

#include "platform/Numbers.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace recording;
using recording::testing::PartsFixture;

namespace {

// A save dialog that answers from a script; nothing = cancelled.
class ScriptedChooser : public TestFileChooser {
public:
    // Each call records the folder, filter and suggested name it was opened with, so a test can
    // check how the save dialog was set up and count how often it opened. Answers are used front
    // first. Once the script is used up, every further call returns nullopt, which the code under
    // test sees as Cancel. The default extension is not recorded.
    std::optional<QString> chooseSaveFile(const QString& folder, const QString& filter, const QString& defaultExt,
                                          const QString& suggested) override {
        folders << folder;
        filters << filter;
        suggestions << suggested;
        (void)defaultExt;
        if (answers.empty()) return std::nullopt;
        // Taking the front and erasing it lets the second opening of the dialog, after a refusal,
        // get the second scripted answer.
        auto a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    // One entry for each expected opening of the dialog; a nullopt entry also means Cancel.
    std::vector<std::optional<QString>> answers;
    // One entry per call, so their sizes count the openings; the test of other tests' files relies
    // on this to tell one opening from two.
    QStringList folders, filters, suggestions;
};

// The parts of the logger's state the test options read and write, and the test-file writer takes.
struct TestOptionsParts {
    TestRecord test;
    ChannelTable channels;
    AlarmSettings alarms;
    LoggerFolders folders;
    // Holds the cone type found by the cone search and the chosen test file name, both of which
    // the options read and OK writes.
    conelink::ConeSession session;
    Measurements measurements;
    FlagTable flags;
    ConeSettings cone;
};

// The parts of the alarm window.
struct AlarmParts {
    AlarmSettings alarms;
    conelink::ConeSession session;
};

// The parts of the view options, the ranges and the units.
struct DisplayParts {
    DisplaySettings display;
    ChannelTable channels;
};

// The parts of the end codes.
struct EndCodeParts {
    FlagTable flags;
};

}  // namespace

// Besides parts(), the tests use tmp, prompter and shownTexts from the fixture base for scratch
// folders and for the messages and beeps the code shows.
class TestOptionsTest : public PartsFixture<TestOptionsParts> {};

// Offshore sounding stores the water table with a minus sign. Loading shows only its size again,
// so repeated OKs keep a single minus.
TEST_F(TestOptionsTest, OffshoreWaterIsStoredNegativeAndStaysSoWhenAcceptedAgain) {
    TestOptionsParts& s = parts();
    TestOptionsForm f = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    f.offshore = true;
    f.water = QStringLiteral("12.5");
    // The result is an optional refusal, and an empty one means accepted. Here 50 is the cone
    // range the alarm limits are checked against (see the "=< 50" messages), and false means an
    // edit during a test, so no file is chosen and no chooser is needed.
    ASSERT_FALSE(acceptTestOptions(f, s.test, s.channels, s.alarms, s.folders, s.session, 50, false, nullptr));
    // The typed "12.5" is stored with three decimals and a sign: "-12.500", with WaterDepth -12.5.
    EXPECT_EQ(s.test.TestHeader.WaterTable, "-12.500");
    EXPECT_DOUBLE_EQ(s.test.TestHeader.WaterDepth, -12.5);
    // Sounding type 1 comes from the offshore box being set.
    EXPECT_EQ(s.test.SoundingType, 1);

    // Opening the dialog again during the test and pressing OK must not flip the sign.
    TestOptionsForm again = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    // The form shows the magnitude "12.500", not "-12.500", which is why the second OK below does
    // not flip the sign.
    EXPECT_EQ(again.water, QStringLiteral("12.500"));
    // An empty result means the value passes; compare "-1", which is refused in the rod-length
    // test.
    EXPECT_FALSE(checkWaterValue(again));
    ASSERT_FALSE(acceptTestOptions(again, s.test, s.channels, s.alarms, s.folders, s.session, 50, false, nullptr));
    EXPECT_EQ(s.test.TestHeader.WaterTable, "-12.500");
    EXPECT_DOUBLE_EQ(s.test.TestHeader.WaterDepth, -12.5);
}

TEST_F(TestOptionsTest, OffshoreWithoutANumberIsRefusedAtTheWaterField) {
    TestOptionsParts& s = parts();
    TestOptionsForm f = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    f.offshore = true;
    f.water = QString();
    // With offshore set, an empty water field is refused by OK itself, and the refusal points the
    // focus at the water field.
    auto r = acceptTestOptions(f, s.test, s.channels, s.alarms, s.folders, s.session, 50, false, nullptr);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, QStringLiteral("Wrong water depth value."));
    EXPECT_EQ(r->focus, OptionsField::Water);
}

TEST_F(TestOptionsTest, FeetAreConvertedBackToMetres) {
    TestOptionsParts& s = parts();
    TestOptionsForm f = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    // Switching the form to feet changes the label. From here the typed values are read as feet.
    switchTestOptionsUnit(f, true);
    EXPECT_EQ(f.unitLabel(), QStringLiteral("[ft]"));
    // 32.808 ft is 10 m to two decimals, 3.2808398950131235 ft is exactly 1 m, and "6.562" ft
    // comes out as "2.000" m; the asserts below check this.
    f.groundLevel = 32.808;
    f.preDrilling = 3.2808398950131235;
    f.water = QStringLiteral("6.562");
    ASSERT_FALSE(acceptTestOptions(f, s.test, s.channels, s.alarms, s.folders, s.session, 50, false, nullptr));
    EXPECT_EQ(platform::formatFixed(s.test.TestHeader.GroundLevel, 2), "10.00");
    EXPECT_DOUBLE_EQ(s.test.TestHeader.PreDrillingDepth, 1.0);
    EXPECT_EQ(s.test.TestHeader.WaterTable, "2.000");
    // The unit choice itself is stored, so the next load shows feet again.
    EXPECT_TRUE(s.channels.DepthInFeet);

    // Shown again in feet, and switched to metres in the dialog.
    TestOptionsForm g = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    // The round trip through metres gives back the typed 32.808 within 1e-9.
    EXPECT_NEAR(g.groundLevel, 32.808, 1e-9);
    EXPECT_EQ(g.water, QStringLiteral("6.562"));
    // Switching back inside the form converts the fields without storing anything: 32.808 ft shows
    // as 10.00 m and "6.562" as "2.000".
    switchTestOptionsUnit(g, false);
    EXPECT_EQ(platform::formatFixed(g.groundLevel, 2), "10.00");
    EXPECT_EQ(g.water, QStringLiteral("2.000"));
}

TEST_F(TestOptionsTest, AlarmLimitsAgainstTheConeRange) {
    TestOptionsParts& s = parts();
    struct Case {
        uint8_t coneType;
        bool prManual;
        double pr;
        bool forceManual;
        double force;
        QString refusal;
        double maxPr, maxForce;
    };
    const QString qcMsg = QStringLiteral("QC alarm value is higher than QC range. Set the correct one =< 50");
    const QString fMsg = QStringLiteral("Force alarm value is higher than Force range. Set the correct one =< 50");
    // Range 50 throughout. Row 1 is a manual point resistance of 60 > 50, refused. Row 2 accepts a
    // force of 70 because a non-mechanical cone's force is not checked. In row 3 the point
    // resistance is not manual, so the range 50 replaces the typed 999. Row 4 is a mechanical
    // cone's manual force of 60 > 50, refused. In row 5 that force is not manual, so it becomes
    // 50.
    const std::vector<Case> cases{
        {conelink::ConeTypeNone, true, 60, true, 10, qcMsg, -1, -1},
        {conelink::ConeTypeNone, true, 40, true, 70, QString(), 40, 70},    // force of an electric cone unchecked
        {conelink::ConeTypeNone, false, 999, true, 10, QString(), 50, 10},  // "Read from database": PR
        {conelink::ConeTypeMechanical, false, 1, true, 60, fMsg, -1, -1},  // nothing stored
        {conelink::ConeTypeMechanical, false, 1, false, 60, QString(), 50, 50},
    };
    for (const Case& c : cases) {
        // The limits are reset to -1, and AlarmsSetManually is set to the opposite of what a
        // successful call stores, so any value written by a refused call would show.
        s.alarms.MaxPointResistance = -1;
        s.alarms.MaxForce = -1;
        s.alarms.MaxTiltAngle = -1;
        s.alarms.AlarmsSetManually = !c.prManual;
        s.session.ConeSearchResult.ConeType = c.coneType;
        // Here 12 is the tilt limit and 50 the cone range; the tilt is stored only when nothing is
        // refused.
        auto r = applyAlarmLimits(s.alarms, s.session, 12, c.prManual, c.pr, c.forceManual, c.force, 50);
        EXPECT_EQ(r ? r->message : QString(), c.refusal) << int(c.coneType) << " " << c.pr;
        EXPECT_DOUBLE_EQ(s.alarms.MaxPointResistance, c.maxPr);
        EXPECT_DOUBLE_EQ(s.alarms.MaxForce, c.maxForce);
        // A refusal stores none of the limits.
        EXPECT_DOUBLE_EQ(s.alarms.MaxTiltAngle, r ? -1 : 12);
        // On success the flag follows prManual. After a refusal it keeps the inverted value set
        // above.
        EXPECT_EQ(s.alarms.AlarmsSetManually, r ? !c.prManual : c.prManual);
    }
    // The dialog shows the force of an electric cone as always set manually.
    s.session.ConeSearchResult.ConeType = conelink::ConeTypeNone;
    // For a cone type that is not mechanical, the loaded form forces the force limit to manual and
    // disables its database choice.
    TestOptionsForm f = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    EXPECT_TRUE(f.forceManual);
    EXPECT_FALSE(f.forceDbEnabled);
}

TEST_F(TestOptionsTest, NewTestFileNameForACableAndAMechanicalCone) {
    TestOptionsParts& s = parts();
    QDir dir(tmp.filePath(QStringLiteral("data")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
    // The folder is stored without a trailing slash; after OK it ends with one.
    s.folders.TestDataDir = dir.absolutePath().toStdString();  // no trailing slash: OK adds it

    // An existing file is refused and the save dialog comes back.
    QFile existing(dir.filePath(QStringLiteral("B1.cpt")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    ScriptedChooser chooser;
    // The first answer names the existing B1.cpt and is refused, so the dialog opens again. The
    // second answer, B2.txt, is taken with its extension replaced: B2.cpt.
    chooser.answers = {dir.filePath(QStringLiteral("B1.cpt")), dir.filePath(QStringLiteral("B2.txt"))};
    TestOptionsForm f = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    // The borehole number is trimmed and offered as the suggested name "B1".
    f.boreholeNo = QStringLiteral(" B1 ");
    ASSERT_FALSE(acceptTestOptions(f, s.test, s.channels, s.alarms, s.folders, s.session, 50, true, &chooser));
    EXPECT_EQ(QString::fromStdString(s.session.TestFileName), dir.filePath(QStringLiteral("B2.cpt")));
    EXPECT_EQ(QString::fromStdString(s.folders.TestDataDir), dir.absolutePath() + QLatin1Char('/'));
    EXPECT_EQ(chooser.suggestions.front(), QStringLiteral("B1"));
    // The filter has the form description(*.ext)|*.ext.
    EXPECT_EQ(chooser.filters.front(), QStringLiteral("CPT files(*.cpt)|*.cpt"));
    // Only the refusal of the existing file was shown, not the second choice.
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Specified file already exists. Please enter new file name.")});

    // A mechanical cone: a fixed 10 mm interval and an ".mcpt" file.
    s.session.ConeSearchResult.ConeType = conelink::ConeTypeMechanical;
    s.test.MeasureInterval = 20;
    // For a mechanical cone the load forces the interval to 10 and disables it, whatever
    // MeasureInterval held (20 here).
    TestOptionsForm m = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    EXPECT_EQ(m.interval, 10);
    EXPECT_FALSE(m.intervalEnabled);
    // With no borehole number the suggested name is "CPTtest".
    m.boreholeNo.clear();
    // With the force limit taken from the range, no force check can refuse this OK.
    m.forceManual = false;  // the mechanical cone's force limit from its range
    ScriptedChooser mc;
    mc.answers = {dir.filePath(QStringLiteral("M1.cpt"))};
    ASSERT_FALSE(acceptTestOptions(m, s.test, s.channels, s.alarms, s.folders, s.session, 50, true, &mc));
    EXPECT_EQ(mc.suggestions.front(), QStringLiteral("CPTtest"));
    EXPECT_EQ(mc.filters.front(), QStringLiteral("Mechanical CPT files(*.mcpt)|*.mcpt"));
    // The chosen M1.cpt gets the mechanical extension and becomes M1.mcpt.
    EXPECT_EQ(QString::fromStdString(s.session.TestFileName), dir.filePath(QStringLiteral("M1.mcpt")));
    EXPECT_EQ(s.test.MeasureInterval, 10);
}

// Before a test starts, the files it will write are looked for whatever the letter case of their
// names: another test's test file is refused, another test's dissipation file (left without a test file
// of this name) replaced only when the user says so, and a mechanical cone's test, which writes none,
// does not ask about it.
TEST_F(TestOptionsTest, NewTestFileNameTakesNoOtherTestsFiles) {
    TestOptionsParts& s = parts();
    const QString refused = QStringLiteral("Specified file already exists. Please enter new file name.");
    struct Case {
        const char* onDisk;
        const char* chosen;  // then the save dialog is cancelled
        bool mechanical;
        std::optional<platform::Answer> answer;  // to the question about the dissipation file
        const char* taken;                       // the test file taken; empty: none
        const char* shown;                       // the first message: a refusal, the question or nothing
    };
    // Rows 1 to 3: a test file of the same stem, in any case, is refused, and "BH12" with no
    // extension is matched as BH12.cpt. Rows 4 and 5: a dissipation file of the stem prompts a
    // question naming it as spelled on disk, and only Yes takes the name. Row 6: a mechanical test
    // never asks. Row 7: an .mcpt does not block a .cpt test.
    const Case cases[] = {
        {"BH12.cpt", "BH12.CPT", false, std::nullopt, "", "refused"},
        {"bh12.cpt", "BH12", false, std::nullopt, "", "refused"},
        {"BH12.MCPT", "bh12.mcpt", true, std::nullopt, "", "refused"},
        {"BH12.DPT", "BH12.cpt", false, platform::Answer::No, "", "BH12.DPT"},
        {"bh12.dpt", "BH12.cpt", false, platform::Answer::Yes, "BH12.cpt", "bh12.dpt"},
        {"BH12.DPT", "BH12.mcpt", true, std::nullopt, "BH12.mcpt", ""},
        {"BH12.mcpt", "BH12.cpt", false, std::nullopt, "BH12.cpt", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own folder, so one case's file cannot clash with the next.
        QDir dir(tmp.filePath(QStringLiteral("case%1").arg(n++)));
        ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
        QFile existing(dir.filePath(QString::fromLatin1(c.onDisk)));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("another test");
        existing.close();
        // Per-case state is reset: the cone type, no file name yet, no shown messages, and an
        // answer scripted only where a question is expected.
        s.session.ConeSearchResult.ConeType = c.mechanical ? conelink::ConeTypeMechanical : conelink::ConeTypeNone;
        s.session.TestFileName.clear();
        prompter.shown.clear();
        prompter.answers.clear();
        if (c.answer) prompter.answers = {*c.answer};
        ScriptedChooser chooser;
        chooser.answers = {dir.filePath(QString::fromLatin1(c.chosen))};
        TestOptionsForm f = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
        // A mechanical cone takes its force limit from the range, so no alarm check can refuse
        // before the file choice. The other cones keep the manual force the load gives them.
        f.forceManual = !c.mechanical;
        const bool accepted =
            !acceptTestOptions(f, s.test, s.channels, s.alarms, s.folders, s.session, 50, true, &chooser);
        const QString taken = QString::fromLatin1(c.taken);
        EXPECT_EQ(accepted, !taken.isEmpty()) << c.chosen;
        EXPECT_EQ(QString::fromStdString(s.session.TestFileName), taken.isEmpty() ? QString() : dir.filePath(taken))
            << c.chosen;
        // Even after Yes, choosing a name neither creates the test file nor removes the other
        // test's file.
        EXPECT_EQ(dir.entryList(QDir::Files), QStringList{QString::fromLatin1(c.onDisk)}) << "nothing written";
        // A refusal or a No brings the save dialog back (cancelled here).
        EXPECT_EQ(chooser.suggestions.size(), accepted ? 1 : 2) << c.chosen;
        const QString first = QString::fromLatin1(c.shown);
        if (first.isEmpty()) {
            EXPECT_TRUE(prompter.shown.empty()) << c.chosen;
            continue;
        }
        ASSERT_FALSE(prompter.shown.empty()) << c.chosen;
        if (first == QStringLiteral("refused")) {
            EXPECT_EQ(prompter.shown[0].text, refused) << c.chosen;
        } else {
            // The question names the full path of the file found on disk, in its own letter case,
            // and offers Yes and No with No as the default.
            EXPECT_EQ(prompter.shown[0].text, dir.filePath(first) + QStringLiteral(" already exists. Replace it?"));
            EXPECT_EQ(prompter.shown[0].buttons, platform::Buttons::YesNoDefaultNo);
        }
    }
}

// A folder and a file name outside ASCII: the state keeps them as UTF-8, the save dialog gets the
// folder back unchanged and the writer creates exactly the chosen file.
TEST_F(TestOptionsTest, NonAsciiFolderAndFileNameReachTheWriterUnchanged) {
    TestOptionsParts& s = parts();
    const QString folder = tmp.filePath(QString::fromUtf8("Próby"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QString::fromUtf8("/Łódź.cpt");
    ScriptedChooser chooser;
    // The second answer is used by the second OK at the end of the test.
    chooser.answers = {file, folder + QStringLiteral("/second.cpt")};
    TestOptionsForm f = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    ASSERT_FALSE(acceptTestOptions(f, s.test, s.channels, s.alarms, s.folders, s.session, 50, true, &chooser));
    // The stored name is the UTF-8 form of the chosen path, as QString::toStdString gives it.
    EXPECT_EQ(s.session.TestFileName, file.toStdString());
    // The folder of the chosen file, with a trailing slash, becomes the test data folder.
    EXPECT_EQ(s.folders.TestDataDir, (folder + QLatin1Char('/')).toStdString());

    // The writer creates the file named by session.TestFileName, and close() releases it before
    // the folder is listed.
    CptWriter writer(s.test, s.measurements, s.flags, s.cone, s.session);
    ASSERT_TRUE(writer.createTestFile());
    writer.close();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QString::fromUtf8("Łódź.cpt")});

    // The next test's save dialog opens in the same folder.
    TestOptionsForm g = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    ASSERT_FALSE(acceptTestOptions(g, s.test, s.channels, s.alarms, s.folders, s.session, 50, true, &chooser));
    ASSERT_EQ(chooser.folders.size(), 2);
    // The second dialog opens in the folder stored by the first OK, slash included.
    EXPECT_EQ(chooser.folders[1], folder + QLatin1Char('/'));
}

TEST_F(TestOptionsTest, CancellingTheFileChoiceKeepsTheDialogOpen) {
    ScriptedChooser chooser;  // cancels
    TestOptionsParts& s = parts();
    TestOptionsForm f = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    // Cancelling the save dialog during OK for a new test returns a refusal, so the dialog stays
    // open. One beep and one error message are shown, and no file name is stored.
    auto r = acceptTestOptions(f, s.test, s.channels, s.alarms, s.folders, s.session, 50, true, &chooser);
    ASSERT_TRUE(r);
    EXPECT_EQ(prompter.beeps, 1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, platform::MsgKind::Error);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Please select data filename..."));
    EXPECT_TRUE(parts().session.TestFileName.empty());
}

// What OK stores, as a text to compare: the header, the interval, the unit, the alarms, the folder and
// the test file.
QString storedOptions(const TestOptionsParts& s) {
    const TDaneOtworu& h = s.test.TestHeader;
    QStringList v;
    // String fields, taken through pointers, including the folder and the test file name.
    for (const std::string* t : {&h.OperatorName, &h.ProjectNo, &h.BoreholeNo, &h.TestNo, &h.WaterTable,
                                 &h.RoadSection, &h.LeftSide, &h.RightSide, &h.Latitude, &s.test.TestDate,
                                 &s.folders.TestDataDir, &s.session.TestFileName})
        v << QString::fromStdString(*t);
    for (double d : {h.GroundLevel, h.PreDrillingDepth, h.WaterDepth, h.FirstLayerDensity, h.CoordX,
                     s.alarms.MaxTiltAngle, s.alarms.MaxPointResistance, s.alarms.MaxForce})
        v << QString::number(d, 'g', 17);
    // Integer and bool fields, the bools as 0 or 1.
    for (int i : {int(s.test.SoundingType), s.test.MeasureInterval, int(s.channels.DepthInFeet),
                  int(s.alarms.StartWithDron), int(s.alarms.AlarmsSetManually), int(s.alarms.ForceLimitManual)})
        v << QString::number(i);
    return v.join(QLatin1Char('|'));
}

// OK checks every field, and a new test's file is chosen, before anything is stored: whichever check
// refuses, with edits made in fields before and after it, the test is as the dialog found it (so that
// Cancel then leaves everything as it was). A header text the test file's code page cannot hold, or an
// operator's name longer than the cone database keeps, is refused by name.
TEST_F(TestOptionsTest, ARefusedOkStoresNoField) {
    TestOptionsParts& s = parts();
    QDir dir(tmp.filePath(QStringLiteral("data")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
    s.folders.TestDataDir = dir.absolutePath().toStdString();
    // Builds the expected refusal for text the code page cannot hold. It names the field and lists
    // the characters that were not taken.
    const auto codePage = [](const char* field, const char* typed) {
        return QLatin1String(field) + QStringLiteral(" takes only characters of the Windows-1250 code page: \"") +
               QString::fromUtf8(typed) + QStringLiteral("\" is not taken.");
    };
    // Each case adds one bad edit on top of the common edits below. The edits come before and
    // after the refused field, so any partial store would show in the snapshot.
    const struct {
        const char* what;
        std::function<void(TestOptionsForm&)> edit;
        bool newTest;
        QString message;
        OptionsField focus;
    } cases[] = {
        {"point resistance alarm above the range", [](TestOptionsForm& f) {
             f.prManual = true;
             f.prValue = 60;
         },
         false, QStringLiteral("QC alarm value is higher than QC range. Set the correct one =< 50"),
         OptionsField::PointResistance},
        {"borehole with a letter the code page lacks", [](TestOptionsForm& f) { f.boreholeNo = QString::fromUtf8("BH12\u00F8"); },
         false, codePage("Borehole No", "\u00F8"), OptionsField::BoreholeNo},
        {"section with two such letters", [](TestOptionsForm& f) { f.section = QString::fromUtf8("\u0416-\u00F8-\u0416"); },
         false, codePage("Section", "\u0416\u00F8"), OptionsField::Section},
        {"operator longer than the database keeps", [](TestOptionsForm& f) { f.operatorName = QStringLiteral("Jan Kowalski"); },
         false, QStringLiteral("Operator takes at most 10 characters: \"Jan Kowalski\" is not taken."),
         OptionsField::Operator},
        {"the file choice cancelled", [](TestOptionsForm&) {}, true, QString(), OptionsField::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Snapshot taken before each case; after the refusal, every stored field must be
        // unchanged.
        const QString before = storedOptions(s);
        TestOptionsForm f = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
        f.interval = 40;
        f.operatorName = QStringLiteral("CHANGED");
        f.feet = true;
        f.offshore = true;
        f.water = QStringLiteral("3");
        f.tilt = 7;
        f.latDeg = QStringLiteral("52");
        c.edit(f);
        ScriptedChooser chooser;  // cancels
        const auto r = acceptTestOptions(f, s.test, s.channels, s.alarms, s.folders, s.session, 50, c.newTest,
                                         &chooser);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->focus, c.focus);
        // Nothing is stored even for fields checked before the one that refused.
        EXPECT_EQ(storedOptions(s), before);
    }
    // The same edits pass once the refused field is right; a name of 10 characters and the letters of
    // the code page are kept whole.
    TestOptionsForm f = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    f.operatorName = QStringLiteral("Jan Kowals");
    f.boreholeNo = QString::fromUtf8("\u0141\u00F3d\u017A-\u0160\u0158");
    // The seven characters are stored as seven bytes, one per character, in the test file's code
    // page.
    ASSERT_FALSE(acceptTestOptions(f, s.test, s.channels, s.alarms, s.folders, s.session, 50, false, nullptr));
    EXPECT_EQ(s.test.TestHeader.OperatorName, "Jan Kowals");
    EXPECT_EQ(s.test.TestHeader.BoreholeNo, "\xA3\xF3" "d\x9F-\x8A\xD8");
}

TEST_F(TestOptionsTest, CoordinatesSplitAndJoin) {
    const QStringList ns{QStringLiteral("N"), QStringLiteral("S")};
    const QString text =
        joinCoord(QStringLiteral("52"), QStringLiteral("13"), QStringLiteral("4.500"), QStringLiteral("N"));
    // Joining writes degrees, minutes, seconds and the letter with the degree sign, an apostrophe
    // and a double quote.
    EXPECT_EQ(text, QString::fromUtf8("52°13'4.500\"N"));
    QString d, m, sec, l;
    ASSERT_TRUE(splitCoord(text, ns, d, m, sec, l));
    EXPECT_EQ(QStringList({d, m, sec, l}),
              QStringList({QStringLiteral("52"), QStringLiteral("13"), QStringLiteral("4.500"), QStringLiteral("N")}));
    // Texts that change nothing.
    for (const char* bad : {"52°13'4.5 N", "52 13'4.5\"N", "52°13'4.5\"NS", "52°13'4.5\"E"}) {
        // Preset to "x" to show that a refused split writes none of its outputs.
        QString a = QStringLiteral("x"), b = a, c = a, e = a;
        EXPECT_FALSE(splitCoord(QString::fromUtf8(bad), ns, a, b, c, e)) << bad;
        EXPECT_EQ(a, QStringLiteral("x"));
    }
    // Through the state: the stored text and letters come back.
    TestOptionsParts& s = parts();
    TestOptionsForm f = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    f.latDeg = QStringLiteral("52");
    f.latMin = QStringLiteral("13");
    f.latSec = QStringLiteral("4.500");
    f.latLetter = QStringLiteral("S");
    // The latitude letter S is stored on its own in TestLatitude, and the next load gives the
    // seconds and the letter back.
    ASSERT_FALSE(acceptTestOptions(f, s.test, s.channels, s.alarms, s.folders, s.session, 50, false, nullptr));
    EXPECT_EQ(s.test.TestLatitude, "S");
    TestOptionsForm g = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    EXPECT_EQ(g.latSec, QStringLiteral("4.500"));
    EXPECT_EQ(g.latLetter, QStringLiteral("S"));
}

TEST_F(TestOptionsTest, RodLengthTextAndWaterCheck) {
    TestOptionsParts& s = parts();
    // The last argument of loadTestOptions picks the text: 0 gives "Unknown.", 1 gives
    // "Unavailable.", and 2 shows the stored 10000 as "1000 mm".
    s.session.RodLengthValue = 10000;
    EXPECT_EQ(loadTestOptions(s.test, s.channels, s.alarms, s.session, 0).rodLengthText, QStringLiteral("Unknown."));
    EXPECT_EQ(loadTestOptions(s.test, s.channels, s.alarms, s.session, 1).rodLengthText,
              QStringLiteral("Unavailable."));
    EXPECT_EQ(loadTestOptions(s.test, s.channels, s.alarms, s.session, 2).rodLengthText, QStringLiteral("1000 mm"));
    TestOptionsForm f = loadTestOptions(s.test, s.channels, s.alarms, s.session, 0);
    f.water = QStringLiteral("-1");
    // A negative water table is refused with a message.
    EXPECT_EQ(checkWaterValue(f).value_or(QString()), QStringLiteral("Water table must be > 0."));
    f.water = QStringLiteral("abc");
    // Text that is not a number gets no message from this check.
    EXPECT_FALSE(checkWaterValue(f));
}

// ---- Alarm window

class AlarmTest : public PartsFixture<AlarmParts> {};

TEST_F(AlarmTest, TheWindowShowsTheLatestAlarmOnceAndTheBellRingsAtMostOnceASecond) {
    AlarmGate gate;
    EXPECT_FALSE(gate.takePending());
    // Alarms of one round: one text to show, the latest; one bell.
    EXPECT_TRUE(gate.raise(QStringLiteral("first"), 10000));
    EXPECT_FALSE(gate.raise(QStringLiteral("second"), 10000));
    EXPECT_EQ(gate.takePending(), QStringLiteral("second"));
    // A pending text is handed out once.
    EXPECT_FALSE(gate.takePending());
    // opened() and closed() keep the window state that open() reports.
    gate.opened();
    EXPECT_TRUE(gate.open());
    const struct {
        int64_t at;
        bool bell;
    } cases[] = {{10999, false}, {11000, true}, {11500, false}, {12100, true}, {12101, false}};
    for (const auto& c : cases) EXPECT_EQ(gate.raise(QStringLiteral("later"), c.at), c.bell) << c.at;
    EXPECT_EQ(gate.takePending(), QStringLiteral("later"));
    EXPECT_TRUE(gate.open());  // a new alarm does not close or reopen the window
    gate.closed();
    EXPECT_FALSE(gate.open());
}

TEST_F(AlarmTest, ReadFromDatabaseTakesTheConeRange) {
    AlarmParts& s = parts();
    // An empty alarm text loads as "Alarm".
    AlarmForm f = loadAlarmForm(s.alarms, s.session, QString());
    EXPECT_EQ(f.alarmText, QStringLiteral("Alarm"));
    EXPECT_TRUE(f.forceManual);  // a non-mechanical cone always has its force limit set manually
    EXPECT_FALSE(f.forceDbEnabled);
    f.prManual = false;
    f.prValue = 5;
    // With the point resistance not manual, the limit becomes the passed range 35 and the typed 5
    // is ignored; AlarmsSetManually is stored false.
    ASSERT_FALSE(acceptAlarmForm(f, s.alarms, s.session, 35));
    EXPECT_DOUBLE_EQ(s.alarms.MaxPointResistance, 35);
    EXPECT_FALSE(s.alarms.AlarmsSetManually);
}

// ---- View options, ranges, units, flags, colours

class DisplayOptionsTest : public PartsFixture<DisplayParts> {};

TEST_F(DisplayOptionsTest, WindowComboItemsAndChannels) {
    // Combo items map to channels that are not consecutive: item 5 is channel 7, 10 is 13 and 12
    // is 15. Channels 6 and 12 have no item, so the reverse map gives -1.
    EXPECT_EQ(viewItemChannel(5), 7);
    EXPECT_EQ(viewChannelItem(7), 5);
    EXPECT_EQ(viewItemChannel(10), 13);
    EXPECT_EQ(viewItemChannel(12), 15);
    EXPECT_EQ(viewChannelItem(6), -1);
    EXPECT_EQ(viewChannelItem(12), -1);
    // A digit key selects that item. Any other key keeps the current item, 2 here.
    EXPECT_EQ(viewComboKey(2, QLatin1Char('5')), 5);
    EXPECT_EQ(viewComboKey(2, QLatin1Char('x')), 2);
}

TEST_F(DisplayOptionsTest, DepthRangeAndDuplicateChannels) {
    DisplayParts& s = parts();
    // The buffers are allocated before the view options are loaded or accepted.
    allocTestBuffers();
    ViewOptionsForm f = loadViewOptions(s.display, s.channels);
    f.from = 0;
    f.to = 0.1;
    // A range 0.1 m wide is under the 0.2 m minimum, so it is refused with a beep and the default
    // end of 10.0 is kept.
    const std::optional<ViewRefusal> narrow = acceptViewOptions(f, s.display, s.channels);
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->message, QStringLiteral("The depth range from Min. to Max. must be at least 0.2 m wide."));
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_DOUBLE_EQ(s.display.DepthAxisTo, 10.0);  // nothing stored

    f.to = 20;
    // A range of 0 to 20 is accepted with an axis step of 10 and stores 20 as the saved maximum.
    ASSERT_FALSE(acceptViewOptions(f, s.display, s.channels));
    EXPECT_DOUBLE_EQ(s.display.DepthAxisStep, 10.0);
    EXPECT_DOUBLE_EQ(s.display.SavedDepthMax, 20.0);

    f.graphs = 4;
    f.channels = {1, 3, 5, 3};  // windows B and D show the same channel
    // Only windows in use are compared. With four graphs, D repeats B and the focus goes to window
    // index 3 (D). With three graphs the same list passes.
    auto r = acceptViewOptions(f, s.display, s.channels);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->focusWindow, 3);
    EXPECT_EQ(r->message, QStringLiteral("Window D shows the same channel as window B."));
    f.graphs = 3;  // D not in use: accepted
    EXPECT_FALSE(acceptViewOptions(f, s.display, s.channels));
    EXPECT_EQ(s.display.GraphWindowCount, 3);
    EXPECT_EQ(s.display.GraphWindows[2].Channel, 3);

    // Feet: the fields are shown in feet and stored in metres.
    ViewOptionsForm g = loadViewOptions(s.display, s.channels);
    // Switching to feet converts the form's depths: 20 m shows as 20 times kFeetPerMetre. OK
    // converts them back, storing 20 m and the feet choice.
    switchViewUnit(g, true);
    EXPECT_NEAR(g.to, 20 * kFeetPerMetre, 1e-9);
    ASSERT_FALSE(acceptViewOptions(g, s.display, s.channels));
    EXPECT_NEAR(s.display.DepthAxisTo, 20.0, 1e-12);
    EXPECT_TRUE(s.channels.DepthInFeet);
}

TEST_F(DisplayOptionsTest, RangesFollowTheUserUnit) {
    DisplayParts& s = parts();
    allocTestBuffers();
    UnitsForm u = loadUnits(s.channels);
    // Choosing kPa for the first row stores unit shortcut "kPa", multiplier 1000 and index 1 in
    // UserUnits[1]. Row r of the ranges belongs to channel r + 1.
    u.chosen[0] = 1;  // qc in kPa
    acceptUnits(u, s.channels);
    EXPECT_EQ(s.channels.UserUnits[1].ShortCut, "kPa");
    EXPECT_DOUBLE_EQ(s.channels.UserUnits[1].Multiplier, 1000);
    EXPECT_EQ(s.channels.UserUnits[1].Index, 1);

    auto rows = loadRanges(s.channels);
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0].name, QStringLiteral("Point resistance [kPa]"));
    // Cells show the stored level times the multiplier: 10000.000 and 50000.000 in kPa.
    EXPECT_EQ(rows[0].cells[1], QStringLiteral("10000.000"));
    EXPECT_EQ(rows[0].cells[2], QStringLiteral("50000.000"));
    rows[0].cells[1] = QStringLiteral("15000");
    ASSERT_FALSE(acceptRanges(rows, s.channels));
    // The typed 15000 kPa is divided by 1000 and stored as 15.
    EXPECT_DOUBLE_EQ(s.channels.ChannelLevel1[1], 15.0);

    // Reset fills the cells with the default level in kPa again, not the 15 just stored.
    resetRanges(rows, s.channels);
    EXPECT_EQ(rows[0].cells[1], QStringLiteral("10000.000"));
}

// A range cell is read as typed, its comma the decimal point, or refused by its channel and column
// with nothing stored: "12,5" is never 12, "1,5,5" never 1.55.
TEST_F(DisplayOptionsTest, ARangeCellIsReadAsTypedOrRefusedByName) {
    DisplayParts& s = parts();
    allocTestBuffers();
    const std::vector<RangesRow> shown = loadRanges(s.channels);
    const QString decimal = QStringLiteral("a number with one decimal point at most (\".\" or \",\")");
    const struct {
        const char* typed;  // into row 2 (sleeve friction), Level 2
        std::optional<double> stored;
        QString message;
    } cases[] = {
        {"12,5", 12.5, {}},
        {"12.5", 12.5, {}},
        {"-0,25", -0.25, {}},
        {"1,5,5", std::nullopt,
         shown[1].name + QStringLiteral(", Level 2 takes ") + decimal + QStringLiteral(": \"1,5,5\" is not taken.")},
        {"-", std::nullopt,
         shown[1].name + QStringLiteral(", Level 2 takes ") + decimal + QStringLiteral(": \"-\" is not taken.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<RangesRow> rows = shown;
        // The cell of row 0 comes before the typed one. On a refusal it must stay unstored too:
        // both levels are preset (3 and 99), so any write would show.
        rows[0].cells[1] = QStringLiteral("7");  // a cell before the typed one
        rows[1].cells[2] = QString::fromLatin1(c.typed);
        s.channels.ChannelLevel1[1] = 3;
        s.channels.ChannelLevel2[2] = 99;
        const std::optional<QString> error = acceptRanges(rows, s.channels);
        EXPECT_EQ(error.value_or(QString()), c.message);
        const double m = s.channels.UserUnits[2].Multiplier;
        // An accepted value is stored divided by the channel's multiplier, so 12.5 is stored as
        // 12.5 / m.
        EXPECT_DOUBLE_EQ(s.channels.ChannelLevel2[2], c.stored ? *c.stored / m : 99);
        EXPECT_DOUBLE_EQ(s.channels.ChannelLevel1[1], c.stored ? 7 / s.channels.UserUnits[1].Multiplier : 3);
    }
}

TEST_F(DisplayOptionsTest, FlagRowsAndReadOnlyWhileRunning) {
    // Rows 0 to 8 are numbered 1 to 9, row 9 is shown as "0", and from row 10 on the number is the
    // index plus one (10 gives "11").
    EXPECT_EQ(flagRowNumber(0), QStringLiteral("1"));
    EXPECT_EQ(flagRowNumber(9), QStringLiteral("0"));
    EXPECT_EQ(flagRowNumber(10), QStringLiteral("11"));
    EXPECT_EQ(flagRowNumber(16), QStringLiteral("17"));
    FlagTable flags;
    // The form is read-only while a test runs. Accepting it still stores the texts and the view
    // number, as the next lines check.
    FlagsForm f = loadFlags(flags, true);
    EXPECT_TRUE(f.readOnly);
    f.texts[3] = QStringLiteral("Clay");
    f.view = 2;
    acceptFlags(f, flags);
    EXPECT_EQ(flags.FlagTexts[3], "Clay");
    EXPECT_EQ(flags.FlagsView, 2);
}

TEST_F(DisplayOptionsTest, StandardColoursBecomeTheButtonFace) {
    DisplaySettings display;
    ColorsForm c = loadColors(display);
    // With standard buttons, both button colours become kButtonFace whatever they were. The bar
    // colour goes to PanelColor.
    c.buttonsStandard = true;
    c.bar = 0x112233;
    acceptColors(c, display);
    EXPECT_EQ(display.ButtonColor, kButtonFace);
    EXPECT_EQ(display.ButtonColorFrom, kButtonFace);
    EXPECT_EQ(display.PanelColor, 0x112233u);
    // Loading again sees the face colour and sets the standard box once more.
    EXPECT_TRUE(loadColors(display).buttonsStandard);
}

// ---- End codes and notes

class EndCodeTest : public PartsFixture<EndCodeParts> {};

TEST_F(EndCodeTest, ItemsAndDescriptions) {
    EndCodeTextArray texts;
    // The ten descriptions come from the flag table's end-code texts.
    for (int k = 0; k < 10; ++k)
        texts[k] = QString::fromStdString(parts().flags.EndCodeTexts[static_cast<std::size_t>(k)]);
    const QStringList items = endCodeItems(texts);
    // An item's caption carries an accelerator mark after the first digit: "Code 9&0".
    EXPECT_EQ(items[0], QStringLiteral("Code 9&0 - The test are ended without any stop in the ground."));
    EXPECT_EQ(endCodeOfItem(0), 90);

    EndCodeTextArray edited = texts;
    edited[3] = QStringLiteral("stone, rock");
    edited[5] = QStringLiteral("a, b");
    // The first description in index order that holds a comma is refused. Index 3 is named as code
    // 93, and index 5 is not mentioned.
    EXPECT_EQ(applyEndCodeDescriptions(edited, texts),
              QStringLiteral("Character \",\" is not allowed in end code desription. Correct code 93 "
                             "description."));
    // The refusal stores no description.
    EXPECT_NE(texts[3], QStringLiteral("stone, rock"));
    edited[3] = QStringLiteral("stone");
    edited[5] = QStringLiteral("b");
    EXPECT_EQ(applyEndCodeDescriptions(edited, texts), QString());
    EXPECT_EQ(texts[3], QStringLiteral("stone"));
}

TEST_F(EndCodeTest, NotesLieBesideTheTestFile) {
    // The last extension of the file name is replaced by .TXT. A dot in a folder name does not
    // count, so "/da.ta/T1" only gets .TXT appended.
    EXPECT_EQ(notesFileFor(QStringLiteral("/data/T1.CPT")), QStringLiteral("/data/T1.TXT"));
    EXPECT_EQ(notesFileFor(QStringLiteral("/da.ta/T1")), QStringLiteral("/da.ta/T1.TXT"));
    const QString test = tmp.filePath(QStringLiteral("T1.cpt"));
    // A test file with no notes beside it gives no lines.
    EXPECT_TRUE(loadNotes(test).isEmpty());
    const QStringList lines{QString::fromUtf8("Grunt: glina pylasta, żwir"), QString(), QStringLiteral("end")};
    ASSERT_TRUE(saveNotes(test, lines));
    QFile f(tmp.filePath(QStringLiteral("T1.TXT")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Lines end in CR LF, and a letter outside ASCII is written as a single byte. Reading gives
    // back the same lines, the empty one included.
    EXPECT_EQ(f.readAll(), QByteArray("Grunt: glina pylasta, \xBFwir\r\n\r\nend\r\n"));
    EXPECT_EQ(loadNotes(test), lines);
}

// ---- Dissipation registration

TEST(DissOptionsTest, GridFillAndRead) {
    DissTable intervals = kDefaultDissIntervals, speeds = kDefaultDissSpeeds;
    // Defaults in the grid: row 1 runs to 100 s with interval 0, row 9 to 25600 s with interval
    // 128, and the last interval is 256.
    DissGrid g = fillDissGrid(intervals, speeds);
    EXPECT_EQ(g.timeTo[1], QStringLiteral("100"));
    EXPECT_EQ(g.interval[1], QStringLiteral("0"));
    EXPECT_EQ(g.timeTo[9], QStringLiteral("25600"));
    EXPECT_EQ(g.interval[9], QStringLiteral("128"));
    EXPECT_EQ(g.lastInterval, QStringLiteral("256"));

    g.timeTo[1] = QStringLiteral("100");
    g.timeTo[2] = QStringLiteral("200");
    g.timeTo[3] = QStringLiteral("150");
    g.interval[1] = QStringLiteral("3");
    // Times must increase. Row 3's 150 after row 2's 200 is refused, named by its row number.
    EXPECT_EQ(readDissGrid(g, intervals, speeds),
              QStringLiteral("Grid data error in line 3. Time value must be greater as 200"));
    // A refused grid changes neither table: rows read before the bad one are not kept either.
    EXPECT_EQ(speeds, kDefaultDissSpeeds);
    // Row 1's interval 3, read before row 3, is not kept either.
    EXPECT_EQ(intervals, kDefaultDissIntervals);

    g.timeTo[3] = QStringLiteral("x");
    // A time that is not whole seconds is refused by its column name.
    EXPECT_EQ(readDissGrid(g, intervals, speeds),
              QStringLiteral("Grid data error in line 3. Time to [sec] takes whole seconds: \"x\" is not taken."));

    g.timeTo[3] = QStringLiteral("300");
    g.lastInterval = QStringLiteral("500");
    EXPECT_EQ(readDissGrid(g, intervals, speeds), QString());
    // Row 3's time lands in intervals[3], row 1's interval in speeds[0], and the last interval in
    // speeds[9].
    EXPECT_EQ(intervals[3], 300);
    EXPECT_EQ(speeds[0], 3);
    EXPECT_EQ(speeds[9], 500);
}

// ---- Navigation buttons

TEST(NavButtonsTest, DisabledAndEnabledLooks) {
    const NavButtonColors colors{0x111111, 0x222222, 0x333333};
    NavButtonLook exitButton{kExitCaption, true, 10, kNavy, 0x999999, 0x999999};
    // Disabling sets the font to kSilver and the gradient end to kGrey, and leaves the gradient
    // start as it was.
    setNavButtonEnabled(exitButton, false, colors);
    EXPECT_EQ(exitButton.fontColor, kSilver);
    EXPECT_EQ(exitButton.gradientEnd, kGrey);
    EXPECT_EQ(exitButton.gradientStart, 0x999999u);  // stays
    // Enabling the Exit button sets the font to kNavy, the gradient start to the second colour and
    // the end to the first.
    setNavButtonEnabled(exitButton, true, colors);
    EXPECT_EQ(exitButton.fontColor, kNavy);
    EXPECT_EQ(exitButton.gradientStart, 0x222222u);
    EXPECT_EQ(exitButton.gradientEnd, 0x111111u);

    NavButtonLook other{QStringLiteral("&6 Interpretation"), false, 4};
    NavButtonLook on{QStringLiteral("&7 Cross Section"), true, 6};
    // A look built with false stays disabled when the list is enabled: it moves to the next
    // picture (4 to 5) and gets the silver font. The enabled one keeps picture 6 and takes the
    // third colour as its start, where Exit took the second.
    setNavButtonsEnabled({&other, &on}, true, colors);
    EXPECT_EQ(other.imageIndex, 5);  // disabled: the next picture
    EXPECT_EQ(on.imageIndex, 6);
    EXPECT_EQ(on.gradientStart, 0x333333u);
    EXPECT_EQ(other.fontColor, kSilver);
}
