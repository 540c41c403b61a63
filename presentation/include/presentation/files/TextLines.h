#pragma once
// Helpers of the presentation program's text readers: lines of a file, field cutting (trimming is
// platform::trimmed).
#include <platform/ShortNumbers.h>
#include <platform/Strings.h>
#include <platform/TextFileReader.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace presentation {

// ASCII letters upper-cased; other bytes unchanged.
using platform::upper;
// Cuts the first field (up to `sep`) off `line` and returns it trimmed; the whole line when there is
// no separator (the line is then empty).
std::string cutField(std::string& line, char sep);
// The text split at every `sep` (no trimming).
std::vector<std::string> split(std::string_view text, char sep);
// Cuts the first field (up to `sep`) off `rest` and returns it trimmed, as a view; the whole text when
// there is no separator (`rest` is then empty).
std::string_view nextField(std::string_view& rest, char sep);
// The lines of a text (CR LF or LF ends) as views into it.
std::vector<std::string_view> lineViews(std::string_view all);
// Only regular files are opened, and read as a stream (platform/TextFileReader.h).
using platform::endsInsideLine;
using platform::notARegularFile;
using platform::TextFileReader;

// A test file holds at most kMaxSamples data lines. Its readers read at most this many lines: the data
// with room for the header and the end, and enough that a reader sees when the data go on past its
// limit. Lines beyond are not read.
inline constexpr std::size_t kMaxTestFileLines = 20001;
// And at most this many bytes of it (a file without line ends is one line).
inline constexpr std::size_t kMaxTestFileBytes = 32 << 20;

// The whole file; nothing when it cannot be read (`error` says why).
std::optional<std::string> readFileBytes(const std::string& path, QString* error = nullptr);
// The first `maxLines` lines of the file with their line ends (and, with a limit, at most
// kMaxTestFileBytes), read as a stream; nothing when it cannot be read (`error` says why).
std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxLines, QString* error = nullptr);
// The first `maxLines` lines of the file, and at most `maxBytes` of it.
std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxLines, std::size_t maxBytes,
                                         QString* error = nullptr);
// The file's lines (CR LF or LF ends), at most `maxLines` of them; nothing when it cannot be read.
std::optional<std::vector<std::string>> readLines(const std::string& path, std::size_t maxLines = SIZE_MAX);
// The lines of a file as TextFileReader::next gives them, held in one buffer that is kept from file to
// file, so that a reader of many lines needs no string for each.
class FileLines {
public:
    // Reads the file's lines (CR LF or LF ends, at most `maxLines`); false when it cannot be read. The
    // lines stay valid until the next read.
    bool read(const std::string& path, std::size_t maxLines = SIZE_MAX);
    const std::vector<std::string_view>& lines() const { return lines_; }

private:
    std::string text_;  // the lines one after another, each with "\n" after it
    std::string line_;  // the line being read
    std::vector<std::string_view> lines_;
};
// The lines joined with CR LF after each.
std::string joinLines(const std::vector<std::string>& lines);
// The path as the file system takes it.
inline QString qpath(const std::string& p) { return QString::fromStdString(p); }
bool fileExists(const std::string& path);
// As QFileInfo(qpath(path)).absolutePath() and .fileName(), without a file info where the path is
// absolute and clean.
QString absoluteFolderOf(const std::string& path);
QString qFileNameOf(const std::string& path);
// The file's name without its folder ("/" or "\\" ends a folder), and its folder with that separator.
std::string fileNameOf(const std::string& path);
std::string fileFolder(const std::string& path);
// The path with its extension replaced by `ext` (with its dot).
std::string withExtension(const std::string& path, const std::string& ext);
// The existing file with that name ignoring the case of its name; the path itself when none.
std::string existingIgnoringCase(const std::string& path);
// The whole text is one decimal number (surrounding blanks allowed).
std::optional<double> number(std::string_view t);
// A number that a sample (a float) can hold: beyond the float range it is no sample value.
std::optional<double> sampleNumber(std::string_view t);

// sampleNumber as a flag and the value, the usual plain decimal read in line: for the readers that
// take thousands of numbers.
inline bool sampleValue(std::string_view t, double& out) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    if (platform::shortnumbers::plainDecimal(t, out)) return true;
    const std::optional<double> v = sampleNumber(t);
    if (v) out = *v;
    return v.has_value();
}

}  // namespace presentation
