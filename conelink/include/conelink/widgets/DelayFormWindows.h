#pragma once
// The wait windows of the device link: the wait window (`TDelayForm`), the abort wait (`TAbortForm`)
// and the count-down (`TDelFrm`), drawn for the waits of the logic (conelink/DelayForm.h).
#include "conelink/DelayForm.h"
#include "conelink/DeviceLink.h"
#include "conelink/widgets/ClockSyncWindow.h"
#include "conelink/widgets/ConeSearchWindow.h"
#include "conelink/widgets/PowerOnWindow.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QWidget;

namespace conelink {

// A window that only shows a text while a wait runs; no border and no width when not bordered.
class TDelayFormWindow : public QDialog {
    Q_OBJECT
public:
    explicit TDelayFormWindow(QWidget* parent = nullptr);
    void showText(const QString& text, bool bordered);
    QLabel* label = nullptr;
};

// The count-down window: the text in its colour over a bar of 100 steps.
class TDelFrmWindow : public QDialog {
    Q_OBJECT
public:
    explicit TDelFrmWindow(QWidget* parent = nullptr);
    QLabel* TEd = nullptr;
    QProgressBar* Pr = nullptr;
};

// Draws the logic's waits with the windows above.
class WidgetWaitPresenter : public WaitPresenter {
public:
    explicit WidgetWaitPresenter(QWidget* parent = nullptr);

    void showDelay(const QString& text, bool bordered) override;
    void hideDelay() override;
    void showAbort() override;
    void hideAbort() override;
    void showCountDown(const QString& text, uint32_t colour) override;
    void setCountDownPosition(int position) override;
    void hideCountDown() override;

    TDelayFormWindow* delayWindow() const { return delay_; }
    TDelayFormWindow* abortWindow() const { return abort_; }
    TDelFrmWindow* countDownWindow() const { return countDown_; }

private:
    TDelayFormWindow* delay_;
    TDelayFormWindow* abort_;
    TDelFrmWindow* countDown_;
};

// The windows of the device link (waits, cone search, clock synchronisation, power-on); `parent` is
// the window they centre on. Its owner hands presenters() to the logic that uses them and declares it
// after that window (it goes first).
class DeviceLinkWindows {
public:
    explicit DeviceLinkWindows(QWidget* parent);
    DeviceLinkWindows(const DeviceLinkWindows&) = delete;
    DeviceLinkWindows& operator=(const DeviceLinkWindows&) = delete;

    DeviceLinkPresenters presenters() { return {&waits_, search_.get(), &clock_, &powerOn_}; }

private:
    WidgetWaitPresenter waits_;
    std::unique_ptr<ConeSearchWindow> search_;  // a window of its own, without parent
    ClockSyncWindow clock_;
    PowerOnWindow powerOn_;
};

}  // namespace conelink
