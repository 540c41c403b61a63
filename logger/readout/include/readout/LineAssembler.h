#pragma once
// Received bytes into lines, as both memory read-outs assemble them: a backspace deletes the last
// character, a line feed is ignored, a carriage return ends the line, and the prompt ">" is never
// stored but reported. The partial line is kept between chunks. A line that grows past kMaxLine
// without an end (a wrong baud rate, noise) is dropped up to its next carriage return and counted.
#include <cstddef>
#include <functional>
#include <string>

namespace readout {

class LineAssembler {
public:
    static constexpr std::size_t kMaxLine = 1024;

    // A line ended; return false to drop the rest of the chunk.
    std::function<bool(const std::string& line)> onLine;
    // The prompt arrived; return false to drop the rest of the chunk.
    std::function<bool()> onPrompt;

    void feed(const char* data, std::size_t size);
    void clear();

    const std::string& partial() const { return partial_; }
    int droppedLines() const { return dropped_; }

private:
    std::string partial_;
    bool discarding_ = false;
    int dropped_ = 0;
};

}  // namespace readout
