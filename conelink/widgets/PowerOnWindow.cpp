/*
 * Runs a modal power-on prompt for a TPowerOnFrm: a bold red message and an Abort button. Abort
 * goes to the form's AbortBtnClick. Closing through the window system or Escape goes to reject,
 * which closes only if the form's Close agrees. While exec runs, the form's onClosed hook accepts
 * the dialog. ClosedHook clears that hook whenever runPowerOn returns after setting it, so the
 * form never calls into a destroyed dialog.
 */
#include "conelink/widgets/PowerOnWindow.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace conelink {

namespace {

// Closing by the window system or Escape asks the form first.
class PowerOnDialog : public QDialog {
public:
    PowerOnDialog(QWidget* parent, TPowerOnFrm* form)
        : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), form_(form) {}
    void reject() override {
        if (form_->Close()) QDialog::reject();
    }

private:
    TPowerOnFrm* form_;
};

}  // namespace

void PowerOnWindow::runPowerOn(TPowerOnFrm* form) {
    // A form that is already closed gets no dialog at all.
    if (form->closed()) return;
    PowerOnDialog dlg(parent_, form);
    QString text = TPowerOnFrm::labelText();
    // Every carriage return becomes a line break, so "A\r\nB" turns into "A\n\nB", with an empty
    // line between A and B.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto* label = new QLabel(text, &dlg);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(p);
    label->setAlignment(Qt::AlignCenter);
    abort_ = new QPushButton(QStringLiteral("Abort"), &dlg);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(label);
    layout->addWidget(abort_, 0, Qt::AlignHCenter);
    QObject::connect(abort_, &QPushButton::clicked, &dlg, [form] { form->AbortBtnClick(); });
    // The form's close ends the dialog's loop, for as long as the dialog runs.
    struct ClosedHook {
        TPowerOnFrm* form;
        ~ClosedHook() { form->onClosed = nullptr; }
    } hook{form};
    form->onClosed = [&dlg] { dlg.accept(); };
    dialog_ = &dlg;
    dlg.exec();
    dialog_ = nullptr;
    abort_ = nullptr;
}

}  // namespace conelink
