#pragma once
// The port monitor: the command layer's status with Connect, Disconnect and Quit (menu "Show port
// (service only)").
#include "conelink/ComForm.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace conelink {

class ComFormWindow : public QDialog {
    Q_OBJECT
public:
    ComFormWindow(TCOMForm& form, QWidget* parent = nullptr);
    ~ComFormWindow() override;

    // Shows the form's status and enables the buttons as the form says.
    void refresh();

    QLabel* status = nullptr;
    QPushButton* connectButton = nullptr;
    QPushButton* disconnectButton = nullptr;
    QPushButton* quitButton = nullptr;

private:
    TCOMForm& form_;
};

}  // namespace conelink
