#include "platform/Strings.h"

#include <QString>

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(StringsTest, TrimmedDropsEveryBlankAndControlCharacterAroundTheText) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"  D=0.020 \r\n", "D=0.020"},
        {std::string("\0\x01value\x1f ", 9), "value"},
        {"in ner", "in ner"},
        {"\xB9\xE8 ", "\xB9\xE8"},  // Windows-1250 letters are text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimmed(c.in), c.out);
        EXPECT_EQ(trimmedView(c.in), c.out);
    }
}

// Each trim drops its own set of characters around a text and keeps everything inside it.
TEST(StringsTest, EachTrimDropsItsOwnCharacters) {
    struct Case {
        std::string in;
        std::string blanks;    // trimBlanks: spaces, tabs, CRs, LFs
        std::string spaceTab;  // trimmedSpaceTab
        std::string keepTabs;  // trimmedKeepingTabs: backspaces, LFs, FFs, CRs, spaces
    };
    const Case cases[] = {
        {" \t a b \t ", "a b", "a b", "\t a b \t"},
        {"\r\n12\r\n", "12", "\r\n12\r\n", "12"},
        {"\b\f x \f\b", "\b\f x \f\b", "\b\f x \f\b", "x"},
        // Other control characters stay, where trimmed drops them.
        {std::string("\0 7 \x1a", 5), std::string("\0 7 \x1a", 5), std::string("\0 7 \x1a", 5),
         std::string("\0 7 \x1a", 5)},
        {"  ", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimBlanks(c.in), c.blanks) << c.in;
        EXPECT_EQ(trimmedSpaceTab(c.in), c.spaceTab) << c.in;
        EXPECT_EQ(trimmedKeepingTabs(c.in), c.keepTabs) << c.in;
    }
}

TEST(StringsTest, WithoutLeadingOrTrailingDropsTheRepeatsOfOneCharacter) {
    EXPECT_EQ(withoutLeading(QStringLiteral("000120"), QChar('0')), QStringLiteral("120"));
    EXPECT_EQ(withoutTrailing(QStringLiteral("1.500"), QChar('0')), QStringLiteral("1.5"));
    EXPECT_EQ(withoutTrailing(QStringLiteral("000"), QChar('0')), QString());
    EXPECT_EQ(withoutLeading(QStringLiteral(" \t x"), QChar(' ')), QStringLiteral("\t x"));
}

TEST(StringsTest, UpperChangesOnlyAsciiLetters) {
    EXPECT_EQ(upper("qc, fs; u=1.5e-3"), "QC, FS; U=1.5E-3");
    EXPECT_EQ(upper("\xB9\xE8z"), "\xB9\xE8Z");  // whatever the process locale says of other bytes
    EXPECT_EQ(upper(""), "");
}

// Counted sixteen bytes at a time: texts shorter than a block, ending inside one, and long enough
// that the per-byte counters would wrap (more than 255 blocks of matches).
TEST(StringsTest, CountOfCountsEveryOccurrence) {
    std::string mixed;
    std::size_t lineEnds = 0;
    for (int i = 0; i < 5000; ++i) {
        mixed += std::string(static_cast<std::size_t>(i % 37), 'x') + "\n";
        ++lineEnds;
        if (i % 3 == 0) mixed += "\r";
    }
    struct Case {
        std::string text;
        std::size_t expected;
    };
    const Case cases[] = {
        {"", 0},
        {"\n", 1},
        {"a\nb\n", 2},
        {std::string(15, '\n'), 15},
        {std::string(16, '\n'), 16},
        {std::string(17, '\n') + "x", 17},
        {std::string(255 * 16, '\n'), 255 * 16},
        {std::string(256 * 16 + 5, '\n'), 256 * 16 + 5},
        {std::string(10000, 'x'), 0},
        {"\n" + std::string(4096, '\n') + "\xFF\n", 4098},
        {mixed, lineEnds},
    };
    for (const Case& c : cases) EXPECT_EQ(countOf(c.text, '\n'), c.expected) << c.text.size() << " bytes";
    EXPECT_EQ(countOf(mixed, '\r'), 1667u);
    EXPECT_EQ(countOf(std::string("\xFF\xFF") + "a\xFF", '\xFF'), 3u);
}

}  // namespace
