#include "conelink/CommPortDriver.h"

#include "platform/Clock.h"
#include "platform/PortMap.h"
#include "platform/SerialDevice.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace conelink {

namespace {

constexpr uint32_t kBaudTable[] = {0,     110,   300,   600,   1200,  2400,   4800,   9600,
                                   14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};

std::string comDeviceName(int n) { return "\\\\.\\COM" + std::to_string(n); }

}  // namespace

uint32_t BaudRateValueOf(TBaudRate rate) {
    const auto i = static_cast<size_t>(rate);
    return i < std::size(kBaudTable) ? kBaudTable[i] : 0;
}

uint32_t PacketTransferTime(TBaudRate rate, uint32_t bytes) {
    const uint32_t bps = BaudRateValueOf(rate);
    if (bps == 0) return 0;  // a custom rate has no table value: no time can be told
    return static_cast<uint32_t>(std::nearbyint(bytes / (bps / 10.0) * 1000.0));
}

TCommPortDriver::TCommPortDriver(QObject* parent)
    : QObject(parent), device_(std::make_unique<platform::SerialDevice>()), buffer_(2048, 0) {
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { TimerWndProc(); });
}

TCommPortDriver::~TCommPortDriver() { Disconnect(); }

// ---- Properties ----

void TCommPortDriver::setPort(int number) {
    if (Connected() || number < 0 || number > platform::PortMap::kMaxPort) return;
    port_ = number;
    if (number != pnCustom) portName_ = comDeviceName(number);
}

void TCommPortDriver::setPortName(const std::string& name) {
    if (Connected()) return;
    portName_ = name;
    port_ = pnCustom;
}

void TCommPortDriver::setBaudRate(TBaudRate rate) {
    baudRate_ = rate;
    if (rate != TBaudRate::brCustom) baudRateValue_ = BaudRateValueOf(rate);
    if (Connected()) ApplyCommSettings();
}

void TCommPortDriver::setBaudRateValue(uint32_t bitsPerSecond) {
    baudRateValue_ = bitsPerSecond;
    baudRate_ = TBaudRate::brCustom;
    if (Connected()) ApplyCommSettings();
}

void TCommPortDriver::setDataBits(TDataBits v) {
    dataBits_ = v;
    if (Connected()) ApplyCommSettings();
}

void TCommPortDriver::setStopBits(TStopBits v) {
    stopBits_ = v;
    if (Connected()) ApplyCommSettings();
}

void TCommPortDriver::setParity(TParity v) {
    parity_ = v;
    if (Connected()) ApplyCommSettings();
}

void TCommPortDriver::setHwFlow(THwFlowControl v) {
    hwFlow_ = v;
    if (Connected()) ApplyCommSettings();
}

void TCommPortDriver::setSwFlow(TSwFlowControl v) {
    swFlow_ = v;
    if (Connected()) ApplyCommSettings();
}

void TCommPortDriver::reallocBuffer() { buffer_.assign(inBufSize_, 0); }

void TCommPortDriver::setInBufSize(uint32_t size) {
    if (Connected()) return;
    inBufSize_ = std::clamp<uint32_t>(size, 128, 8192);
    reallocBuffer();
    setPacketSize(packetSize_);
}

void TCommPortDriver::setOutBufSize(uint32_t size) {
    if (Connected()) return;
    outBufSize_ = std::clamp<uint32_t>(size, 128, 8192);
}

void TCommPortDriver::setPacketSize(int16_t size) {
    if (size <= 0) {
        packetSize_ = -1;
        return;
    }
    // A packet never exceeds the largest receive buffer.
    size = std::min<int16_t>(size, 8192);
    if (static_cast<uint32_t>(size) > inBufSize_) {
        // The buffer grows to the packet, but not while the port is open: the receive buffer in use
        // cannot grow, so a larger packet is refused then and the previous size kept.
        if (Connected()) return;
        setInBufSize(static_cast<uint32_t>(size));
    }
    packetSize_ = size;
}

void TCommPortDriver::setPacketTimeout(int32_t ms) {
    if (ms <= 0) {
        packetTimeout_ = -1;
        return;
    }
    if (ms < pollingDelay_) ms = pollingDelay_ + pollingDelay_ * 40 / 100;
    packetTimeout_ = ms;
}

void TCommPortDriver::setPollingDelay(uint16_t ms) {
    if (ms < 5) ms = 5;
    if (ms == pollingDelay_) return;
    pollingDelay_ = ms;
    if (Connected()) timer_->start(pollingDelay_);
    setPacketTimeout(packetTimeout_);
}

// ---- Operations ----

bool TCommPortDriver::Connected() const { return device_->isOpen(); }

bool TCommPortDriver::LineLost() const { return Connected() && !device_->checkLine(); }

bool TCommPortDriver::Connect() {
    if (Connected()) {
        if (!LineLost()) return true;
        // The line went (an adapter unplugged and plugged in again gets a new handle).
        Disconnect();
    }
    const auto path = platform::currentPortMap().resolveName(portName_);
    if (!path || !device_->open(*path)) return false;
    if (!ApplyCommSettings()) {
        device_->close();
        return false;
    }
    packetStart_ = -1;
    timer_->start(pollingDelay_);
    return true;
}

void TCommPortDriver::Disconnect() {
    if (!Connected()) return;
    timer_->stop();
    device_->close();
}

bool TCommPortDriver::ApplyCommSettings() {
    if (!Connected()) return false;
    platform::SerialSettings s;
    s.baudRate = baudRateValue_;
    s.dataBits = static_cast<int>(dataBits_) + 5;
    s.parity = static_cast<platform::SerialParity>(static_cast<int>(parity_));
    s.stopBits = static_cast<platform::SerialStopBits>(static_cast<int>(stopBits_));
    s.rtsCtsFlow = hwFlow_ == THwFlowControl::hfRTSCTS;
    s.rtsOn = hwFlow_ == THwFlowControl::hfNONERTSON;
    s.xonXoffFlow = swFlow_ == TSwFlowControl::sfXONXOFF;
    s.dtrOn = enableDtrOnOpen_;
    if (!device_->applySettings(s)) return false;
    // The driver's queue sizes are the kernel's on POSIX; InBufSize still bounds one read.
    return PurgeBuffers(true, true);
}

bool TCommPortDriver::PurgeBuffers(bool input, bool output) {
    if (!Connected()) return false;
    if (!device_->purge(input, output)) return false;
    packetStart_ = -1;
    return true;
}

int16_t TCommPortDriver::OutputFreeSpace() const {
    if (!Connected()) return -1;
    const int queued = device_->bytesQueuedOut();
    const int64_t free = static_cast<int64_t>(outBufSize_) - std::max(queued, 0);
    return static_cast<int16_t>(std::clamp<int64_t>(free, 0, outBufSize_));
}

unsigned TCommPortDriver::GetModemLines() const {
    if (!Connected()) return 0;
    const unsigned l = device_->modemLines();
    unsigned out = 0;
    if (l & platform::ModemCts) out |= mlCTS;
    if (l & platform::ModemDsr) out |= mlDSR;
    if (l & platform::ModemRing) out |= mlRING;
    if (l & platform::ModemCarrier) out |= mlRLSD;
    return out;
}

uint32_t TCommPortDriver::SendDataTimed(const void* data, uint32_t size, uint32_t timeoutMs) {
    if (!Connected() || device_->lineLost()) return 0;
    const char* p = static_cast<const char*>(data);
    uint32_t sent = 0;
    int64_t lastProgress = platform::clock().tickMs();
    while (sent < size) {
        const int16_t free = OutputFreeSpace();
        if (free > 0) {
            if (checkLineStatus_ && GetModemLines() == 0) break;
            const uint32_t chunk = std::min<uint32_t>(size - sent, static_cast<uint32_t>(free));
            const int64_t n = device_->write(p + sent, chunk);
            if (n > 0) {
                sent += static_cast<uint32_t>(n);
                lastProgress = platform::clock().tickMs();
                continue;
            }
            if (n < 0) break;  // the write failed: the line has gone
        }
        const int64_t idle = platform::clock().tickMs() - lastProgress;
        if (idle > static_cast<int64_t>(timeoutMs)) {
            // Not one byte taken in the whole time: nobody drains the line.
            if (sent == 0) device_->markLineLost();
            break;
        }
        // The output is full: wait for room (or the time-out) with the event loop running, looking at
        // the line every few milliseconds; a hang-up ends the wait.
        platform::waitUntil([this] { return device_->waitWritable(0) || device_->lineLost(); },
                            static_cast<int64_t>(timeoutMs) + 1 - idle, 2);
        if (device_->lineLost()) break;
    }
    return sent;
}

bool TCommPortDriver::SendString(std::string_view text) {
    if (text.empty()) return true;
    return SendData(text.data(), static_cast<uint32_t>(text.size())) == text.size();
}

bool TCommPortDriver::SetDtrLine(bool state) { return Connected() && device_->setDtr(state); }

bool TCommPortDriver::SetRtsLine(bool state) { return Connected() && device_->setRts(state); }

void TCommPortDriver::TimerWndProc() {
    // A lost line has nothing more to give: it is not looked at again until it is connected anew. A
    // receive event that opens a window runs a nested event loop; the ticks inside it wait, so that
    // the buffer the event is reading is not overwritten under it.
    if (!Connected() || inEvent_ || device_->lineLost()) return;
    struct EventScope {
        bool& flag;
        explicit EventScope(bool& f) : flag(f) { flag = true; }
        ~EventScope() { flag = false; }
    } scope(inEvent_);
    int queued = device_->bytesWaiting();
    // A port whose line has gone cannot say what waits: the line is looked at, so that the loss is
    // known before anything is sent on it.
    if (queued < 0 && !device_->checkLine()) return;
    if (packetSize_ <= 0) {
        // A hung-up line reports nothing waiting; one read tells (it fails, and no event is raised).
        const size_t want = queued > 0 ? std::min<size_t>(static_cast<size_t>(queued), inBufSize_) : 0;
        if (want == 0) return;
        const int64_t n = device_->read(buffer_.data(), want);
        if (n > 0 && OnReceiveData) OnReceiveData(buffer_.data(), static_cast<uint32_t>(n));
        return;
    }
    if (queued < packetSize_) {
        const int64_t now = platform::clock().tickMs();
        if (packetTimeout_ > 0 && packetStart_ >= 0 && now - packetStart_ > packetTimeout_) {
            const size_t want = std::min<size_t>(static_cast<size_t>(std::max(queued, 0)), inBufSize_);
            const int64_t n = want > 0 ? device_->read(buffer_.data(), want) : 0;
            if (packetMode_ == TPacketMode::pmPass && n > 0 && OnReceivePacket)
                OnReceivePacket(buffer_.data(), static_cast<uint32_t>(n));
            packetStart_ = -1;
        } else if (queued > 0 && packetStart_ < 0) {
            packetStart_ = now;
        }
        return;
    }
    while (queued >= packetSize_ && Connected()) {
        const int64_t n = device_->read(buffer_.data(), static_cast<size_t>(packetSize_));
        if (n <= 0) break;
        if (n == packetSize_ && OnReceivePacket) OnReceivePacket(buffer_.data(), static_cast<uint32_t>(n));
        if (packetStart_ >= 0) packetStart_ += PacketTransferTime(baudRate_, static_cast<uint32_t>(packetSize_));
        queued -= packetSize_;
        if (queued == 0) packetStart_ = -1;
    }
}

std::vector<ComPortItem> ListComPorts() {
    std::vector<ComPortItem> out;
    const platform::PortMap map = platform::currentPortMap();
    for (int n : map.mappedNumbers()) {
        const auto path = map.devicePath(n);
        if (path && platform::SerialDevice::canOpen(*path)) out.push_back({"COM" + std::to_string(n), n});
    }
    return out;
}

}  // namespace conelink
