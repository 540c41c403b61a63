/*
 * Shows a TCOMForm as a dialog with connect, disconnect and quit buttons over a sunken status
 * panel. Clicks go to the form's OpenPort and ClosePort. The form reports changes back through its
 * onStatusChanged hook, which points at refresh for as long as the window lives and is cleared in
 * the destructor, so the form never calls into a destroyed window.
 */
#include "conelink/widgets/ComFormWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace conelink {

ComFormWindow::ComFormWindow(TCOMForm& form, QWidget* parent) : QDialog(parent), form_(form) {
    setWindowTitle(TCOMForm::formCaption());
    status = new QLabel(this);
    status->setFrameShape(QFrame::Panel);
    status->setFrameShadow(QFrame::Sunken);
    connectButton = new QPushButton(TCOMForm::connectCaption(), this);
    disconnectButton = new QPushButton(TCOMForm::disconnectCaption(), this);
    quitButton = new QPushButton(TCOMForm::quitCaption(), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(connectButton);
    buttons->addWidget(disconnectButton);
    buttons->addWidget(quitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(status);
    connect(connectButton, &QPushButton::clicked, this, [this] { form_.OpenPort(); });
    connect(disconnectButton, &QPushButton::clicked, this, [this] { form_.ClosePort(); });
    connect(quitButton, &QPushButton::clicked, this, &QDialog::close);
    // The hook is set only after every widget refresh reads exists, and refresh then runs once so
    // the window opens showing the form's current state.
    form_.onStatusChanged = [this] { refresh(); };
    refresh();
}

ComFormWindow::~ComFormWindow() { form_.onStatusChanged = nullptr; }

// Which of connect and disconnect is enabled comes from the form's flags, so the form alone
// decides this.
void ComFormWindow::refresh() {
    status->setText(form_.Status);
    connectButton->setEnabled(form_.ConnectEnabled);
    disconnectButton->setEnabled(form_.DisconnectEnabled);
}

}  // namespace conelink
