#include "platform/TextFileReader.h"

#include "platform/AtomicFile.h"
#include "platform/Strings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

// The path as the file system takes it.
QString qpath(const std::string& p) { return QString::fromStdString(p); }

// What kind of thing a non-regular file is, for a message.
QString kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

QString notRegularText(const std::string& path, mode_t mode) {
    return QStringLiteral("%1 cannot be read: it is %2, not a file").arg(qpath(path), kindOf(mode));
}

}  // namespace

std::optional<QString> notARegularFile(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            // A link to nothing is named as such; a plain missing file is left to the reader.
            struct stat link;
            if (::lstat(path.c_str(), &link) == 0)
                return QStringLiteral("%1 cannot be read: it is a link to a file that does not exist").arg(qpath(path));
            return std::nullopt;
        }
        if (errno == ELOOP)
            return QStringLiteral("%1 cannot be read: it is a link that leads in a circle").arg(qpath(path));
        return QStringLiteral("%1 cannot be read: %2").arg(qpath(path), errnoText(errno));
    }
    if (!S_ISREG(st.st_mode)) return notRegularText(path, st.st_mode);
    return std::nullopt;
}

TextFileReader::TextFileReader(std::string path) : path_(std::move(path)) {}

TextFileReader::~TextFileReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool TextFileReader::open() {
    // Looked at before opening: opening a named pipe waits until something writes to it, and opening
    // a device may act on it.
    if (const auto problem = notARegularFile(path_)) {
        error_ = *problem;
        return false;
    }
    do {
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        error_ = QStringLiteral("%1 cannot be read: %2").arg(qpath(path_), errnoText(errno));
        return false;
    }
    // The name may have been given to something else between the look and the open.
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = notRegularText(path_, st.st_mode);
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    // Blocking reads again: of the flags the file was opened with, O_NONBLOCK is the only one that
    // F_SETFL sets, so no F_GETFL is needed to keep the others.
    ::fcntl(fd_, F_SETFL, 0);
    // The reads ask for the file's size and a byte more, at most kMaxChunk: a small file needs no
    // buffer of the largest chunk.
    sizeWhenOpened_ = static_cast<std::size_t>(st.st_size);
    chunk_ = std::clamp<std::size_t>(sizeWhenOpened_ + 1, kMinChunk, kMaxChunk);
    return true;
}

bool TextFileReader::fill() {
    if (eof_ || fd_ < 0) return false;
    buffer_.erase(0, at_);
    at_ = 0;
    const std::size_t had = buffer_.size();
    buffer_.resize(had + chunk_);
    ssize_t n;
    do {
        n = ::read(fd_, buffer_.data() + had, chunk_);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        error_ = QStringLiteral("%1 cannot be read: %2").arg(qpath(path_), errnoText(errno));
        n = 0;
    }
    buffer_.resize(had + static_cast<std::size_t>(n));
    if (n == 0) eof_ = true;
    return n > 0;
}

bool TextFileReader::next(std::string& line) {
    line.clear();
    if (fd_ < 0 || failed()) return false;
    bool cut = false;  // the line is longer than kMaxLineBytes: the rest of it is skipped
    while (true) {
        const std::size_t lf = buffer_.find('\n', at_);
        const std::size_t end = lf == std::string::npos ? buffer_.size() : lf;
        if (!cut) {
            line.append(buffer_, at_, std::min(end - at_, kMaxLineBytes - line.size()));
            cut = line.size() >= kMaxLineBytes;
        }
        if (lf != std::string::npos) {
            at_ = lf + 1;
            lineEnded_ = true;
            break;
        }
        at_ = buffer_.size();
        if (!fill()) {
            if (failed()) return false;
            // The end of the file: a last line without a line end is still a line.
            if (line.empty() && !cut) return false;
            lineEnded_ = false;
            break;
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++lineNumber_;
    return true;
}

bool endsInsideLine(const std::string& path) {
    if (notARegularFile(path)) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    // The file's last bytes: end-of-file marks (Ctrl-Z) after the last line end do not count.
    char tail[64];
    ssize_t got = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const off_t from = std::max<off_t>(0, st.st_size - static_cast<off_t>(sizeof tail));
        got = ::pread(fd, tail, static_cast<std::size_t>(st.st_size - from), from);
    }
    ::close(fd);
    while (got > 0 && tail[got - 1] == '\x1a') --got;
    return got > 0 && tail[got - 1] != '\n';
}

bool TextFileReader::readBytes(std::string& out, std::size_t maxLines, std::size_t maxBytes) {
    std::size_t lines = 0;
    while (fd_ >= 0 && !failed()) {
        if (out.size() >= maxBytes) {
            out.resize(maxBytes);
            break;
        }
        // Whole lines of what is buffered, up to the limit: counted at once while the limit lies
        // beyond the buffer, looked for line by line only in the buffer that reaches it.
        std::size_t end = at_;
        const std::size_t buffered = countOf(std::string_view(buffer_).substr(at_), '\n');
        if (maxLines - lines > buffered) {
            lines += buffered;
        } else {
            while (lines < maxLines) {
                const std::size_t lf = buffer_.find('\n', end);
                if (lf == std::string::npos) break;
                end = lf + 1;
                ++lines;
            }
        }
        if (lines == maxLines) {
            out.append(buffer_, at_, end - at_);
            at_ = end;
            lineNumber_ += lines;
            return true;
        }
        out.append(buffer_, at_, std::string::npos);
        at_ = buffer_.size();
        if (!fill()) break;
    }
    lineNumber_ += lines;
    return !failed();
}

}  // namespace platform
