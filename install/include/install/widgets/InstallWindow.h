#pragma once
// The launcher's one window: a panel of buttons centred in the maximised window.
#include "install/Launcher.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace install {

class TfrmInstall : public QWidget {
    Q_OBJECT
public:
    TfrmInstall(Launcher& launcher, QWidget* parent = nullptr);

    QFrame* btnPanel = nullptr;
    QLabel* title = nullptr;
    QLabel* webLink = nullptr;
    QLabel* mailLink = nullptr;
    QLabel* address = nullptr;
    QPushButton* btnInstallVardex = nullptr;
    QPushButton* btnInstallConeDrivers = nullptr;
    QPushButton* AdvGlowButton1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void centrePanel();
    void comeToFront();

    Launcher& launcher_;
};

}  // namespace install
