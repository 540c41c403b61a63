#include "presentation/files/TextLines.h"

#include <platform/AtomicFile.h>
#include <platform/Numbers.h>
#include <platform/Paths.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace presentation {

std::string_view trimView(std::string_view t) {
    std::size_t b = 0, e = t.size();
    while (b < e && static_cast<unsigned char>(t[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(t[e - 1]) <= ' ') --e;
    return t.substr(b, e - b);
}

std::string trim(std::string_view t) { return std::string(trimView(t)); }

std::string_view nextField(std::string_view& rest, char sep) {
    const std::size_t at = rest.find(sep);
    std::string_view field = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
    return trimView(field);
}

std::vector<std::string_view> lineViews(std::string_view all) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t at = all.find('\n', start);
        if (at == std::string_view::npos) at = all.size();
        std::string_view line = all.substr(start, at - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = at + 1;
    }
    return lines;
}

namespace {

using platform::errnoText;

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
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return true;
}

bool TextFileReader::fill() {
    constexpr std::size_t kChunk = 64 * 1024;
    if (eof_ || fd_ < 0) return false;
    buffer_.erase(0, at_);
    at_ = 0;
    const std::size_t had = buffer_.size();
    buffer_.resize(had + kChunk);
    ssize_t n;
    do {
        n = ::read(fd_, buffer_.data() + had, kChunk);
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
    char last = '\n';
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1)
        last = '\n';
    ::close(fd);
    return last != '\n';
}

std::optional<std::string> readFileBytes(const std::string& path, QString* error) {
    return readFileBytes(path, SIZE_MAX, error);
}

bool TextFileReader::readBytes(std::string& out, std::size_t maxLines, std::size_t maxBytes) {
    std::size_t lines = 0;
    while (fd_ >= 0 && !failed()) {
        if (out.size() >= maxBytes) {
            out.resize(maxBytes);
            break;
        }
        // Whole lines of what is buffered, up to the limit.
        std::size_t end = at_;
        while (lines < maxLines) {
            const std::size_t lf = buffer_.find('\n', end);
            if (lf == std::string::npos) break;
            end = lf + 1;
            ++lines;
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

std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxLines, QString* error) {
    TextFileReader reader(path);
    std::string bytes;
    if (!reader.open() || !reader.readBytes(bytes, maxLines, maxLines == SIZE_MAX ? SIZE_MAX : kMaxTestFileBytes)) {
        if (error) *error = reader.error();
        return std::nullopt;
    }
    return bytes;
}

std::string upper(std::string_view t) {
    std::string out(t);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string cutField(std::string& line, char sep) {
    const std::size_t at = line.find(sep);
    std::string field;
    if (at == std::string::npos) {
        field = line;
        line.clear();
    } else {
        field = line.substr(0, at);
        line.erase(0, at + 1);
    }
    return trim(field);
}

std::vector<std::string> split(std::string_view text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<std::vector<std::string>> readLines(const std::string& path, std::size_t maxLines) {
    TextFileReader reader(path);
    if (!reader.open()) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < maxLines && reader.next(line)) lines.push_back(line);
    if (reader.failed()) return std::nullopt;
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

bool fileExists(const std::string& path) { return QFileInfo(qpath(path)).isFile(); }

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string fileFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withExtension(const std::string& path, const std::string& ext) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

std::string existingIgnoringCase(const std::string& path) {
    const QFileInfo info(qpath(path));
    if (auto found = platform::findFileIgnoreCase(info.absolutePath(), info.fileName())) return found->toStdString();
    return path;
}

std::optional<double> number(std::string_view t) { return platform::parseFloat(t); }

namespace {

// A plain decimal of up to 15 digits ([sign] digits [. digits]) converted without the general parser:
// its digits form an exact integer and its decimals an exact power of ten, so one division gives the
// correctly rounded value, as the general conversion does. Nothing for any other text.
std::optional<double> plainDecimal(std::string_view t) {
    static constexpr std::array<double, 16> kPowers{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) ++i;
    std::uint64_t digits = 0;
    int count = 0, decimals = -1;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            if (++count > 15) return std::nullopt;
            if (decimals >= 0) ++decimals;
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0) return std::nullopt;
    const double v = static_cast<double>(digits) / kPowers[static_cast<std::size_t>(std::max(decimals, 0))];
    return negative ? -v : v;
}

}  // namespace

std::optional<double> sampleNumber(std::string_view t) {
    const std::string_view text = trimView(t);
    if (const auto v = plainDecimal(text)) return v;
    const auto v = number(text);
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
    return v;
}

}  // namespace presentation
