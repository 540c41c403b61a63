/*
 * Tests the classification and evaluation plug-in lists. Built test libraries are copied into the
 * program folder under method file names, and a scan loads each one. The scan keeps those that
 * export a usable name and reports each failure in a prompt before going on. The kept methods then
 * give file extensions, a FileType section in an INI file and a classification run, whose inputs
 * the test plug-in echoes back through channel 100. Evaluation methods take their channel lists
 * from evaluat.ini.
 */
#include "presentation/plugins/Methods.h"

#include "PresentationTestSupport.h"

#include <platform/IniFile.h>

#include <QFile>

using namespace presentation;
using presentation::testing::writeBytes;

namespace {

// install must run before scan: scan builds a new list each time, so it sees only the libraries
// already in the folder.
class PluginTest : public presentation::testing::PresentationTest {
protected:
    // Puts the built test plug-in `module` into the program folder as `name`.
    void install(const char* module, const std::string& name) {
        const QString from = QStringLiteral(PRESENTATION_PLUGIN_DIR "/") + module + ".so";
        ASSERT_TRUE(QFile::copy(from, QString::fromStdString(path(name)))) << module;
    }
    TListaKlasyfikacji scan() {
        TListaKlasyfikacji list(state->ProgramDir);
        list.LoadMethods(state->Texts);
        return list;
    }
};

}  // namespace

TEST_F(PluginTest, ScanListsGoodMethodsAndReportsTheOthersAndGoesOn) {
    struct Plugin {
        const char* module;
        const char* name;
    };
    // Each method's number comes from its file name: Metoda2.so gives 2, and metoda7.SO gives 7
    // despite its lower-case name and upper-case extension; Metoda21.so gives no method and no
    // prompt.
    const Plugin plugins[] = {
        {"plugin_failing_method", "Metoda1.so"},   {"plugin_named_method", "Metoda2.so"},
        {"plugin_misnamed_method", "Metoda3.so"},  {"plugin_empty_name_method", "Metoda4.so"},
        {"plugin_untouched_method", "metoda7.SO"}, {"plugin_long_name_method", "Metoda12.so"},
        {"plugin_named_method", "Metoda21.so"},  // beyond the numbers scanned
    };
    for (const Plugin& p : plugins) install(p.module, p.name);
    writeBytes(path("Metoda5.so"), "not a library");

    const TListaKlasyfikacji list = scan();
    // Three of the eight files remain, numbered 2, 7 and 12; the untouched module's name is the
    // preset the list hands it, since that module writes nothing.
    ASSERT_EQ(list.Items.size(), 3u);
    EXPECT_EQ(list.Items[0].Name, "Layered soil test method");
    EXPECT_EQ(list.Items[0].Number, 2);
    EXPECT_EQ(list.Items[0].Shared.Parameters[0], 0x5A);  // GetMethodParam filled its area
    EXPECT_EQ(list.Items[0].Shared.Parameters[PLOTRA_METHOD_PARAM_BYTES - 1], 0xA5);
    EXPECT_EQ(list.Items[1].Name, "metoda 1234567a9999");
    EXPECT_EQ(list.Items[1].Number, 7);
    EXPECT_EQ(list.Items[2].Name, std::string(80, 'L'));  // clamped to its field
    EXPECT_EQ(list.Current, 0);

    // Failing (1), misnamed (3), empty name (4) and not a library (5), in scan order.
    const QStringList texts = prompts.shownTexts();
    // The two load failures start with the file's path and carry the loader's message, which for
    // Metoda1 names the symbol it could not bind; the missing export and the empty name start with
    // Error instead.
    ASSERT_EQ(texts.size(), 4) << texts.join("\n").toStdString();
    EXPECT_TRUE(texts[0].startsWith(QString::fromStdString("I can not load " + path("Metoda1.so"))));
    EXPECT_TRUE(texts[0].contains("plotra_test_function_that_does_not_exist")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].startsWith("Error ")) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains("GetMethodName")) << texts[1].toStdString();
    EXPECT_TRUE(texts[2].startsWith("Error "));
    EXPECT_TRUE(texts[3].startsWith(QString::fromStdString("I can not load " + path("Metoda5.so"))));
}

// The extension is .b and the current method's number in two digits: 1 gives .b01, 12 gives .b12,
// 9 gives .b09 and 100 gives .b00.
TEST_F(PluginTest, ExtensionsAndFileTypes) {
    install("plugin_named_method", "Metoda1.so");
    install("plugin_untouched_method", "Metoda12.so");
    TListaKlasyfikacji list = scan();
    ASSERT_EQ(list.Items.size(), 2u);
    EXPECT_EQ(list.FileExtension(), ".b01");
    list.Current = 1;
    EXPECT_EQ(list.FileExtension(), ".b12");
    EXPECT_EQ(columnExtension(100), ".b00");
    EXPECT_EQ(columnExtension(9), ".b09");
    EXPECT_EQ(list.CurrentName(state->Texts), "metoda 1234567a9999");
    // One key per method under FileType: the extension without its dot, with the method's name as
    // the value.
    ASSERT_TRUE(list.SaveFileTypes(path("Methods.ini")));
    const platform::IniFile ini(path("Methods.ini"));
    EXPECT_EQ(ini.keys("FileType"), (std::vector<std::string>{"b01", "b12"}));
    EXPECT_EQ(ini.readString("FileType", "b01", ""), "Layered soil test method");

    // A folder that does not exist gives no methods; the list then answers None and the extension
    // .bar.
    TListaKlasyfikacji none(path("empty"));
    none.LoadMethods(state->Texts);
    EXPECT_EQ(none.CurrentName(state->Texts), "None");
    EXPECT_EQ(none.FileExtension(), ".bar");
}

// With no methods scanned, the run returns false after one warning. Once a method is scanned and
// selected, it runs, clears ClassificationDone, names the soil column's method and sets the column
// extension from the method's number, 3 here.
TEST_F(PluginTest, ClassificationRunsTheSelectedMethod) {
    EXPECT_FALSE(RunClassification(*state));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "Identification method not selected or method unknown!");
    EXPECT_EQ(prompts.shown[0].title, "Warning");

    install("plugin_named_method", "Metoda3.so");
    state->ClassificationMethods = scan();
    TDaneSondowania& s = state->CurrentSounding;
    s.NeedChannel(ChannelQc)[0] = 2.5f;
    s.Count = 4;
    s.Predriling = 1.25f;
    // Channel 100 must exist before the run, as the plug-in copies its results there only when the
    // table has it: 4 samples, qc 2.5 × 1000 = 2500, pre-drilling 1.25 × 100 = 125, and 1 for
    // depths shared by entries 0 and 102.
    s.NeedChannel(100);
    state->Options.ClassificationDone = true;
    ASSERT_TRUE(RunClassification(*state));
    // What the method was given: the sample count, qc through the channel table, the pre-drilling depth
    // and the depths at both ends of the table.
    const float* seen = s.channel(100);
    EXPECT_FLOAT_EQ(seen[0], 4.0f);
    EXPECT_FLOAT_EQ(seen[1], 2500.0f);
    EXPECT_FLOAT_EQ(seen[2], 125.0f);
    EXPECT_FLOAT_EQ(seen[3], 1.0f);
    EXPECT_FALSE(state->Options.ClassificationDone);
    EXPECT_EQ(state->SoilColumn.Method, "Layered soil test method");
    EXPECT_EQ(state->ColumnFileExt, ".b03");
}

// Eval2 fails and is reported once. Under key 3, the section named after the method gives the
// channels: the unreadable x is skipped, so 11 comes third, and the 33 numbers are cut to
// kMaxEvaluationChannels. [Channels] gives the main channel, 12.
TEST_F(PluginTest, EvaluationMethodsAndTheirChannels) {
    install("plugin_evaluation", "Eval1.so");
    install("plugin_failing_method", "Eval2.so");
    std::string list = "1,2,x,11";
    for (int i = 0; i < 30; ++i) list += "," + std::to_string(i);
    writeBytes(path("evaluat.ini"), "[Layered soil test method]\r\n3=" + list + "\r\n[Channels]\r\n3=12\r\n");
    TListaOcen evals(state->ProgramDir);
    evals.LoadMethods(state->Texts);
    ASSERT_EQ(evals.Items.size(), 1u);
    EXPECT_EQ(evals.Items[0].Number, 3);
    EXPECT_EQ(evals.Items[0].Name, "Test settlement evaluation");
    EXPECT_EQ(prompts.shown.size(), 1u);  // the failing library
    evals.ReadChannels("Layered soil test method");
    ASSERT_EQ(evals.Items[0].Channels.size(), static_cast<std::size_t>(kMaxEvaluationChannels));
    EXPECT_EQ(evals.Items[0].Channels[0], 1);
    EXPECT_EQ(evals.Items[0].Channels[2], 11);
    EXPECT_EQ(evals.Items[0].MainChannel, 12);
    // A method without a section empties the list but leaves the main channel. With the file
    // removed, the main channel falls back to 49.
    evals.ReadChannels("Other");
    EXPECT_TRUE(evals.Items[0].Channels.empty());
    EXPECT_EQ(evals.Items[0].MainChannel, 12);
    QFile::remove(QString::fromStdString(path("evaluat.ini")));
    evals.ReadChannels("Layered soil test method");
    EXPECT_EQ(evals.Items[0].MainChannel, 49);
}

// The first byte is the length: 250 is read only as far as the three bytes that follow, and the
// third argument caps the result again. One blank is refused as a name; two blanks are accepted.
TEST(PluginNames, ShortStringsAreReadWithinTheirField) {
    const unsigned char over[] = {250, 'a', 'b', 'c'};
    EXPECT_EQ(shortStringName(over, sizeof over, 80), "abc");
    const unsigned char exact[] = {2, 'x', 'y', 'z'};
    EXPECT_EQ(shortStringName(exact, sizeof exact, 80), "xy");
    EXPECT_EQ(shortStringName(exact, sizeof exact, 1), "x");
    EXPECT_FALSE(nameAccepted(""));
    EXPECT_FALSE(nameAccepted(" "));
    EXPECT_TRUE(nameAccepted("  "));
    EXPECT_TRUE(nameAccepted("a"));
}
