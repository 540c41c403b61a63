#pragma once
// INI files as the Windows INI functions read and write them: section and key names compared without case,
// values trimmed on read, the order of sections and keys and every unknown key kept on write, CRLF
// line ends, values kept as Windows-1250 bytes.
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The text to store for a value so that an INI reader gives the value back: a value that begins and ends
// with the same quote would lose that pair on reading, so it is stored inside one more pair of quotes.
// Blanks at either end are written as they are (files that keep aligned numbers so) and are lost on reading.
std::string iniValueText(std::string value);
// The same, and a value with a blank at either end is also stored inside quotes, so that it reads back
// with its blanks (for files whose save must give back exactly what was read).
std::string iniExactValueText(std::string value);

// The lines read are kept as views into the file's bytes; sections and keys (the first of each name,
// without case) are found by hash, so a lookup costs the same in a small file and a large one.
class IniFile {
public:
    // Reads the file when it exists; a missing file is an empty INI file.
    explicit IniFile(std::string path);
    // INI text held in memory, read as the bytes of a file would be. It has no path: save() fails,
    // text() gives what it would write.
    static IniFile fromText(std::string_view bytes);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    const std::string& path() const;
    // False when the file exists but could not be read, or holds something other than INI text
    // (a NUL byte, or text without any section, such as random bytes). A missing or empty file is
    // readable.
    bool readable() const;

    std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
    // A whole number of the 32-bit range, decimal or "$hex" ("0x" also); anything else, a number
    // out of that range too, gives the default.
    int64_t readInteger(std::string_view section, std::string_view key, int64_t def) const;
    // "0" is false, any other integer true; not an integer gives the default.
    bool readBool(std::string_view section, std::string_view key, bool def) const;
    // C-locale number; not a number gives the default.
    double readFloat(std::string_view section, std::string_view key, double def) const;

    // The value is stored as iniValueText gives it, so that it reads back unchanged.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int64_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);     // "1"/"0"
    void writeFloat(std::string_view section, std::string_view key, double value);  // general form

    bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;
    void eraseSection(std::string_view section);
    void deleteKey(std::string_view section, std::string_view key);

    // The text save() writes: every line with CRLF.
    std::string text() const;
    // Writes the file (CRLF). Returns false when it cannot be written; the file on disk is then left
    // as it was (written to a temporary file and renamed over it), and `error` says why.
    bool save(QString* error = nullptr) const;
    // Saves only when text() differs from the bytes the file held when it was read, or the file did
    // not exist then: a file rewritten with what it holds already is left alone. True when the file
    // holds text() afterwards.
    bool saveIfChanged(QString* error = nullptr) const;

private:
    IniFile();

    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace platform
