// The main window's logic without a window: the command states through the program's steps, the zoom,
// and what crosses to other programs (message numbers, copy-data names, the sample reference block).
#include "plotra/ControlStates.h"
#include "plotra/FileFilters.h"
#include "plotra/ProgramLinks.h"
#include "plotra/ViewScale.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

using namespace plotra;

namespace {

// The calls the main window makes on its command record, replayed in order by `run`.
enum class Step { NoTest, Load0, Load2, GraphChosen, HidePages };

// Starts from a default record and applies each step's setter in turn, so the result depends on
// the whole sequence. For example, NoTest then Load0 gives the loaded record with Dissipation test
// off.
MainControls run(const std::vector<Step>& steps) {
    MainControls c;
    for (Step s : steps) switch (s) {
        case Step::NoTest: SetButtonsNoTest(c); break;
        case Step::Load0: SetButtonsAfterLoad(c, 0); break;
        case Step::Load2: SetButtonsAfterLoad(c, 2); break;
        case Step::GraphChosen: SetButtonsGraphChosen(c); break;
        case Step::HidePages: HidePageButtons(c); break;
        }
    return c;
}

// The record with every command on, changed by `edit`.
MainControls expected(const std::function<void(MainControls&)>& edit) {
    // A default MainControls has every command on, so `edit` only lists what is switched off.
    MainControls c;
    edit(c);
    return c;
}

// Without a test, saving, the edit, graph and view menus, zoom, print, scale, title, the page
// buttons and the three tool bars are off. Everything else stays on.
void noTest(MainControls& c) {
    c.saveButton = c.editMenu = c.graphMenu = c.internationalItem = c.saveItem = c.saveAsItem = false;
    c.scaleItem = c.titleItem = c.viewMenu = false;
    c.zoomOutButton = c.zoomInButton = c.printButton = c.userScaleButton = c.titleButton = false;
    c.prevPageButton = c.nextPageButton = false;
    c.toolbarGraf = c.toolbarZomm = c.toolbarData = false;
}

// After a load, the edit and graph commands come on, but view, zoom, print, scale, title and the
// page buttons wait until a graph is chosen.
void loaded(MainControls& c) {
    c.scaleItem = c.titleItem = c.viewMenu = false;
    c.zoomOutButton = c.zoomInButton = c.printButton = c.userScaleButton = c.titleButton = false;
    c.prevPageButton = c.nextPageButton = false;
}

}  // namespace

TEST(ControlStates, FollowTheProgramThroughItsSteps) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        MainControls want;
    };
    // Each case names the state it checks. The "closed" case shows that NoTest undoes everything a
    // chosen graph switched on.
    const Case cases[] = {
        {"after creation", {Step::NoTest}, expected(noTest)},
        {"a test without dissipation runs", {Step::NoTest, Step::Load0}, expected([](MainControls& c) {
             loaded(c);
             c.dissipationItem = false;
         })},
        {"a test with dissipation runs", {Step::NoTest, Step::Load2}, expected(loaded)},
        {"a graph chosen", {Step::NoTest, Step::Load2, Step::GraphChosen}, expected([](MainControls&) {})},
        {"the dissipation view",
         {Step::NoTest, Step::Load2, Step::GraphChosen, Step::HidePages},
         expected([](MainControls& c) { c.prevPageButton = c.nextPageButton = false; })},
        {"back from the dissipation view by a graph",
         {Step::NoTest, Step::Load2, Step::GraphChosen, Step::HidePages, Step::GraphChosen},
         expected([](MainControls&) {})},
        {"closed after a graph was shown",
         {Step::NoTest, Step::Load2, Step::GraphChosen, Step::NoTest},
         expected(noTest)},
        // A second test without runs takes Dissipation test away again.
        {"a test without runs after one with runs",
         {Step::NoTest, Step::Load2, Step::GraphChosen, Step::NoTest, Step::Load0},
         expected([](MainControls& c) {
             loaded(c);
             c.dissipationItem = false;
         })},
    };
    // The case name is printed with a failure, so the failing step sequence can be found.
    for (const Case& c : cases) EXPECT_EQ(run(c.steps), c.want) << c.name;
}

// Previous is on only above page 1, and Next only below the last page. The empty PageTexts gives
// the "Page c/n" form, for example 2 of 4 giving "Page 2/4" with both buttons on.
TEST(ControlStates, PageButtonsFollowThePageWindow) {
    struct Case {
        int current, count;
        bool prev, next;
        const char* text;
    };
    const Case cases[] = {
        {1, 1, false, false, "Page 1/1"},
        {1, 4, false, true, "Page 1/4"},
        {2, 4, true, true, "Page 2/4"},
        {4, 4, true, false, "Page 4/4"},
    };
    for (const Case& c : cases) {
        MainControls controls;
        EXPECT_EQ(
            UpdatePageButtons(controls, presentation::PageCounters{c.count, c.current}, presentation::PageTexts{}),
            QString::fromLatin1(c.text));
        EXPECT_EQ(controls.prevPageEnabled, c.prev) << c.text;
        EXPECT_EQ(controls.nextPageEnabled, c.next) << c.text;
    }
}

// The start factor comes from a table of screen widths: 800→1, 1024→4, 1400→5.3, 1920→6.
TEST(ViewScale, StartFactorZoomAndFullPage) {
    EXPECT_EQ(startViewScaleFactor(800), 1);
    EXPECT_EQ(startViewScaleFactor(1024), 4);
    EXPECT_EQ(startViewScaleFactor(1400), 5.3);
    EXPECT_EQ(startViewScaleFactor(1920), 6);
    EXPECT_EQ(startViewScaleFactor(1366), 1);  // not in the table: the scale stays

    struct Zoom {
        double from, out;
    };
    // Zooming out maps 6→4, 3→2 and 1.5→1, but 3.75 goes to 2 rather than 2.5. Factors at or below
    // 1 stay as they are.
    for (const Zoom& z : {Zoom{6.0, 4}, Zoom{3.0, 2}, Zoom{1.5, 1}, Zoom{1.0, 1.0}, Zoom{0.5, 0.5}, Zoom{3.75, 2}})
        EXPECT_EQ(zoomedOut(z.from), z.out) << z.from;
    EXPECT_EQ(zoomedIn(4), 6);
    // Zooming in multiplies by 1.5 while the factor is below 10, so 9.9 may pass 10. At 10 it
    // stays.
    EXPECT_EQ(zoomedIn(9.9), 9.9 * 1.5);
    EXPECT_EQ(zoomedIn(10), 10);  // the limit

    // The full-page scale is 1.5 up to 800 pixels, 2 at 1024 and 2.5 from 1152, 640 included at
    // the low end.
    for (auto [width, scale] : {std::pair{800, 1.5}, {1024, 2.0}, {1152, 2.5}, {1280, 2.5}, {1366, 2.5}, {640, 1.5}})
        EXPECT_EQ(fullPageScale(width), scale) << width;
}

// The four message numbers must be distinct and lie within 0xC000–0xFFFF. A lookup by name must
// return the same number as the registration.
TEST(ProgramMessages, RegisteredNumbersAreSharedByNameAndDistinct) {
    const ProgramMessages m = registerProgramMessages();
    const std::set<uint32_t> numbers{m.KomunikatWspolny, m.BazaDanych, m.KartaOtworu, m.KartyOtworuInz};
    EXPECT_EQ(numbers.size(), 4u);
    for (uint32_t n : numbers) {
        EXPECT_GE(n, 0xC000u);
        EXPECT_LE(n, 0xFFFFu);
    }
    // Another program registering the same name, in any case, gets the same number.
    EXPECT_EQ(registeredMessageNumber("WM_BAZADANYCH"), m.BazaDanych);
}

// Surrounding blanks and the trailing NUL are dropped. A name that is not valid UTF-8 is read as
// Windows-1250 and returned as UTF-8. Blank or empty data gives an empty name.
TEST(CopyData, TheFileNameIsTrimmed) {
    struct Case {
        QByteArray bytes;
        std::string name;
    };
    const Case cases[] = {
        {QByteArray("/data/T1.CPT"), "/data/T1.CPT"},
        {QByteArray("  /data/T1.CPT \0", 16), "/data/T1.CPT"},  // blanks and the sender's NUL
        {QByteArray("\t\r\n/data/with space.cpd\r\n"), "/data/with space.cpd"},
        {QByteArray("/data/\xB9t.CPT"), "/data/\xC4\x85t.CPT"},  // Windows-1250 from an older sender
        {QByteArray("/data/\xC4\x85t.CPT"), "/data/\xC4\x85t.CPT"},
        {QByteArray(" \0 ", 3), ""},
        {QByteArray(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(fileNameFromCopyData(c.bytes), c.name) << c.bytes.toHex().constData();
}

// The reference replaces the test's extension with ".sam" and appends ";" and the sample number. A
// name without an extension gets ".sam" appended.
TEST(SampleReference, WrittenFromTheBlockStartWithItsNul) {
    struct Case {
        std::string test;
        int sample;
        QByteArray reference;
    };
    const Case cases[] = {
        {"/data/T1.CPT", 0, "/data/T1.sam;0"},  // the first sample is 0
        {"/data/T1.cpd", 12, "/data/T1.sam;12"},
        {"/da.ta/T1", 3, "/da.ta/T1.sam;3"},  // a dot in a folder is no extension
        {"/data/T1.old.CPT", 1, "/data/T1.old.sam;1"},
    };
    for (const Case& c : cases) {
        const QByteArray ref = palliskReference(c.test, c.sample);
        EXPECT_EQ(ref, c.reference);
        // The 0xAA fill shows which bytes the write touched.
        std::vector<char> block(32, '\xAA');
        ASSERT_TRUE(writeSharedReference(block.data(), block.size(), ref));
        QByteArray want = c.reference + '\0';
        // For example, "/data/T1.sam;0" is 14 bytes, so with its NUL 15 bytes are written and the
        // other 17 keep 0xAA.
        want += QByteArray(32 - want.size(), '\xAA');  // the rest of the block as it was
        EXPECT_EQ(QByteArray(block.data(), 32), want);
    }
}

// A reference and its NUL must fit in the block, and one that does not fit leaves every byte
// untouched. With sample 1 the 14 bytes plus the NUL fill the 15-byte block exactly.
TEST(SampleReference, ThatDoesNotFitIsNotWritten) {
    std::vector<char> block(15, '\xAA');
    const QByteArray ref = palliskReference("/data/T1.CPT", 10);  // 15 bytes, no room for its NUL
    EXPECT_FALSE(writeSharedReference(block.data(), block.size(), ref));
    EXPECT_EQ(QByteArray(block.data(), 15), QByteArray(15, '\xAA'));
    EXPECT_TRUE(writeSharedReference(block.data(), block.size(), palliskReference("/data/T1.CPT", 1)));
}

// The folder "Config/" is made under the program folder, together with its missing parents a and
// b.
TEST(SharedFolder, CreatedWithItsParents) {
    QTemporaryDir dir;
    const std::string program = dir.path().toStdString() + "/a/b/";
    const SharedFolders f = prepareSharedFolder(program);
    EXPECT_EQ(f.SharedFolder, program + "Config/");
    EXPECT_EQ(f.SharedFileName, program + "Config/SharedFiles.cfg");
    EXPECT_TRUE(QDir(QString::fromStdString(f.SharedFolder)).exists());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(f.SharedFileName)));  // neither read nor written
}

TEST(InstanceMutex, HeldOnlyWhileItsOwnerHoldsIt) {
    // A scope of this process's own makes the lock path its own, so no other test run holds the
    // same lock.
    qputenv("TERRAVA_IPC_SCOPE", QByteArray("mutex") + QByteArray::number(QCoreApplication::applicationPid()));
    EXPECT_FALSE(instanceMutexHeld(QStringLiteral("pallisk.exe")));
    {
        QLockFile held(instanceMutexPath(QStringLiteral("pallisk.exe")));
        ASSERT_TRUE(held.tryLock(0));
        // The program name is matched without regard to case, and a different name is not held.
        EXPECT_TRUE(instanceMutexHeld(QStringLiteral("Pallisk.EXE")));  // the name without case
        EXPECT_FALSE(instanceMutexHeld(QStringLiteral("other.exe")));
    }
    // The lock file's destructor at the end of the block released the lock.
    EXPECT_FALSE(instanceMutexHeld(QStringLiteral("pallisk.exe")));
    qunsetenv("TERRAVA_IPC_SCOPE");
}

// Each "description|patterns" pair becomes "description (patterns)". An upper-case pattern also
// gets its lower-case twin.
TEST(FileFilters, EachPairReadsAsOneDescriptionWithItsPatternsInBothCases) {
    EXPECT_EQ(fileDialogFilters(QStringLiteral(
                  "CPTdata format (*.CPD)|*.CPD|GEF (*.GEF)|*.GEF|AGS (*.AGS)|*.AGS|[u=u+0.1 MPa] (*.CPT)|*.CPT")),
              (QStringList{"CPTdata format (*.CPD *.cpd)", "GEF (*.GEF *.gef)", "AGS (*.AGS *.ags)",
                           "[u=u+0.1 MPa] (*.CPT *.cpt)"}));
    // Semicolons split patterns. A lower-case pattern ("*.tem", "*.b") gets no upper-case twin,
    // and "*.0*" has no letters to change.
    EXPECT_EQ(fileDialogFilters(QStringLiteral("Template (*.tem)|*.tem|GeoMil (*.0*)|*.0*|Plain|*.A;*.b")),
              (QStringList{"Template (*.tem)", "GeoMil (*.0*)", "Plain (*.A *.a *.b)"}));
}
