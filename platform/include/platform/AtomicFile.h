#pragma once
// Replacing a file's content in one step: readers see the old file or the new one, never a part.
#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <string_view>

namespace platform {

// The system's text for an error number (errno).
QString errnoText(int err);

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to disk and renames it over
// `path`. On failure the file at `path` is left as it was, the temporary file is removed, false is
// returned and `error` (when given) says why.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Flushes what was written to `file` and makes the system put it on disk (fdatasync), so that it
// survives a power loss. Returns false when either step fails.
bool syncToDisk(QFileDevice& file);

// An existing file opened for appending in whole pieces: a piece that cannot be written completely
// (disk full, file size limit) is cut off again, so the file ends where the last whole piece ended.
class AppendFile {
public:
    explicit AppendFile(QString path);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Opens the file for appending; a missing file is not created. Returns false with `error` set.
    bool open(QString* error = nullptr);
    // The same, creating the file when it is missing.
    bool openOrCreate(QString* error = nullptr);
    bool isOpen() const { return fd_ >= 0; }
    // Writes all of `bytes` at the end of the file. On failure the file is cut back to its length
    // before the call, false is returned and `error` says why.
    bool append(std::string_view bytes, QString* error = nullptr);
    // Puts what was appended on disk (fdatasync).
    bool sync(QString* error = nullptr);
    void close();

private:
    bool openWith(int extraFlags, QString* error);

    QString path_;
    int fd_ = -1;
};

}  // namespace platform
