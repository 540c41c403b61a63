#pragma once
// A value put into a slot for as long as the guard lives: the slot's previous value comes back when
// the guard goes, so a hook installed for a window's lifetime is never unhooked by hand, and guards
// nest (an inner one puts back the outer one's value).
#include <utility>

namespace platform {

template <class T>
class ScopedValue {
public:
    ScopedValue(T& slot, T value) : slot_(slot), previous_(std::exchange(slot, std::move(value))) {}
    ~ScopedValue() { slot_ = std::move(previous_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& slot_;
    T previous_;
};

}  // namespace platform
