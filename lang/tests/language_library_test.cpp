// The four language libraries, loaded one at a time with dlopen: their export sets, how each export
// fills a caller's table, and the texts themselves.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ElfDynamic.h"
#include "ExpectedExports.h"

namespace langtest {
namespace {

using ExportFn = void (*)(const char**, std::int32_t);

// One row per library. The export test checks the list function and the three totals against each
// other, so changing a list in ExpectedExports.h means changing its totals here too.
struct LibraryCase {
    const char* name;
    const char* path;
    // A function pointer rather than the vector itself, so each row only refers to the single list
    // kept in that function's local static.
    const std::vector<ExportSpec>& (*exports)();
    int exportCount;
    int slotCount;
    int emptyExportCount;
};

// Lets gtest print a parameter as the library name in failure messages, instead of a dump of the
// struct's bytes.
void PrintTo(const LibraryCase& c, std::ostream* os) { *os << c.name; }

// The path macros must be defined when this file is compiled. Each one names the shared object
// that dlopen and readElfDynamic open for that row.
const LibraryCase kLibraries[] = {
    {"VardexLNG", VARDEXLNG_PATH, &VardexLNGExports, 71, 490, 18},
    {"PelmoraLNG", PELMORALNG_PATH, &PelmoraLNGExports, 22, 279, 3},
    {"PlotraLNG", PLOTRALNG_PATH, &PlotraLNGExports, 94, 620, 22},
    {"KeepsyLNG", KEEPSYLNG_PATH, &KeepsyLNGExports, 6, 153, 0},
};

// Searches the rows in order by their name field. An unknown name throws std::invalid_argument
// carrying that name, and gtest reports this as a failure of the calling test.
const LibraryCase& library(const std::string& name) {
    for (const LibraryCase& lib : kLibraries)
        if (name == lib.name) return lib;
    throw std::invalid_argument(name);
}

// One library loaded privately (RTLD_LOCAL), so that the libraries' equal export names never meet.
class LoadedLibrary {
public:
    // RTLD_NOW resolves every undefined symbol at load time. A library with an unresolvable
    // dependency therefore fails here and SetUp reports dlerror, instead of failing later inside a
    // call.
    explicit LoadedLibrary(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedLibrary() {
        // A failed dlopen leaves handle_ null, and only a real handle is closed.
        if (handle_ != nullptr) dlclose(handle_);
    }
    // Copying is removed so that one handle is never closed twice.
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool ok() const { return handle_ != nullptr; }
    // Returns null when the name is not found. Callers check ok() before using this.
    ExportFn get(const char* name) const { return reinterpret_cast<ExportFn>(dlsym(handle_, name)); }

private:
    void* handle_;
};

// Every text of an export, as a full call stores it.
std::vector<const char*> fullTable(ExportFn fn, int slots) {
    // Allocates at least one element, so a zero-slot export still gets a valid pointer. High is
    // the last index: 4 slots give 4 elements and High 3, while 0 slots give 1 element and High 0,
    // which the fill test expects to stay null.
    std::vector<const char*> table(static_cast<std::size_t>(std::max(slots, 1)), nullptr);
    fn(table.data(), static_cast<std::int32_t>(table.size()) - 1);
    return table;
}

class LanguageLibraryTest : public ::testing::TestWithParam<LibraryCase> {
protected:
    void SetUp() override {
        // Each test gets a fresh load. The fixture destroys lib_ after the test, and that closes
        // the handle.
        lib_ = std::make_unique<LoadedLibrary>(GetParam().path);
        ASSERT_TRUE(lib_->ok()) << dlerror();
    }

    ExportFn fn(const ExportSpec& e) const {
        ExportFn f = lib_->get(e.name);
        // Uses EXPECT rather than ASSERT because a fatal assertion cannot be used in a function
        // that returns a value. Each caller asserts on the result itself.
        EXPECT_NE(f, nullptr) << e.name;
        return f;
    }

    std::unique_ptr<LoadedLibrary> lib_;
};

TEST_P(LanguageLibraryTest, ExportsExactlyTheListedFunctions) {
    const LibraryCase& c = GetParam();
    std::set<std::string> expected;
    int slots = 0;
    int empty = 0;
    for (const ExportSpec& e : c.exports()) {
        expected.insert(e.name);
        slots += e.slots;
        empty += e.slots == 0 ? 1 : 0;
    }
    EXPECT_EQ(static_cast<int>(c.exports().size()), c.exportCount);
    // The set drops repeated names, so its size falls below exportCount exactly when a name is
    // listed twice.
    EXPECT_EQ(static_cast<int>(expected.size()), c.exportCount) << "an export is listed twice";
    EXPECT_EQ(slots, c.slotCount);
    EXPECT_EQ(empty, c.emptyExportCount);

    const auto elf = readElfDynamic(c.path);
    ASSERT_TRUE(elf.has_value()) << c.path;
    // Requires exact equality, so both a missing export and any extra defined global or weak
    // symbol fail.
    EXPECT_EQ(elf->exportedSymbols, expected);
}

TEST_P(LanguageLibraryTest, EveryExportFillsExactlyItsSlotsAndNoMore) {
    // The sentinel's address differs from any text the library stores, so an untouched element is
    // recognised by comparing pointers.
    static const char kSentinel[] = "sentinel";
    constexpr int kGuard = 8;
    for (const ExportSpec& e : GetParam().exports()) {
        SCOPED_TRACE(e.name);
        ExportFn f = fn(e);
        ASSERT_NE(f, nullptr);
        const int elements = std::max(e.slots, 1);

        // The caller's own High, with guard elements after the table.
        std::vector<const char*> table(static_cast<std::size_t>(elements + kGuard), kSentinel);
        // A zero-slot export gets one null element and High 0, and that element must still be null
        // after the call.
        if (e.slots == 0) table[0] = nullptr;
        // With 4 slots there are 4 elements, High is 3, and the guards sit at indices 4 to 11.
        f(table.data(), elements - 1);
        for (int i = 0; i < e.slots; ++i) {
            EXPECT_NE(table[i], nullptr) << "slot " << i;
            EXPECT_NE(table[i], kSentinel) << "slot " << i;
        }
        if (e.slots == 0) {
            EXPECT_EQ(table[0], nullptr);
        }
        for (int i = elements; i < elements + kGuard; ++i) EXPECT_EQ(table[i], kSentinel) << "guard " << i;

        // A High beyond the slot count still stores only the export's slots.
        std::vector<const char*> wide(static_cast<std::size_t>(elements + kGuard), kSentinel);
        // High now points at the last guard, 11 for an export with 4 slots, yet indices 4 to 11
        // must still hold the sentinel.
        f(wide.data(), elements + kGuard - 1);
        // A second call must hand out the same pointers as the first, not just equal texts.
        for (int i = 0; i < e.slots; ++i) EXPECT_EQ(wide[i], table[i]) << "slot " << i;
        for (int i = e.slots; i < elements + kGuard; ++i) EXPECT_EQ(wide[i], kSentinel) << "beyond " << i;
    }
}

TEST_P(LanguageLibraryTest, ShorterTableIsNeverOverrun) {
    static const char kSentinel[] = "sentinel";
    for (const ExportSpec& e : GetParam().exports()) {
        SCOPED_TRACE(e.name);
        ExportFn f = fn(e);
        ASSERT_NE(f, nullptr);
        const std::vector<const char*> full = fullTable(f, e.slots);
        // Tries three short Highs: -1 stores nothing, 0 stores only slot 0, and slots-2 stops one
        // short of the last slot. With 1 slot the third value is -1 again, and with 0 slots it is
        // -2, which is skipped.
        for (int high : {-1, 0, e.slots - 2}) {
            if (high < -1) continue;
            // Adds two spare elements past the larger of slots and 1, so a write past High or past
            // the slot count shows up as a changed sentinel.
            std::vector<const char*> table(static_cast<std::size_t>(std::max(e.slots, 1) + 2), kSentinel);
            f(table.data(), high);
            for (int i = 0; i < static_cast<int>(table.size()); ++i) {
                // An element is filled only where both limits allow it: with 5 slots and High 3,
                // indices 0 to 3 are filled and the rest must be untouched.
                if (i <= high && i < e.slots) {
                    EXPECT_EQ(table[i], full[i]) << "high " << high << " slot " << i;
                } else {
                    EXPECT_EQ(table[i], kSentinel) << "high " << high << " element " << i;
                }
            }
        }
        f(nullptr, std::max(e.slots, 1) - 1);  // a null table stores nothing and must not crash
    }
}

TEST_P(LanguageLibraryTest, EqualTextsShareAPointerOnlyWithinTheirExport) {
    std::map<const char*, std::string> owner;  // text pointer -> export that stores it
    for (const ExportSpec& e : GetParam().exports()) {
        SCOPED_TRACE(e.name);
        ExportFn f = fn(e);
        ASSERT_NE(f, nullptr);
        const std::vector<const char*> t = fullTable(f, e.slots);
        for (int i = 0; i < e.slots; ++i) {
            for (int j = i + 1; j < e.slots; ++j) {
                // Within one export, equal texts must share one pointer and different texts must
                // have different pointers.
                const bool sameText = std::strcmp(t[i], t[j]) == 0;
                EXPECT_EQ(sameText, t[i] == t[j]) << "slots " << i << " and " << j;
            }
            // The first export to store a pointer claims it. A repeat from the same export is
            // accepted, but one from another export fails.
            auto [it, inserted] = owner.emplace(t[i], e.name);
            if (!inserted) {
                EXPECT_EQ(it->second, e.name) << "slot " << i << " shares its text with another export";
            }
        }
    }
}

// Names each instance after its library, so test names end in /VardexLNG rather than an index.
INSTANTIATE_TEST_SUITE_P(Libraries, LanguageLibraryTest, ::testing::ValuesIn(kLibraries),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts picked for what is easy to get wrong: inner double quotes, leading and trailing blanks, CR
// and LF, Windows-1250 letters, "??" sequences and slots without a text.
struct TextCase {
    // Library name as it appears in kLibraries; library() resolves it.
    const char* library;
    const char* exportName;
    // Index of the checked slot. The table is sized slot + 1, and the export is called with High
    // equal to slot.
    int slot;
    std::string bytes;
};

// The \? escape keeps the two question marks in the filter text from forming a trigraph in
// language modes that still translate them.
const TextCase kTexts[] = {
    {"VardexLNG", "LfABORTFRM", 1, "ABORT"},
    {"VardexLNG", "LuCOMFRM", 4, " prompt..."},
    {"VardexLNG", "LuCOMFRM", 5, "Send command \""},
    {"VardexLNG", "LuCOMFRM", 6, "\" error"},
    {"VardexLNG", "LuCOMFRM", 7, "Waiting for \"OK\""},
    {"VardexLNG", "LfCOMOPT", 1, " COM &Port "},
    {"VardexLNG", "LfOPCWYSW", 7, "Depth range  Mi&n. "},
    {"VardexLNG", "LuInterpretacjaCPT", 3, "Possibly this is not a file generated\rby a memory cone"},
    {"VardexLNG", "LuDeklGlob", 0, "Point resistance"},
    {"VardexLNG", "LuDeklGlob", 22, "User5"},
    {"VardexLNG", "Lfaboutfrm", 10, "Ver. 4.00"},
    {"VardexLNG", "Lfaboutfrm", 19, ""},
    {"VardexLNG", "Lfaboutfrm", 20, "&OK"},
    {"VardexLNG", "LuREJFRM", 27, "Press OK to start ZERO TEST"},
    {"PelmoraLNG", "LfDeleteFrm", 2,
     "This operation will delete selected cone \r\nfrom database !!!\r\nDo you wish to continue ???"},
    {"PlotraLNG", "LuF_WybObiekt", 4, "Linia"},
    {"PlotraLNG", "LuF_WybObiekt", 5, "O\x9c X"},
    {"PlotraLNG", "LuF_WybObiekt", 6, "O\x9c Y"},
    {"PlotraLNG", "LuF_WybObiekt", 7, "K\xb9t obrotu: "},
    {"PlotraLNG", "LuInOut", 0, "Unknown \""},
    {"PlotraLNG", "LuInOut", 1, "\" file type"},
    {"PlotraLNG", "LuInOut", 5, ""},
    {"PlotraLNG", "LuInOut", 10, "v.d. Berg 2 (*.0?\?)"},
    {"PlotraLNG", "LuGRAFDLG", 2, "      Please choose channels...  "},
    {"PlotraLNG", "LuDefinicjeCPT", 8, " "},
    {"PlotraLNG", "LfZAKRDLG", 1, "Normalization\r\nshift [cm]"},
    {"PlotraLNG", "LfHeadopt", 26, "&Sleeve area  [cm^2]"},
    {"KeepsyLNG", "LfFindU", 9, "Go to \r\nselected \r\nfolder"},
};

TEST(LanguageLibraryTexts, HandPickedTextsMatchByteForByte) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(std::string(c.library) + " " + c.exportName + " slot " + std::to_string(c.slot));
        // Each case opens and closes its own handle, so cases from different libraries never share
        // a load.
        LoadedLibrary lib(library(c.library).path);
        ASSERT_TRUE(lib.ok()) << dlerror();
        ExportFn f = lib.get(c.exportName);
        ASSERT_NE(f, nullptr);
        std::vector<const char*> table(static_cast<std::size_t>(c.slot + 1), nullptr);
        f(table.data(), c.slot);
        ASSERT_NE(table[c.slot], nullptr);
        // The comparison stops at the first NUL byte of the stored text. The empty texts in the
        // list still need a non-null pointer, checked just above.
        EXPECT_EQ(std::string(table[c.slot]), c.bytes);
    }
}

TEST(LanguageLibraryTexts, RepeatedTextIsOnePointerAndEqualTextsOfTwoExportsAreNot) {
    LoadedLibrary lib(library("VardexLNG").path);
    ASSERT_TRUE(lib.ok()) << dlerror();

    // fullTable calls the export without a null check, so all three exports must be found before
    // any call.
    for (const char* name : {"LfColDlg", "LuCOMFRM", "LuCOMOPT"}) ASSERT_NE(lib.get(name), nullptr) << name;

    const auto colours = fullTable(lib.get("LfColDlg"), 27);
    // Four more slots of LfColDlg must hold the very pointer of slot 8, not just an equal text.
    for (int slot : {11, 14, 22, 24}) EXPECT_EQ(colours[slot], colours[8]) << "slot " << slot;
    EXPECT_STREQ(colours[8], "Automatic");

    const auto com = fullTable(lib.get("LuCOMFRM"), 18);
    EXPECT_EQ(com[8], com[9]);
    EXPECT_STREQ(com[9], "Please wait for test result...");

    const auto options = fullTable(lib.get("LuCOMOPT"), 4);
    EXPECT_STREQ(options[1], com[0]);  // "Connected" in both exports ...
    EXPECT_NE(options[1], com[0]);     // ... as two texts
}

// Each program needs its own language library and no other: the cone database program shares the
// device link with the field logger, and the link keeps its texts itself.
TEST(LanguageLibraryPrograms, EachProgramNeedsOnlyItsOwnLanguageLibrary) {
    struct ProgramCase {
        const char* path;
        const char* ownLibrary;
    };
    // The macros must name the built program binaries. Each row pairs a program with the soname
    // that it alone may need.
    const ProgramCase programs[] = {
        {VARDEX_PROGRAM, "libVardexLNG.so"},
        {PELMORA_PROGRAM, "libPelmoraLNG.so"},
        {PLOTRA_PROGRAM, "libPlotraLNG.so"},
    };
    for (const ProgramCase& p : programs) {
        SCOPED_TRACE(p.path);
        const auto elf = readElfDynamic(p.path);
        ASSERT_TRUE(elf.has_value());
        for (const LibraryCase& lib : kLibraries) {
            // Builds each soname as lib, the library name and .so, and requires it to match a
            // DT_NEEDED entry exactly.
            const std::string name = std::string("lib") + lib.name + ".so";
            const bool needed = std::find(elf->needed.begin(), elf->needed.end(), name) != elf->needed.end();
            // The result must be true only for the program's own library, so none of the three
            // programs may need libKeepsyLNG.so.
            EXPECT_EQ(needed, name == p.ownLibrary) << name;
        }
    }
}

}  // namespace
}  // namespace langtest
