#include "platform/IniFile.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

using namespace platform;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string path(const char* name = "test.ini") const { return dir.filePath(name).toStdString(); }

    void writeBytes(const std::string& bytes, const char* name = "test.ini") {
        QFile f(QString::fromStdString(path(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    std::string readBytes(const char* name = "test.ini") const {
        QFile f(QString::fromStdString(path(name)));
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        return f.readAll().toStdString();
    }
};

// Mixed line ends, comments, blank lines, unknown keys, a line without "=", text before the first
// section, Windows-1250 bytes and no line end at the very end.
const std::string kFixture =
    "; settings\r\n"
    "orphan=1\r\n"
    "\r\n"
    "[Main]\r\n"
    "Port = 3 \r\n"
    "Name=\t\"  Wiertło \xB9\xE8 \"  \n"
    "Unknown=keep me\r\n"
    "just a line\r\n"
    "; comment in Main\r\n"
    "\r\n"
    "[Display]\n"
    "Colour=$FF\n"
    "Hex=0x1A\n"
    "Float=  2.5e-3\n"
    "Empty=\n"
    "Bad=12x\n"
    "[main]\r\n"
    "Port=99";

TEST_F(IniFileTest, ReadsWithWindowsSemantics) {
    writeBytes(kFixture);
    IniFile ini(path());
    EXPECT_EQ(ini.readInteger("MAIN", "port", -1), 3);                            // names without case, trimmed
    EXPECT_EQ(ini.readString("main", "NAME", ""), "  Wiert\xC5\x82o \xB9\xE8 ");  // quotes stripped, bytes as-is
    EXPECT_EQ(ini.readString("Main", "Unknown", ""), "keep me");
    EXPECT_EQ(ini.readString("Main", "just a line", "def"), "def");  // no "=": not a key
    EXPECT_EQ(ini.readString("Main", "; comment in Main", "def"), "def");
    EXPECT_EQ(ini.readString("", "orphan", "def"), "def");  // before any section
    EXPECT_EQ(ini.readInteger("Display", "Colour", 0), 255);
    EXPECT_EQ(ini.readInteger("Display", "Hex", 0), 26);
    EXPECT_EQ(ini.readInteger("Display", "Bad", 7), 7);
    EXPECT_EQ(ini.readInteger("Display", "Empty", 7), 7);
    EXPECT_EQ(ini.readString("Display", "Empty", "def"), "");  // present but empty
    EXPECT_DOUBLE_EQ(ini.readFloat("Display", "Float", 0), 0.0025);
    EXPECT_EQ(ini.readFloat("Display", "Bad", 9999), 9999);
    EXPECT_TRUE(ini.readBool("Display", "Colour", false));
    EXPECT_FALSE(ini.readBool("Display", "Missing", false));
    EXPECT_TRUE(ini.readBool("Display", "Bad", true));
    EXPECT_TRUE(ini.sectionExists("DISPLAY"));
    EXPECT_FALSE(ini.sectionExists("Nope"));
    EXPECT_TRUE(ini.valueExists("display", "empty"));
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Main", "Display"}));  // first spelling, once
    EXPECT_EQ(ini.keys("main"), (std::vector<std::string>{"Port", "Name", "Unknown"}));
}

TEST_F(IniFileTest, QuotesAreStrippedOnlyWhenTheyMatch) {
    writeBytes("[S]\r\na=\"x\"\r\nb='y'\r\nc=\"z'\r\nd=\"\r\ne=\"\"\r\nf= \"in\" side\r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("S", "a", ""), "x");
    EXPECT_EQ(ini.readString("S", "b", ""), "y");
    EXPECT_EQ(ini.readString("S", "c", ""), "\"z'");
    EXPECT_EQ(ini.readString("S", "d", ""), "\"");
    EXPECT_EQ(ini.readString("S", "e", "def"), "");
    EXPECT_EQ(ini.readString("S", "f", ""), "\"in\" side");
}

// A value that begins and ends with the same quote is stored inside one more pair, so that reading it
// gives it back; saving what was read again changes nothing.
TEST_F(IniFileTest, QuotedValuesReadBackAsTheyWereWritten) {
    const std::string values[] = {"'y'", "\"x\"", "''", "\"\"\"", "'a\"", "plain", "\""};
    {
        IniFile ini(path());
        for (std::size_t i = 0; i < std::size(values); ++i) ini.writeString("S", "k" + std::to_string(i), values[i]);
        ASSERT_TRUE(ini.save());
    }
    IniFile back(path());
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(back.readString("S", "k" + std::to_string(i), ""), values[i]) << values[i];
    EXPECT_EQ(platform::iniValueText("'y'"), "\"'y'\"");
    EXPECT_EQ(platform::iniValueText("'a\""), "'a\"");
    EXPECT_EQ(platform::iniValueText("  7.3"), "  7.3");  // aligned numbers are written as they are
}

// Blanks at either end survive the exact form; the rest is as above.
TEST_F(IniFileTest, ExactValuesKeepTheirBlanks) {
    const std::string values[] = {"a'' b ", " lead", "\ttab\t", "'y'", "plain", ""};
    std::string text = "[S]\r\n";
    for (std::size_t i = 0; i < std::size(values); ++i)
        text += "k" + std::to_string(i) + "=" + platform::iniExactValueText(values[i]) + "\r\n";
    const IniFile ini = IniFile::fromText(text);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(ini.readString("S", "k" + std::to_string(i), "?"), values[i]) << values[i];
    EXPECT_EQ(platform::iniExactValueText("a'' b "), "\"a'' b \"");
}

// Changes of every kind to kFixture, and the text they give.
void editFixture(IniFile& ini) {
    ini.writeInteger("MAIN", "PORT", 4);      // rewritten in place, the file's spelling kept
    ini.writeString("Main", "Added", "x y");  // after the last key of the section
    ini.writeBool("Display", "Flag", true);   // after "Bad", before the second [main]
    ini.writeFloat("New", "Depth", 0.1);      // new section at the end
    ini.writeBool("new", "Off", false);
    ini.deleteKey("display", "hex");
}
const std::string kFixtureEdited =
    "; settings\r\n"
    "orphan=1\r\n"
    "\r\n"
    "[Main]\r\n"
    "Port=4\r\n"
    "Name=\t\"  Wiertło \xB9\xE8 \"  \r\n"
    "Unknown=keep me\r\n"
    "Added=x y\r\n"
    "just a line\r\n"
    "; comment in Main\r\n"
    "\r\n"
    "[Display]\r\n"
    "Colour=$FF\r\n"
    "Float=  2.5e-3\r\n"
    "Empty=\r\n"
    "Bad=12x\r\n"
    "Flag=1\r\n"
    "[main]\r\n"
    "Port=99\r\n"
    "[New]\r\n"
    "Depth=0.1\r\n"
    "Off=0\r\n";

TEST_F(IniFileTest, LoadModifySaveKeepsEverythingElseByteForByte) {
    writeBytes(kFixture);
    {
        IniFile ini(path());
        editFixture(ini);
        ASSERT_TRUE(ini.save());
    }
    EXPECT_EQ(readBytes(), kFixtureEdited);

    // Saving what was read back gives the same bytes again.
    IniFile again(path());
    ASSERT_TRUE(again.save());
    EXPECT_EQ(readBytes(), kFixtureEdited);
    EXPECT_EQ(again.readInteger("main", "port", 0), 4);
    EXPECT_EQ(again.readFloat("NEW", "depth", 0), 0.1);
}

// Text in memory reads and changes as the same bytes in a file do; it has nowhere to be saved.
TEST_F(IniFileTest, TextInMemoryReadsAndChangesAsAFileDoes) {
    IniFile first = IniFile::fromText(kFixture);
    IniFile ini = std::move(first);  // what was read moves with it
    EXPECT_EQ(ini.readString("main", "NAME", ""), "  Wiert\xC5\x82o \xB9\xE8 ");
    EXPECT_EQ(ini.keys("main"), (std::vector<std::string>{"Port", "Name", "Unknown"}));
    editFixture(ini);
    EXPECT_EQ(ini.text(), kFixtureEdited);
    EXPECT_EQ(IniFile::fromText(ini.text()).text(), kFixtureEdited);
    EXPECT_TRUE(ini.path().empty());
    EXPECT_FALSE(ini.save());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Written lines keep their text while the file grows around them: short keys and sections written
// one after another move every line written before (many times over), and all still read and save
// as written, in order.
TEST_F(IniFileTest, WrittenLinesKeepTheirTextWhileTheFileGrows) {
    IniFile ini = IniFile::fromText("[A]\r\nk=v\r\n");
    std::string sectionA = "[A]\r\nk=v\r\n";
    std::string newSections;
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(i);
        ini.writeString("A", "a" + n, n);  // into the first section: after its last key
        sectionA += "a" + n + "=" + n + "\r\n";
        ini.writeInteger("S" + n, "x", i);  // a new section each time
        newSections += "[S" + n + "]\r\nx=" + n + "\r\n";
    }
    EXPECT_EQ(ini.text(), sectionA + newSections);
    for (int i = 0; i < 300; i += 37) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(ini.readString("a", "A" + n, ""), n);
        EXPECT_EQ(ini.readInteger("s" + n, "X", -1), i);
    }
    EXPECT_EQ(IniFile::fromText(ini.text()).text(), ini.text());
}

// Sections of few keys are looked along, larger ones through an index: the first key of a name (in any
// case) is found either way, also after writes carry a section past that size and a delete brings it
// back, and a new key goes after the last one, before the comments that close the section.
TEST_F(IniFileTest, KeysAreFoundAlikeInSmallAndLargeSections) {
    for (const int count : {0, 1, 7, 8, 9, 12, 40}) {
        SCOPED_TRACE(count);
        std::string text = "[Other]\r\nk0=other\r\n[S]\r\n";
        for (int k = 0; k < count; ++k) {
            text += "k" + std::to_string(k) + "=v" + std::to_string(k) + "\r\n";
            if (k % 3 == 1) text += "; between\r\n";
        }
        if (count > 0) text += " K0 = second\r\n";  // the same name again: the first one counts
        text += "; end of S\r\n";
        IniFile ini = IniFile::fromText(text);
        EXPECT_EQ(ini.keys("s").size(), static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(ini.readString("S", "K" + std::to_string(k), "-"), "v" + std::to_string(k)) << k;
        }
        EXPECT_FALSE(ini.valueExists("S", "k" + std::to_string(count)));
        EXPECT_EQ(ini.readString("Other", "k0", "-"), "other");

        // Two new keys (the section may pass the size that takes an index), then the first key goes.
        ini.writeString("S", "new1", "n1");
        ini.writeString("s", "NEW2", "n2");
        ini.writeString("S", "new1", "n1b");
        EXPECT_EQ(ini.readString("S", "NEW1", "-"), "n1b");
        EXPECT_EQ(ini.readString("S", "new2", "-"), "n2");
        EXPECT_EQ(ini.keys("S").size(), static_cast<std::size_t>(count + 2));
        const std::string saved = ini.text();
        EXPECT_NE(saved.find("new1=n1b\r\nNEW2=n2\r\n; end of S\r\n"), std::string::npos) << saved;
        ini.deleteKey("S", "k0");
        EXPECT_EQ(ini.readString("S", "k0", "-"), count > 0 ? "second" : "-");
        for (int k = 1; k < count; ++k) {
            EXPECT_EQ(ini.readString("S", "k" + std::to_string(k), "-"), "v" + std::to_string(k)) << k;
        }
        EXPECT_EQ(ini.readString("S", "new2", "-"), "n2");
        EXPECT_EQ(IniFile::fromText(ini.text()).text(), ini.text());
    }
}

// Names are compared and hashed without case a word at a time: only the ASCII letters fold, at every
// position of names of every length (the last word of a long name overlaps the one before), in small
// sections, indexed ones and section names alike.
TEST_F(IniFileTest, OnlyAsciiLettersMatchWithoutCaseAnywhereInAName) {
    struct Pair {
        char inFile, asked;
        bool same;
    };
    const Pair pairs[] = {{'a', 'A', true},   {'z', 'Z', true},    {'M', 'm', true},     {'@', '`', false},
                          {'[', '{', false},  {'^', '~', false},   {'\xE1', '\xC1', false}, {'\xFA', '\xDA', false},
                          {'1', 'q', false},  {'a', 'b', false}};
    for (const bool indexed : {false, true}) {
        for (size_t length = 1; length <= 20; ++length) {
            for (size_t at = 0; at < length; ++at) {
                for (const Pair& p : pairs) {
                    std::string inFile(length, 'k'), asked(length, 'K');
                    inFile[at] = p.inFile;
                    asked[at] = p.asked;
                    SCOPED_TRACE(testing::Message() << "indexed " << indexed << ", '" << inFile << "' asked as '" << asked << "'");
                    std::string text = "[" + inFile + "]\r\n" + inFile + "=1\r\n";
                    if (indexed)
                        for (int k = 0; k < 9; ++k) text += "other" + std::to_string(k) + "=2\r\n";
                    const IniFile ini = IniFile::fromText(text);
                    EXPECT_EQ(ini.sectionExists(asked), p.same);
                    EXPECT_EQ(ini.valueExists(inFile, asked), p.same);
                    EXPECT_EQ(ini.readInteger(p.same ? asked : inFile, asked, 0), p.same ? 1 : 0);
                }
            }
        }
    }
}

TEST_F(IniFileTest, EraseSectionRemovesItsLinesAndEveryCopy) {
    writeBytes(kFixture);
    IniFile ini(path());
    ini.eraseSection("MAIN");
    EXPECT_FALSE(ini.sectionExists("Main"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(),
              "; settings\r\norphan=1\r\n\r\n"
              "[Display]\r\nColour=$FF\r\nHex=0x1A\r\nFloat=  2.5e-3\r\nEmpty=\r\nBad=12x\r\n");

    // A section looked up before an erase moved the sections is still found at its first copy.
    IniFile copies = IniFile::fromText("[A]\r\nx=1\r\n[B]\r\nk=first\r\n[b]\r\nk=second\r\n");
    EXPECT_EQ(copies.readString("B", "k", ""), "first");
    copies.eraseSection("a");
    EXPECT_EQ(copies.readString("B", "k", ""), "first");
    EXPECT_EQ(copies.sections(), std::vector<std::string>{"B"});
}

// Every line of a file is in one list with the sections as ranges of it, so edits in one section
// move the sections after it. Each case edits the same file and must give the text written out, and
// read every section and key as a fresh read of that text does.
TEST_F(IniFileTest, EditsAnywhereGiveWhatAFreshReadOfTheirTextGives) {
    const std::string large = [] {
        std::string t;
        for (int k = 0; k < 12; ++k) t += "l" + std::to_string(k) + "=" + std::to_string(k) + "\r\n";
        return t;
    }();
    const std::string file = "; top\r\n[A]\r\na1=1\r\n\r\n[B]\r\nb1=1\r\n; note\r\n[Large]\r\n" + large +
                             "; after large\r\n[a]\r\na1=second\r\n[C]\r\nc1=1";
    const std::string tail = "[a]\r\na1=second\r\n[C]\r\nc1=1\r\n";
    const std::string aToLarge = "[A]\r\na1=1\r\n\r\n[B]\r\nb1=1\r\n; note\r\n[Large]\r\n" + large + "; after large\r\n";
    struct Case {
        const char* what;
        std::function<void(IniFile&)> edit;
        std::string text;
    };
    const Case cases[] = {
        {"nothing", [](IniFile&) {}, "; top\r\n" + aToLarge + tail},
        {"a key added to a middle section",
         [](IniFile& f) {
             f.writeString("b", "b2", "2");
             f.writeString("C", "c2", "2");
         },
         "; top\r\n[A]\r\na1=1\r\n\r\n[B]\r\nb1=1\r\nb2=2\r\n; note\r\n[Large]\r\n" + large +
             "; after large\r\n[a]\r\na1=second\r\n[C]\r\nc1=1\r\nc2=2\r\n"},
        {"a key added to the large section, one deleted from it",
         [](IniFile& f) {
             f.writeString("Large", "l12", "12");
             f.deleteKey("LARGE", "l0");
             f.writeString("C", "c1", "changed");
         },
         "; top\r\n[A]\r\na1=1\r\n\r\n[B]\r\nb1=1\r\n; note\r\n[Large]\r\n" + large.substr(6) +
             "l12=12\r\n; after large\r\n[a]\r\na1=second\r\n[C]\r\nc1=changed\r\n"},
        {"a section deleted with its copy, then keys written before and after it",
         [](IniFile& f) {
             f.eraseSection("a");
             f.writeString("B", "b2", "2");
             f.writeString("C", "c2", "2");
         },
         "; top\r\n[B]\r\nb1=1\r\nb2=2\r\n; note\r\n[Large]\r\n" + large + "; after large\r\n[C]\r\nc1=1\r\nc2=2\r\n"},
        {"a middle section deleted, then written again",
         [](IniFile& f) {
             f.eraseSection("Large");
             f.writeString("large", "x", "1");
         },
         "; top\r\n[A]\r\na1=1\r\n\r\n[B]\r\nb1=1\r\n; note\r\n" + tail + "[large]\r\nx=1\r\n"},
        {"a new section written twice in other spellings",
         [](IniFile& f) {
             f.writeString("D", "d1", "1");
             f.writeString("B", "b2", "2");
             f.writeString("d", "d2", "2");
             f.writeString("d", "D1", "one");
         },
         "; top\r\n[A]\r\na1=1\r\n\r\n[B]\r\nb1=1\r\nb2=2\r\n; note\r\n[Large]\r\n" + large +
             "; after large\r\n[a]\r\na1=second\r\n[C]\r\nc1=1\r\n[D]\r\nd1=one\r\nd2=2\r\n"},
        {"the only key of the first section deleted and written again",
         [](IniFile& f) {
             f.deleteKey("A", "A1");
             f.writeString("a", "a1", "again");
         },
         "; top\r\n[A]\r\na1=again\r\n\r\n[B]\r\nb1=1\r\n; note\r\n[Large]\r\n" + large + "; after large\r\n" + tail},
        {"one value rewritten many times, with keys added around it",
         [](IniFile& f) {
             for (int i = 0; i < 3000; ++i) {
                 f.writeString("B", "b1", std::string(40, 'x') + std::to_string(i));
                 if (i % 1000 == 0) f.writeInteger("A", "n" + std::to_string(i), i);
             }
         },
         "; top\r\n[A]\r\na1=1\r\nn0=0\r\nn1000=1000\r\nn2000=2000\r\n\r\n[B]\r\nb1=" + std::string(40, 'x') +
             "2999\r\n; note\r\n[Large]\r\n" + large + "; after large\r\n" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IniFile ini = IniFile::fromText(file);
        EXPECT_EQ(ini.readString("B", "b1", ""), "1");  // a key found before the edit
        c.edit(ini);
        EXPECT_EQ(ini.text(), c.text);
        const IniFile fresh = IniFile::fromText(ini.text());
        EXPECT_EQ(fresh.text(), c.text);
        EXPECT_EQ(ini.sections(), fresh.sections());
        for (const std::string& section : fresh.sections()) {
            EXPECT_EQ(ini.keys(section), fresh.keys(section)) << section;
            for (const std::string& key : fresh.keys(section)) {
                EXPECT_TRUE(ini.valueExists(section, key)) << section << " " << key;
                EXPECT_EQ(ini.readString(section, key, "-"), fresh.readString(section, key, "-")) << section << " " << key;
            }
        }
    }
}

TEST_F(IniFileTest, MissingFileIsEmptyAndSaveCreatesIt) {
    IniFile ini(path("new.ini"));
    EXPECT_TRUE(ini.sections().empty());
    EXPECT_EQ(ini.readString("A", "b", "def"), "def");
    ini.writeString("A", "b", "c");
    ini.writeString("B", "d", "");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes("new.ini"), "[A]\r\nb=c\r\n[B]\r\nd=\r\n");
}

// A file that would be written with the bytes it holds is left alone (the same file, not a copy put in
// its place); any difference, even only in line ends, and a missing file are written.
TEST_F(IniFileTest, SaveIfChangedWritesOnlyWhatDiffers) {
    const auto inode = [&](const char* name) {
        struct stat st {};
        return ::stat(path(name).c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const struct {
        const char* before;  // nullptr: no file
        const char* value;
        const char* after;
        bool rewritten;
    } cases[] = {
        {"[A]\r\nb=c\r\n", "c", "[A]\r\nb=c\r\n", false},
        {"[A]\r\nb=c\r\n", "d", "[A]\r\nb=d\r\n", true},
        {"[A]\nb=c\n", "c", "[A]\r\nb=c\r\n", true},
        {nullptr, "c", "[A]\r\nb=c\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "(no file)");
        QFile::remove(QString::fromStdString(path()));
        if (c.before) writeBytes(c.before);
        const ino_t before = inode("test.ini");
        IniFile ini(path());
        ini.writeString("A", "b", c.value);
        ASSERT_TRUE(ini.saveIfChanged());
        EXPECT_EQ(readBytes(), c.after);
        EXPECT_EQ(inode("test.ini") != before, c.rewritten);
    }
    // A missing file is made even when nothing was written into it.
    ASSERT_TRUE(IniFile(path("empty.ini")).saveIfChanged());
    EXPECT_EQ(readBytes("empty.ini"), "");
}

TEST_F(IniFileTest, FailedSaveLeavesTheOldFile) {
    writeBytes("[A]\r\nx=1\r\n", "keep.ini");
    IniFile ini(path("keep.ini"));
    ini.writeString("A", "x", std::string(4096, 'v'));
    bool saved = true;
    {
        test::FileSizeLimit limit(16);  // the write fails part-way, whatever the user's rights
        saved = ini.save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readBytes("keep.ini"), "[A]\r\nx=1\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.ini"});
    ASSERT_TRUE(ini.save());  // and it works again once writing is possible
    EXPECT_EQ(readBytes("keep.ini"), "[A]\r\nx=" + std::string(4096, 'v') + "\r\n");
}

// An INI integer is 32 bits: a number beyond that is not a number (the default), never wrapped.
TEST_F(IniFileTest, IntegersOutOfThe32BitRangeGiveTheDefault) {
    struct Case {
        const char* value;
        int64_t expected;
    };
    const Case cases[] = {
        {"2147483647", 2147483647}, {"-2147483648", -2147483648LL}, {"2147483648", -1}, {"-2147483649", -1},
        {"99999999999", -1},        {"$7FFFFFFF", 2147483647},      {"$80000000", -1},  {"0x7fffffff", 2147483647},
        {"0x100000000", -1},        {"-0x80000000", -2147483648LL}, {"-$80000001", -1}, {"99999999999999999999", -1},
    };
    for (const Case& c : cases) {
        writeBytes(std::string("[Header]\r\nTallyNumber=") + c.value + "\r\n");
        IniFile ini(path());
        EXPECT_EQ(ini.readInteger("Header", "TallyNumber", -1), c.expected) << c.value;
        EXPECT_EQ(ini.readBool("Header", "TallyNumber", true), c.expected != 0) << c.value;
    }
}

// A file that is not INI text is told apart from a missing or empty one.
TEST_F(IniFileTest, AFileThatIsNotIniTextIsNotReadable) {
    struct Case {
        const char* name;
        std::string bytes;
        bool readable;
    };
    std::string random(512, '\0');
    unsigned v = 12345;
    for (char& c : random) c = static_cast<char>((v = v * 1103515245u + 12345u) >> 16);
    const Case cases[] = {
        {"empty", "", true},
        {"blank lines and comments", "\r\n; nothing yet\r\n  \r\n", true},
        {"sections and keys", kFixture, true},
        {"random bytes", random, false},
        {"zeros after a power loss", std::string(300, '\0'), false},
        {"a NUL inside a section", std::string("[A]\r\nx=1\0\r\n", 11), false},
        {"text without a section", "this is a letter\r\nnot settings\r\n", false},
        {"keys without a section", "x=1\r\n", false},
    };
    for (const Case& c : cases) {
        writeBytes(c.bytes);
        EXPECT_EQ(IniFile(path()).readable(), c.readable) << c.name;
        EXPECT_EQ(IniFile::fromText(c.bytes).readable(), c.readable) << c.name << " in memory";
    }
    EXPECT_TRUE(IniFile(path("missing.ini")).readable());
    QDir(dir.path()).mkdir("folder.ini");
    EXPECT_FALSE(IniFile(path("folder.ini")).readable());
}

TEST_F(IniFileTest, SaveIntoMissingFolderFails) {
    IniFile ini(dir.filePath("no/such/folder/x.ini").toStdString());
    ini.writeString("A", "b", "c");
    EXPECT_FALSE(ini.save());
}

}  // namespace
