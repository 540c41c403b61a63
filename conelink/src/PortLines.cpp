/*
 * Builds text lines from port bytes one character at a time, and ties a receive handler to a port
 * driver for as long as the hook object lives. The hook installs the handler on construction; on
 * destruction it removes the handler and disconnects the port.
 */
#include "conelink/PortLines.h"

#include <utility>

namespace conelink {

LineAssembler::Fed LineAssembler::feed(char c) {
    switch (c) {
    case '\b':
        if (!partial_.empty()) partial_.pop_back();
        return Fed::TookBack;
    case '\n': return Fed::Ignored;
    case '\r':
        // The moved-from string is cleared explicitly because its state after the move is
        // unspecified.
        line_ = std::move(partial_);
        partial_.clear();
        return Fed::LineEnded;
    default:
        partial_.push_back(c);
        // Once kMaxLength is exceeded, the whole partial line is discarded, not just the last
        // character.
        if (partial_.size() > kMaxLength) {
            partial_.clear();
            return Fed::Dropped;
        }
        return Fed::Added;
    }
}

void LineAssembler::clear() {
    partial_.clear();
    line_.clear();
}

ReceiveHook::ReceiveHook(TCommPortDriver& port, TCommPortDriver::ReceiveDataEvent handler) : port_(port) {
    port_.OnReceiveData = std::move(handler);
}

ReceiveHook::~ReceiveHook() {
    port_.OnReceiveData = nullptr;
    port_.Disconnect();
}

}  // namespace conelink
