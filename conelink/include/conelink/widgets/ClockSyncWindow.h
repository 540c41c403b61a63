#pragma once
// The "Synchronization" dialog of the cone clock synchronisation.
#include "conelink/ClockSync.h"

#include <QPointer>

class QDialog;
class QProgressBar;
class QPushButton;
class QWidget;

namespace conelink {

class ClockSyncWindow : public ClockSyncPresenter {
public:
    explicit ClockSyncWindow(QWidget* parent = nullptr) : parent_(parent) {}

    // Shows the dialog modally, fires its timer once and returns when it closes.
    void runSync(TfrmSynchro* dialog) override;
    void setSyncProgress(int position) override;

    // While the dialog is shown (tests).
    QDialog* dialog() const { return dialog_; }
    QPushButton* abortButton() const { return abort_; }

private:
    QWidget* parent_;
    QPointer<QDialog> dialog_;
    QProgressBar* pg_ = nullptr;
    QPushButton* abort_ = nullptr;
};

}  // namespace conelink
