#pragma once
// The presentation program's links with other programs of the same user: the messages it registers,
// the file name another program sends it (copy data), the reference to a sample that it hands the
// sample program Pallisk through a named shared block and a broadcast, and the test browser Keepsy
// that it raises or starts. Both outside programs live in the program's own folder.
#include <platform/LocalMessages.h>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class DetachedProcess;
}

namespace plotra {

// The main window's class, under which it takes messages, and the test browser's.
inline constexpr const char* kMainWindowClass = "TPLOTRAF";
inline constexpr const char* kTestBrowserClass = "TFormKy";
// The block shared with the sample program.
inline constexpr const char* kSharedSectionName = "miravo.data";
inline constexpr uint32_t kSharedSectionSize = 4096;
// lParam of the broadcast that tells the sample program to read the block.
inline constexpr int64_t kSampleReferenceRequest = 2;

// A registered message's number: the same in every program for the same name (compared without case),
// in the range 0xC000..0xFFFF.
uint32_t registeredMessageNumber(std::string_view name);

struct ProgramMessages {
    uint32_t KomunikatWspolny = 0;
    uint32_t BazaDanych = 0;
    uint32_t KartaOtworu = 0;
    uint32_t KartyOtworuInz = 0;
};
// The four messages, registered in their order.
ProgramMessages registerProgramMessages();

// The folder shared with the sibling programs ("Config/" in the program folder, created with its
// parents when missing) and the name of its file list there (neither read nor written here).
struct SharedFolders {
    std::string SharedFolder;
    std::string SharedFileName;
};
SharedFolders prepareSharedFolder(const std::string& programDir);

// The file name carried by a copy-data message: the bytes as characters (UTF-8, or Windows-1250 when they
// are not UTF-8), blanks and control characters trimmed from both ends.
std::string fileNameFromCopyData(const QByteArray& data);

// The sample reference: the test file's path without its extension, ".sam;", the sample's 0-based index.
QByteArray palliskReference(const std::string& testPath, int sampleIndex);
// Writes the reference and its terminating NUL from the block's start, leaving the rest as it was.
// False (nothing written) when it does not fit the block.
bool writeSharedReference(char* block, std::size_t blockSize, const QByteArray& reference);

// Sends the message to every program of this user that takes messages (except this one); the number
// of programs it reached.
int broadcastLocalMessage(const platform::LocalMessage& m);

// Whether a program holds the named instance mutex (the lower-cased file name of its program, e.g.
// "pallisk.exe"), and the mutex itself for a program (or a test) that runs as that instance.
bool instanceMutexHeld(const QString& mutexName);
QString instanceMutexPath(const QString& mutexName);

// A program in a folder: "<name>.exe" or "<name>", the name compared without case; empty when none.
QString programFileIn(const QString& folder, const QString& name);

// The manual: the file that [Manual] File of "man.ini" in the program folder names, in the folder
// "Manual/" there (names compared without case). When it cannot be opened, `Problem` says which file
// is missing.
struct ManualFile {
    QString Path;     // the manual, when found
    QString Problem;  // else why not, naming the missing file
};
ManualFile findManual(const std::string& programDir);

// The two outside programs. Starting them is never waited on and its failure is not reported.
class OutsidePrograms : public QObject {
    Q_OBJECT
public:
    explicit OutsidePrograms(QObject* parent = nullptr);
    ~OutsidePrograms() override;

    // The test browser to the front when it runs, else started from the program folder. True when it
    // was raised or started.
    bool raiseOrStartTestBrowser(const QString& programDir);
    // Empty when the test browser runs or is in the program folder; else which file is missing.
    QString missingTestBrowser(const QString& programDir) const;

    enum class SampleLink { Sent, NoSampleProgram, NoSampleFile, NotWritten };
    // Hands the sample program the reference to sample `sampleIndex` of the open test's ".sam" file:
    // starts the program when its mutex is not held, writes the reference into `block` and broadcasts
    // `message`. The caller reports what failed.
    SampleLink sendSampleReference(const QString& palliskPath, const std::string& testPath, int sampleIndex,
                                   char* block, std::size_t blockSize, uint32_t message);

private:
    platform::DetachedProcess* browser_;
    platform::DetachedProcess* sampleProgram_;
};

}  // namespace plotra
