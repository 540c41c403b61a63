#pragma once
// Checks shared by the tests of the three programs' binding libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ElfDynamic.h"

namespace langtest {

struct BoundTable {
    const char* name;
    const char* const* table;  // the program's table
    std::size_t size;          // its element count
    void (*exportFn)(const char**, std::int32_t);
    int slots;  // the export's slot count
};

// Each table has its export's size and holds what the export stores.
inline void expectTablesFilled(const std::vector<BoundTable>& tables) {
    for (const BoundTable& t : tables) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.size, static_cast<std::size_t>(std::max(t.slots, 1)));
        std::vector<const char*> direct(t.size, nullptr);
        t.exportFn(direct.data(), static_cast<std::int32_t>(t.size) - 1);
        for (std::size_t i = 0; i < t.size; ++i) {
            if (t.slots == 0) {
                EXPECT_EQ(t.table[i], nullptr);
            } else {
                EXPECT_NE(t.table[i], nullptr) << "slot " << i;
                EXPECT_EQ(t.table[i], direct[i]) << "slot " << i;
            }
        }
    }
}

// The tables that one export of the language library was asked to fill, in call order, the binding
// library's calls included: each test program is linked with --wrap for one export, and the wrapper
// records here before it calls the export.
inline std::vector<const char* const*>& recordedFills() {
    static std::vector<const char* const*> fills;
    return fills;
}

// The program's table was filled exactly once by its export, however often the tables were asked for.
inline void expectFilledOnce(const char* const* table) {
    const std::vector<const char* const*>& fills = recordedFills();
    EXPECT_EQ(std::count(fills.begin(), fills.end(), table), 1);
}

// The running test program links its own language library, and only that one, with immediate
// binding, as the program does: a missing library or export stops it at start.
inline void expectBoundImmediately(const std::string& ownLibrary) {
    const auto elf = readElfDynamic("/proc/self/exe");
    ASSERT_TRUE(elf.has_value());
    EXPECT_TRUE(elf->bindNow);
    const std::vector<std::string> all = {"libVardexLNG.so", "libPelmoraLNG.so", "libPlotraLNG.so", "libKeepsyLNG.so"};
    for (const std::string& lib : all) {
        const bool linked = std::find(elf->needed.begin(), elf->needed.end(), lib) != elf->needed.end();
        EXPECT_EQ(linked, lib == ownLibrary) << lib;
    }
}

}  // namespace langtest
