// Colours as text in the settings files of every program.
#include "platform/ColorText.h"

#include <gtest/gtest.h>

namespace {

// Names match without case and with outer blanks ignored, and $ and 0x mark hex. A negative
// decimal gives its 32-bit pattern, so -16777201 is 0xFF00000F, the same as clBtnFace. Text
// outside 32 bits, an unknown name, empty text or inner blanks give nullopt.
TEST(ColorText, ReadsIdentifiersAndNumbersAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<uint32_t> color;
    } cases[] = {
        {"clRed", 0x0000FFu},          {"  CLBTNFACE ", 0xFF00000Fu},    {"clWindowText", 0xFF000008u},
        {"$00C0DCC0", 0xC0DCC0u},      {"0x00ff00", 0x00FF00u},          {"12632256", 0xC0C0C0u},
        {"-16777201", 0xFF00000Fu},    {"4294967295", 0xFFFFFFFFu},      {"4294967296", std::nullopt},
        {"-2147483649", std::nullopt}, {"clNoSuchColour", std::nullopt}, {"", std::nullopt},
        {"12 34", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::colorFromText(c.text), c.color);
    }
}

// A colour with a name is written as that name, and any other colour as $ plus eight hex digits.
// Either form reads back as the same colour.
TEST(ColorText, WritesTheIdentifierElseEightHexDigitsAndReadsItBack) {
    struct Case {
        uint32_t color;
        const char* text;
    } cases[] = {
        {0x000000u, "clBlack"},   {0xFF00000Fu, "clBtnFace"}, {0x1FFFFFFFu, "clNone"},
        {0x123456u, "$00123456"}, {0xFFFFFFFEu, "$FFFFFFFE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::colorToText(c.color), c.text);
        EXPECT_EQ(platform::colorFromText(platform::colorToText(c.color)), c.color);
    }
    // colorName has nothing for an unnamed value, and colorByName matches the name without case.
    EXPECT_EQ(platform::colorName(0x123456u), std::nullopt);
    EXPECT_EQ(platform::colorByName("clmoneygreen"), 0xC0DCC0u);
}

}  // namespace
