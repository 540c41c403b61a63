#pragma once
// The penetration test window `TRejForm` as logic: New, Start, Pause, the dissipation test, End, the
// timers that drive decoding, drawing and writing, the supervision of the signal, the demo replay and
// the key and menu commands. A window (widgets/RejForm) shows its state and forwards its buttons, keys
// and menus; a test drives it without a window, its dialogs answered through RecordingDialogs and
// platform::prompter().
#include "recording/Alarm.h"
#include "conelink/ComForm.h"
#include "conelink/DeviceLink.h"
#include "recording/CptWriter.h"
#include "recording/Decoder.h"
#include "recording/DptWriter.h"
#include "conelink/InterfaceSettings.h"
#include "recording/LoggerState.h"
#include "recording/NavButtons.h"
#include "recording/PendingTests.h"
#include "recording/ZeroTest.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace recording {

class ConeDbConnection;
class SiblingLink;

// The dialogs New and End open. The window installs real windows; tests script them.
class RecordingDialogs {
public:
    virtual ~RecordingDialogs() = default;
    // The cone choice (writes ConeParams, ConeSearchResult, the transmission); false when cancelled.
    virtual bool chooseCone() = 0;
    // The test options; for a new test also the file name. False when cancelled.
    virtual bool testOptions(bool newTest) = 0;
    // The power-on synchronisation window: the probe serial, or nothing when it ended with Abort.
    virtual std::optional<std::string> powerOnSynchronisation() = 0;
    // The "Synchronization aborted" window: true when the user confirmed it with OK.
    virtual bool synchronisationAbortedConfirmed() = 0;
    // The count-down window for `durationMs`.
    virtual void countDown(int64_t durationMs, const QString& text, uint32_t colour) = 0;
    // The end code dialog; true on OK (EndCode set).
    virtual bool endCode() = 0;
    // The zero-test windows.
    virtual ZeroTestWindows& zeroTestWindows() = 0;
    // A folder to save the whole test in (the test file's folder offered first); nothing when cancelled.
    virtual std::optional<QString> chooseFolder(const QString& start) = 0;
};

// What the graphs of the window do when the controller says so. The window draws; without one
// nothing is drawn.
class RecordingGraphs {
public:
    virtual ~RecordingGraphs() = default;
    virtual void layoutGraphWindows() {}
    virtual void layoutDissipationGraph() {}
    virtual void drawBackground() {}  // axes, grid, flags and the samples drawn so far
    virtual void drawNewSamples() {}  // the depth graphs, incrementally
    virtual void drawNewDissipationSamples() {}
    virtual void clearChannelFlags() {}  // every sample drawn again on the next painting
    virtual void resetRanges() {}
    virtual void niceAxisStep() {}
    virtual void resetDissipationDrawn() {}  // channel-10 drawn count 0
};

// One navigation button of the window: its look and whether it is down.
struct RecordingButton {
    NavButtonLook look;
    bool down = false;
};

enum class PanelColour { ButtonFace, Red, Green, Yellow, White };

struct StatusPanel {
    QString text;
    PanelColour colour = PanelColour::ButtonFace;
    bool whiteText = false;  // otherwise black
};

// The state a window shows.
struct RecordingView {
    QString caption;
    StatusPanel status;
    StatusPanel signal;
    QString depthText = QStringLiteral("0.0");
    QString versionText;  // the interface's version, on the window's label lbVer
    QString serialText;   // "RN = " + the probe serial, on the label lbRN
    bool serialVisible = false;
    bool flagsMenuEnabled = false;
    bool addNotesEnabled = false;
    bool demo = false;  // demo.dmo is being replayed
    RecordingButton btnNew, btnStart, btnPause, btnEnd, btnDissipation, btnExit;
    SaveState cptSave = SaveState::Saved;
    SaveState dptSave = SaveState::Saved;
    // While lines of the test or dissipation file wait for the disk: how many, which file and why
    // (empty when everything is written).
    QString unsaved;
};

// One command runs at a time. New, Start, Pause, End, a dissipation start or stop and the version check
// may wait in nested event loops (boxes, dialogs, the zero test, waits for the interface); while one
// runs, a second command, a close and the timers that add to the test are refused, so that no command
// runs inside another and a test file gets one end line and one trailer.
class RecordingController : public QObject, public DecoderSink {
    Q_OBJECT
public:
    // `waits`: the presenter of the command layer's wait windows (null: the waits run unseen).
    RecordingController(LoggerState& s, ConeDbConnection& dm, RecordingDialogs& dialogs,
                        conelink::WaitPresenter* waits = nullptr);
    // A controller whose dialogs its window installs (setDialogs) before any command runs.
    RecordingController(LoggerState& s, ConeDbConnection& dm, conelink::WaitPresenter* waits);
    ~RecordingController() override;

    void setDialogs(RecordingDialogs& dialogs) { dialogs_ = &dialogs; }

    // ---- The parts of the logger's state the window shows and its dialogs edit ----
    conelink::ConeSession& session() { return s_.session; }
    LoggerFolders& folders() { return s_.folders; }
    ChannelTable& channels() { return s_.channels; }
    FlagTable& flags() { return s_.flags; }
    TestRecord& test() { return s_.test; }
    DisplaySettings& display() { return s_.display; }
    AlarmSettings& alarms() { return s_.alarms; }
    ConeSettings& cone() { return s_.cone; }
    DissipationSettings& dissipation() { return s_.dissipation; }
    Measurements& measurements() { return s_.measurements; }

    // ---- Parts the window and the tests reach ----
    conelink::TCOMForm& com() { return *com_; }
    Decoder& decoder() { return decoder_; }
    CptWriter& cpt() { return cpt_; }
    DptWriter& dpt() { return dpt_; }
    SiblingLink& link() { return *link_; }
    const RecordingView& view() const { return view_; }
    void setGraphs(RecordingGraphs* g) { graphs_ = g ? g : &noGraphs_; }

    // A command or a display tick is under way.
    bool busy() const { return commandRunning_ || inDisplayTick_; }

    // Window fields. `Connected` is the window's interface-ready flag (InterfaceReady), which the
    // interface settings (rod length, pulse value) clear and set as well.
    bool& Connected;
    bool TestRunning = false;
    bool TestEnded = true;
    QDateTime TestStartTime;
    // New got as far as a test file: End records the test in the cone database only then.
    bool testPrepared() const { return prepared_; }
    bool dissipationRunning() const { return s_.session.DissipationTiming; }

    // Timers: off, the test calls the ticks itself.
    void setTimersEnabled(bool on);
    int displayInterval() const { return displayInterval_; }
    // How many display ticks have drawn and written so far.
    int displayTicks() const { return displayTicks_; }

    // The settings as they are now into Vardex.ini, at once (what a dialog confirmed, the test number
    // of the day, the test file): a crash loses none of them. A failure is shown with the file and why.
    bool saveSettings();

    // ---- Commands ----
    bool New();
    bool Start();
    bool Pause();
    bool toggleDissipation();  // F10
    // End (F4, Exit, closing): false when the user did not confirm it.
    bool End();
    // Closing the window: End, then the port is closed. False (nothing done) while a command runs.
    // What is still not written is then tried once more, and what the disk still does not take is
    // the user's to decide: try again, save the whole test in a folder, or discard it. False when the
    // window is to stay open (the user wants to try again, or saving failed).
    bool close();

    // After End: the lines the disk did not take, the completion of the test file and the test's entry
    // in the cone database, tried again (the retry timer's tick; skipped while a command runs). The
    // red line says what is still missing and clears when everything is written.
    void retryUnwrittenTick();
    // Something of a test is not yet written: lines of the test or dissipation file, the test file's
    // completion, or its entry in the cone database.
    bool hasUnwritten() const;

    // ---- Timers ----
    // The display timer: the queued lines decoded, drawn and written; skipped while a command runs.
    void displayTick();
    void flagDepthTick();     // every 5 s: a flag when the depth has not changed
    void signalTick();        // every 10 s: a flag when only empty records came
    void transmissionLost();  // 10 s without a line: the status says so
    // Every second: the next row of the demo replay; skipped while a command runs.
    void demoTick();
    // Every second: a USB cone's depth moves on by 20 mm; skipped while a command runs.
    void usbConeTick();
    void StartDisplay();
    void StopDisplay();

    // ---- Keys and menus ----
    void siblingKey();        // the blank key
    void userFlag(int item);  // Flags menu item 0..9 (keys "1".."9", "0")
    // The depth of the next data line (mm): where flags are set.
    double nextGridDepth() const;
    void afterViewOptions();  // relayout, axis step, background
    void afterRanges();       // ranges reset, relayout, background
    // The stream runs (between Start and Pause or End, or during a dissipation test): commands that
    // talk to the interface on their own would cut into it.
    bool streaming() const;
    // "Interface options", "Set rod length" and "Pulse value settings": only while nothing streams.
    bool interfaceOptionsAllowed() const;
    bool viewMenusAllowed() const { return !s_.session.DissipationTiming; }
    // "Show interface software version": the interface check of New; the message shown.
    void showInterfaceVersion();
    // "Cone synchronization": the clock of the USB cone with memory is set (the search and the setting
    // hold each port for themselves, so this window's port is closed for them and opened again after),
    // then "Operation completed successfully." or "Error during synchronization.". Not while the stream
    // runs.
    void synchronizeConeClock(const conelink::DeviceLinkPresenters& windows);

    // ---- DecoderSink ----
    // Sounds the bell (at most once a second) and notes the alarm; the window shows it once the
    // decoding is done.
    void alarm(const QString& text) override;
    // The alarm window was closed; `pause`: with the Pause key, which pauses the test (as soon as no
    // command runs).
    void alarmWindowClosed(bool pause);
    bool alarmWindowOpen() const { return alarms_.open(); }
    void flagAdded() override;
    void coneNamed(std::string_view name) override { s_.cone.nameCone(name); }

    // The demo replay data (loaded at creation when ExeFolder + "demo.dmo" exists).
    int demoRowCount() const { return static_cast<int>(demo_.size()); }
    bool loadDemo(const QString& path);

signals:
    // The view changed: the window repaints its panels and buttons.
    void viewChanged();
    // The command that was running has finished; none runs now.
    void idle();
    // The alarm window is to be shown with this text, without waiting for the operator (the test
    // records on while it is open). When he closes it, the window calls alarmWindowClosed.
    void alarmOpened(const QString& text);
    // A new alarm while the window is open: its text on that window.
    void alarmUpdated(const QString& text);

private:
    class CommandScope;
    bool signalLostShown_ = false;  // the status shows "Lost interface signal"
    void changed();
    void setButton(RecordingButton& b, bool enabled, int image);
    void setStatus(const QString& text, PanelColour colour, bool whiteText = false);
    void stopStreaming();
    void startDissipation();
    void endDissipation();
    // Preparing a test (New), step by step.
    void resetForNewTest();
    bool siblingLinkReady();
    void restoreElectricSettings();
    bool chooseConeForTest();
    bool checkClockSynchronisation();
    void beginTestLog();
    bool sendHeaderToSibling();
    void clearTestInWindow();
    bool connectInterface();
    void prepareInterface();
    bool synchroniseAtPowerOn();
    bool confirmZeroTest();
    bool runStartZeroTest();
    void createTestFiles();
    void startFreshTest();
    void noteRunningTest();
    void startRunningCommLog();
    // Running a test.
    void drawAndWriteTick();
    // The queued lines decoded, the new samples drawn and written to the test or dissipation file.
    void decodeAndWrite();
    void showPendingAlarm();
    void pauseWhenFree();
    void stopStreamTimers();
    // Ending a test, step by step.
    bool confirmAndRecordEnd();
    conedb::TestEnd testEndRow() const;
    void endDissipationWithTest();
    void showEndedButtons();
    void closeTestFile();
    void recoverUnwritten();
    void showUnwritten();
    // Kept lines and the end of the file and the cone database entry, tried again.
    bool filesUnwritten() const;
    void retryUnwritten();
    bool recordTestEnd();
    // Asks what to do with what is still not written (the cone database entry only when
    // `withDatabase`): false when it stays.
    bool settleUnwritten(bool withDatabase);
    QString unwrittenQuestion() const;
    bool saveWholeTest();
    void discardUnwrittenFiles();
    void finishEnd();
    void addSystemFlag(int flag, const char* code);
    void updatePanels();
    void startTimer(QTimer* t);
    void stopTimer(QTimer* t);
    QString rej(int slot) const;
    QString lfrej(int slot) const;

    LoggerState& s_;
    ConeDbConnection& dm_;
    RecordingDialogs* dialogs_ = nullptr;
    std::unique_ptr<conelink::TCOMForm> com_;
    Decoder decoder_;
    CptWriter cpt_;
    DptWriter dpt_;
    std::unique_ptr<SiblingLink> link_;
    AlarmGate alarms_;  // one alarm window at a time
    RecordingGraphs noGraphs_;
    RecordingGraphs* graphs_ = &noGraphs_;
    RecordingView view_;

    bool prepared_ = false;
    bool commandRunning_ = false;
    bool inDisplayTick_ = false;
    bool alarmShowQueued_ = false;  // the window shows the pending alarm from the event loop
    bool pauseRequested_ = false;   // the alarm window asked for a pause while a command ran
    bool timersEnabled_ = true;
    int displayInterval_ = 200;
    int displayTicks_ = 0;
    double lastFlagCheckDepth_ = -1.0;
    double dissipationDepth_ = 0;
    bool blink_ = false;
    std::vector<std::pair<float, float>> demo_;  // local friction, pore pressure (MPa)

    QTimer* display_ = nullptr;
    QTimer* flagDepth_ = nullptr;
    QTimer* signal_ = nullptr;
    QTimer* transmission_ = nullptr;
    QTimer* demoTimer_ = nullptr;
    QTimer* usbCone_ = nullptr;

    // What an ended test has not yet written: its entry in the cone database (also those of earlier
    // tests of the window), the test file's
    // completion (the end zero stamp, the temperatures), the notes of copies written elsewhere.
    struct PendingTestEnd {
        int coneId = 0;
        conedb::TestEnd row;
        std::optional<int> note;  // its entry in pendingTests_
    };
    std::vector<PendingTestEnd> testEndsPending_;  // oldest first
    QString testEndError_;
    // The same entries on disk beside the database, from the moment a test is prepared (runningNote_
    // until End), so that a crash loses none of them.
    PendingTests pendingTests_;
    std::optional<int> runningNote_;
    bool cptToComplete_ = false;
    QStringList recoveredNotes_;
    QTimer* keptRetry_ = nullptr;
};

}  // namespace recording
