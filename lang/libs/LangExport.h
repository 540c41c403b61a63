#pragma once
// Shared by the four language libraries. Everything in them is hidden except the exports marked
// LANG_EXPORT; an export stores its texts into the caller's table.
#include <cstddef>
#include <cstdint>

#define LANG_EXPORT extern "C" __attribute__((visibility("default")))

namespace lang_lib {

// Stores slots[0..N-1] into table[0..N-1] in ascending order, but never more than high + 1 of them:
// a caller whose table is shorter than the export's slot list keeps its memory beyond table[high]
// untouched. A negative high or a null table stores nothing.
template <std::size_t N>
inline void storeTexts(const char** table, std::int32_t high, const char* const (&slots)[N]) {
    if (table == nullptr || high < 0) return;
    const std::size_t limit = static_cast<std::size_t>(high) + 1;
    const std::size_t count = N < limit ? N : limit;
    for (std::size_t i = 0; i < count; ++i) table[i] = slots[i];
}

}  // namespace lang_lib
