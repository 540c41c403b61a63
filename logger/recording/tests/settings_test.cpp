// The settings files: Vardex.ini (keys as existing files spell them, clamped values), Disscfg.ini and
// the 126-byte Normal.con.
#include "recording/Settings.h"
#include "testsupport/FolderFixture.h"
#include "testsupport/LoggerParts.h"

#include <platform/Clock.h>
#include <platform/Prompter.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FileSizeLimit.h"

#include <random>

using namespace recording;

namespace {

using testsupport::SettingsFileParts;

// Each test gets a home folder inside the temporary folder, a folder under root created
// beforehand, and a fixed clock. TearDown removes the clock before the base fixture cleans up.
class SettingsTest : public testsupport::FolderFixture {
protected:
    void SetUp() override {
        FolderFixture::SetUp();
        // HOME is pointed into the temporary folder and XDG_DOCUMENTS_DIR is unset, so the
        // documents folder resolves under tmp/home. The BasicSettings test depends on exactly that
        // path.
        qputenv("HOME", tmp.filePath("home").toLocal8Bit());
        qunsetenv("XDG_DOCUMENTS_DIR");
        QDir().mkpath(tmp.filePath("home"));
        QDir().mkpath(tmp.filePath("root/Terrava/Vardex"));
        // "Today" is the test clock's day, not the day the test happens to run.
        clock.setNow(QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)));
        platform::setClock(&clock);
        *s = SettingsFileParts();  // after the home folder was set
        // The seven texts feed LoadSettings. Entry 0 is the message shown for a broken value, and
        // entries 1 to 6 become flag texts 10 to 15: flag n takes entry n - 9, so flag 13 is
        // "Transmission lost".
        texts = cfgInOutTexts(kCfgInOut, 7);
    }
    void TearDown() override {
        platform::setClock(nullptr);
        FolderFixture::TearDown();
    }

    // Writes raw bytes with WriteOnly, which truncates the file. The \r\n pairs in test strings
    // therefore reach the file unchanged. A failed open ends only this helper, not the calling
    // test.
    void writeIni(const std::string& text) { writeFile(s->session.IniFileName, text); }
    static void writeFile(const std::string& path, const std::string& text) {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    static std::string readFile(const std::string& path) {
        QFile f(QString::fromStdString(path));
        // A missing file reads as an empty string, so comparisons against expected text fail
        // instead of stopping the test.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll().toStdString();
    }

    static constexpr const char* kCfgInOut[7] = {
        "Data ini file error", "Tilt derivative alarm", "Point resistance alarm", "Depth unchanged for 5 second",
        "Transmission lost",   "End of test",           "Dissipation start"};

    platform::FakeClock clock;
    SettingsFileParts parts_;
    SettingsFileParts* s = &parts_;
    CfgInOutTexts texts;
};

}  // namespace

TEST_F(SettingsTest, LoadsEveryKeyOfAnExistingFile) {
    // The file uses CRLF line ends and the key spellings the loader expects, including the section
    // "MIRAVO" and the key "Transimission".
    writeIni(
        "[Windows]\r\nNWin=3\r\nWindow1=1\r\nWindow2=5\r\nWindow3=0\r\nWindow4=15\r\n"
        "[General]\r\nSoundingType=1\r\nOperator=Operator with a long name\r\nProjectNo=PR-7\r\n"
        "AlarmsSet=1\r\nLatitude=S\r\nLongitude=W\r\n"
        "[Depth]\r\nJed=1\r\nMin=250\r\nMax=2500\r\n"
        "[Distance]\r\nDist=50\r\n"
        "[Level1]\r\nChannel1=12.5\r\nChannel3=0.75\r\n"
        "[Header]\r\nTallyNumber=7\r\nTallyNumberDate=" +
        todayDateText() +
        "\r\n"
        "[Font]\r\nBold=0\r\n"
        "[Color]\r\nPanel=clTeal\r\nBtn=$00112233\r\nLabT=1\r\n"
        "[ColorFrom]\r\nBtn=clRed\r\n"
        "[Flags]\r\n0=Start\r\n9=Nine\r\n12=Standstill\r\n16=Cycle\r\nView=2\r\n"
        "[Global]\r\nTransmissionType=2\r\nTransimission=1\r\n"
        "[MIRAVO]\r\nSendCount=5\r\nPath=/opt/trelvo/Trelvo.exe\r\nEnable=0\r\n"
        "[End Codes]\r\nCode1=Done\r\nCode10=Ten\r\n");
    LoadSettings(s->settings(), s->dissipation, s->session, texts);

    EXPECT_EQ(s->display.GraphWindowCount, 3);
    EXPECT_EQ(s->display.GraphWindows[2].Channel, 5);
    EXPECT_EQ(s->display.GraphWindows[3].Channel, 3);  // 0 gives the window's own number
    EXPECT_EQ(s->display.GraphWindows[4].Channel, 15);
    EXPECT_EQ(s->test.SoundingType, 1);
    EXPECT_EQ(s->test.TestHeader.OperatorName, "Operator wit");  // cut to 12
    EXPECT_EQ(s->test.TestHeader.ProjectNo, "PR-7");
    EXPECT_TRUE(s->alarms.AlarmsSetManually);
    EXPECT_EQ(s->test.TestLatitude, "S");
    EXPECT_EQ(s->test.TestLongitude, "W");
    // Jed=1 selects feet for the depth axis.
    EXPECT_TRUE(s->channels.DepthInFeet);
    EXPECT_EQ(s->display.DepthAxisFrom, 0.0);  // Min is not used
    // Max is stored in hundredths, so Max=2500 gives an axis end of 25.0.
    EXPECT_EQ(s->display.DepthAxisTo, 25.0);
    EXPECT_EQ(s->display.SavedDepthMin, 0.0);
    EXPECT_EQ(s->display.SavedDepthMax, 25.0);
    EXPECT_EQ(s->display.DepthAxisStep, 12.5);
    EXPECT_EQ(s->test.MeasureInterval, 50);
    EXPECT_EQ(s->channels.ChannelLevel1[1], 12.5);
    EXPECT_EQ(s->channels.ChannelLevel1[2], 0.1);  // absent: the current value
    EXPECT_EQ(s->channels.ChannelLevel1[3], 0.75);
    EXPECT_EQ(s->test.TallyNumber, 7);
    EXPECT_FALSE(s->display.BoldFont);
    // Named colours map to their values, with red in the low byte: clTeal gives 0x808000 and clRed
    // gives 0x0000FF.
    EXPECT_EQ(s->display.PanelColor, 0x808000u);
    EXPECT_EQ(s->display.ButtonColor, 0x112233u);
    EXPECT_EQ(s->display.ButtonColorFrom, 0x0000FFu);
    EXPECT_EQ(s->display.LabelColor, 0xFFFFFFu);  // absent: clWhite
    EXPECT_TRUE(s->display.LabelTransparent);
    EXPECT_EQ(s->flags.FlagTexts[0], "Start");
    // A user flag that the file does not list becomes empty.
    EXPECT_EQ(s->flags.FlagTexts[1], "");
    EXPECT_EQ(s->flags.FlagTexts[9], "Nine");
    // Flag 10 is absent from the file, so it takes its configured text. Flag 12 is present, so the
    // file's text replaces the configured one.
    EXPECT_EQ(s->flags.FlagTexts[10], "Tilt derivative alarm");
    EXPECT_EQ(s->flags.FlagTexts[12], "Standstill");
    EXPECT_EQ(s->flags.FlagTexts[16], "Cycle");
    EXPECT_EQ(s->flags.FlagsView, 2);
    EXPECT_EQ(s->cone.ConeTransmissionType, 2);
    // Transimission=1 sets memory-only.
    EXPECT_TRUE(s->cone.MemoryOnly);
    EXPECT_EQ(s->sibling.MiravoSendCount, 5);
    EXPECT_EQ(s->sibling.MiravoPath, "/opt/trelvo/Trelvo.exe");
    EXPECT_FALSE(s->sibling.MiravoEnable);
    // End codes are 1-based in the file and 0-based in memory. Code2 is absent and keeps its
    // built-in text.
    EXPECT_EQ(s->flags.EndCodeTexts[0], "Done");
    EXPECT_EQ(s->flags.EndCodeTexts[1], "Could not penetrate the soil any further.");
    EXPECT_EQ(s->flags.EndCodeTexts[9], "Ten");
}

TEST_F(SettingsTest, AFileWithoutFlagsEmptiesTheUserFlagsOnly) {
    writeIni("[Windows]\r\nNWin=1\r\n");
    LoadSettings(s->settings(), s->dissipation, s->session, texts);
    // Without a Flags section, the user flags 0 to 9 are all emptied. The system flags keep their
    // built-in texts, and flag 16 keeps one that is not in the configured table.
    for (int f = 0; f < 10; ++f) EXPECT_EQ(s->flags.FlagTexts[static_cast<std::size_t>(f)], "") << f;
    EXPECT_EQ(s->flags.FlagTexts[13], "Transmission lost");
    EXPECT_EQ(s->flags.FlagTexts[15], "Dissipation start");
    EXPECT_EQ(s->flags.FlagTexts[16], "Mechanical cone cycle start");
    EXPECT_EQ(s->display.GraphWindowCount, 1);
    EXPECT_EQ(s->display.DepthAxisTo, 10.0);
    EXPECT_EQ(s->test.MeasureInterval, 20);
    // A file with only NWin leaves the other defaults: axis end 10, interval 20, transmission type
    // -1 and no memory-only.
    EXPECT_EQ(s->cone.ConeTransmissionType, -1);
    EXPECT_FALSE(s->cone.MemoryOnly);
}

TEST_F(SettingsTest, HandEditedValuesAreClampedToTheDialogRanges) {
    struct Case {
        const char* text;
        int windows, channel1, channel3, dist, sendCount, view;
        double depthTo;
    };
    // Traced clamps: NWin 0 or -3 gives 1 and 9 gives 4. Window1=99 gives 15, Window3=-4 gives 1
    // and Window3=0 gives 3. Dist 0 gives 10 and 100000 gives 32000. SendCount 0 gives 1 and 500
    // gives 100. View 7 gives 3 and -1 gives 0.
    const Case cases[] = {
        {"[Windows]\r\nNWin=0\r\nWindow3=0\r\n", 1, 1, 3, 20, 1, 0, 10.0},
        {"[Windows]\r\nNWin=9\r\nWindow1=99\r\nWindow3=-4\r\n[Distance]\r\nDist=0\r\n", 4, 15, 1, 10, 1, 0, 10.0},
        {"[Windows]\r\nNWin=-3\r\n[Distance]\r\nDist=100000\r\n[Depth]\r\nMax=5\r\n", 1, 1, 3, 32000, 1, 0, 0.2},
        {"[Depth]\r\nMax=99999\r\n[MIRAVO]\r\nSendCount=0\r\n[Flags]\r\nView=7\r\n", 1, 1, 3, 20, 1, 3, 100.0},
        {"[Depth]\r\nMax=-1\r\n[MIRAVO]\r\nSendCount=500\r\n[Flags]\r\nView=-1\r\n", 1, 1, 3, 20, 100, 0, -0.2},
        {"[Depth]\r\nMin=250\r\nMax=0\r\n", 1, 1, 3, 20, 1, 0, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        *s = SettingsFileParts();
        writeIni(c.text);
        LoadSettings(s->settings(), s->dissipation, s->session, texts);
        EXPECT_EQ(s->display.GraphWindowCount, c.windows);
        EXPECT_EQ(s->display.GraphWindows[1].Channel, c.channel1);
        EXPECT_EQ(s->display.GraphWindows[3].Channel, c.channel3);
        EXPECT_EQ(s->test.MeasureInterval, c.dist);
        EXPECT_EQ(s->sibling.MiravoSendCount, c.sendCount);
        EXPECT_EQ(s->flags.FlagsView, c.view);
        EXPECT_EQ(s->display.DepthAxisFrom, 0.0);
        EXPECT_DOUBLE_EQ(s->display.DepthAxisTo, c.depthTo);
        // Whatever the file holds, the axis span is never shorter than kMinDepthRange, allowing
        // for rounding.
        EXPECT_GE(std::fabs(s->display.DepthAxisTo - s->display.DepthAxisFrom), kMinDepthRange - 1e-12);
    }
}

TEST_F(SettingsTest, ALevelThatIsNoNumberEndsItsSection) {
    // Channel2=abc stops the Level2 section. Channel3=7 after it is not read, while the next
    // section is still read.
    writeIni("[Level2]\r\nChannel1=60\r\nChannel2=abc\r\nChannel3=7\r\n[MinValue]\r\nChannel3=-0.2\r\n");
    LoadSettings(s->settings(), s->dissipation, s->session, texts);
    EXPECT_EQ(s->channels.ChannelLevel2[1], 60);
    EXPECT_EQ(s->channels.ChannelLevel2[2], 0.5);  // kept
    EXPECT_EQ(s->channels.ChannelLevel2[3], 2.5);  // kept: reading stopped
    EXPECT_EQ(s->channels.ChannelMinValue[3], -0.2);
}

TEST_F(SettingsTest, ABrokenValueInTheWindowGroupShowsTheErrorAndStopsThatGroupOnly) {
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(&prompter);
    writeIni(
        "[Windows]\r\nNWin=2\r\nWindow1=x7\r\nWindow2=4\r\n[General]\r\nAlarmsSet=1\r\nLatitude=S\r\n"
        "[End Codes]\r\nCode3=Three\r\n");
    LoadSettings(s->settings(), s->dissipation, s->session, texts);
    // The broken Window1 value raises one error box with entry 0 of the configured texts and only
    // an OK button.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, platform::MsgKind::Error);
    EXPECT_EQ(prompter.shown[0].text, "Data ini file error");
    EXPECT_EQ(prompter.shown[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(s->display.GraphWindowCount, 2);         // read before the fault
    // After the fault, Window2 keeps its default of 2. AlarmsSet in the next section is not
    // applied either, yet Latitude and the end codes are still read.
    EXPECT_EQ(s->display.GraphWindows[2].Channel, 2);  // not read after it
    EXPECT_FALSE(s->alarms.AlarmsSetManually);
    EXPECT_EQ(s->test.TestLatitude, "S");  // still read
    EXPECT_EQ(s->flags.EndCodeTexts[2], "Three");
}

TEST_F(SettingsTest, TallyRestartsOnANewDay) {
    writeIni("[Header]\r\nTallyNumber=4\r\nTallyNumberDate=01.01.1999\r\n");
    LoadSettings(s->settings(), s->dissipation, s->session, texts);
    // A stored date that is not today restarts the tally at 1 and stamps the fixed clock's day.
    EXPECT_EQ(s->test.TallyNumber, 1);
    EXPECT_EQ(s->test.TallyNumberDate, todayDateText());
}

TEST_F(SettingsTest, SaveWritesTheKeysAsExistingFilesSpellThem) {
    s->display.GraphWindowCount = 2;
    s->test.TestHeader.OperatorName = "Op";
    s->display.SavedDepthMax = 12.345;
    s->channels.ChannelLevel1[1] = 12.5;
    s->sibling.MiravoPath = "/opt/t.exe";
    s->flags.FlagTexts[3] = "Sys4";
    ASSERT_TRUE(SaveSettings(s->settings(), s->session));
    const std::string today = todayDateText();
    // The expected text fixes section order, key spellings and number formats. SavedDepthMax
    // 12.345 is written as Max=1234, cut to whole hundredths.
    std::string expected =
        "[Windows]\r\nNWin=2\r\nWindow1=1\r\nWindow2=2\r\nWindow3=3\r\nWindow4=4\r\n"
        "[General]\r\nSoundingType=0\r\nOperator=Op\r\nProjectNo=\r\nAlarmsSet=0\r\nLatitude=N\r\nLongitude=E\r\n"
        "[Depth]\r\nJed=0\r\nMin=0\r\nMax=1234\r\n"
        "[Distance]\r\nDist=20\r\n"
        "[Level1]\r\nChannel1=12.5\r\nChannel2=0.1\r\nChannel3=0.5\r\nChannel4=10\r\nChannel5=10\r\n"
        "Channel6=100\r\nChannel7=20\r\nChannel8=50\r\nChannel9=25\r\nChannel10=1\r\nChannel11=50\r\n"
        "Channel12=1\r\nChannel13=10\r\nChannel14=5000\r\nChannel15=50\r\n"
        "[Level2]\r\nChannel1=50\r\nChannel2=0.5\r\nChannel3=2.5\r\nChannel4=20\r\nChannel5=20\r\n"
        "Channel6=200\r\nChannel7=50\r\nChannel8=500\r\nChannel9=50\r\nChannel10=2\r\nChannel11=100\r\n"
        "Channel12=100\r\nChannel13=20\r\nChannel14=10000\r\nChannel15=200\r\n"
        "[MinValue]\r\nChannel1=0\r\nChannel2=0\r\nChannel3=-0.1\r\nChannel4=0\r\nChannel5=0\r\n"
        "Channel6=0\r\nChannel7=0\r\nChannel8=0\r\nChannel9=0\r\nChannel10=0\r\nChannel11=0\r\n"
        "Channel12=0\r\nChannel13=0\r\nChannel14=0\r\nChannel15=0\r\n"
        "[Fonts]\r\nName=Ms Sans Serif\r\n"
        "[Header]\r\nTallyNumber=1\r\nTallyNumberDate=" +
        today +
        "\r\n"
        "[Font]\r\nBold=1\r\n"
        "[Color]\r\nPanel=clNavy\r\nBtn=$00F3A080\r\nBtnE=$00F3A080\r\nLab=clWhite\r\nLabF=clBlack\r\nLabT=0\r\n"
        "[ColorFrom]\r\nBtn=$00F7E2CD\r\n"
        "[Flags]\r\n0=Alarm, Tilt Derivative\r\n1=Point Resistance Alarm\r\n2=System3\r\n3=Sys4\r\n"
        "4=System5\r\n5=User1\r\n6=User2\r\n7=User3\r\n8=User4\r\n9=User5\r\n10=Tilt derivative alarm\r\n"
        "11=Point resistance alarm\r\n12=Depth unchanged for 5 second\r\n13=Transmission lost\r\n"
        "14=End of test\r\n15=Dissipation start\r\nView=0\r\n"
        "[Global]\r\nTransmissionType=-1\r\nTransimission=0\r\n"
        "[MIRAVO]\r\nSendCount=1\r\nPath=/opt/t.exe\r\nEnable=1\r\n"
        "[End Codes]\r\nCode1=The test are ended without any stop in the ground.\r\n"
        "Code2=Could not penetrate the soil any further.\r\nCode3=Stop against a stone or a stone block.\r\n"
        "Code4=Stop against a stone or stone block or rock.\r\nCode5=Stop against probably the rock.\r\n"
        "Code6=The test are aborted.\r\nCode7=No description.\r\nCode8=No description.\r\n"
        "Code9=No description.\r\nCode10=No description.\r\n";
    EXPECT_EQ(readFile(s->session.IniFileName), expected);

    // And it loads back to the same values.
    SettingsFileParts t;
    LoadSettings(t.settings(), t.dissipation, t.session, texts);
    EXPECT_EQ(t.display.GraphWindowCount, 2);
    EXPECT_EQ(t.test.TestHeader.OperatorName, "Op");
    // 1234 hundredths load back as 12.34, so the third decimal of 12.345 does not survive a save.
    EXPECT_EQ(t.display.DepthAxisTo, 12.34);
    EXPECT_EQ(t.channels.ChannelLevel1, s->channels.ChannelLevel1);
    EXPECT_EQ(t.channels.ChannelMinValue, s->channels.ChannelMinValue);
    EXPECT_EQ(t.flags.FlagTexts, s->flags.FlagTexts);
    EXPECT_EQ(t.display.PanelColor, s->display.PanelColor);
    EXPECT_EQ(t.display.ButtonColorFrom, s->display.ButtonColorFrom);
    EXPECT_EQ(t.sibling.MiravoPath, "/opt/t.exe");
}

// The test folder and the sibling product's path read back exactly from Vardex.ini: Windows-1250 for
// a path the code page holds, the exact form for Cyrillic and Chinese ones.
TEST_F(SettingsTest, PathsReadBackExactlyWhateverTheirLetters) {
    // The three folders cover letters the single-byte code page holds and letters it does not.
    // Either kind must read back equal.
    for (const char* folder : {"/home/jan/Zażółć/", "/home/ivan/Измерения/", "/home/li/测量/"}) {
        SCOPED_TRACE(folder);
        s->folders.TestDataDir = folder;
        s->sibling.MiravoPath = std::string(folder) + "Trelvo.exe";
        ASSERT_TRUE(WriteBasicSettings(s->alarms, s->folders, s->cone, s->session, 1));
        ASSERT_TRUE(SaveSettings(s->settings(), s->session));
        // Only the first folder is checked for its byte form in the file. The others are checked
        // by reading back alone.
        if (std::string_view(folder).find("Za") != std::string_view::npos) {
            EXPECT_NE(readFile(s->session.IniFileName).find("DataDir=/home/jan/Za\xBF\xF3\xB3\xE6/\r\n"),
                      std::string::npos);
        }
        SettingsFileParts t;
        // The data folder comes back through ReadBasicSettings and the sibling path through
        // LoadSettings, so both readers are covered from one file.
        t.session.IniFileName = s->session.IniFileName;
        ReadBasicSettings(t.alarms, t.folders, t.cone, t.session.IniFileName);
        LoadSettings(t.settings(), t.dissipation, t.session, texts);
        EXPECT_EQ(t.folders.TestDataDir, folder);
        EXPECT_EQ(t.sibling.MiravoPath, std::string(folder) + "Trelvo.exe");
    }
}

TEST_F(SettingsTest, SaveKeepsUnknownKeysAndTheDistanceOfAMechanicalCone) {
    writeIni("[Distance]\r\nDist=35\r\n[Dump]\r\nLastSelectedConeType=2\r\n");
    s->test.MeasureInterval = 10;
    s->session.ConeSearchResult.ConeType = conelink::ConeTypeMechanical;
    ASSERT_TRUE(SaveSettings(s->settings(), s->session));
    const std::string text = readFile(s->session.IniFileName);
    // With a mechanical cone, saving leaves the file's Dist=35 in place rather than the interval
    // of 10. The unknown section survives the rewrite.
    EXPECT_NE(text.find("[Distance]\r\nDist=35\r\n"), std::string::npos);
    EXPECT_NE(text.find("[Dump]\r\nLastSelectedConeType=2\r\n"), std::string::npos);
}

TEST_F(SettingsTest, BasicSettings) {
    struct Case {
        const char* port;
        int expected;
    };
    // Ports outside 1 to 256, or not a number, give 1: "0", "300" and "x" give 1, while "256" and
    // "7" pass through.
    for (const Case& c : {Case{"0", 1}, Case{"300", 1}, Case{"256", 256}, Case{"7", 7}, Case{"x", 1}}) {
        writeIni(std::string("[COMM]\r\nPort=") + c.port +
                 "\r\n[Test]\r\nMaxTiltAngle=12.5abc\r\n"
                 "MaxPointResistance=abc\r\n[Cone]\r\nLast=4\r\n");
        EXPECT_EQ(ReadBasicSettings(s->alarms, s->folders, s->cone, s->session.IniFileName), c.expected) << c.port;
    }
    // "12.5abc" reads its leading number, 12.5. "abc" has none and gives 0.
    EXPECT_EQ(s->alarms.MaxTiltAngle, 12.5);       // read up to the fault
    EXPECT_EQ(s->alarms.MaxPointResistance, 0.0);  // no number at all
    EXPECT_EQ(s->cone.LastConeIndex, 4);
    // An empty DataDir gives the documents folder + "/Terrava", created.
    EXPECT_EQ(s->folders.TestDataDir, tmp.filePath("home").toStdString() + "/Documents/Terrava/");
    EXPECT_TRUE(QDir(tmp.filePath("home/Documents/Terrava")).exists());

    // An empty file gives the defaults: tilt 5, resistance 20 and no last cone.
    writeIni("");
    ReadBasicSettings(s->alarms, s->folders, s->cone, s->session.IniFileName);
    EXPECT_EQ(s->alarms.MaxTiltAngle, 5.0);
    EXPECT_EQ(s->alarms.MaxPointResistance, 20.0);
    EXPECT_EQ(s->cone.LastConeIndex, -1);

    s->alarms.MaxTiltAngle = 7.25;
    s->alarms.MaxPointResistance = 35;
    s->folders.TestDataDir = "/data/tests/";
    s->session.TestFileName = " ";  // does not sort after a single blank: not written
    ASSERT_TRUE(WriteBasicSettings(s->alarms, s->folders, s->cone, s->session, 3));
    // Numbers are written right-aligned in ten characters, tilt with one decimal and resistance
    // with two. 7.25 is written as 7.3, and it reads back as 7.3.
    EXPECT_EQ(readFile(s->session.IniFileName),
              "[Test]\r\nMaxTiltAngle=       7.3\r\nMaxPointResistance=     35.00\r\n[COMM]\r\nPort=3\r\n"
              "[Paths]\r\nDataDir=/data/tests/\r\n[Cone]\r\nLast=-1\r\n");
    s->session.TestFileName = "/data/tests/T1.CPT";
    ASSERT_TRUE(WriteBasicSettings(s->alarms, s->folders, s->cone, s->session, 3));
    EXPECT_NE(readFile(s->session.IniFileName).find("[Files]\r\nLastData=/data/tests/T1.CPT\r\n"), std::string::npos);
    ReadBasicSettings(s->alarms, s->folders, s->cone, s->session.IniFileName);
    EXPECT_EQ(s->alarms.MaxTiltAngle, 7.3);
    EXPECT_EQ(s->folders.TestDataDir, "/data/tests/");

    // WriteComPort changes only the port, and the next read returns it.
    ASSERT_TRUE(WriteComPort(s->session.IniFileName, 12));
    EXPECT_EQ(ReadBasicSettings(s->alarms, s->folders, s->cone, s->session.IniFileName), 12);
}

TEST_F(SettingsTest, UserUnits) {
    writeIni("[Units1]\r\nShortCut=kPa\r\nMultiplier=1000\r\nIndex=1\r\n");
    ReadUserUnits(s->channels, s->session.IniFileName);
    // Units1 comes from the file. Units not in the file keep their built-in shortcut and
    // multiplier.
    EXPECT_EQ(s->channels.UserUnits[1].ShortCut, "kPa");
    EXPECT_EQ(s->channels.UserUnits[1].Multiplier, 1000);
    EXPECT_EQ(s->channels.UserUnits[1].Index, 1);
    EXPECT_EQ(s->channels.UserUnits[14].ShortCut, "Ohm");
    EXPECT_EQ(s->channels.UserUnits[15].ShortCut, "kN");
    EXPECT_EQ(s->channels.UserUnits[15].Multiplier, 1.0);
    s->channels.UserUnits[7].Multiplier = 0.5;
    ASSERT_TRUE(WriteUserUnits(s->channels, s->session.IniFileName));
    ChannelTable t;
    ReadUserUnits(t, s->session.IniFileName);
    for (int c = 1; c <= kChannelCount; ++c) {
        EXPECT_EQ(t.UserUnits[static_cast<std::size_t>(c)].ShortCut,
                  s->channels.UserUnits[static_cast<std::size_t>(c)].ShortCut);
        EXPECT_EQ(t.UserUnits[static_cast<std::size_t>(c)].Multiplier,
                  s->channels.UserUnits[static_cast<std::size_t>(c)].Multiplier);
    }
    // The unit's section is written with its changed multiplier 0.5 and Index 0.
    EXPECT_NE(readFile(s->session.IniFileName)
                  .find("[Units7]\r\nShortCut=\xB0"
                        "C\r\nMultiplier=0.5\r\nIndex=0\r\n"),
              std::string::npos);
}

TEST_F(SettingsTest, FirstRunIsReportedOnce) {
    // The first call records FirstRun=0 under Flags, so every later call returns false.
    EXPECT_TRUE(IsFirstRun(s->session.IniFileName));
    EXPECT_FALSE(IsFirstRun(s->session.IniFileName));
    EXPECT_NE(readFile(s->session.IniFileName).find("[Flags]\r\nFirstRun=0\r\n"), std::string::npos);
}

TEST_F(SettingsTest, DissipationConfig) {
    const auto intervals = s->dissipation.DissipationIntervals;
    ReadDissipationConfig(s->dissipation, s->session.ExeFolder);  // no file: unchanged
    EXPECT_EQ(s->dissipation.DissipationIntervals, intervals);

    // Found whatever the case of its name; absent keys keep their values.
    writeFile(s->session.ExeFolder + "DISSCFG.INI", "[TABDISS]\r\nIntervals2=50\r\nSpeeds10=300\r\n");
    ReadDissipationConfig(s->dissipation, s->session.ExeFolder);
    // Keys are 1-based and arrays 0-based: Intervals2 sets index 1 and Speeds10 sets index 9.
    // Intervals3 is absent and keeps 200.
    EXPECT_EQ(s->dissipation.DissipationIntervals[1], 50);
    EXPECT_EQ(s->dissipation.DissipationIntervals[2], 200);
    EXPECT_EQ(s->dissipation.DissipationSpeeds[9], 300);

    // Written whole: existing keys in place, the others after them.
    ASSERT_TRUE(WriteDissipationConfig(s->dissipation, s->session.ExeFolder));
    // Keys already in the file stay first and in place. The remaining ones follow in index order.
    EXPECT_EQ(readFile(s->session.ExeFolder + "DISSCFG.INI"),
              "[TABDISS]\r\nIntervals2=50\r\nSpeeds10=300\r\nIntervals1=0\r\nSpeeds1=0\r\nSpeeds2=1\r\n"
              "Intervals3=200\r\nSpeeds3=2\r\nIntervals4=400\r\nSpeeds4=4\r\nIntervals5=800\r\nSpeeds5=8\r\n"
              "Intervals6=1600\r\nSpeeds6=16\r\nIntervals7=3200\r\nSpeeds7=32\r\nIntervals8=6400\r\n"
              "Speeds8=64\r\nIntervals9=12800\r\nSpeeds9=128\r\nIntervals10=25600\r\n");
    DissipationSettings t;
    ReadDissipationConfig(t, s->session.ExeFolder);
    EXPECT_EQ(t.DissipationIntervals, s->dissipation.DissipationIntervals);
    EXPECT_EQ(t.DissipationSpeeds, s->dissipation.DissipationSpeeds);
}

TEST_F(SettingsTest, NormalConRoundTripKeepsEveryByte) {
    std::mt19937 rng(99);
    std::string bytes(126, '\0');
    // A fixed seed gives the same 126 bytes on every run.
    for (auto& b : bytes) b = static_cast<char>(rng());
    bytes[0] = 9;
    const std::string path = normalConPath(s->folders);
    EXPECT_EQ(path, s->folders.DataFolder + "Normal.con");
    writeFile(path, bytes);
    ASSERT_TRUE(ReadNormalCon(s->cone, path));
    // The file is removed before writing, so the bytes compared come from WriteNormalCon alone.
    std::remove(path.c_str());
    ASSERT_TRUE(WriteNormalCon(s->cone, path));
    EXPECT_EQ(readFile(path), bytes);

    // A longer file gives its first 126 bytes.
    writeFile(path, bytes + "tail");
    ConeSettings t;
    ASSERT_TRUE(ReadNormalCon(t, path));
    // The extra tail is ignored. The block read equals the first read, byte for byte once
    // serialized.
    EXPECT_EQ(serialize(t.ConeParams), serialize(s->cone.ConeParams));
}

TEST_F(SettingsTest, ShortOrMissingNormalConLeavesTheBlockUnchanged) {
    s->cone.ConeParams.PRSF = 1234;
    const std::string path = normalConPath(s->folders);
    // A missing file and a 125-byte file both return false and leave every field of the block as
    // it was.
    EXPECT_FALSE(ReadNormalCon(s->cone, path));
    writeFile(path, std::string(125, '\x01'));
    EXPECT_FALSE(ReadNormalCon(s->cone, path));
    EXPECT_EQ(s->cone.ConeParams.PRSF, 1234);
    EXPECT_EQ(s->cone.ConeParams.ConeName, "0");
}

TEST_F(SettingsTest, NormalConWriteErrorIsReported) {
    std::string error;
    // Writing into a folder that does not exist fails and fills the error text.
    EXPECT_FALSE(WriteNormalCon(s->cone, tmp.filePath("missing/folder/Normal.con").toStdString(), &error));
    EXPECT_FALSE(error.empty());
}

// A disk that fills up while the block is written (here a file size limit) reports the error and
// keeps the cone of the last run.
TEST_F(SettingsTest, NormalConWriteThatRunsOutOfSpaceKeepsTheEarlierFile) {
    const std::string path = normalConPath(s->folders);
    s->cone.ConeParams.ConeName = "EARLIER";
    ASSERT_TRUE(WriteNormalCon(s->cone, path));
    const std::string before = readFile(path);
    ASSERT_EQ(before.size(), 126u);
    s->cone.ConeParams.ConeName = "LATER";
    std::string error;
    bool ok = true;
    {
        // The size limit holds only inside this block. The 126-byte block cannot be written under
        // 40, the call fails, and the earlier file stays byte-equal.
        platform::test::FileSizeLimit limit(40);
        ok = WriteNormalCon(s->cone, path, &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readFile(path), before);
}

TEST(ColorText, BothDirections) {
    struct Case {
        const char* text;
        uint32_t value;
        const char* written;
    };
    // Reading accepts names in any case, $00 hex with spaces and lower-case digits, and decimal
    // numbers. Writing uses the name when one matches, so 255 is written as clRed. -16777201 taken
    // as 32-bit is 4294967296 - 16777201 = 0xFF00000F, the same value as clBtnFace.
    const Case cases[] = {
        {"clNavy", 0x800000, "clNavy"},
        {"clwhite", 0xFFFFFF, "clWhite"},
        {"$00F3A080", 0xF3A080, "$00F3A080"},
        {" $00f7e2cd ", 0xF7E2CD, "$00F7E2CD"},
        {"255", 0xFF, "clRed"},
        {"clBtnFace", 0xFF00000F, "clBtnFace"},
        {"-16777201", 0xFF00000F, "clBtnFace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = stringToColor(c.text);
        ASSERT_TRUE(v);
        EXPECT_EQ(*v, c.value);
        EXPECT_EQ(colorToString(*v), c.written);
    }
    // A name without the cl prefix and an empty string give no colour. A value with no name is
    // written as $00 hex.
    EXPECT_FALSE(stringToColor("navy"));
    EXPECT_FALSE(stringToColor(""));
    EXPECT_EQ(colorToString(0x123456), "$00123456");
}

TEST(ExpandEnvPathTest, ExpandsKnownNamesAndTrims) {
    qputenv("TERRAVA_TEST_ROOT", "/srv/all users");
    qunsetenv("TERRAVA_TEST_UNKNOWN");
    // A set %NAME% is replaced and the surrounding spaces are trimmed. An unset name and a lone %
    // stay as text, and a 40000-character input gives an empty result.
    EXPECT_EQ(ExpandEnvPath("  %TERRAVA_TEST_ROOT%/Terrava  "), "/srv/all users/Terrava");
    EXPECT_EQ(ExpandEnvPath("%TERRAVA_TEST_UNKNOWN%/x"), "%TERRAVA_TEST_UNKNOWN%/x");
    EXPECT_EQ(ExpandEnvPath("100% %TERRAVA_TEST_ROOT%"), "100% /srv/all users");
    EXPECT_EQ(ExpandEnvPath(std::string(40000, 'a')), "");
}
