#pragma once
// Reads the dynamic linking facts of an ELF file (64-bit, little-endian) in-process: the symbols it
// exports, the libraries it needs and whether it asks for immediate binding.
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace langtest {

struct ElfDynamic {
    std::set<std::string> exportedSymbols;  // defined, global or weak, default or protected visibility
    std::vector<std::string> needed;        // DT_NEEDED entries, in order
    bool bindNow = false;                   // DT_BIND_NOW, DF_BIND_NOW or DF_1_NOW
};

// Nothing when the file cannot be read or is not a well-formed 64-bit little-endian ELF file.
std::optional<ElfDynamic> readElfDynamic(const std::string& path);

}  // namespace langtest
