/*
 * Links this program to others running for the same user: message numbers that every program
 * derives from the same names, a shared config folder, a file name received from another program,
 * a lock-file check for a running instance, and starting or raising the test browser and the
 * sample program. sendSampleReference joins these steps. It checks that the sample program and the
 * test's .sam file exist, and starts the program when its lock is not held. It then writes the
 * reference into the caller's shared block, and only after that broadcasts the message that tells
 * listeners to read it.
 */
#include "plotra/ProgramLinks.h"

#include <platform/Cp1250.h>
#include <platform/DetachedProcess.h>
#include <platform/IniFile.h>
#include <platform/Paths.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringDecoder>
#include <QStringList>

#include <cstring>

namespace plotra {

uint32_t registeredMessageNumber(std::string_view name) {
    // FNV-1a over the lower-cased name: every program computes the same number for the same name.
    uint32_t h = 2166136261u;
    for (char ch : name) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        h ^= c;
        h *= 16777619u;
    }
    // h % 0x4000 is 0 to 0x3FFF, so every number lands in 0xC000 to 0xFFFF; "WM_X" and "wm_x" give
    // the same one.
    return 0xC000u + h % 0x4000u;
}

ProgramMessages registerProgramMessages() {
    ProgramMessages m;
    m.KomunikatWspolny = registeredMessageNumber("wm_KomunikatWspolny");
    m.BazaDanych = registeredMessageNumber("wm_BazaDanych");
    m.KartaOtworu = registeredMessageNumber("wm_KartaOtworu");
    m.KartyOtworuInz = registeredMessageNumber("wm_KartyOtworuInz");
    return m;
}

// A slash is added only when missing, so "/opt/p" and "/opt/p/" both give "/opt/p/Config/", and an
// empty programDir gives the relative "Config/"; mkpath's result is not checked.
SharedFolders prepareSharedFolder(const std::string& programDir) {
    SharedFolders f;
    f.SharedFolder = programDir;
    if (!f.SharedFolder.empty() && f.SharedFolder.back() != '/') f.SharedFolder += '/';
    f.SharedFolder += "Config/";
    QDir().mkpath(QString::fromStdString(f.SharedFolder));
    f.SharedFileName = f.SharedFolder + "SharedFiles.cfg";
    return f;
}

// Bytes that are not valid UTF-8 are read as CP1250 instead. Anything up to code 32, a trailing
// NUL included, is then trimmed from both ends.
std::string fileNameFromCopyData(const QByteArray& data) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    if (utf8.hasError()) text = platform::fromCp1250(std::string_view(data.constData(), std::size_t(data.size())));
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= ' ') ++begin;
    while (end > begin && text.at(end - 1).unicode() <= ' ') --end;
    return text.mid(begin, end - begin).toStdString();
}

// Builds "<test path without extension>.sam;<index>": "/d/t1.cpt" with 3 gives "/d/t1.sam;3". A
// file name without a dot is kept whole, and the path is encoded with the local file-name
// encoding.
QByteArray palliskReference(const std::string& testPath, int sampleIndex) {
    const QString path = QString::fromStdString(testPath);
    const QFileInfo info(path);
    QString base = path;
    const QString suffix = info.suffix();
    if (!info.fileName().isEmpty() && info.fileName().contains(QLatin1Char('.'))) base.chop(suffix.size() + 1);
    QByteArray out = QFile::encodeName(base);
    out += ".sam;";
    out += QByteArray::number(sampleIndex);
    return out;
}

bool writeSharedReference(char* block, std::size_t blockSize, const QByteArray& reference) {
    const std::size_t n = std::size_t(reference.size());
    // Room is needed for the terminator as well: a 10-byte reference needs a blockSize of at least
    // 11. Nothing is written when it does not fit or the block is null.
    if (block == nullptr || n + 1 > blockSize) return false;
    std::memcpy(block, reference.constData(), n);
    block[n] = '\0';
    return true;
}

int broadcastLocalMessage(const platform::LocalMessage& m) {
    // Every program of this user that takes messages listens on a socket in the user's private folder.
    const QString own = QString::fromLatin1(kMainWindowClass);
    int reached = 0;
    // This program's own window class is skipped; the count returned is how many posts succeeded.
    for (const QString& windowClass : platform::localWindowClasses()) {
        if (windowClass == own) continue;
        if (platform::postLocalMessage(windowClass, m, 200)) ++reached;
    }
    return reached;
}

QString instanceMutexPath(const QString& mutexName) {
    // Beside the sockets, in the user's private folder: nobody else can make the program look running.
    const QString name = platform::localServerName(mutexName.toLower());
    return name.isEmpty() ? QString() : name + QStringLiteral(".mutex");
}

// A lock taken here is released at once and means no live process holds it. Any error other than
// LockFailedError also counts as not held.
bool instanceMutexHeld(const QString& mutexName) {
    QLockFile lock(instanceMutexPath(mutexName));
    lock.setStaleLockTime(0);  // held only while its process lives
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    return lock.error() == QLockFile::LockFailedError;
}

QString programFileIn(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return {};
    // name.exe is tried before the bare name, each matched without regard to case; only a regular
    // file is accepted, so a folder of that name is passed over.
    for (const QString& candidate : {name + QStringLiteral(".exe"), name})
        if (auto p = platform::findFileIgnoreCase(folder, candidate); p && QFileInfo(*p).isFile()) return *p;
    return {};
}

// Both process handles are children of this object and are deleted with it.
OutsidePrograms::OutsidePrograms(QObject* parent)
    : QObject(parent),
      browser_(new platform::DetachedProcess(this)),
      sampleProgram_(new platform::DetachedProcess(this)) {}

OutsidePrograms::~OutsidePrograms() = default;

// Finds man.ini in the program folder, reads [Manual] File from it and looks for that file in the
// Manual subfolder. Each of the three failures returns an empty path and a message naming what is
// missing; success returns an empty message.
ManualFile findManual(const std::string& programDir) {
    const QString dir = QString::fromStdString(programDir);
    const std::optional<QString> list = platform::findFileIgnoreCase(dir, QStringLiteral("man.ini"));
    if (!list || !QFileInfo(*list).isFile())
        return {QString(), QStringLiteral("The manual cannot be opened: %1 is missing.")
                               .arg(QDir(dir).filePath(QStringLiteral("man.ini")))};
    const platform::IniFile ini(list->toStdString());
    const QString name = QString::fromStdString(ini.readString("Manual", "File", "")).trimmed();
    if (name.isEmpty())
        return {QString(), QStringLiteral("The manual cannot be opened: %1 names no manual ([Manual] File).").arg(*list)};
    const QString folder = QDir(dir).filePath(QStringLiteral("Manual"));
    const std::optional<QString> manual = platform::findFileIgnoreCase(folder, name);
    if (!manual || !QFileInfo(*manual).isFile())
        return {QString(), QStringLiteral("The manual cannot be opened: %1 is missing.").arg(QDir(folder).filePath(name))};
    return {*manual, QString()};
}

QString OutsidePrograms::missingTestBrowser(const QString& programDir) const {
    // A running browser window is enough: no message comes back then, even when the program file
    // is not in the folder.
    if (platform::findLocalWindow(QString::fromLatin1(kTestBrowserClass), QString(), 300) != 0) return QString();
    if (!programFileIn(programDir, QStringLiteral("Keepsy")).isEmpty()) return QString();
    return QStringLiteral("The test browser cannot be started: %1 is missing.")
        .arg(QDir(programDir).filePath(QStringLiteral("Keepsy")));
}

bool OutsidePrograms::raiseOrStartTestBrowser(const QString& programDir) {
    const QString browserClass = QString::fromLatin1(kTestBrowserClass);
    // A running browser is sent the activate message rather than having a second copy started; the
    // result is whether the post or the start succeeded.
    if (platform::findLocalWindow(browserClass, QString(), 300) != 0) {
        platform::LocalMessage raise;
        raise.message = platform::kActivateMessage;
        return platform::postLocalMessage(browserClass, raise, 300);
    }
    const QString program = programFileIn(programDir, QStringLiteral("Keepsy"));
    if (program.isEmpty()) return false;
    return browser_->start(program, {}, programDir);
}

OutsidePrograms::SampleLink OutsidePrograms::sendSampleReference(const QString& palliskPath,
                                                                 const std::string& testPath, int sampleIndex,
                                                                 char* block, std::size_t blockSize, uint32_t message) {
    if (!QFileInfo(palliskPath).isFile()) return SampleLink::NoSampleProgram;
    QString samples = QString::fromStdString(testPath);
    const QFileInfo test(samples);
    // The extension is stripped as palliskReference does it, so the .sam file checked is the one
    // the reference names.
    if (test.fileName().contains(QLatin1Char('.'))) samples.chop(test.suffix().size() + 1);
    samples += QStringLiteral(".sam");
    if (!QFileInfo(samples).isFile()) return SampleLink::NoSampleFile;

    const QString mutexName = QFileInfo(palliskPath).fileName().toLower();
    // The lock name is the program's file name in lower case; the program is started only when no
    // live process holds that lock.
    if (!instanceMutexHeld(mutexName)) sampleProgram_->start(palliskPath, {}, QFileInfo(palliskPath).absolutePath());

    // The block is written before the broadcast so that listeners reading it on the message find
    // the reference. Sent comes back however many listeners were reached.
    if (!writeSharedReference(block, blockSize, palliskReference(testPath, sampleIndex))) return SampleLink::NotWritten;
    platform::LocalMessage m;
    m.message = message;
    m.wParam = 0;
    m.lParam = kSampleReferenceRequest;
    broadcastLocalMessage(m);
    return SampleLink::Sent;
}

}  // namespace plotra
