#include "simcone/StreamingCone.h"

#include <QTimer>

namespace simcone {

StreamingCone::StreamingCone(QObject* parent) : QObject(parent), sim_(DeviceKind::Interface) {
    timer_ = new QTimer(this);
    timer_->setInterval(200);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (streaming_) sendReading();
    });
    sim_.onCommand = [this](const std::string& cmd) { return command(cmd); };
    // A reset reaches the cone as a control byte, not as a command.
    connect(&sim_, &SimCone::commandReceived, this, [this](const QString& cmd) {
        if (cmd == QStringLiteral("\x03")) stop();
    });
}

void StreamingCone::setIntervalMs(int ms) { timer_->setInterval(ms); }

bool StreamingCone::command(const std::string& cmd) {
    if (cmd == "DON" || cmd == "DRON") {
        armed_ = true;
        return false;  // answered as usual
    }
    if (cmd == "DOFF") {
        armed_ = false;  // a pause: the next Start switches the cone on again
        return false;
    }
    if (cmd.rfind("SCAN", 0) != 0) return false;
    // The stream: records from now on, the first at once.
    streaming_ = true;
    sounding_ = armed_;
    if (!sounding_) soundingBefore_ = 0;  // a zero test: the cone is out of the ground, the next test starts afresh
    segment_.start();
    sendReading();
    timer_->start();
    return true;
}

void StreamingCone::stop() {
    if (streaming_ && sounding_) soundingBefore_ = soundingSeconds();
    streaming_ = false;
    sounding_ = false;
    armed_ = false;
    timer_->stop();
}

double StreamingCone::soundingSeconds() const {
    if (!soundingStream()) return soundingBefore_;
    return soundingBefore_ + static_cast<double>(segment_.elapsed()) / 1000.0 * timeScale;
}

SoundingReading StreamingCone::reading() const {
    if (soundingStream()) return profile.at(soundingSeconds());
    return profile.unloaded(0);
}

void StreamingCone::sendReading() {
    const SoundingReading r = reading();
    std::string lines;
    for (const std::string& record : interfaceRecords(r, calibration)) lines += record + "\r\n";
    sim_.sendRaw(lines);
    emit readingSent(r.depthMm);
}

}  // namespace simcone
