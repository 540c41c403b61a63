#pragma once
// The link to the sibling product's interpretation program: while a test is recorded, the field logger
// hands it the test header, the available channels and, every few data lines, the channel data, each
// through a named shared-memory block followed by message 1124 with a request code; the partner answers
// with message 1124, lParam 100 (done; wParam carries a result) or 11 (it has taken the share data).
//
// Messages travel over the local sockets of platform/LocalMessages.h: the partner listens under its
// window class "TMIRAVOF" (title "Trelvo"); the field logger listens under "TRejForm" for the messages
// the partner sends on its own (its start-up answer and its module path). Requests go over a connection
// to the partner, which may answer on that connection or to the field logger's socket.
//
// Shared blocks (platform::LocalSharedMemory under the names below, size checked before use):
//   "Vardex to Miravo data header"      286 bytes: cone parameter block (126), TestHeader (160)
//   "Vardex to Miravo channels"           7 bytes: 1 per present channel of SharedChannels
//   "Vardex to Miravo share data file" 320,004 bytes: 7 x 10,000 float32 values, 10,000 float32 depths
//                                       (m), int32 count; little-endian
//
// The link is on only when it is enabled and the partner program's path names an existing file; with
// the link off nothing of this runs and a test records as usual.
#include "recording/Channels.h"
#include "recording/CptWriter.h"

#include "platform/LocalMessages.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class LocalSharedMemory;
}

namespace recording {

struct ConeSettings;
struct Measurements;
struct SiblingSettings;
struct TestRecord;

inline constexpr uint32_t kLinkMessage = platform::kUserMessageBase + 100;  // 1124

// Request codes (lParam of message 1124 to the partner).
namespace link {
inline constexpr int Version = 1;  // answer wParam = version x 1000
inline constexpr int TestStarts = 2;
inline constexpr int TestEnds = 3;
inline constexpr int ShareData = 4;  // read the share data
inline constexpr int ClearWindow = 5;
inline constexpr int EnableMenu = 6;        // enable your communication menu
inline constexpr int HeaderBlock = 7;       // read the header block
inline constexpr int ChannelsBlock = 9;     // read the channels block
inline constexpr int ExpectedVersion = 10;  // answer wParam 0 = not the expected version
inline constexpr int64_t AnswerDone = 100;
inline constexpr int64_t AnswerShareTaken = 11;
}  // namespace link

inline constexpr const char* kSiblingWindowClass = "TMIRAVOF";
inline constexpr const char* kSiblingWindowTitle = "Trelvo";
inline constexpr const char* kLinkWindowClass = "TRejForm";
inline constexpr const char* kHeaderBlockName = "Vardex to Miravo data header";
inline constexpr const char* kChannelsBlockName = "Vardex to Miravo channels";
inline constexpr const char* kShareBlockName = "Vardex to Miravo share data file";
inline constexpr int kHeaderBlockSize = 286;
inline constexpr int kChannelsBlockSize = 7;
inline constexpr int kShareBlockSize = 320004;
inline constexpr int kMinSiblingVersion = 5330;  // 5.33

// One line of the link check's status list.
struct LinkStatusLine {
    QString text;
    bool error = false;
};

// Reads and writes the link's settings; hands the partner the cone's parameter block and the test's
// header (sendHeaderData) and the channels present (sendAvailableChannels).
class SiblingLink : public QObject {
    Q_OBJECT
public:
    SiblingLink(SiblingSettings& settings, const ConeSettings& cone, const TestRecord& test,
                const Measurements& measurements, QObject* parent = nullptr);
    ~SiblingLink() override;

    // Enabled, and the partner program's path names an existing file.
    bool isOn() const;
    // The settings window's OK: path, enabled flag and data lines between refreshes (1 to 100).
    void applySettings(const std::string& path, bool enabled, int sendCount);
    // The settings the settings window shows.
    const SiblingSettings& settings() const { return settings_; }

    // Windows of the link, installed by the recording window; without them the check runs without a
    // window (its result decides) and the settings are left as they are.
    std::function<bool(SiblingLink&)> checkPresenter;     // true when the check window ends with OK
    std::function<void(SiblingLink&)> settingsPresenter;  // "Miravo communication"
    void showSettings();

    // The link check: the check window when installed, else runLinkCheck().
    bool checkMiravoLink();
    // The steps of the check, each adding a status line; true when every step passed.
    bool runLinkCheck();
    const std::vector<LinkStatusLine>& statusLines() const { return statusLines_; }

    // Posts request `code` and waits (pumping events) until it is answered or `timeoutMs` has passed.
    // The answer to a share request still on its way is awaited first, for what is left of its time.
    bool sendLinkRequest(int code, int timeoutMs);

    bool sendHeaderData();         // header block + request 7
    bool sendAvailableChannels();  // channels block + request 9
    bool openShareMapping();       // the share-data block, kept for the test
    void closeShareMapping();
    // Copies the shared data into the block and hands it over (sendShare).
    bool fillShareBlock();
    // Request 4, posted without waiting: this runs while a test is recorded. The partner's answers
    // arrive as messages: "done", expected within 500 ms, and "taken", which arms the next copy.
    // False when the request could not be posted.
    bool sendShare();
    // A share request's "done" is expected and its 500 ms have not passed.
    bool shareAnswerPending() const;

    // Start and End of a test: requests 2 and 3 ("Error sending message to Miravo." on failure).
    bool testStarts();
    bool testEnds();
    bool linkStartSent() const { return linkStartSent_; }

    // Asks the partner to bring its window to the front.
    bool bringPartnerToFront();

    // The data lines handed over: CptWriter::onSharedLine feeds addSharedLine.
    void clearSharedData();
    void addSharedLine(const SharedLine& line);
    int32_t sharedCount() const { return sharedCount_; }
    float sharedValue(int k, int line) const;  // k 0..6, line 0-based
    float sharedDepth(int line) const;
    void armShareCopy() { shareCopyArmed_ = true; }
    bool shareCopyArmed() const { return shareCopyArmed_; }

    int64_t partnerWindow() const { return partnerWindow_; }
    int64_t lastAnswerWParam() const { return lastAnswerWParam_; }
    QString partnerModulePath() const { return partnerModulePath_; }

signals:
    void statusLineAdded(const QString& text, bool error);

private:
    void onMessage(const platform::LocalMessage& m);
    bool ensureServer();
    bool postToPartner(const platform::LocalMessage& m);
    void addStatus(const QString& text, bool error);
    void stepLine(const QString& text, const QString& result, bool error);
    QByteArray shareBlockBytes() const;

    SiblingSettings& settings_;
    const ConeSettings& cone_;
    const TestRecord& test_;
    const Measurements& measurements_;
    std::unique_ptr<platform::LocalMessageServer> server_;
    std::unique_ptr<platform::LocalMessageClient> client_;
    std::unique_ptr<platform::LocalSharedMemory> share_;
    std::vector<LinkStatusLine> statusLines_;

    int64_t partnerWindow_ = 0;
    bool answerWait_ = false;
    bool readyReceived_ = false;
    int64_t lastAnswerWParam_ = 0;
    QString partnerModulePath_;
    bool shareCopyArmed_ = true;
    bool linkStartSent_ = false;
    // Share requests whose "done" has not come yet, and when the last of them stops being expected.
    int shareAnswersPending_ = 0;
    int64_t shareAnswerDueMs_ = 0;

    struct SharedData {
        std::array<std::array<float, kMaxSamples>, 7> Values{};
        std::array<float, kMaxSamples> Depths{};
    };
    std::unique_ptr<SharedData> shared_;
    int32_t sharedCount_ = 0;
};

}  // namespace recording
