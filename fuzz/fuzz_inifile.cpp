// INI files: the input is a file's bytes. It is loaded, every key of the first sections is read in
// every form, some values are written and removed, and the file is saved and loaded again.
// Under libFuzzer the file is loaded from its bytes and saved as its text (what save() writes), so that
// an input costs only the INI code. The replay of the seeds and of saved inputs also loads the file
// from a path and saves it there, and checks that the file gives the same keys and values and save()
// writes the same text.
// Properties:
//  - saving an unchanged file gives its lines back in order with CR LF ends (nothing lost or moved);
//  - every name that sections()/keys() lists exists, and reads the same after a save and reload;
//  - readInteger takes decimal, "$hex" and "0x" hex within 32 bits, and nothing else;
//  - a value written reads back as written, also after a save and reload; an erased section is gone.
#include "FuzzSupport.h"

#include <platform/IniFile.h>
#include <platform/Numbers.h>
#include <platform/Strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// True when `saved` is the input's lines (split at LF, one CR before it dropped), each ended with CR LF.
bool isItsLines(std::string_view input, std::string_view saved) {
    while (!input.empty()) {
        const std::size_t nl = input.find('\n');
        std::string_view line = input.substr(0, nl);
        input.remove_prefix(nl == std::string_view::npos ? input.size() : nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!saved.starts_with(line) || !saved.substr(line.size()).starts_with("\r\n")) return false;
        saved.remove_prefix(line.size() + 2);
    }
    return saved.empty();
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// A default no INI integer can equal: they are 32-bit.
constexpr int64_t kNoInteger = int64_t{1} << 40;

// The integer an INI value stands for: the number parser's decimal or "$hex", else a sign, "0x" or
// "0X" and hex digits; only within the 32-bit range.
std::optional<int64_t> expectedInteger(std::string_view value) {
    std::optional<int64_t> n = platform::parseInt(value);
    if (!n) {
        value = platform::trimmedView(value);
        bool negative = false;
        if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
            negative = value.front() == '-';
            value.remove_prefix(1);
        }
        if (value.size() < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) return std::nullopt;
        value.remove_prefix(2);
        uint64_t magnitude = 0;
        for (const char c : value) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0) return std::nullopt;
            if (magnitude > (uint64_t{1} << 40)) return std::nullopt;  // far out of range already
            magnitude = magnitude * 16 + static_cast<uint64_t>(digit);
        }
        n = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    }
    if (*n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return n;
}

// A key of a listed section and the value it reads.
struct Entry {
    std::size_t section;  // in Listing::sections
    std::string key;
    std::string value;
};

// What readAll lists of a file: its sections and the keys of the first ones with their values.
struct Listing {
    std::vector<std::string> sections;
    std::vector<Entry> entries;

    const std::string& sectionOf(const Entry& e) const { return sections[e.section]; }
};

// A default no value can equal: values never hold a line end.
const std::string kAbsent = "\n";

constexpr std::size_t kMaxSections = 32;
constexpr std::size_t kMaxKeys = 32;

// Lists the file into `out`.
void readAll(const platform::IniFile& ini, Listing& out) {
    // The names first, so that the list of entries is made once at its size; the names of keys then
    // move into it.
    out.sections = ini.sections();
    const std::size_t listed = std::min(out.sections.size(), kMaxSections);
    std::vector<std::vector<std::string>> keysOf;
    keysOf.reserve(listed);
    std::size_t count = 0;
    for (std::size_t s = 0; s < listed; ++s) {
        FUZZ_CHECK(ini.sectionExists(out.sections[s]), "listed section [" + out.sections[s] + "] does not exist");
        keysOf.push_back(ini.keys(out.sections[s]));
        count += std::min(keysOf.back().size(), kMaxKeys);
    }
    out.entries.clear();
    out.entries.reserve(count);
    for (std::size_t s = 0; s < listed; ++s) {
        const std::string& section = out.sections[s];
        std::vector<std::string>& keys = keysOf[s];
        for (std::size_t k = 0; k < keys.size() && k < kMaxKeys; ++k) {
            const std::string& key = keys[k];
            FUZZ_CHECK(ini.valueExists(section, key), "listed key " + key + " of [" + section + "] does not exist");
            std::string value = ini.readString(section, key, kAbsent);
            FUZZ_CHECK(value != kAbsent, "listed key " + key + " of [" + section + "] reads the default");
            // The typed readers agree with the number parsers on the value's text.
            const auto n = expectedInteger(value);
            FUZZ_CHECK(ini.readInteger(section, key, kNoInteger) == n.value_or(kNoInteger),
                       "readInteger of '" + value + "'");
            if (n) FUZZ_CHECK(ini.readBool(section, key, false) == (*n != 0), "readBool of '" + value + "'");
            const double f = ini.readFloat(section, key, -7.5);
            if (const auto p = platform::parseFloat(value))
                FUZZ_CHECK(f == *p, "readFloat of '" + value + "'");
            else
                FUZZ_CHECK(f == -7.5, "readFloat of '" + value + "' is not the default");
            out.entries.push_back({s, std::move(keys[k]), std::move(value)});
        }
    }
}

// The replay's check of the file by path against its bytes: the same keys and values read, save()
// writes the text, and the saved file reloads to it.
void checkTheFile(std::string_view input, const Listing& listed, const std::string& saved) {
    static const std::string path = fuzz::scratchPath("fuzz.ini");
    fuzz::writeFile(path, input);
    {
        const platform::IniFile ini(path);
        Listing fromFile;
        readAll(ini, fromFile);
        FUZZ_CHECK(fromFile.entries.size() == listed.entries.size(), "the file by path lists other keys than its bytes");
        for (std::size_t i = 0; i < listed.entries.size(); ++i) {
            const Entry& a = fromFile.entries[i];
            const Entry& e = listed.entries[i];
            FUZZ_CHECK(fromFile.sectionOf(a) == listed.sectionOf(e) && a.key == e.key && a.value == e.value,
                       "key " + e.key + " of [" + listed.sectionOf(e) + "] reads differently from the file");
        }
        FUZZ_CHECK(ini.save(), "saving an unchanged file failed");
    }
    FUZZ_CHECK(fuzz::readFile(path) == saved, "save() wrote other bytes than text()");
    FUZZ_CHECK(platform::IniFile(path).text() == saved, "the saved file reloads differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    Listing listed;
    const std::vector<Entry>& entries = listed.entries;
    std::string saved;
    {
        const platform::IniFile ini = platform::IniFile::fromText(input);
        readAll(ini, listed);
        saved = ini.text();
    }
    FUZZ_CHECK(isItsLines(input, saved), "an unchanged file did not save as its own lines");

    platform::IniFile ini = platform::IniFile::fromText(saved);
    for (const Entry& e : entries)
        FUZZ_CHECK(ini.readString(listed.sectionOf(e), e.key, kAbsent) == e.value,
                   "key " + e.key + " of [" + listed.sectionOf(e) + "] reads differently after a save");

    // Writes: into the first listed key (or a new one), a new key of an existing section and a new
    // section; then the second section goes.
    double number = 0;
    if (size >= 8) std::memcpy(&number, data + size - 8, sizeof number);
    if (!std::isfinite(number)) number = 0.5;
    const std::string newSection = "Fuzz New Section";
    std::string firstSection = entries.empty() ? "Fuzz" : listed.sectionOf(entries.front());
    std::string firstKey = entries.empty() ? "First" : entries.front().key;
    if (sameName(firstSection, newSection) || sameName(firstKey, "FuzzFloat")) {
        firstSection = "Fuzz";
        firstKey = "First";
    }
    const auto integer = static_cast<int64_t>(size % 2000) * 1000003 - 77;
    ini.writeInteger(firstSection, firstKey, integer);
    ini.writeFloat(firstSection, "FuzzFloat", number);
    ini.writeString(newSection, "Text", "a value = with; signs");
    ini.writeBool(newSection, "Flag", true);
    const auto sections = ini.sections();
    std::string erased;
    if (sections.size() > 1 && !sameName(sections[1], firstSection) && !sameName(sections[1], newSection)) {
        erased = sections[1];
        ini.eraseSection(erased);
    }

    auto checkWrites = [&](const platform::IniFile& f, const char* when) {
        const std::string w(when);
        FUZZ_CHECK(f.readInteger(firstSection, firstKey, 0) == integer, "written integer " + w);
        const double back = f.readFloat(firstSection, "FuzzFloat", std::nan(""));
        FUZZ_CHECK(platform::formatGeneral(back) == platform::formatGeneral(number),
                   "written float " + fuzz::describe(number) + " reads " + fuzz::describe(back) + " " + w);
        FUZZ_CHECK(f.readString("fuzz new SECTION", "text", "") == "a value = with; signs", "written text " + w);
        FUZZ_CHECK(f.readBool(newSection, "Flag", false), "written flag " + w);
        if (!erased.empty()) FUZZ_CHECK(!f.sectionExists(erased), "erased section [" + erased + "] still there " + w);
    };
    checkWrites(ini, "before saving");
    platform::IniFile reloaded = platform::IniFile::fromText(ini.text());
    checkWrites(reloaded, "after a save");
    if (!entries.empty()) reloaded.deleteKey(listed.sectionOf(entries.back()), entries.back().key);

    if (fuzz::replaying()) checkTheFile(input, listed, saved);
    return 0;
}
