/*
 * Drives a partner program through local messages and named shared memory blocks. It finds or
 * starts the partner, checks its version and path, and sends the cone and test header data and the
 * channel list through blocks. It also copies recorded lines into a share block that it keeps
 * open. Requests go out through postToPartner, and sendLinkRequest blocks until onMessage sees a
 * done answer or the wait runs out. Answers from either the server or the client connection land
 * in onMessage, which sets the flags those waits poll. Share copies are not waited for; they are
 * counted with a deadline, so a later waited request first lets their answers arrive.
 */
#include "recording/SiblingLink.h"

#include "recording/ConeSettings.h"
#include "recording/LoggerSettings.h"
#include "recording/Measurements.h"
#include "recording/TestRecord.h"

#include "platform/Clock.h"
#include "platform/LocalSharedMemory.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace recording {

namespace {

// Waits in milliseconds: the started partner gets 15 s to report ready, a plain request 1 s and
// clearing its window 20 s. Posted share copies count as unanswered for 0.5 s.
constexpr int kStartWaitMs = 15000;
constexpr int kRequestWaitMs = 1000;
constexpr int kClearWaitMs = 20000;
constexpr int kShareWaitMs = 500;
// Status lines pad the step text with dots up to this many characters before the result.
constexpr int kStatusWidth = 50;

// Message 1124 with a request code, from this program.
platform::LocalMessage linkRequest(int code) {
    platform::LocalMessage m;
    m.message = kLinkMessage;
    m.wParam = platform::localHandle();
    m.lParam = code;
    return m;
}

QString blockName(const char* name) { return platform::localObjectName(QString::fromLatin1(name)); }

// Creates the block or opens the one a running program holds, and checks that it is large enough.
bool createOrOpen(platform::LocalSharedMemory& mem, int size, QString* error) {
    // Either makes the block at the given size or attaches to an existing one of that name.
    if (!mem.createOrAttach(static_cast<std::size_t>(size))) {
        *error = mem.errorString();
        return false;
    }
    // A block opened from another program may be smaller than asked; it is detached and refused so
    // writes never pass its end.
    if (mem.size() < static_cast<std::size_t>(size)) {
        *error = QStringLiteral("Shared memory block \"%1\" is %2 bytes, %3 expected.")
                     .arg(mem.name())
                     .arg(mem.size())
                     .arg(size);
        mem.detach();
        return false;
    }
    return true;
}

// Writes the float's raw 32-bit pattern in little-endian order, whatever the host byte order.
void putFloat(char* p, float v) { qToLittleEndian<quint32>(std::bit_cast<quint32>(v), p); }

// Paths are compared in the canonical form when the file exists, otherwise as the cleaned absolute
// path, so two spellings of one file compare equal.
QString samePathForm(const QString& p) {
    const QFileInfo fi(p);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

}  // namespace

// shared_ holds the value and depth arrays on the heap for the object's whole life.
SiblingLink::SiblingLink(SiblingSettings& settings, const ConeSettings& cone, const TestRecord& test,
                         const Measurements& measurements, QObject* parent)
    : QObject(parent),
      settings_(settings),
      cone_(cone),
      test_(test),
      measurements_(measurements),
      shared_(std::make_unique<SharedData>()) {}

// The share block, if still attached, is detached here.
SiblingLink::~SiblingLink() { closeShareMapping(); }

// The link is on only when enabled, a path is set, and that path names an existing file.
bool SiblingLink::isOn() const {
    if (!settings_.MiravoEnable || settings_.MiravoPath.empty()) return false;
    return QFileInfo(QString::fromStdString(settings_.MiravoPath)).isFile();
}

void SiblingLink::applySettings(const std::string& path, bool enabled, int sendCount) {
    settings_.MiravoPath = path;
    settings_.MiravoEnable = enabled;
    // Clamped to 1..100, so 0 becomes 1 and 250 becomes 100; it is the number of lines between
    // share copies in addSharedLine.
    settings_.MiravoSendCount = std::clamp(sendCount, 1, 100);
}

void SiblingLink::showSettings() {
    // With no presenter set, nothing is shown.
    if (settingsPresenter) settingsPresenter(*this);
}

// ---------------------------------------------------------------------------------------------------
// Messages

bool SiblingLink::ensureServer() {
    // A listening server is kept as it is; otherwise a new one replaces it and is wired to
    // onMessage before it listens.
    if (server_ && server_->isListening()) return true;
    server_ = std::make_unique<platform::LocalMessageServer>();
    connect(server_.get(), &platform::LocalMessageServer::messageReceived, this,
            [this](const platform::LocalMessage& m, quint64) { onMessage(m); });
    return server_->listen(QString::fromLatin1(kLinkWindowClass));
}

// Only the AnswerDone and AnswerShareTaken codes of the link message are acted on; copy data
// carries the partner's module path as UTF-8.
void SiblingLink::onMessage(const platform::LocalMessage& m) {
    if (m.message == kLinkMessage) {
        if (m.lParam == link::AnswerDone) {
            // The answer's wParam carries its value, such as the version number that runLinkCheck
            // reads.
            lastAnswerWParam_ = m.wParam;
            // The partner answers in the order it was asked: a share request's answer comes first.
            if (shareAnswerPending()) {
                --shareAnswersPending_;
                return;
            }
            // Ends the wait in sendLinkRequest; readyReceived_ also ends the startup wait in
            // runLinkCheck.
            answerWait_ = false;
            readyReceived_ = true;
        } else if (m.lParam == link::AnswerShareTaken) {
            // The partner has taken the last copy, so the next send-count boundary in
            // addSharedLine may fill the block again.
            shareCopyArmed_ = true;
        }
    } else if (m.message == platform::kCopyDataMessage) {
        partnerModulePath_ = QString::fromUtf8(m.payload).trimmed();
    }
}

bool SiblingLink::postToPartner(const platform::LocalMessage& m) {
    // The server is made to listen before posting so that answers have somewhere to arrive; its
    // result is not checked.
    ensureServer();
    // A client is rebuilt only when it is absent or disconnected; a failed connect drops it and
    // the post fails.
    if (!client_ || !client_->isConnected()) {
        client_ = std::make_unique<platform::LocalMessageClient>();
        connect(client_.get(), &platform::LocalMessageClient::messageReceived, this,
                [this](const platform::LocalMessage& msg) { onMessage(msg); });
        if (!client_->connectTo(QString::fromLatin1(kSiblingWindowClass))) {
            client_.reset();
            return false;
        }
    }
    return client_->post(m);
}

bool SiblingLink::sendLinkRequest(int code, int timeoutMs) {
    // Outstanding share answers get until their deadline to arrive, so one is not taken for this
    // request's answer. For example, with a share posted at tick 1000 (due 1500), a request at
    // 1200 waits up to 300 ms.
    if (shareAnswerPending())
        platform::waitUntil([this] { return !shareAnswerPending(); }, shareAnswerDueMs_ - platform::clock().tickMs());
    // Share answers still missing after the deadline are forgotten.
    shareAnswersPending_ = 0;
    answerWait_ = true;
    if (!postToPartner(linkRequest(code))) {
        answerWait_ = false;
        return false;
    }
    // Returns true only if AnswerDone arrived within timeoutMs; the flag is cleared either way.
    platform::waitUntil([this] { return !answerWait_; }, timeoutMs);
    const bool answered = !answerWait_;
    answerWait_ = false;
    return answered;
}

bool SiblingLink::bringPartnerToFront() {
    platform::LocalMessage m;
    // An activate message carrying this program's handle.
    m.message = platform::kActivateMessage;
    m.wParam = platform::localHandle();
    return postToPartner(m);
}

// ---------------------------------------------------------------------------------------------------
// The link check

void SiblingLink::addStatus(const QString& text, bool error) {
    // Lines are kept in statusLines_, which each check clears, and are also emitted as they come.
    statusLines_.push_back({text, error});
    emit statusLineAdded(text, error);
}

void SiblingLink::stepLine(const QString& text, const QString& result, bool error) {
    QString line = text;
    // A 30-character text gets 20 dots; a text of 50 or more characters is kept as is.
    if (line.size() < kStatusWidth) line += QString(kStatusWidth - line.size(), QLatin1Char('.'));
    addStatus(line + result, error);
}

bool SiblingLink::checkMiravoLink() {
    // A presenter, when set, takes over running the check and gives its result.
    if (checkPresenter) return checkPresenter(*this);
    return runLinkCheck();
}

bool SiblingLink::runLinkCheck() {
    statusLines_.clear();
    ensureServer();
    // Dropping the client makes the first request reconnect to whichever partner is found or
    // started below.
    client_.reset();
    const QString program = QString::fromStdString(settings_.MiravoPath);

    // Is the partner running?
    partnerWindow_ =
        platform::findLocalWindow(QString::fromLatin1(kSiblingWindowClass), QString::fromLatin1(kSiblingWindowTitle));
    // A partner that is not running is not an error here; it is reported, and the partner is then
    // started.
    stepLine(QStringLiteral("Checking for Miravo running "),
             partnerWindow_ ? QStringLiteral("OK") : QStringLiteral("FALSE"), false);

    // Start it and wait for its answer.
    if (!partnerWindow_) {
        readyReceived_ = false;
        // The partner is started detached, with this program's handle as its only argument and its
        // own folder as the working directory.
        const bool started = QProcess::startDetached(program, {QString::number(platform::localHandle())},
                                                     QFileInfo(program).absolutePath());
        // readyReceived_ is set by the AnswerDone the partner sends once it is up.
        if (started) platform::waitUntil([this] { return readyReceived_; }, kStartWaitMs);
        if (started && !readyReceived_) {
            stepLine(QStringLiteral("Running Miravo "), QStringLiteral("FALSE"), true);
            addStatus(QStringLiteral("Time out while waiting for Miravo."), true);
            addStatus(QStringLiteral("Probably runnig incorect version."), true);
            addStatus(QStringLiteral("Please check settings."), true);
            return false;
        }
        // After a start, the window is looked up by class alone.
        if (started) partnerWindow_ = platform::findLocalWindow(QString::fromLatin1(kSiblingWindowClass));
        // Also reached when the start itself failed.
        if (!partnerWindow_) {
            stepLine(QStringLiteral("Running Miravo "), QStringLiteral("FALSE"), true);
            addStatus(QStringLiteral("Error runing Miravo."), true);
            addStatus(QStringLiteral("Please check settings."), true);
            return false;
        }
        stepLine(QStringLiteral("Running Miravo "), QStringLiteral("OK"), false);
    }

    // Its version number.
    const QString versionStep = QStringLiteral("Miravo version number checking ");
    if (!sendLinkRequest(link::Version, kRequestWaitMs)) {
        stepLine(versionStep, QStringLiteral("FALSE"), true);
        addStatus(QStringLiteral("Error checking version."), true);
        addStatus(QStringLiteral("Please check settings."), true);
        return false;
    }
    // The version comes in thousandths: 2150 is shown as 2.15 by the division below.
    const int64_t version = lastAnswerWParam_;
    if (version < kMinSiblingVersion) {
        stepLine(versionStep, QStringLiteral("FALSE"), true);
        addStatus(QStringLiteral("Incorrect Miravo version number."), true);
        return false;
    }
    stepLine(
        versionStep,
        QString::fromStdString(platform::formatFixed(static_cast<double>(version) / 1000.0, 2)) + QStringLiteral(" OK"),
        false);

    // Is it the version this program expects? (No answer passes.)
    const QString expectedStep = QStringLiteral("Miravo version checking ");
    // Only an answer whose value is 0 fails; no answer within the wait passes.
    if (sendLinkRequest(link::ExpectedVersion, kRequestWaitMs) && lastAnswerWParam_ == 0) {
        stepLine(expectedStep, QStringLiteral("FALSE"), true);
        addStatus(QStringLiteral("Make sure that correct Miravo version is selected."), true);
        return false;
    }
    stepLine(expectedStep, QStringLiteral("OK"), false);

    // The partner's own path, sent as copy data.
    const QString pathStep = QStringLiteral("Checking software path ");
    // The path must have been received and must match the configured program in samePathForm; an
    // empty path fails.
    if (partnerModulePath_.isEmpty() || samePathForm(partnerModulePath_) != samePathForm(program)) {
        stepLine(pathStep, QStringLiteral("FALSE"), true);
        addStatus(QStringLiteral("Error checking software path."), true);
        addStatus(QStringLiteral("Please check settings."), true);
        return false;
    }
    stepLine(pathStep, QStringLiteral("OK"), false);

    // Clear its window.
    const QString clearStep = QStringLiteral("Clearing Miravo window ");
    if (!sendLinkRequest(link::ClearWindow, kClearWaitMs)) {
        stepLine(clearStep, QStringLiteral("FALSE"), true);
        addStatus(QStringLiteral("Clearing data error."), true);
        return false;
    }
    stepLine(clearStep, QStringLiteral("OK"), false);

    // Enable its communication menu.
    const QString menuStep = QStringLiteral("Enabling Miravo communication menu ");
    if (!sendLinkRequest(link::EnableMenu, kRequestWaitMs)) {
        stepLine(menuStep, QStringLiteral("FALSE"), true);
        addStatus(QStringLiteral("Enabling communication menu error."), true);
        return false;
    }
    stepLine(menuStep, QStringLiteral("OK"), false);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Shared blocks

bool SiblingLink::sendHeaderData() {
    // A block that a running program still holds is an error; one left by a program that ended is renewed.
    platform::LocalSharedMemory mem(blockName(kHeaderBlockName));
    // create fails while another program still holds the block.
    if (!mem.create(kHeaderBlockSize)) {
        platform::prompter().error(mem.errorString());
        return false;
    }
    // Cone parameters and then the test header are written back to back from offset 0, under the
    // block's lock.
    const auto cone = serialize(cone_.ConeParams);
    const auto header = serialize(test_.TestHeader);
    mem.lock();
    auto* p = static_cast<char*>(mem.data());
    std::memcpy(p, cone.data(), cone.size());
    std::memcpy(p + cone.size(), header.data(), header.size());
    mem.unlock();
    // The block stays attached until the answer or time-out, then is detached either way.
    const bool answered = sendLinkRequest(link::HeaderBlock, kRequestWaitMs);
    mem.detach();
    return answered;
}

bool SiblingLink::sendAvailableChannels() {
    platform::LocalSharedMemory mem(blockName(kChannelsBlockName));
    QString error;
    if (!createOrOpen(mem, kChannelsBlockSize, &error)) {
        platform::prompter().error(error);
        return false;
    }
    mem.lock();
    auto* p = static_cast<char*>(mem.data());
    // One byte per entry of SharedChannels, in its order: 1 when that channel is present, 0 when
    // not.
    for (std::size_t k = 0; k < SharedChannels.size(); ++k)
        p[k] = measurements_.ChannelPresent[static_cast<std::size_t>(SharedChannels[k])] ? 1 : 0;
    mem.unlock();
    const bool answered = sendLinkRequest(link::ChannelsBlock, kRequestWaitMs);
    mem.detach();
    return answered;
}

bool SiblingLink::openShareMapping() {
    // The share block stays attached across calls and is reopened only when absent or detached.
    if (share_ && share_->isAttached()) return true;
    share_ = std::make_unique<platform::LocalSharedMemory>(blockName(kShareBlockName));
    QString error;
    if (!createOrOpen(*share_, kShareBlockSize, &error)) {
        // On failure the error text is dropped and share_ is reset, so the next call tries again.
        share_.reset();
        return false;
    }
    return true;
}

void SiblingLink::closeShareMapping() {
    if (share_ && share_->isAttached()) share_->detach();
    share_.reset();
}

QByteArray SiblingLink::shareBlockBytes() const {
    QByteArray bytes(kShareBlockSize, '\0');
    char* p = bytes.data();
    for (std::size_t k = 0; k < 7; ++k)
        for (int i = 0; i < kMaxSamples; ++i)
            putFloat(p + k * 40000 + static_cast<std::size_t>(i) * 4, shared_->Values[k][static_cast<std::size_t>(i)]);
    for (int i = 0; i < kMaxSamples; ++i)
        putFloat(p + 280000 + static_cast<std::size_t>(i) * 4, shared_->Depths[static_cast<std::size_t>(i)]);
    qToLittleEndian<qint32>(sharedCount_, p + 320000);
    return bytes;
}

bool SiblingLink::fillShareBlock() {
    // Refused when the block is missing, detached or smaller than the layout.
    if (!share_ || !share_->isAttached() || share_->size() < static_cast<std::size_t>(kShareBlockSize)) return false;
    if (!share_->lock()) return false;
    const QByteArray bytes = shareBlockBytes();
    std::memcpy(share_->data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Disarmed while locked so no new fill happens until the partner reports it took this copy; a
    // failed unlock rearms it and nothing is posted.
    shareCopyArmed_ = false;
    if (!share_->unlock()) {
        shareCopyArmed_ = true;
        return false;
    }
    return sendShare();
}

bool SiblingLink::sendShare() {
    if (!postToPartner(linkRequest(link::ShareData))) return false;
    // The counter restarts once the previous deadline has passed, and each post moves the shared
    // deadline to now plus kShareWaitMs.
    if (!shareAnswerPending()) shareAnswersPending_ = 0;
    ++shareAnswersPending_;
    shareAnswerDueMs_ = platform::clock().tickMs() + kShareWaitMs;
    return true;
}

bool SiblingLink::shareAnswerPending() const {
    // After the deadline nothing counts as pending, even with a count above zero.
    return shareAnswersPending_ > 0 && platform::clock().tickMs() < shareAnswerDueMs_;
}

// ---------------------------------------------------------------------------------------------------
// Test

bool SiblingLink::testStarts() {
    if (!sendLinkRequest(link::TestStarts, kRequestWaitMs)) {
        platform::prompter().error(QStringLiteral("Error sending message to Miravo."));
        return false;
    }
    // Records the start so that testEnds sends an end only after a start was sent.
    linkStartSent_ = true;
    return true;
}

bool SiblingLink::testEnds() {
    // Without a sent start this succeeds doing nothing; the flag is cleared before sending, so a
    // failed end is not sent again.
    if (!linkStartSent_) return true;
    linkStartSent_ = false;
    if (!sendLinkRequest(link::TestEnds, kRequestWaitMs)) {
        platform::prompter().error(QStringLiteral("Error sending message to Miravo."));
        return false;
    }
    return true;
}

void SiblingLink::clearSharedData() {
    // Resets the line count and zeroes every value and depth slot.
    sharedCount_ = 0;
    for (auto& a : shared_->Values) a.fill(0.0f);
    shared_->Depths.fill(0.0f);
}

void SiblingLink::addSharedLine(const SharedLine& line) {
    // Lines past kMaxSamples are dropped: not stored and not sent.
    if (sharedCount_ >= kMaxSamples) return;
    const auto i = static_cast<std::size_t>(sharedCount_);
    for (std::size_t k = 0; k < 7; ++k) shared_->Values[k][i] = line.Values[k];
    shared_->Depths[i] = line.DepthM;
    ++sharedCount_;
    const int every = std::max(1, settings_.MiravoSendCount);
    if (sharedCount_ % every == 0 && shareCopyArmed_) fillShareBlock();
}

float SiblingLink::sharedValue(int k, int line) const {
    // Out-of-range indexes give 0.
    if (k < 0 || k >= 7 || line < 0 || line >= kMaxSamples) return 0.0f;
    return shared_->Values[static_cast<std::size_t>(k)][static_cast<std::size_t>(line)];
}

float SiblingLink::sharedDepth(int line) const {
    if (line < 0 || line >= kMaxSamples) return 0.0f;
    return shared_->Depths[static_cast<std::size_t>(line)];
}

}  // namespace recording

#include "recording/moc_SiblingLink.cpp"
