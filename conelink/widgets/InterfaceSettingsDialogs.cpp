/*
 * Qt dialogs for the rod length, pulse value and total force settings, each editing a form object
 * passed by reference. Controls start from the form's fields, the form follows the radio buttons
 * or the checkbox as they change, and accept writes the typed text back before the form's own
 * check decides whether the dialog closes. A refused value keeps the dialog open with the text as
 * typed. The factory functions wrap each window into a callable that builds it on the stack, runs
 * it modally and, for rod length and pulse value, reports whether it was accepted.
 */
#include "conelink/widgets/InterfaceSettingsDialogs.h"

#include <platform/DialogButtons.h>

#include "platform/Prompter.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace conelink {

namespace {

class RedOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    // Only focus changes are acted on; returning false lets every event, focus ones included,
    // still reach the button. The static_cast holds because this filter is installed only by
    // markFocusedButtonRed, on push buttons.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto* b = static_cast<QPushButton*>(watched);
            QPalette p = b->palette();
            p.setColor(QPalette::ButtonText, event->type() == QEvent::FocusIn ? QColor(Qt::red) : QColor(Qt::black));
            b->setPalette(p);
        }
        return false;
    }
};

// The OK/Cancel row of these dialogs: the button with the focus shows its caption in red.
QHBoxLayout* okCancel(QDialog* d, QPushButton*& ok, QPushButton*& cancel) {
    const platform::OkCancelRow row =
        platform::okCancelRow(d, platform::OkClick::Accepts, QStringLiteral("&OK"), QStringLiteral("&Cancel"));
    ok = row.Ok;
    cancel = row.Cancel;
    markFocusedButtonRed(ok);
    markFocusedButtonRed(cancel);
    return row.Row;
}

}  // namespace

// The filter is parented to the button, so it is destroyed with it.
void markFocusedButtonRed(QPushButton* button) { button->installEventFilter(new RedOnFocus(button)); }

RodLengthWindow::RodLengthWindow(TCOMForm& comForm, TfrmRodLength& form, QWidget* parent)
    : QDialog(parent), comForm_(comForm), form_(form) {
    setWindowTitle(QStringLiteral("Set rod length"));
    oneMeter = new QRadioButton(QStringLiteral("One meter"), this);
    oneFeet = new QRadioButton(QStringLiteral("One feet"), this);
    userDefined = new QRadioButton(QStringLiteral("User defined"), this);
    // The length as typed: OK reads it (a comma is its decimal point) or refuses it with the words that
    // say what it takes; no character typed is dropped, so no digits join into another length.
    edRodLength = new QLineEdit(this);
    unitLabel = new QLabel(QStringLiteral("mm"), this);
    auto* grid = new QGridLayout;
    grid->addWidget(oneMeter, 0, 0);
    grid->addWidget(oneFeet, 1, 0);
    grid->addWidget(userDefined, 2, 0);
    grid->addWidget(edRodLength, 2, 1);
    grid->addWidget(unitLabel, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancel(this, okButton, cancelButton));

    // The initial radio button and text are set before the toggled signals are connected, so
    // setting them runs no updateEdit; the explicit call at the end then syncs the edit's enabled
    // state once.
    switch (form_.choice) {
    case TfrmRodLength::Choice::OneMeter: oneMeter->setChecked(true); break;
    case TfrmRodLength::Choice::OneFeet: oneFeet->setChecked(true); break;
    case TfrmRodLength::Choice::UserDefined: userDefined->setChecked(true); break;
    }
    edRodLength->setText(form_.edRodLength);
    for (QRadioButton* b : {oneMeter, oneFeet, userDefined})
        connect(b, &QRadioButton::toggled, this, [this] { updateEdit(); });
    updateEdit();
}

void RodLengthWindow::updateEdit() {
    // The choice is read back from the radios, with UserDefined as the remaining case.
    form_.choice = oneMeter->isChecked()  ? TfrmRodLength::Choice::OneMeter
                   : oneFeet->isChecked() ? TfrmRodLength::Choice::OneFeet
                                          : TfrmRodLength::Choice::UserDefined;
    // Both the edit and its unit label follow the form's editEnabled for the current choice.
    edRodLength->setEnabled(form_.editEnabled());
    unitLabel->setEnabled(form_.editEnabled());
}

void RodLengthWindow::accept() {
    // The form gets the current choice and the text as typed before ApplyRodLength judges them.
    // When it refuses, QDialog::accept is skipped and the dialog stays open.
    updateEdit();
    form_.edRodLength = edRodLength->text();
    if (form_.ApplyRodLength(comForm_)) QDialog::accept();
}

PulseValueWindow::PulseValueWindow(TfrmPulseValue& form, QWidget* parent) : QDialog(parent), form_(form) {
    setWindowTitle(QStringLiteral("Pulse value settings"));
    edPulseValue = new QLineEdit(form_.edPulseValue, this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Pulse value:"), this));
    row->addWidget(edPulseValue);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(okCancel(this, okButton, cancelButton));
}

void PulseValueWindow::accept() {
    form_.edPulseValue = edPulseValue->text();
    // A false OkClick keeps the dialog open with the pulse value as typed.
    if (form_.OkClick()) QDialog::accept();
}

TotalForceWindow::TotalForceWindow(TfrmTotalForce& form, QWidget* parent) : QDialog(parent), form_(form) {
    setWindowTitle(QStringLiteral("Total force logging options"));
    enable = new QCheckBox(QStringLiteral("Enable total force loging"), this);
    enable->setChecked(form_.enabled);
    scalingLabel = new QLabel(QStringLiteral("Scalling factor:"), this);
    edTotalForceScalling = new QLineEdit(form_.edTotalForceScalling, this);
    auto* row = new QHBoxLayout;
    row->addWidget(scalingLabel);
    row->addWidget(edTotalForceScalling);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(enable);
    layout->addLayout(row);
    layout->addLayout(okCancel(this, okButton, cancelButton));
    connect(enable, &QCheckBox::toggled, this, [this] { updateEdit(); });
    updateEdit();
}

void TotalForceWindow::updateEdit() {
    form_.enabled = enable->isChecked();
    scalingLabel->setEnabled(form_.scalingEnabled());
    edTotalForceScalling->setEnabled(form_.scalingEnabled());
}

void TotalForceWindow::accept() {
    updateEdit();
    form_.edTotalForceScalling = edTotalForceScalling->text();
    // OkClick returns an optional refusal text; when it holds one, the text is shown as an error
    // with an OK button and the dialog stays open.
    if (const auto refusal = form_.OkClick()) {
        platform::prompter().message(platform::MsgKind::Error, QString(), *refusal, platform::Buttons::Ok);
        return;
    }
    QDialog::accept();
}

RodLengthDialog rodLengthDialog(TCOMForm& comForm, QWidget* parent) {
    // comForm is captured by reference, so the returned callable must not be called after comForm
    // is gone. Each call builds a fresh window.
    return [&comForm, parent](TfrmRodLength& form) {
        RodLengthWindow w(comForm, form, parent);
        return w.exec() == QDialog::Accepted;
    };
}

PulseValueDialog pulseValueDialog(QWidget* parent) {
    return [parent](TfrmPulseValue& form) {
        PulseValueWindow w(form, parent);
        return w.exec() == QDialog::Accepted;
    };
}

TotalForceDialog totalForceDialog(QWidget* parent) {
    return [parent](TfrmTotalForce& form) {
        TotalForceWindow w(form, parent);
        // The exec result is dropped; this callable reports nothing back and leaves the outcome in
        // the form.
        w.exec();
    };
}

}  // namespace conelink
