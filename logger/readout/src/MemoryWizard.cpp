/*
 * Reads and saves the readout wizard's options in an INI file, and drives a cone over a serial
 * port through four steps: search the ports for the cone, dump its memory to files, erase it, and
 * synchronize measurement files against a dump. Incoming bytes go from CommPortDriver1 into
 * lines_, which calls onLine for each line and onPrompt for each prompt. The flags awaitPrompt_,
 * awaitVersion_ and erasing_ are shared between those callbacks and the blocking
 * platform::waitUntil loops in probe, DumpAll and btnEraseClick. The dump and erase steps need the
 * connection that a successful stepOne leaves open.
 */
#include "readout/MemoryWizard.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "platform/PortMap.h"
#include "platform/Prompter.h"
#include "platform/SerialDevice.h"
#include "platform/Strings.h"
#include "platform/TextFields.h"
#include "readout/Folders.h"
#include "readout/TestFiles.h"
#include "conelink/ClockSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace readout {

namespace {
// Every wizard key lives in this section, so ReadWizardSettings and SaveWizardSettings must use
// matching key names for settings to round-trip.
const char* const kSection = "NewSynchro";

bool contains(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }
}  // namespace

// A key missing from the file takes the default given here: ShowSyncErrors defaults to true, every
// other flag to false, ComNr to 0 and the paths to empty.
WizardSettings ReadWizardSettings(const std::string& iniFile) {
    platform::IniFile ini(iniFile);
    WizardSettings s;
    s.manualPort = ini.readBool(kSection, "Com", false);
    s.comNr = static_cast<int>(ini.readInteger(kSection, "ComNr", 0));
    s.saveDump = ini.readBool(kSection, "SaveDump", false);
    s.saveDumpPath = ini.readString(kSection, "SaveDumpPath", "");
    s.fileMode = ini.readBool(kSection, "FileMode", false);
    s.folderPath = ini.readString(kSection, "FolderPath", "");
    s.createDptMaxFile = ini.readBool(kSection, "CreateDPTMaxFile", false);
    s.showSyncErrors = ini.readBool(kSection, "ShowSyncErrors", true);
    s.createSyncLog = ini.readBool(kSection, "CreateSyncLog", false);
    return s;
}

bool SaveWizardSettings(const std::string& iniFile, const WizardSettings& s) {
    // Creates the INI file's folder first, so save() can write to a location that does not exist
    // yet.
    QDir().mkpath(QFileInfo(QString::fromStdString(iniFile)).path());
    platform::IniFile ini(iniFile);
    ini.writeBool(kSection, "Com", s.manualPort);
    ini.writeInteger(kSection, "ComNr", s.comNr);
    ini.writeBool(kSection, "SaveDump", s.saveDump);
    ini.writeString(kSection, "SaveDumpPath", s.saveDumpPath);
    ini.writeBool(kSection, "FileMode", s.fileMode);
    ini.writeString(kSection, "FolderPath", s.folderPath);
    ini.writeBool(kSection, "CreateDPTMaxFile", s.createDptMaxFile);
    ini.writeBool(kSection, "CreateSyncLog", s.createSyncLog);
    ini.writeBool(kSection, "ShowSyncErrors", s.showSyncErrors);
    return ini.save();
}

int ReadLastSelectedConeType(const std::string& iniFile) {
    // Gives -1 when the key is absent.
    return static_cast<int>(platform::IniFile(iniFile).readInteger("Dump", "LastSelectedConeType", -1));
}

bool SaveLastSelectedConeType(const std::string& iniFile, int index) {
    QDir().mkpath(QFileInfo(QString::fromStdString(iniFile)).path());
    platform::IniFile ini(iniFile);
    ini.writeInteger("Dump", "LastSelectedConeType", index);
    return ini.save();
}

MemoryWizard::MemoryWizard(conelink::ConeSession& session, const recording::DissipationSettings& dissipation,
                           recording::Measurements& measurements, recording::ConeDbConnection& dm,
                           const conelink::DeviceLinkPresenters& deviceLink, QObject* parent)
    : QObject(parent), session_(session), dissipation_(dissipation), measurements_(measurements) {
    CommPortDriver1.setInBufSize(8192);
    // Raw bytes are only buffered here; lines_ splits them and calls onLine or onPrompt.
    CommPortDriver1.OnReceiveData = [this](const char* data, uint32_t size) { ReceiveData(data, size); };
    lines_.onLine = [this](const std::string& line) { return onLine(line); };
    // Clearing awaitPrompt_ is what ends the prompt wait in probe.
    lines_.onPrompt = [this] {
        awaitPrompt_ = false;
        return true;
    };
    // session and dm are captured by reference and must outlive the wizard; deviceLink is captured
    // by copy.
    synchronizeClock = [&session, &dm, deviceLink] { return conelink::SynchronizeConeClock(dm, session, deviceLink); };
    // Kept as a replaceable function; CreateDumpBackup takes its backup file names from it.
    now = [] { return platform::clock().now(); };
}

MemoryWizard::~MemoryWizard() {
    // The receive callback is cleared before disconnecting, so data arriving during teardown is
    // not routed into this object.
    CommPortDriver1.OnReceiveData = nullptr;
    CommPortDriver1.Disconnect();
}

void MemoryWizard::ReceiveData(const char* data, uint32_t size) { lines_.feed(data, size); }

bool MemoryWizard::onLine(const std::string& line) {
    // lineBefore_ must hold the previous line before CheckConeVersion runs, because the serial
    // test looks at it.
    lineBefore_ = lastLine_;
    if (recorder.dumping() && !line.empty()) {
        recorder.addLine(line);
        dumpProgress();
    }
    if (awaitVersion_) {
        ConeKind = CheckConeVersion(line);
        // CheckConeVersion resets ConeSerial on every line, so the wait ends only on a line that
        // carries a valid serial once a kind is already known, or on a line that carries both.
        if (ConeKind != 0 && ConeSerial > 0) awaitVersion_ = false;
    }
    if (erasing_) CountErase(line);
    lastLine_ = line;
    return true;
}

void MemoryWizard::dumpProgress() {
    if (!onDumpProgress) return;
    const int total = recorder.blocksTotal();
    // The reported block is 1-based. With 10 blocks in total and 10 left it reports block 1, and
    // with no known total it reports 0.
    onDumpProgress(total > 0 ? total - recorder.blocksLeft() + 1 : 0, total, recorder.blockLineCount());
}

void MemoryWizard::examineVersionLine(const std::string& line) {
    // This is the same version bookkeeping as onLine, but it does not depend on awaitVersion_.
    lineBefore_ = lastLine_;
    ConeKind = CheckConeVersion(line);
    lastLine_ = line;
}

// The result starts from the current ConeKind, so a line with no D, M or P keeps the earlier kind,
// and a bare "VER" echo only resets ConeSerial and is logged. D or M is tested first, so a line
// with both D and P gives kind 1.
uint8_t MemoryWizard::CheckConeVersion(const std::string& line) {
    ConeSerial = 0;
    uint8_t type = ConeKind;
    const std::string u = platform::upper(platform::trimBlanks(line));
    if (u != "VER") {
        // lineBefore_ is tested in its raw case, so only an uppercase D or M on the previous line
        // blocks reading a serial.
        if (contains(u, "SER") && !contains(lineBefore_, "D") && !contains(lineBefore_, "M")) {
            // The first seven characters are skipped. For "SERIAL 1234" the rest is "1234", which
            // gives serial 1234.
            const std::string rest(
                platform::trimBlanks(u.size() > 7 ? std::string_view(u).substr(7) : std::string_view()));
            const auto n = platform::parseInt(rest);
            // Only values from 1 to INT32_MAX are kept; anything else, including text that does
            // not parse, leaves the serial at 0.
            ConeSerial = n && *n > 0 && *n <= INT32_MAX ? static_cast<int32_t>(*n) : 0;
        }
        if (contains(u, "D") || contains(u, "M"))
            type = 1;
        else if (contains(u, "P"))
            type = 2;
        if (type == 1) InterfaceFound = true;
    }
    // ConeKind still holds the old kind here, because the caller assigns the returned value after
    // this call.
    logVersionLine(line, ConeKind, type);
    return type;
}

void MemoryWizard::logVersionLine(const std::string& line, uint8_t before, uint8_t after) {
    static const char* const kCurrent[] = {"Current unknown cone version. Recived string ",
                                           "Current interface. Recived string ",
                                           "Current new cone with memory. Recived string "};
    static const char* const kFound[] = {"Unknown cone version. Recived string ", "Found interface. Recived string ",
                                         "New cone with memory found. Recived string "};
    // Kinds above 2 fall back to the last text, so the array index stays in range.
    std::string out = std::string(kCurrent[std::min<int>(before, 2)]) + line + "\r\n";
    const std::string u = platform::upper(platform::trimBlanks(line));
    if (u != "VER") out += std::string(kFound[std::min<int>(after, 2)]) + u + "\r\n";
    QFile f(versionLogPath());
    // If the log file cannot be opened, the entry is dropped and the version check goes on.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(out.data(), static_cast<qint64>(out.size()));
}

// Sends Ctrl-C and ">" and waits up to kPromptWaitMs for a prompt, then sends VER and waits up to
// kVersionWaitMs for a kind and serial. It succeeds only for kind 2. On any result the port is
// left connected for the caller to keep or drop.
bool MemoryWizard::probe(int port) {
    CommPortDriver1.Disconnect();
    awaitPrompt_ = true;
    CommPortDriver1.setPort(port);
    if (!CommPortDriver1.Connect()) return false;
    // Drops any partial line left from an earlier port, so it cannot merge with this port's
    // replies.
    lines_.clear();
    CommPortDriver1.SendString("\x03\r");
    CommPortDriver1.SendString(">\r");
    const int64_t start = platform::clock().tickMs();
    if (onPromptWait) onPromptWait(0);
    platform::waitUntil([this] { return !awaitPrompt_; }, kPromptWaitMs);
    if (onPromptWait)
        onPromptWait(static_cast<int>(std::min<int64_t>(platform::clock().tickMs() - start, kPromptWaitMs)));
    if (awaitPrompt_) return false;
    awaitVersion_ = true;
    CommPortDriver1.SendString("VER\r");
    platform::waitUntil([this] { return ConeKind != 0 && ConeSerial > 0; }, kVersionWaitMs);
    awaitVersion_ = false;
    return ConeKind == 2;
}

bool MemoryWizard::SearchForCone(bool manual, int portNumber) {
    // Clears the results of an earlier search, so a stale kind, serial or interface flag cannot
    // decide this one.
    ConeKind = 0;
    InterfaceFound = false;
    ConeSerial = 0;
    // A port still held from an earlier search (the user went back to search again) would fail the
    // open test of the scan below.
    CommPortDriver1.Disconnect();
    if (onPortProgress) onPortProgress(0);
    if (manual) {
        if (probe(portNumber)) {
            ConePort = portNumber;
            return true;
        }
        CommPortDriver1.Disconnect();
        return false;
    }
    const platform::PortMap map = platform::currentPortMap();
    // The scan count is clamped to 0..kMaxPort; a count of 0 probes no ports.
    const int count = std::clamp(session_.ComPortScanCount, 0, platform::PortMap::kMaxPort);
    for (int n = 1; n <= count; ++n) {
        if (onPortProgress) onPortProgress(n);
        const auto path = map.devicePath(n);
        // Ports with no device path, or that cannot be opened, are skipped without sending
        // anything.
        if (!path || !platform::SerialDevice::canOpen(*path)) continue;
        // The scan stops at the first port holding a kind-2 cone. InterfaceFound may already have
        // been set by an earlier port and stays set.
        if (probe(n)) {
            ConePort = n;
            return true;
        }
    }
    CommPortDriver1.Disconnect();
    return false;
}

// Returns Next only after a kind-2 cone is found. It returns CloseForInterface, with Tag set to
// 'd', when only an interface answered, and Stay with a message otherwise. A manual search needs
// portIndex inside ports.
MemoryWizard::StepOne MemoryWizard::stepOne(bool manual, int portIndex) {
    auto& P = platform::prompter();
    if (manual && (portIndex < 0 || portIndex >= static_cast<int>(ports.size()))) {
        P.info(QStringLiteral("Please select COM port to continue."));
        return StepOne::Stay;
    }
    const bool found = SearchForCone(manual, manual ? ports[static_cast<std::size_t>(portIndex)].number : 0);
    if (!found) {
        if (InterfaceFound) {
            CommPortDriver1.Disconnect();
            Tag = 'd';
            return StepOne::CloseForInterface;
        }
        P.info(QStringLiteral("Cone or interface not found. Make sure that is propertly connected"));
        return StepOne::Stay;
    }
    return ConeKind == 2 ? StepOne::Next : StepOne::Stay;
}

// Needs the port left open by stepOne. The recorder is started before DUMP is sent, so that every
// reply line reaches it. With fromTime, the start is sent as ten digits: two each for year, month,
// day, hour and minute.
bool MemoryWizard::DumpAll(bool fromTime, const QDateTime& start) {
    if (!CommPortDriver1.Connected()) return false;
    recorder.start();
    lines_.clear();
    CommPortDriver1.SendString("\x03\r");
    if (fromTime) {
        CommPortDriver1.SendString("DUMP " + start.toString(QStringLiteral("yyMMddHHmm")).toStdString() + "\r");
    } else {
        CommPortDriver1.SendString("DUMP\r");
        // The predicate is never true, so this is a fixed 100 ms wait.
        platform::waitUntil([] { return false; }, 100);
    }
    platform::waitUntil([this] { return !recorder.dumping(); }, kDumpTimeoutMs);
    if (recorder.dumping()) {
        recorder.stop();
        platform::prompter().warning(QStringLiteral("DUMP timeout exceeded."));
        return false;
    }
    // Bad block headers only raise a warning; the dump is still written.
    if (recorder.badHeaders() > 0) platform::prompter().warning(QStringLiteral("Block process error"));
    // The serial line is added before anything is written, so the default file and every later
    // copy carry it.
    recorder.addSerialLine(ConeSerial);
    QString error;
    if (!platform::writeFileAtomically(defaultDumpPath(), joinCrLf(DumpLines()), &error)) {
        platform::prompter().error(QStringLiteral("Unable to write the dump file ") + defaultDumpPath() +
                                   QLatin1Char('\r') + error);
        return false;
    }
    return true;
}

bool MemoryWizard::CreateDumpBackup() {
    const QString folder = dumpBackupFolder();
    QDir().mkpath(folder);
    // Names are precise to the minute.
    const QString stem = QStringLiteral("dump_") + now().toString(QStringLiteral("yy_MM_dd_HH_mm"));
    QString path = QDir(folder).filePath(stem + QStringLiteral(".txt"));
    // Two dumps in one minute keep both backups.
    for (int n = 2; QFileInfo::exists(path); ++n) path = QDir(folder).filePath(stem + QStringLiteral("_%1.txt").arg(n));
    return platform::writeFileAtomically(path, joinCrLf(DumpLines()));
}

// Refuses before any serial traffic if a user copy is requested without a path. The optional user
// copy and the backup report their own errors but do not fail the step. DumpDone records whether
// this dump succeeded, for the erase warning.
bool MemoryWizard::stepTwo(bool fromTime, const QDateTime& start) {
    auto& P = platform::prompter();
    if (settings.saveDump && settings.saveDumpPath.empty()) {
        P.info(QStringLiteral("Select file to save dump"));
        return false;
    }
    const bool allowed = DumpAll(fromTime, start);
    DumpDone = allowed;
    if (!allowed) return false;
    if (recorder.emptyMemory()) P.info(QStringLiteral("Memory is empty"));
    if (settings.saveDump) {
        QString error;
        const QString target = QString::fromStdString(settings.saveDumpPath);
        if (!platform::writeFileAtomically(target, joinCrLf(DumpLines()), &error))
            P.error(QStringLiteral("Unable to write the dump file ") + target + QLatin1Char('\r') + error);
    }
    if (!CreateDumpBackup()) P.error(QStringLiteral("Unable to write the dump backup in ") + dumpBackupFolder());
    CommPortDriver1.Disconnect();
    synchronizeClockAfterwards();
    return true;
}

void MemoryWizard::synchronizeClockAfterwards() {
    // An unset synchronizeClock skips synchronization; only the Failed outcome is reported.
    if (synchronizeClock && synchronizeClock() == conelink::SyncOutcome::Failed)
        platform::prompter().error(QStringLiteral("Error during synchronization."));
}

// Lines that are not integers are ignored. Values from 0 to kEraseBarMax move the bar: "37" sets
// it to 37, and "0" sets it to 0 and also ends the erase. Other numbers neither move the bar nor
// end the erase.
void MemoryWizard::CountErase(const std::string& line) {
    const auto v = platform::parseInt(platform::trimBlanks(line));
    if (!v) return;
    if (*v <= kEraseBarMax && *v >= 0) {
        eraseProgress = static_cast<int>(*v);
        if (onEraseProgress) onEraseProgress(eraseProgress);
    }
    if (*v == 0) erasing_ = false;
}

// Needs the connection from stepOne. The confirmation defaults to No and adds a warning when
// nothing has been dumped. The bar starts full and the cone's count-down lines lower it through
// CountErase. On timeout, Ctrl-C is sent and the port is dropped.
bool MemoryWizard::btnEraseClick() {
    auto& P = platform::prompter();
    if (!CommPortDriver1.Connected()) {
        P.info(QStringLiteral("Cone not found."));
        return false;
    }
    QString question = QStringLiteral("Are You sure???\rAll data in cone will be lost !!!");
    if (!DumpDone) question += QStringLiteral("\rThe memory has not been dumped yet.");
    if (P.message(platform::MsgKind::Warning, QString(), question, platform::Buttons::YesNoDefaultNo) !=
        platform::Answer::Yes)
        return false;
    eraseProgress = kEraseBarMax;
    if (onEraseProgress) onEraseProgress(eraseProgress);
    erasing_ = true;
    lines_.clear();
    CommPortDriver1.SendString("\x03\r");
    CommPortDriver1.SendString("ERASE\r");
    platform::waitUntil([this] { return !erasing_; }, kEraseTimeoutMs);
    if (erasing_) {
        erasing_ = false;
        CommPortDriver1.SendString("\x03\r");
        CommPortDriver1.Disconnect();
        P.error(QStringLiteral("Timeout in erase"));
        return false;
    }
    P.info(QStringLiteral("Erase complete"));
    CommPortDriver1.Disconnect();
    synchronizeClockAfterwards();
    return true;
}

QStringList MemoryWizard::BuildFileList(bool byFolder, const QString& folder, bool recurse, const QStringList& manual) {
    // folder and recurse are used only when byFolder is true, and manual only when it is false.
    if (!byFolder) return withoutRebuiltFiles(manual);
    return findCptFiles(folder, recurse);
}

// Any failure to load, verify or parse the dump returns an empty vector after its messages. On
// success, the serial stored in the dump replaces ConeSerial, and SyncCompleted is set.
// showSyncErrors is updated in memory only; it is not saved here.
std::vector<SyncStatus> MemoryWizard::stepFour(const QStringList& files, bool userDump, const QString& userDumpPath,
                                               CorrectionMode mode, bool showErrors, bool saveMaxDpt,
                                               const SyncLookup& lookup) {
    auto& P = platform::prompter();
    std::vector<std::string> loaded;
    if (userDump) {
        if (userDumpPath.isEmpty() || !QFileInfo::exists(userDumpPath)) {
            P.info(QStringLiteral("Select dump file to load"));
            return {};
        }
        if (!readLines(userDumpPath, loaded)) {
            P.info(QStringLiteral("Unable to load selected dump file"));
            return {};
        }
    }
    // The dump comes from the user's file when one is chosen; otherwise it is the dump recorded by
    // DumpAll.
    const std::vector<std::string>& lines = userDump ? loaded : DumpLines();
    if (!VerifyDumpFile(lines)) {
        P.info(QStringLiteral("Selected dump file is not valid"));
        P.info(QStringLiteral("Error during read dumpfile"));
        return {};
    }
    ParsedDump parsed;
    switch (ParseDumpFile(lines, parsed)) {
    case ParseDumpResult::Ok: break;
    case ParseDumpResult::NoSerialLine:
        P.info(QStringLiteral("Invalid dump file"));
        P.info(QStringLiteral("Error during read dumpfile"));
        return {};
    case ParseDumpResult::BadSerial:
        P.info(QStringLiteral("Invalid serial number stored in dump file"));
        P.info(QStringLiteral("Error during read dumpfile"));
        return {};
    case ParseDumpResult::BadHeader: P.info(QStringLiteral("Error during read dumpfile")); return {};
    }
    ConeSerial = parsed.serial;
    settings.showSyncErrors = showErrors;
    MemorySynchronizer sync(parsed, SyncOptions{mode, settings.createSyncLog, saveMaxDpt}, lookup, dissipation_,
                            measurements_);
    // Synchronizer warnings are always shown, while per-file errors are shown only when showErrors
    // is set.
    sync.onWarning = [&P](const QString& text) { P.warning(text); };
    auto status =
        DoSynchronization(files, sync,
                          showErrors ? std::function<void(const QString&)>([&P](const QString& t) { P.warning(t); })
                                     : std::function<void(const QString&)>());
    SyncCompleted = true;
    return status;
}

}  // namespace readout
