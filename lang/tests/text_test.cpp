// Copies and display decoding of language-library texts.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "lang/Text.h"

namespace {

// Each case gives the expected prefix: with width 19 the longer text keeps "Friction ratio (Qc)",
// exactly 19 characters, and with width 15 the 13 letters of "Normalization" plus CR and LF fill
// the width, so line breaks count as characters; null and width 0 both give an empty string.
TEST(LangText, CopyShortKeepsAtMostWidthCharacters) {
    struct Case {
        const char* text;
        std::size_t width;
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, 30, ""},
        {"", 30, ""},
        {"Point resistance", 30, "Point resistance"},
        {"abcde", 5, "abcde"},
        {"Friction ratio (Qc) and a long tail", 19, "Friction ratio (Qc)"},
        {"K\xb9t obrotu: ", 2, "K\xb9"},  // Windows-1250 letters count as one character
        {"Normalization\r\nshift", 15, "Normalization\r\n"},
        {"abc", 0, ""},
    };
    // Each failure prints the case's text and width, with "(null)" printed for a null text.
    for (const Case& c : cases)
        EXPECT_EQ(lang::copyShort(c.text, c.width), c.expected) << (c.text ? c.text : "(null)") << " " << c.width;
}

TEST(LangText, CopyTextTakesTheWholeTextAndNullAsEmpty) {
    EXPECT_EQ(lang::copyText(nullptr), "");
    EXPECT_EQ(lang::copyText("Send command \""), "Send command \"");
}

// The bytes above 0x7F in these texts must come back as the multi-byte UTF-8 characters given,
// while ASCII and CR LF stay unchanged.
TEST(LangText, LngDecodesWindows1250) {
    EXPECT_EQ(lang::lng("K\xb9t obrotu: "), QString::fromUtf8("K\xc4\x85t obrotu: "));
    EXPECT_EQ(lang::lng("O\x9c X"), QString::fromUtf8("O\xc5\x9b X"));
    EXPECT_EQ(lang::lng("a\r\nb"), QStringLiteral("a\r\nb"));
    EXPECT_TRUE(lang::lng(nullptr).isEmpty());
    EXPECT_TRUE(lang::lng("").isEmpty());
}

}  // namespace
