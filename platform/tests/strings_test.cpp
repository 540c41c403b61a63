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

}  // namespace
