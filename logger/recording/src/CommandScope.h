#pragma once
// The guard that lets one command of RecordingController run at a time, and what its command files
// share: text conversions, the navigation buttons' pictures and the display timer's pace.
#include "recording/RecordingController.h"

#include "platform/Cp1250.h"

namespace recording {

namespace controller_detail {

constexpr int kDisplayStartMs = 200;
constexpr int kDisplayMaxMs = 375;
constexpr int kDisplayStepMs = 25;

inline std::string bytes(const QString& text) { return platform::toCp1250(text); }
inline QString q(const std::string& text) { return platform::fromCp1250(text); }

// Image indexes of the navigation buttons' pictures.
namespace img {
constexpr int NewOn = 14, NewOff = 15, StartOn = 26, StartOff = 27, PauseOn = 18, PauseOff = 19, EndOn = 6, EndOff = 7,
              EndBegin = 3, DissOff = 25, ExitOn = 10, ExitOff = 11;
}

}  // namespace controller_detail

// Marks a command as running for its lifetime; false when another command already runs (the new one
// must then do nothing). Announces `idle` when the command is over.
class RecordingController::CommandScope {
public:
    explicit CommandScope(RecordingController& c) : c_(c), entered_(!c.busy()) {
        if (entered_) c_.commandRunning_ = true;
    }
    ~CommandScope() {
        if (!entered_) return;
        c_.commandRunning_ = false;
        emit c_.idle();
    }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
    explicit operator bool() const { return entered_; }

private:
    RecordingController& c_;
    bool entered_;
};

}  // namespace recording
