#pragma once
// The presenters of the device link's windows (waits, cone search, clock synchronisation, power-on),
// handed by whoever owns those windows to the logic that waits, searches and synchronises. A null
// presenter lets its step run unseen, which is what tests and window-less callers do.
namespace conelink {

class WaitPresenter;
class ConeSearchPresenter;
class ClockSyncPresenter;
class PowerOnPresenter;

struct DeviceLinkPresenters {
    WaitPresenter* waits = nullptr;
    ConeSearchPresenter* search = nullptr;
    ClockSyncPresenter* clock = nullptr;
    PowerOnPresenter* powerOn = nullptr;
};

}  // namespace conelink
