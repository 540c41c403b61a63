#pragma once
// Text files read as a stream: only regular files are opened (a named pipe would keep the reader
// waiting for a writer for good, and opening a device may act on it), one buffer at a time, so that a
// file of any size costs the memory of one line.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Why `path` cannot be opened as a file to read: it exists but is a folder, a named pipe, a device or a
// socket (opening a pipe would wait for a writer for good), or a link that leads nowhere or in a circle.
// Nothing for a regular file, and nothing for a missing one (each reader says that in its own words).
std::optional<QString> notARegularFile(const std::string& path);

// A text file read one line at a time, so that a file of any size costs the memory of one line. Only
// a regular file is opened.
class TextFileReader {
public:
    explicit TextFileReader(std::string path);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // False when the file is missing, is not a regular file or cannot be opened; error() says why.
    bool open();
    // The next line without its line end (CR LF or LF). False at the end of the file, or on a read
    // error (error() then says why). A line longer than kMaxLineBytes is cut there.
    bool next(std::string& line);
    // Appends the file's bytes as they are, up to and with the `maxLines`-th line end (the rest of the
    // file when it has fewer lines), and at most `maxBytes` in all. False on a read error.
    bool readBytes(std::string& out, std::size_t maxLines = SIZE_MAX, std::size_t maxBytes = SIZE_MAX);
    // Whether the line next() gave last ended with a line end: the last line of a file that was cut
    // inside a line has none.
    bool lineEnded() const { return lineEnded_; }
    // 1-based number of the line next() gave last.
    std::size_t lineNumber() const { return lineNumber_; }
    // The file's size in bytes when it was opened.
    std::size_t sizeWhenOpened() const { return sizeWhenOpened_; }
    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }

    static constexpr std::size_t kMaxLineBytes = 1 << 20;

private:
    bool fill();

    static constexpr std::size_t kMinChunk = 512;
    static constexpr std::size_t kMaxChunk = 64 * 1024;

    std::string path_;
    int fd_ = -1;
    std::size_t chunk_ = kMaxChunk;  // bytes one read asks for
    std::size_t sizeWhenOpened_ = 0;
    std::string buffer_;
    std::size_t at_ = 0;  // first unread byte of buffer_
    bool eof_ = false;
    bool lineEnded_ = true;
    std::size_t lineNumber_ = 0;
    QString error_;
};

// Whether the regular file at `path` has bytes after its last line end: it was cut inside a line.
// End-of-file marks (Ctrl-Z) after the last line end are no such bytes.
bool endsInsideLine(const std::string& path);

}  // namespace platform
