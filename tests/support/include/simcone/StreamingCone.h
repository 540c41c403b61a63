#pragma once
// The simulated cone interface streaming a sounding in real time, for trying the field logger out
// without hardware and for tests that record with the program's own timers.
//
// A stream after "DON"/"DRON" is the sounding: its time runs while the stream runs (times
// `timeScale`) and adds up over the streams of one test, so that after a pause or a dissipation test
// Start goes on where the push stopped. A stream without them is a zero test: the cone is out of the
// ground, unloaded at depth 0, and the next sounding starts afresh. A reset (ETX) ends either stream.
#include "simcone/SimCone.h"
#include "simcone/SoundingProfile.h"

#include <QElapsedTimer>
#include <QObject>

class QTimer;

namespace simcone {

class StreamingCone : public QObject {
    Q_OBJECT
public:
    explicit StreamingCone(QObject* parent = nullptr);

    SimCone& sim() { return sim_; }
    bool isOpen() const { return sim_.isOpen(); }
    const std::string& devicePath() const { return sim_.slavePath(); }

    InterfaceCalibration calibration;
    SoundingProfile profile;
    // Sounding seconds per real second.
    double timeScale = 1.0;
    // Real milliseconds between two readings (three records each).
    void setIntervalMs(int ms);

    bool streaming() const { return streaming_; }
    bool soundingStream() const { return streaming_ && sounding_; }
    // Seconds of the sounding so far.
    double soundingSeconds() const;
    // The reading the next records carry.
    SoundingReading reading() const;
    // Sends one reading now (the timer does this while a stream runs).
    void sendReading();

signals:
    void readingSent(double depthMm);

private:
    bool command(const std::string& cmd);
    void stop();

    SimCone sim_;
    QTimer* timer_ = nullptr;
    QElapsedTimer segment_;
    double soundingBefore_ = 0;  // sounding seconds of the streams before this one
    bool armed_ = false;         // the cone was switched on: the next stream is the sounding
    bool streaming_ = false;
    bool sounding_ = false;
};

}  // namespace simcone
