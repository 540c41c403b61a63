/*
 * Checks the splitting of delimited lines. CutToken takes one field off the front of a
 * string_view. splitTrimmed splits a whole line into trimmed fields and keeps the empty ones.
 * forEachTrimmed hands out the same fields one at a time until its callback asks it to stop.
 */
#include "platform/Strings.h"
#include "platform/TextFields.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFields, CutTokenTakesTheTextBeforeTheFirstDelimiter) {
    struct Case {
        std::string_view line;
        std::string_view token;
        std::string_view rest;
    };
    const Case cases[] = {
        {"D=1.000,QC=2", "D=1.000", "QC=2"},
        {"no delimiter", "no delimiter", ""},
        {",lead", "", "lead"},
        {"trail,", "trail", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string_view text = c.line;
        // CutToken returns the text before the delimiter and moves text past it. With no delimiter
        // it takes everything and leaves text empty.
        EXPECT_EQ(platform::CutToken(text, ','), c.token) << c.line;
        EXPECT_EQ(text, c.rest) << c.line;
    }
}

TEST(TextFields, SplitTrimmedKeepsEmptyFieldsAndTrimsEach) {
    const auto parts = platform::splitTrimmed(" C , 12 ,, 7 ", ',');
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0], "C");
    EXPECT_EQ(parts[1], "12");
    EXPECT_EQ(parts[2], "");
    EXPECT_EQ(parts[3], "7");
    // An empty line still gives one empty field, not none.
    EXPECT_EQ(platform::splitTrimmed("", ',').size(), 1u);
}

TEST(TextFields, ForEachTrimmedHandsOnTheTokensOfSplitTrimmedUntilTold) {
    const auto taken = [](std::string_view text, std::size_t stopAfter) {
        std::vector<std::string_view> out;
        platform::forEachTrimmed(text, ',', [&](std::string_view token) {
            out.push_back(token);
            // Returning false stops the walk, so with stopAfter 2 only C and 12 are taken.
            return out.size() < stopAfter;
        });
        return out;
    };
    for (const char* text : {" C , 12 ,, 7 ", "", ",", "a,", " x "})
        EXPECT_EQ(taken(text, 100), platform::splitTrimmed(text, ',')) << text;
    // Called with 100, the walk never stops early and must give exactly what splitTrimmed gives.
    EXPECT_EQ(taken(" C , 12 ,, 7 ", 2), (std::vector<std::string_view>{"C", "12"}));
}

TEST(TextFields, UpperAsciiLeavesWindows1250LettersAlone) { EXPECT_EQ(platform::upper("rn=\xB9x"), "RN=\xB9X"); }

}  // namespace
