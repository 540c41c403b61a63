#include "platform/Paths.h"

#include "TestApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvGuard {
public:
    EnvGuard(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    ~EnvGuard() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(PathsTest, DataRootFromTheEnvironmentElseXdgDataHome) {
    QTemporaryDir root, xdg;
    {
        EnvGuard data("TERRAVA_DATA_ROOT", root.path() + "/");
        EXPECT_EQ(dataRoot(), root.path());
        const QString folder = dataFolder();
        EXPECT_EQ(folder, root.path() + "/Terrava/Vardex");
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
    EnvGuard data("TERRAVA_DATA_ROOT", QString());
    EnvGuard home("XDG_DATA_HOME", xdg.path());
    EXPECT_EQ(dataRoot(), xdg.path());
    EXPECT_EQ(dataFolder(), xdg.path() + "/Terrava/Vardex");
    EXPECT_TRUE(QFileInfo(xdg.path() + "/Terrava/Vardex").isDir());
}

TEST(PathsTest, ProgramFolderFromTheEnvironmentElseTheExecutable) {
    QTemporaryDir dir;
    {
        EnvGuard prog("TERRAVA_PROGRAM_DIR", dir.path());
        EXPECT_EQ(programFolder(), dir.path());
    }
    EnvGuard prog("TERRAVA_PROGRAM_DIR", QString());
    const QString exeDir = QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).absolutePath();
    EXPECT_EQ(programFolder(), exeDir);  // without an application object
    test::app();
    EXPECT_EQ(programFolder(), exeDir);  // with one
}

TEST(PathsTest, FindFileIgnoringCase) {
    QTemporaryDir dir;
    touch(dir.filePath("Test.CPT"));
    touch(dir.filePath("test.cpt"));
    touch(dir.filePath("data.DPT"));
    touch(dir.filePath("DATA.Dpt"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Sub"));
    touch(dir.filePath("Sub/Notes.TXT"));

    EXPECT_EQ(findFileIgnoreCase(dir.path(), "test.cpt"), dir.filePath("test.cpt"));  // exact first
    EXPECT_EQ(findFileIgnoreCase(dir.path(), "Test.CPT"), dir.filePath("Test.CPT"));
    // Several differ only in case: the first by name, whatever order the folder lists them in.
    EXPECT_EQ(findFileIgnoreCase(dir.path(), "Data.dpt"), dir.filePath("DATA.Dpt"));
    EXPECT_EQ(findFileIgnoreCase(dir.path(), "sub/notes.txt"), dir.filePath("Sub/Notes.TXT"));
    EXPECT_EQ(findFileIgnoreCase(dir.path() + "/", "SUB"), dir.filePath("Sub"));
    EXPECT_FALSE(findFileIgnoreCase(dir.path(), "missing.cpt").has_value());
    EXPECT_FALSE(findFileIgnoreCase(dir.path(), "").has_value());
    EXPECT_FALSE(findFileIgnoreCase(dir.filePath("nofolder"), "test.cpt").has_value());
}

// A listing holds every kind of entry, of a folder of any size, and nothing of what is no folder.
TEST(PathsTest, AListingFindsEveryEntryOfALargeFolder) {
    QTemporaryDir dir;
    // More names than one read of the folder returns.
    for (int i = 0; i < 400; ++i) touch(dir.filePath(QStringLiteral("entry-%1-with-a-longer-name.txt").arg(i)));
    touch(dir.filePath(".Hidden"));
    touch(dir.filePath(QString::fromUtf8("Zółw.CPT")));
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(dir.filePath("Dangling")).constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("Pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("Folder"));
    const FolderListing listing(dir.path());
    const struct {
        QString asked, found;
    } cases[] = {
        {"ENTRY-0-WITH-A-LONGER-NAME.TXT", "entry-0-with-a-longer-name.txt"},
        {"entry-399-WITH-a-longer-name.TXT", "entry-399-with-a-longer-name.txt"},
        {".hidden", ".Hidden"},
        {QString::fromUtf8("zółw.cpt"), QString::fromUtf8("Zółw.CPT")},
        {"dangling", "Dangling"},
        {"PIPE", "Pipe"},
        {"folder", "Folder"},
    };
    for (const auto& c : cases) EXPECT_EQ(listing.find(c.asked), dir.filePath(c.found)) << c.asked.toStdString();
    EXPECT_FALSE(listing.find("entry-400-with-a-longer-name.txt").has_value());
    EXPECT_FALSE(listing.find(".").has_value());
    EXPECT_FALSE(listing.find("..").has_value());
    // A file and a missing folder list nothing.
    EXPECT_FALSE(FolderListing(dir.filePath(".Hidden")).find(".hidden").has_value());
    EXPECT_FALSE(FolderListing(dir.filePath("missing")).find("pipe").has_value());
}

// A name found is the path QDir::filePath makes of the folder as it was given, however the folder is
// spelt (with separators at its end, relative, the working folder) and for names with a colon, which
// QDir may take for a resource path.
TEST(PathsTest, AListingGivesThePathQDirMakes) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Sub"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("x"));
    const QString sub = dir.filePath("Sub");
    const QString names[] = {"Plain.D01", ":Colon", "a:b.txt", "UPPER"};
    for (const QString& n : names) touch(sub + "/" + n);
    // The working folder is the temporary folder, for the relative spellings.
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(sub));
    const QString folders[] = {sub, sub + "/", sub + "//", dir.path() + "/./Sub", dir.path() + "/x/../Sub", "", ".", "./",
                               "../Sub"};
    for (const QString& folder : folders) {
        const FolderListing listing(folder);
        for (const QString& n : names) {
            const std::optional<QString> found = listing.find(n.toLower());
            const QString expected = QDir(folder).filePath(n);
            EXPECT_EQ(found, std::optional<QString>(expected)) << folder.toStdString() << " " << n.toStdString();
            EXPECT_EQ(listing.find(n), std::optional<QString>(expected)) << folder.toStdString() << " " << n.toStdString();
        }
    }
    ASSERT_TRUE(QDir::setCurrent(working));
}

// Two names share their folded text exactly when Qt compares them equal ignoring case: letters
// with and without case forms, ß and its capital, dotted and dotless i, signs that fold into ASCII,
// pairs of UTF-16 units, and names of other lengths.
TEST(PathsTest, NamesFoldAsQtComparesThemIgnoringCase) {
    const char* const pairs[][2] = {
        {"Test.CPT", "test.cpt"}, {"Zółw", "ZÓŁW"}, {"straße", "STRASSE"}, {"straße", "STRAẞE"}, {"ß", "ss"},
        {"İ", "i"},               {"İ", "i̇"},      {"ı", "I"},           {"ı", "i"},           {"I", "i"},
        {"K", "k"},               {"ſ", "S"},       {"Ω", "ω"},           {"ﬁ", "FI"},          {"ς", "Σ"},
        {"σ", "Σ"},               {"Ǆ", "ǆ"},       {"ǅ", "ǆ"},           {"𐐀", "𐐨"},          {"𐐀", "𐐀"},
        {"a𐐀b", "A𐐨B"},          {"ab", "abc"},    {"", ""},             {"Ä", "ä"},           {"Ä", "A"},
        {"ΐ", "ΐ"},               {"µ", "μ"},       {"ϐ", "β"},           {"Ⅻ", "ⅻ"},           {"Ａ", "ａ"},
    };
    for (const auto& p : pairs) {
        const QString a = QString::fromUtf8(p[0]), b = QString::fromUtf8(p[1]);
        EXPECT_EQ(FolderListing::folded(a) == FolderListing::folded(b), a.compare(b, Qt::CaseInsensitive) == 0)
            << p[0] << " " << p[1];
    }
    // Every code point against its other case forms and its neighbour.
    for (char32_t c = 1; c < 0x20000; ++c) {
        if (QChar::isSurrogate(c)) continue;
        const QString a = QString::fromUcs4(&c, 1);
        for (char32_t d : {QChar::toUpper(c), QChar::toLower(c), QChar::toTitleCase(c), QChar::toCaseFolded(c), char32_t(c + 1)}) {
            if (QChar::isSurrogate(d) || d > 0x10FFFF) continue;
            const QString b = QString::fromUcs4(&d, 1);
            ASSERT_EQ(FolderListing::folded(a) == FolderListing::folded(b), a.compare(b, Qt::CaseInsensitive) == 0)
                << std::hex << uint32_t(c) << " " << uint32_t(d);
        }
    }
}

// A look-up gives what looking through the names in order gives: the name as spelt, else the first in
// code-point order that Qt compares equal ignoring case; whether the index is made first or late.
TEST(PathsTest, AListingFindsTheFirstNameThatDiffersOnlyInCase) {
    QTemporaryDir dir;
    const char* const names[] = {"data.DPT", "DATA.Dpt", "Data.dpt", "straße.txt", "STRASSE.TXT", "Straße.TXT",
                                 "İ.txt",    "ı.txt",    "I.TXT",    "ſ.D01",      "S.D01",       "𐐀.d02",
                                 "𐐨.D02",    "ǅ",        "ǆ",        "Ω",          "ω"};
    for (const char* n : names) touch(dir.filePath(QString::fromUtf8(n)));
    const char* const asked[] = {"data.dpt", "DATA.DPT", "Data.dpt", "STRASSE.txt", "STRAẞE.TXT", "straße.txt",
                                 "i.txt",    "İ.TXT",    "ı.TXT",    "s.d01",       "ſ.d01",      "𐐨.D02",
                                 "𐐀.D02",    "Ǆ",        "ǆ",        "Ω",           "K",          "nothing",
                                 "",         "ss.txt"};
    // Asked first for a name as spelt (no index yet), then for all.
    for (bool spelt : {true, false}) {
        const FolderListing listing(dir.path());
        if (spelt) {
            EXPECT_EQ(listing.find("data.DPT"), dir.filePath("data.DPT"));
        }
        for (const char* a : asked) {
            const QString name = QString::fromUtf8(a);
            // Looked for as the names are looked through in order.
            std::optional<QString> expected;
            if (!name.isEmpty()) {
                if (listing.names().contains(name)) expected = dir.filePath(name);
                for (const QString& e : listing.names())
                    if (!expected && e.compare(name, Qt::CaseInsensitive) == 0) expected = dir.filePath(e);
            }
            EXPECT_EQ(listing.find(name), expected) << a;
        }
    }
    const FolderListing listing(dir.path());
    EXPECT_EQ(listing.find("DATA.dpt"), dir.filePath("DATA.Dpt"));  // of three, the first by code point
    EXPECT_EQ(listing.find("s.d01"), dir.filePath("S.D01"));
    EXPECT_EQ(listing.find(QString::fromUtf8("Ǆ")), dir.filePath(QString::fromUtf8("ǅ")));
}

}  // namespace
