#include "FuzzSupport.h"

#include <platform/Prompter.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>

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
    // In the temporary folder ($TMPDIR; the fuzz runs give each run one of its own).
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

void writeFile(const std::string& path, std::string_view bytes) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

std::string readFile(const std::string& path) {
    QFile f(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!f.open(QIODevice::ReadOnly)) return std::string();
    return f.readAll().toStdString();
}

void removeFile(const std::string& path) { QFile::remove(QFile::decodeName(QByteArray::fromStdString(path))); }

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
