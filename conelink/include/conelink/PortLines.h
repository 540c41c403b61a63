#pragma once
// Lines from a port: the bytes a device sends, put together into lines, and the hook that routes a
// port's received bytes to their reader while the reader lives. The port monitor, the cone search
// and the clock synchronisation read the cone through these.
#include "conelink/CommPortDriver.h"

#include <cstddef>
#include <string>

namespace conelink {

// A line is ended by CR; LF is ignored; a backspace takes back the last character. A line that grows
// beyond kMaxLength without an end (a wrong baud rate, a broken line) is dropped.
class LineAssembler {
public:
    static constexpr std::size_t kMaxLength = 1024;
    enum class Fed { Added, TookBack, Ignored, LineEnded, Dropped };

    Fed feed(char c);
    // The line the last LineEnded completed.
    const std::string& line() const { return line_; }
    // What came since the last line end.
    const std::string& partial() const { return partial_; }
    void clear();

private:
    std::string partial_;
    std::string line_;
};

// Routes a port's received bytes to `handler` from construction to destruction; at the end the
// hook is taken off and the port closed, so no byte reaches a reader that is gone. Declare it after
// the port it hooks.
class ReceiveHook {
public:
    ReceiveHook(TCommPortDriver& port, TCommPortDriver::ReceiveDataEvent handler);
    ~ReceiveHook();
    ReceiveHook(const ReceiveHook&) = delete;
    ReceiveHook& operator=(const ReceiveHook&) = delete;

private:
    TCommPortDriver& port_;
};

}  // namespace conelink
