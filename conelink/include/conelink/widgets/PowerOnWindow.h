#pragma once
// The power-on synchronisation window: the operator's instruction in red and an Abort button.
#include "conelink/PowerOn.h"

#include <QPointer>

class QDialog;
class QPushButton;
class QWidget;

namespace conelink {

class PowerOnWindow : public PowerOnPresenter {
public:
    explicit PowerOnWindow(QWidget* parent = nullptr) : parent_(parent) {}

    // Shows the window modally until the form closes (serial confirmed or aborted); any other way
    // of closing it is refused while the form refuses.
    void runPowerOn(TPowerOnFrm* form) override;

    QDialog* dialog() const { return dialog_; }
    QPushButton* abortButton() const { return abort_; }

private:
    QWidget* parent_;
    QPointer<QDialog> dialog_;
    QPushButton* abort_ = nullptr;
};

}  // namespace conelink
