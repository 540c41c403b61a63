#include "platform/Strings.h"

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

TEST(StringsTest, UpperChangesOnlyAsciiLetters) {
    EXPECT_EQ(upper("qc, fs; u=1.5e-3"), "QC, FS; U=1.5E-3");
    EXPECT_EQ(upper("\xB9\xE8z"), "\xB9\xE8Z");  // whatever the process locale says of other bytes
    EXPECT_EQ(upper(""), "");
}

}  // namespace
