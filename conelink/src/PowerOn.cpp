/*
 * Runs the power-on synchronisation dialog. It takes over the command layer's serial port, sends
 * SCAN, and reads the replies line by line until a line starting with '@' parses into the
 * session's serial. On success or abort it sends byte 0x03, returns the port to the command layer
 * and closes. ShowModal blocks either in the presenter or in a wait on closed_. Close succeeds
 * only when the session holds an 8-character serial or the user aborted.
 */
#include "conelink/PowerOn.h"

#include "conelink/ComForm.h"
#include "conelink/ConeSession.h"
#include "conelink/LinkTexts.h"
#include "lang/Text.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"

#include <limits>

namespace conelink {

namespace {
// A partial line that grows past this length is discarded and assembly starts over.
constexpr std::size_t kMaxLine = 1024;
}  // namespace

TPowerOnFrm::TPowerOnFrm(TCOMForm& comForm, PowerOnPresenter* presenter, QObject* parent)
    : QObject(parent), comForm_(comForm), presenter_(presenter) {
    RSDrv.setHwFlow(THwFlowControl::hfNONE);
    RSDrv.OnReceiveData = [this](const char* data, uint32_t size) { RSDrvReceiveData(data, size); };
}

TPowerOnFrm::~TPowerOnFrm() {
    RSDrv.OnReceiveData = nullptr;
    RSDrv.Disconnect();
}

QString TPowerOnFrm::labelText() { return lang::lng(texts::LfPowerOn[0]); }

std::string TPowerOnFrm::serial() const { return comForm_.session().PowerOnSerial; }

// Each step adds 375 ms to a base of 375 ms; for example, PowerOnStep 2 gives 2 × 375 + 375 = 1125
// ms.
int64_t TPowerOnFrm::countDownMs() const { return int64_t{comForm_.session().PowerOnStep} * 375 + 375; }

void TPowerOnFrm::log(const std::string& message) { comForm_.Traffic.logMessage(message); }

TPowerOnFrm::ModalResult TPowerOnFrm::ShowModal() {
    closed_ = false;
    result_ = ModalResult::None;
    FormShow();
    // The window stays until the serial is confirmed or the user aborts.
    if (presenter_)
        presenter_->runPowerOn(this);
    else
        platform::waitUntil([this] { return closed_; }, std::numeric_limits<int64_t>::max() / 2);
    return result_;
}

void TPowerOnFrm::FormShow() {
    // The command layer's port is closed first so that RSDrv can open the same port; stale line
    // data, parser state and serials are also cleared.
    comForm_.ClosePort();
    RSDrv.Disconnect();
    partial_.clear();
    resetPowerOnParser(comForm_.session());
    comForm_.session().PowerOnSerial.clear();
    comForm_.session().PowerOnSerials.clear();

    // The command layer's port: by number, or by name when it was given one.
    const int port = comForm_.CommPortDriver.Port();
    // pnCustom means the port was given by name, so the name is copied instead of the number.
    if (port != pnCustom)
        RSDrv.setPort(port);
    else
        RSDrv.setPortName(comForm_.CommPortDriver.PortName());
    if (RSDrv.Connect()) {
        log("=============== Begin synchronization ======================");
        if (!RSDrv.SendString("SCAN\r"))
            log("=============== Synchronization failed - can't send SCAN ======================");
    } else {
        log("=============== Synchronization failed - not conected ======================");
        platform::prompter().message(platform::MsgKind::Error, QString(),
                                     QStringLiteral("Can't connect to interface. Check com port."),
                                     platform::Buttons::Ok);
    }
    // The flag is cleared even when connecting failed, so the dialog still cannot close until the
    // user aborts.
    aborted_ = false;
}

void TPowerOnFrm::handBack() {
    RSDrv.Disconnect();
    comForm_.OpenPort();
}

void TPowerOnFrm::RSDrvReceiveData(const char* data, uint32_t size) {
    // Processing stops once the dialog has closed, so bytes after the confirming line are ignored.
    for (uint32_t i = 0; i < size && !closed_; ++i) {
        const char c = data[i];
        if (c == '\n') continue;  // lines end in CR or CR LF
        if (c != '\r') {
            partial_.push_back(c);
            comForm_.Traffic.logReceived(std::string_view(&c, 1));
            if (partial_.size() > kMaxLine) partial_.clear();
            continue;
        }
        comForm_.Traffic.logReceived("[CR],");
        comForm_.Traffic.endReceivedLine();
        // The line is copied before the buffer is cleared, because the parser reads the copy.
        const std::string line = partial_;
        partial_.clear();
        // Only lines starting with '@' reach the parser; a parsed line stops the cone with 0x03,
        // hands the port back and closes with Ok.
        if (!line.empty() && line[0] == '@' && parsePowerOnLine(comForm_.session(), line)) {
            RSDrv.SendString("\x03");
            handBack();
            log("=============== End synchronization ======================");
            result_ = ModalResult::Ok;
            Close();
        }
    }
}

// Exactly 8 characters count as a confirmed serial; any other length keeps the dialog open unless
// it was aborted.
bool TPowerOnFrm::FormCloseQuery() const { return serial().size() == 8 || aborted_; }

bool TPowerOnFrm::Close() {
    if (!FormCloseQuery()) return false;
    // onClosed fires only on the first successful Close after each ShowModal.
    if (!closed_) {
        closed_ = true;
        if (onClosed) onClosed();
    }
    return true;
}

void TPowerOnFrm::AbortBtnClick() {
    log("=============== Synchronization aborted ======================");
    RSDrv.SendString("\x03");
    handBack();
    // The abort flag is set before Close so that FormCloseQuery lets the dialog close without a
    // serial.
    aborted_ = true;
    result_ = ModalResult::Abort;
    Close();
}

}  // namespace conelink
