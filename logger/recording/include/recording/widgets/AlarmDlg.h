#pragma once
// "Alarm values" (the alarm window) and the warning window, over recording/Alarm.h.
#include "recording/Alarm.h"

#include <QDialog>

class QKeyEvent;
class QLabel;
class QRadioButton;

namespace controls {
class TFEdit;
class TIEdit;
}  // namespace controls

namespace recording {

class TMaxTiltDlg : public QDialog {
    Q_OBJECT
public:
    // `alarms`: the limits shown and stored; `link`: whether the cone is mechanical.
    TMaxTiltDlg(AlarmSettings& alarms, const conelink::ConeSession& link, const QString& alarmText, double conePR,
                QWidget* parent = nullptr);
    void accept() override;
    // A later alarm while the window is open: its text replaces the shown one.
    void setAlarmText(const QString& text);
    // The window was closed by the Pause key (F3), which it asks the operator to press: the values
    // confirmed and the test to be paused.
    bool pauseRequested() const { return pauseRequested_; }
    QLabel* LabelAlarm = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    AlarmSettings& alarms_;
    const conelink::ConeSession& link_;
    bool pauseRequested_ = false;
    AlarmForm form_;
    double conePR_;
    controls::TIEdit* tilt_;
    QRadioButton *prDb_, *prSet_, *forceDb_, *forceSet_;
    controls::TFEdit *prValue_, *forceValue_;
};

// The warning window: shown without waiting, stays on top; OK hides it.
class TWarningForm : public QDialog {
    Q_OBJECT
public:
    explicit TWarningForm(QWidget* parent = nullptr);
    void showText(const QString& text);
    QLabel* LabelUser = nullptr;
};

}  // namespace recording
