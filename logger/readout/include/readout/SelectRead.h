#pragma once
// The interface read-out: reads the memory of a cone interface into dump.txt, or erases it, and hands
// over to the synchronisation of the dump. `SelectReadController` holds the logic and the five timers
// of the "Select mode of read" window; the window shows its state and forwards clicks.
#include "readout/ClockTimer.h"
#include "readout/LineAssembler.h"
#include "conelink/CommPortDriver.h"
#include "conelink/DelayForm.h"

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace conelink {
struct ConeSession;
}
namespace recording {
struct AlarmSettings;
struct ConeSettings;
struct LoggerFolders;
}

namespace readout {

// What the interface read-out is handed: the device link's session (the settings file, and the session
// that "Skip dump" hands on), and the basic settings that showing the window reads from the settings
// file (the alarm limits, the data folder, the last cone) besides the port.
struct ReadOutParts {
    conelink::ConeSession& session;
    recording::AlarmSettings& alarms;
    recording::LoggerFolders& folders;
    recording::ConeSettings& cone;
};

class SelectReadController : public QObject {
public:
    enum class ReadMode { All = 0, LastTest = 1 };
    enum class Lamp { ButtonFace, Green, Red, Yellow };
    // Interval of the erase bar: one step a second up to the erase time-out.
    static constexpr int kEraseBarMax = 175;

    // `waits`: the presenter of the wait windows (null: the waits run unseen).
    explicit SelectReadController(const ReadOutParts& parts, conelink::WaitPresenter* waits = nullptr,
                                  QObject* parent = nullptr);
    ~SelectReadController() override;

    conelink::TCommPortDriver ReadDriver;
    ClockTimer Timer1{300};        // lamp
    ClockTimer TimeOut{10'000};    // no data line during a read
    ClockTimer BrakDanych{1'000};  // a pause in the data
    ClockTimer UsunTO{175'000};    // erase time-out
    ClockTimer EraseT{1'000};      // erase progress

    // ---- State ----
    ReadMode readMode = ReadMode::LastTest;
    std::vector<std::string> ReadLines;
    int32_t ReadBytes = 0;
    bool InterfaceCheck = false;
    bool InterfaceOk = false;
    bool Dumping = false;
    bool Erasing = false;
    bool NoData = false;
    bool DumpWritten = false;  // a dump was written in this window
    QString dumpPath;          // where dump.txt goes

    // What the window shows.
    QString status;
    QString stateText;
    Lamp lamp = Lamp::ButtonFace;
    int eraseProgress = 0;
    bool buttonsEnabled = true;  // OK, Erase, Skip dump, Com options
    bool dumpPanel = false;
    bool erasePanel = false;
    QString dumpCountText() const;

    // ---- Hooks ----
    std::function<void()> onChanged;
    std::function<void()> showSkora;             // the synchronisation window, modal
    std::function<void(int count)> onWaitCount;  // the interface-test count-down; 0 hides it

    // ---- Operations ----
    void FormShow();
    void FormClose();
    void OkBtnClick();
    void EraseBtnClick();
    void SkipBtnClick();
    bool CheckInterfeace();
    bool Send(const std::string& command);
    bool Dump();
    bool DumpA();
    bool Erase();
    bool Abort();
    bool Zapisz();
    void ReadDriverReceiveData(const char* data, uint32_t size);

    // The port dialog's operations.
    bool connectPort(int number);
    void disconnectPort();
    void choosePort(int number);

    void Timer1Timer();
    void TimeOutTimer();
    void BrakDanychTimer();
    void UsunTOTimer();
    void EraseTTimer();

    conelink::ConeSession& session() const { return parts_.session; }

private:
    ReadOutParts parts_;
    conelink::WaitPresenter* waits_;
    conelink::TDelayForm delay_;  // one wait at a time

    bool sendRepeated(const std::string& command);
    bool onLine(const std::string& line);
    bool onPrompt();
    void SetDumpButton();
    void SetNormalBtn();
    void abandonRead(const QString& text);
    void changed();

    LineAssembler lines_;
    bool blink_ = false;
};

}  // namespace readout
