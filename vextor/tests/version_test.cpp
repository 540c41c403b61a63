// The version library's exports and the program version derived from its number text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vextor/VersionNumber.h"
#include "vextor/Vextor.h"

namespace {

TEST(ProgramVersionFromText, ConvertsTimesThousandOrFallsBack) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"5.22", 5220},   {"4.00", 4000},   {" 5.21 ", 5210}, {"6", 6000},
        {"1.0005", 1000}, {"1.0015", 1002},  // halves go to the even neighbour
        {"abc", 5210},    {"", 5210},       {nullptr, 5210},  {"5,22", 5210},
        {"5.22x", 5210},  {"1e300", 5210},  {"-1e300", 5210}, {"nan", 5210},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vextor::ProgramVersionFromText(c.text), c.expected) << (c.text ? c.text : "(null)");
}

// The library reports the build's one version, the one the installer names.
TEST(VextorLibrary, ReportsTheBuildsVersion) {
    EXPECT_STREQ(TERRAVA_VERSION, "5.22");
    EXPECT_STREQ(WersjaVARDEX(), "Ver. 5.22");
    EXPECT_STREQ(WersjaVARDEX2(), "5.22");
    EXPECT_EQ(vextor::ProgramVersionFromText(WersjaVARDEX2()), 5220);
}

TEST(VextorLibrary, ExportsADisplayTextAndAConvertibleNumber) {
    ASSERT_NE(WersjaVARDEX(), nullptr);
    EXPECT_GT(std::strlen(WersjaVARDEX()), 0u);
    const char* number = WersjaVARDEX2();
    ASSERT_NE(number, nullptr);
    EXPECT_NE(std::strchr(number, '.'), nullptr);
    const int version = vextor::ProgramVersionFromText(number);
    EXPECT_NE(version, vextor::kFallbackProgramVersion);
    EXPECT_GT(version, 0);
    // The display text names the same version.
    EXPECT_NE(std::string(WersjaVARDEX()).find(number), std::string::npos);
}

}  // namespace
