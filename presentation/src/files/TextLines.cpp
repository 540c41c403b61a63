#include "presentation/files/TextLines.h"

#include <platform/Numbers.h>
#include <platform/Paths.h>
#include <platform/Strings.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>


#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace presentation {

std::string_view nextField(std::string_view& rest, char sep) {
    const std::size_t at = rest.find(sep);
    std::string_view field = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
    return platform::trimmedView(field);
}

std::vector<std::string_view> lineViews(std::string_view all) {
    std::vector<std::string_view> lines;
    lines.reserve(platform::countOf(all, '\n') + 1);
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

std::optional<std::string> readFileBytes(const std::string& path, QString* error) {
    return readFileBytes(path, SIZE_MAX, error);
}

std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxLines, QString* error) {
    return readFileBytes(path, maxLines, maxLines == SIZE_MAX ? SIZE_MAX : kMaxTestFileBytes, error);
}

std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxLines, std::size_t maxBytes,
                                         QString* error) {
    TextFileReader reader(path);
    std::string bytes;
    if (!reader.open() || !reader.readBytes(bytes, maxLines, maxBytes)) {
        if (error) *error = reader.error();
        return std::nullopt;
    }
    return bytes;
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
    return platform::trimmed(field);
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

namespace {

// What FileLines reserves at most before reading: a larger file grows its buffer as lines come.
constexpr std::size_t kMaxReserve = 1 << 20;

}  // namespace

bool FileLines::read(const std::string& path, std::size_t maxLines) {
    text_.clear();
    lines_.clear();
    TextFileReader reader(path);
    if (!reader.open()) return false;
    // Each line with a line end after it: a line never holds one. The lines take at most the file's
    // bytes and one line end more, reserved at once rather than growing line by line (for a file that
    // grows while it is read, the buffer grows on).
    text_.reserve(std::min(reader.sizeWhenOpened() + 1, kMaxReserve));
    std::size_t count = 0;
    for (; count < maxLines && reader.next(line_); ++count) {
        text_ += line_;
        text_ += '\n';
    }
    if (reader.failed()) {
        text_.clear();
        return false;
    }
    lines_.reserve(count);
    for (std::size_t start = 0; start < text_.size();) {
        const std::size_t end = text_.find('\n', start);
        lines_.emplace_back(text_.data() + start, end - start);
        start = end + 1;
    }
    return true;
}

std::optional<std::vector<std::string>> readLines(const std::string& path, std::size_t maxLines) {
    FileLines file;
    if (!file.read(path, maxLines)) return std::nullopt;
    return std::vector<std::string>(file.lines().begin(), file.lines().end());
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

// As QFileInfo(qpath(path)).isFile(), without building a file info: the same name as the file system
// takes it, looked at once.
bool fileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(QFile::encodeName(qpath(path)).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString qFileNameOf(const std::string& path) {
    const QString q = qpath(path);
    return q.mid(q.lastIndexOf(QLatin1Char('/')) + 1);
}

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

namespace {

// An absolute path that its folder and name rebuild as it stands: no empty, "." or ".." part and no
// "/" at its end.
bool isCleanAbsolute(std::string_view path) {
    if (path.size() < 2 || path.front() != '/' || path.back() == '/') return false;
    for (std::size_t start = 1; start < path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

QString absoluteFolderOf(const std::string& path) {
    if (!isCleanAbsolute(path)) return QFileInfo(qpath(path)).absolutePath();
    const QString q = qpath(path);
    return q.left(std::max<qsizetype>(1, q.lastIndexOf(QLatin1Char('/'))));
}

std::string existingIgnoringCase(const std::string& path) {
    // A name that exists as it is spelt is itself the answer, as the lookup below would give it back.
    if (isCleanAbsolute(path)) {
        const QString q = qpath(path);
        if (q.toStdString() == path) {
            struct stat st;
            if (::stat(QFile::encodeName(q).constData(), &st) == 0) return path;
            // Not there as spelt: only the folder's other names can match, as the lookup below finds
            // after looking for the name as spelt again.
            if (auto found = platform::FolderListing(absoluteFolderOf(path)).find(qFileNameOf(path)))
                return found->toStdString();
            return path;
        }
    }
    if (auto found = platform::findFileIgnoreCase(absoluteFolderOf(path), qFileNameOf(path))) return found->toStdString();
    return path;
}

std::optional<double> number(std::string_view t) { return platform::parseFloat(t); }

std::optional<double> sampleNumber(std::string_view t) {
    const std::string_view text = platform::trimmedView(t);
    if (double v; platform::shortnumbers::plainDecimal(text, v)) return v;
    const auto v = number(text);
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
    return v;
}

}  // namespace presentation
