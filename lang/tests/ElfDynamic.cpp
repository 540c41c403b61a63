/*
 * Loads a whole 64-bit little-endian ELF file into memory and walks its section headers to collect
 * three things: the names of defined global or weak symbols with default or protected visibility
 * from every dynamic symbol table, the DT_NEEDED library names, and whether any dynamic entry asks
 * for immediate binding. Image holds the bytes and does every bounds-checked read. Any record,
 * string or section link that falls outside the file makes readElfDynamic return nullopt instead
 * of a partial result.
 */
#include "ElfDynamic.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace langtest {
namespace {

class Image {
public:
    explicit Image(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

    // Copies a record at `offset`; false when it lies outside the file.
    template <typename T>
    bool read(std::uint64_t offset, T& out) const {
        // The size is compared after subtracting the offset, so offset + sizeof(T) is never
        // computed and cannot wrap around for a huge offset.
        if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) return false;
        std::memcpy(&out, bytes_.data() + offset, sizeof(T));
        return true;
    }

    // The NUL-terminated text at `offset` inside the string table [tableOffset, tableOffset + tableSize).
    std::optional<std::string> text(std::uint64_t tableOffset, std::uint64_t tableSize, std::uint64_t offset) const {
        // Because offset < tableSize, begin always lies inside the table; a name with no NUL
        // before the table end gives nullopt.
        if (tableOffset > bytes_.size() || bytes_.size() - tableOffset < tableSize || offset >= tableSize)
            return std::nullopt;
        const char* begin = bytes_.data() + tableOffset + offset;
        const char* end = bytes_.data() + tableOffset + tableSize;
        const char* nul = static_cast<const char*>(std::memchr(begin, '\0', static_cast<size_t>(end - begin)));
        if (nul == nullptr) return std::nullopt;
        return std::string(begin, nul);
    }

    bool headerOk() const {
        // Only 64-bit little-endian images pass, so the Elf64 records read below are copied byte
        // for byte.
        return bytes_.size() >= EI_NIDENT && std::memcmp(bytes_.data(), ELFMAG, SELFMAG) == 0 &&
               bytes_[EI_CLASS] == ELFCLASS64 && bytes_[EI_DATA] == ELFDATA2LSB;
    }

private:
    std::vector<char> bytes_;
};

}  // namespace

std::optional<ElfDynamic> readElfDynamic(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Image image{std::vector<char>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    if (!image.headerOk()) return std::nullopt;

    Elf64_Ehdr eh{};
    // A different section entry size would make the i * sizeof(Elf64_Shdr) stride below wrong, so
    // it is rejected.
    if (!image.read(0, eh) || eh.e_shentsize != sizeof(Elf64_Shdr)) return std::nullopt;
    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (!image.read(eh.e_shoff + i * sizeof(Elf64_Shdr), sections[i])) return std::nullopt;

    ElfDynamic result;
    bool sawDynsym = false;
    for (const Elf64_Shdr& sh : sections) {
        if (sh.sh_type != SHT_DYNSYM && sh.sh_type != SHT_DYNAMIC) continue;
        // sh_link gives the index of the string table for this section's names; an index past the
        // header table fails the whole read.
        if (sh.sh_link >= sections.size()) return std::nullopt;
        const Elf64_Shdr& strtab = sections[sh.sh_link];

        if (sh.sh_type == SHT_DYNSYM) {
            sawDynsym = true;
            if (sh.sh_entsize != sizeof(Elf64_Sym)) return std::nullopt;
            // Starts at 1 because entry 0 of a symbol table is the reserved null symbol.
            for (std::uint64_t i = 1; i < sh.sh_size / sizeof(Elf64_Sym); ++i) {
                Elf64_Sym sym{};
                if (!image.read(sh.sh_offset + i * sizeof(Elf64_Sym), sym)) return std::nullopt;
                const unsigned bind = ELF64_ST_BIND(sym.st_info);
                const unsigned visibility = ELF64_ST_VISIBILITY(sym.st_other);
                if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK) ||
                    (visibility != STV_DEFAULT && visibility != STV_PROTECTED))
                    continue;
                auto name = image.text(strtab.sh_offset, strtab.sh_size, sym.st_name);
                if (!name) return std::nullopt;
                result.exportedSymbols.insert(*name);
            }
        } else {
            for (std::uint64_t i = 0; i < sh.sh_size / sizeof(Elf64_Dyn); ++i) {
                Elf64_Dyn dyn{};
                if (!image.read(sh.sh_offset + i * sizeof(Elf64_Dyn), dyn)) return std::nullopt;
                // DT_NULL ends the dynamic array; any entries after it are not read.
                if (dyn.d_tag == DT_NULL) break;
                if (dyn.d_tag == DT_NEEDED) {
                    auto name = image.text(strtab.sh_offset, strtab.sh_size, dyn.d_un.d_val);
                    if (!name) return std::nullopt;
                    result.needed.push_back(*name);
                } else if (dyn.d_tag == DT_BIND_NOW) {
                    result.bindNow = true;
                } else if (dyn.d_tag == DT_FLAGS && (dyn.d_un.d_val & DF_BIND_NOW) != 0) {
                    result.bindNow = true;
                } else if (dyn.d_tag == DT_FLAGS_1 && (dyn.d_un.d_val & DF_1_NOW) != 0) {
                    result.bindNow = true;
                }
            }
        }
    }
    // A file with no dynamic symbol table, such as a static executable, gives nullopt rather than
    // an empty result.
    if (!sawDynsym) return std::nullopt;
    return result;
}

}  // namespace langtest
