/*
 * Builds text lines from a stream of characters, collecting them in partial_ until a carriage
 * return passes the line to onLine. A backspace removes the last character, a line feed is ignored
 * and '>' calls onPrompt. A callback that returns false stops the feed at once, and the rest of
 * the buffer is not read.
 */
#include "readout/LineAssembler.h"

namespace readout {

void LineAssembler::clear() {
    partial_.clear();
    discarding_ = false;
}

void LineAssembler::feed(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        switch (c) {
        case '\b':
            if (!partial_.empty()) partial_.pop_back();
            break;
        case '\n': break;
        case '>':
            if (onPrompt && !onPrompt()) return;
            break;
        case '\r': {
            if (discarding_) {
                discarding_ = false;
                partial_.clear();
                break;
            }
            const std::string line = std::move(partial_);
            partial_.clear();
            if (onLine && !onLine(line)) return;
            break;
        }
        default:
            if (discarding_) break;
            partial_.push_back(c);
            // A line longer than kMaxLine is dropped whole: its characters up to the next carriage
            // return are ignored, and dropped_ counts it once.
            if (partial_.size() > kMaxLine) {
                partial_.clear();
                discarding_ = true;
                ++dropped_;
            }
            break;
        }
    }
}

}  // namespace readout
