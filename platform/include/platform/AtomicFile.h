#pragma once
// Replacing a file's content in one step: readers see the old file or the new one, never a part.
#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <deque>
#include <string>
#include <string_view>

namespace platform {

// The system's text for an error number (errno).
QString errnoText(int err);

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to disk and renames it over
// `path`. On failure the file at `path` is left as it was, the temporary file is removed, false is
// returned and `error` (when given) says why. Temporary files of an earlier write of the same file that
// was killed before its rename are removed first. Every whole-file write of the suite comes here;
// QSaveFile is not used, since Qt 6.4 reports success from commit() after a failed write.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The permissions a newly created file gets: 0666 less the process umask.
unsigned newFileMode();

// Gives `file` the permissions of the file `replaced` that it is about to replace, or those of a new
// file (newFileMode()) when there is none yet. False with the reason in `error` when it cannot.
bool takeModeOfReplaced(const QString& file, const QString& replaced, QString* error = nullptr);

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

// Pieces for the end of a file, written in the order they were added. A piece that cannot be written
// (disk full, file gone) is kept with every later one, and each flush tries them again from the first:
// nothing is lost, written twice or out of order while the program runs.
class AppendQueue {
public:
    explicit AppendQueue(QString path = QString()) : path_(std::move(path)) {}

    // A new file: the pieces kept for the old one are dropped.
    void reset(QString path);
    const QString& path() const { return path_; }

    void add(std::string piece) { pieces_.push_back(std::move(piece)); }
    // Appends the kept pieces in order and puts them on disk. Returns how many reached the file, or -1
    // when some are still kept (or could not be put on disk); error() then says why.
    int flush();

    bool empty() const { return pieces_.empty(); }
    std::size_t size() const { return pieces_.size(); }
    // Why the last flush failed (empty after one that succeeded).
    const QString& error() const { return error_; }
    // The kept pieces, one after the other.
    std::string text() const;

private:
    QString path_;
    std::deque<std::string> pieces_;
    QString error_;
};

}  // namespace platform
