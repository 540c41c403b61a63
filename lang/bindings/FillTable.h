#pragma once
// Fills one text table of a program from its language library.
#include <cstddef>
#include <cstdint>

namespace lang {

// Calls a library export with its table and the table's High (the index of its last slot).
template <std::size_t N>
void fillTable(void (*exportFn)(const char**, std::int32_t), const char* (&table)[N]) {
    exportFn(table, static_cast<std::int32_t>(N) - 1);
}

}  // namespace lang
