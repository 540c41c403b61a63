#pragma once
// The memory-cone wizard's logic: its stored settings, the search for the cone, the dump with its
// files and backups, erasing the memory, and the synchronisation of test files with the dump. The
// "Memory" wizard window is thin over it.
#include "readout/ClockTimer.h"
#include "readout/LineAssembler.h"
#include "readout/MemoryDump.h"
#include "readout/MemorySync.h"
#include "conelink/ClockSync.h"
#include "conelink/CommPortDriver.h"
#include "conelink/ConeSession.h"
#include "recording/ConeDbConnection.h"
#include "conelink/DeviceLink.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace readout {

// [NewSynchro] of Vardex.ini, and [Dump] LastSelectedConeType.
struct WizardSettings {
    bool manualPort = false;  // Com
    int comNr = 0;            // ComNr
    bool saveDump = false;
    std::string saveDumpPath;
    bool fileMode = false;  // manual file choice
    std::string folderPath;
    bool createDptMaxFile = false;
    bool showSyncErrors = true;
    bool createSyncLog = false;
};
WizardSettings ReadWizardSettings(const std::string& iniFile);
bool SaveWizardSettings(const std::string& iniFile, const WizardSettings& s);
int ReadLastSelectedConeType(const std::string& iniFile);
bool SaveLastSelectedConeType(const std::string& iniFile, int index);

class MemoryWizard : public QObject {
public:
    static constexpr int kDumpTimeoutMs = 60'000;
    static constexpr int kEraseTimeoutMs = 175'000;
    static constexpr int kEraseBarMax = 15;
    static constexpr int kPromptWaitMs = 100;
    static constexpr int kVersionWaitMs = 2'000;

    // `session`: the device link's session (the port scan count, the cone's clock synchronisation).
    // `dissipation`, `measurements`: what the synchronisation of test files thins their dissipation
    // lines with (see MemorySynchronizer).
    // `dm`: the data module (the clock synchronisation and its cone_4 row).
    // `deviceLink`: the windows of the cone clock synchronisation (search and dialog).
    MemoryWizard(conelink::ConeSession& session, const recording::DissipationSettings& dissipation,
                 recording::Measurements& measurements, recording::ConeDbConnection& dm,
                 const conelink::DeviceLinkPresenters& deviceLink = {}, QObject* parent = nullptr);
    ~MemoryWizard() override;

    conelink::TCommPortDriver CommPortDriver1;
    WizardSettings settings;
    std::vector<conelink::ComPortItem> ports;  // the manual port list

    // ---- State ----
    int ConePort = 0;
    uint8_t ConeKind = 0;  // 0 unknown, 1 interface, 2 cone with memory
    int32_t ConeSerial = 0;
    bool InterfaceFound = false;
    bool DumpDone = false;
    bool SyncCompleted = false;
    int Tag = 0;  // 'd': continue with the interface read-out
    MemoryDumpRecorder recorder;
    std::vector<std::string>& DumpLines() { return recorder.lines(); }
    int eraseProgress = 0;
    bool erasing() const { return erasing_; }

    // ---- Hooks ----
    std::function<void(int)> onPortProgress;                                   // pg1, 0..255
    std::function<void(int)> onPromptWait;                                     // pg2, elapsed ms
    std::function<void(int position, int maximum, int lines)> onDumpProgress;  // pg3, pg4
    std::function<void(int)> onEraseProgress;                                  // pgErase
    // Sets the cone's clock after a dump or an erase; default the field logger's. "Error during
    // synchronization." is added only when it failed (a port held by another program has been said).
    std::function<conelink::SyncOutcome()> synchronizeClock;
    std::function<QDateTime()> now;          // for backup names; default the clock's now

    // ---- Step 1 ----
    // The whole scan (manual: only `portNumber`). True when a cone with memory answered.
    bool SearchForCone(bool manual, int portNumber);
    uint8_t CheckConeVersion(const std::string& line);
    // A line of the version reply as the receive event handles it: the line before is remembered,
    // ConeKind follows the line.
    void examineVersionLine(const std::string& line);
    // Step 1's Next: the messages, `Tag` 'd' when only an interface was found. True: go on.
    enum class StepOne { Next, Stay, CloseForInterface };
    StepOne stepOne(bool manual, int portIndex);

    // ---- Step 2 ----
    bool DumpAll(bool fromTime, const QDateTime& start);
    // Step 2's Next: the dump, its files and the clock. True: go on.
    bool stepTwo(bool fromTime, const QDateTime& start);
    bool CreateDumpBackup();
    // "Erase": asks first, counts down, times out, sets the clock. True when the memory was erased.
    bool btnEraseClick();

    // ---- Steps 3 and 4 ----
    QStringList BuildFileList(bool byFolder, const QString& folder, bool recurse, const QStringList& manual);
    // Step 4's Next with the dump of step 2, or with the dump file `userDumpPath` when `userDump`.
    // Empty status when the step stays.
    std::vector<SyncStatus> stepFour(const QStringList& files, bool userDump, const QString& userDumpPath,
                                     CorrectionMode mode, bool showErrors, bool saveMaxDpt, const SyncLookup& lookup);

    void ReceiveData(const char* data, uint32_t size);
    void closePort() { CommPortDriver1.Disconnect(); }

private:
    // The clock setting after a dump or an erase, and its failure said.
    void synchronizeClockAfterwards();
    conelink::ConeSession& session_;
    const recording::DissipationSettings& dissipation_;
    recording::Measurements& measurements_;

    bool probe(int port);
    bool onLine(const std::string& line);
    void CountErase(const std::string& line);
    void logVersionLine(const std::string& line, uint8_t before, uint8_t after);
    void dumpProgress();

    LineAssembler lines_;
    std::string lastLine_;
    std::string lineBefore_;
    bool awaitPrompt_ = false;
    bool awaitVersion_ = false;
    bool erasing_ = false;
};

// The "Select synchronization" choice: 0 cancel, 1 memory cone, 2 interface ("Classic cone").
enum class SkipChoice { Cancel = 0, MemoryCone = 1, Classic = 2 };

}  // namespace readout
