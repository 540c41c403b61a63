#include "FuzzSupport.h"

#include <platform/FolderEntries.h>
#include <platform/Prompter.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstddef>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

// Present only in a libFuzzer program.
extern "C" std::size_t LLVMFuzzerMutate(uint8_t* data, std::size_t size, std::size_t maxSize) __attribute__((weak));

namespace fuzz {

namespace {

// Answers every box as accepted and shows nothing: a reader's error box must not stop the run.
class QuietPrompter : public platform::Prompter {
public:
    platform::Answer message(platform::MsgKind, const QString&, const QString&, platform::Buttons buttons) override {
        switch (platform::shownButtons(buttons)) {
        case platform::Buttons::YesNo:
        case platform::Buttons::YesNoCancel: return platform::Answer::Yes;
        default: return platform::Answer::Ok;
        }
    }
    void beep() override {}
};

// Qt's own warnings (a file that cannot be opened and the like) are expected here and would only
// bury libFuzzer's output; fatal messages still end the run.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", text.toLocal8Bit().constData());
        std::abort();
    }
}

QString makeScratch(std::unique_ptr<QTemporaryDir>& dir) {
    // In $TMPDIR when it is set (the fuzz runs give each run one of its own, in memory), else in memory
    // where the system has /dev/shm: every input writes and reads its files there.
    const QString shm = QStringLiteral("/dev/shm");
    if (qEnvironmentVariableIsEmpty("TMPDIR") && QFileInfo(shm).isDir() && QFileInfo(shm).isWritable())
        dir = std::make_unique<QTemporaryDir>(shm + QStringLiteral("/terrava-fuzz-XXXXXX"));
    else
        dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) {
        std::fprintf(stderr, "fuzz: cannot create a scratch folder\n");
        std::abort();
    }
    return dir->path();
}

std::unique_ptr<QTemporaryDir>& scratchDir() {
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

}  // namespace

const std::string& scratchFolder() {
    static const std::string path = [] {
        const QString root = makeScratch(scratchDir());
        for (const char* sub : {"data", "program", "home", "config"}) QDir(root).mkpath(QString::fromLatin1(sub));
        qputenv("TERRAVA_DATA_ROOT", QFile::encodeName(root + QStringLiteral("/data")));
        qputenv("TERRAVA_PROGRAM_DIR", QFile::encodeName(root + QStringLiteral("/program")));
        qputenv("HOME", QFile::encodeName(root + QStringLiteral("/home")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
        static QuietPrompter prompter;
        platform::setPrompter(&prompter);
        qInstallMessageHandler(quietMessages);
        return QFile::encodeName(root).toStdString();
    }();
    return path;
}

std::string scratchPath(const std::string& name) { return scratchFolder() + "/" + name; }

namespace {

[[noreturn]] void ioFailed(const char* what, const std::string& path) {
    std::fprintf(stderr, "fuzz: cannot %s %s: %s\n", what, path.c_str(), std::strerror(errno));
    std::abort();
}

}  // namespace

// Plain system calls: an input's files cost no more than the reader's own work on them.
void writeFile(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }
    if (fd < 0) ioFailed("write", path);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ioFailed("write", path);
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) ioFailed("write", path);
}

std::string readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string();
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

void removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) ioFailed("remove", path);
}

std::vector<std::string> folderNames(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) ioFailed("read", folder);
    std::vector<std::string> names;
    const bool read = platform::forEachFolderEntry(fd, [&](const char* name) { names.emplace_back(name); });
    ::close(fd);
    if (!read) ioFailed("read", folder);
    return names;
}

void clearFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        std::error_code ec;
        if (errno != ENOENT || !std::filesystem::create_directories(folder, ec)) ioFailed("make the folder", folder);
        return;
    }
    // Entries are removed as they are read; the folder is read again until it is empty of all but "."
    // and "..".
    for (bool removed = true; removed;) {
        removed = false;
        if (::lseek(fd, 0, SEEK_SET) != 0) ioFailed("read", folder);
        const bool read = platform::forEachFolderEntry(fd, [&](const char* name) {
            removed = true;
            if (::unlinkat(fd, name, 0) == 0) return;
            if (errno != EISDIR) ioFailed("remove", folder + "/" + name);
            clearFolder(folder + "/" + name);
            if (::unlinkat(fd, name, AT_REMOVEDIR) != 0) ioFailed("remove", folder + "/" + name);
        });
        if (!read) ioFailed("read", folder);
    }
    ::close(fd);
}

std::vector<std::string_view> split(std::string_view input, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = input.find(separator);
        if (at == std::string_view::npos) {
            parts.push_back(input);
            return parts;
        }
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + separator.size());
    }
}

bool replaying() { return LLVMFuzzerMutate == nullptr; }

void fail(const char* file, int line, const std::string& what) {
    std::fprintf(stderr, "\nFUZZ PROPERTY FAILED at %s:%d\n  %s\n", file, line, what.c_str());
    std::fflush(stderr);
    scratchDir().reset();  // the scratch folder goes; the input that failed is what matters
    std::abort();
}

std::string describe(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    char hex[32];
    std::snprintf(hex, sizeof hex, " (0x%016llX)", static_cast<unsigned long long>(std::bit_cast<uint64_t>(v)));
    return std::string(buf, r.ptr) + hex;
}

}  // namespace fuzz
