// The device link's own texts hold, slot for slot, the words of the field logger's language library
// (libVardexLNG.so), so that the link says the same in both programs.
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "conelink/LinkTexts.h"
#include "lang/VardexStrings.h"

namespace conelink {
namespace {

struct TableCase {
    const char* name;
    const char* const* link;  // the link's table
    std::size_t linkSize;
    const char* const* logger;  // the field logger's table, filled from its language library
    std::size_t loggerSize;
    bool whole;  // the link's table holds every slot of the export
};

template <std::size_t N, std::size_t M>
TableCase table(const char* name, const char* const (&link)[N], const char* const (&logger)[M], bool whole = true) {
    return {name, link, N, logger, M, whole};
}

std::vector<TableCase> tables() {
    namespace v = lang::vardex;
    std::vector<TableCase> cases;
    cases.push_back(table("LfABORTFRM", texts::LfABORTFRM, v::LfABORTFRM));
    cases.push_back(table("LfDELAYFRM", texts::LfDELAYFRM, v::LfDELAYFRM));
    cases.push_back(table("LfDELFRM", texts::LfDELFRM, v::LfDELFRM));
    cases.push_back(table("LuCOMFRM", texts::LuCOMFRM, v::LuCOMFRM));
    cases.push_back(table("LfCOMFRM", texts::LfCOMFRM, v::LfCOMFRM));
    cases.push_back(table("LuCOMOPT", texts::LuCOMOPT, v::LuCOMOPT));
    cases.push_back(table("LfCOMOPT", texts::LfCOMOPT, v::LfCOMOPT));
    cases.push_back(table("LfPowerOn", texts::LfPowerOn, v::LfPowerOn));
    cases.push_back(table("LuTESTLOG", texts::LuTESTLOG, v::LuTESTLOG));
    return cases;
}

TEST(LinkTexts, EverySlotHoldsTheWordsOfTheFieldLoggersLanguageLibrary) {
    for (const TableCase& t : tables()) {
        SCOPED_TRACE(t.name);
        if (t.whole) {
            EXPECT_EQ(t.linkSize, t.loggerSize);
        } else {
            EXPECT_LE(t.linkSize, t.loggerSize);
        }
        int held = 0;
        for (std::size_t i = 0; i < t.linkSize && i < t.loggerSize; ++i) {
            if (t.link[i] == nullptr) {
                EXPECT_FALSE(t.whole) << "slot " << i << " is empty";
                continue;
            }
            ASSERT_NE(t.logger[i], nullptr) << "slot " << i;
            EXPECT_EQ(std::string(t.link[i]), std::string(t.logger[i])) << "slot " << i;
            ++held;
        }
        EXPECT_GT(held, 0);
    }
}

}  // namespace
}  // namespace conelink
