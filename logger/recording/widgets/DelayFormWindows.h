#pragma once
// The wait windows of the device link: the wait window (`TDelayForm`), the abort wait (`TAbortForm`)
// and the count-down (`TDelFrm`), drawn for the waits of the logic (recording/DelayForm.h).
#include "recording/DelayForm.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QWidget;

namespace recording {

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
    ~WidgetWaitPresenter() override;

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

// Installs the windows of the device link (waits, cone search, clock synchronisation, power-on) for
// the logic's presenters; `parent` is the window they centre on. Call once at start-up; the windows
// live as long as `parent`.
void installDeviceLinkWindows(QWidget* parent);

}  // namespace recording
