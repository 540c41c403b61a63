/*
 * Dialogs for the recording alarms. TMaxTiltDlg edits the tilt limit and, for point resistance and
 * force, a choice between the database value and a manual value. The constructor loads a form from
 * the alarm settings and cone session and shows it; accept copies the widgets back and lets
 * acceptAlarmForm judge the form, refusing with a message and a field to focus. Plain F3 accepts
 * and marks a pause request. TWarningForm is a stay-on-top window that shows a text and hides on
 * OK.
 */
#include "recording/widgets/AlarmDlg.h"

#include <platform/DialogButtons.h>

#include "controls/NumEdit.h"
#include "recording/widgets/TestOptionsDlg.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Prompter.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace recording {

namespace {
using lang::lng;
namespace T = lang::vardex;
}  // namespace

TMaxTiltDlg::TMaxTiltDlg(AlarmSettings& alarms, const conelink::ConeSession& link, const QString& alarmText,
                         double conePR, QWidget* parent)
    : QDialog(parent), alarms_(alarms), link_(link), conePR_(conePR) {
    setObjectName(QStringLiteral("MaxTiltDlg"));
    form_ = loadAlarmForm(alarms_, link_, alarmText);
    setWindowTitle(lng(T::LfALARM[0]));
    auto* root = new QVBoxLayout(this);
    LabelAlarm = new QLabel(form_.alarmText, this);
    LabelAlarm->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    root->addWidget(LabelAlarm);
    auto* f = new QFormLayout;
    tilt_ = new controls::TIEdit(this);
    tilt_->setObjectName(QStringLiteral("IEditMaxTiltAngle"));
    tilt_->SetMinimum(-10000000);
    tilt_->SetMaximum(90);
    tilt_->SetValue(form_.tilt);
    f->addRow(lng(T::LfALARM[1]), tilt_);
    auto* prRow = new QHBoxLayout;
    prDb_ = new QRadioButton(QStringLiteral("Read from database"), this);
    prSet_ = new QRadioButton(QStringLiteral("Set manually"), this);
    auto* g1 = new QButtonGroup(this);
    g1->addButton(prDb_);
    g1->addButton(prSet_);
    prValue_ = new controls::TFEdit(this);
    prValue_->setObjectName(QStringLiteral("FEditMaxPointRes"));
    prValue_->SetMinimum(0.01);
    prValue_->SetMaximum(1000);
    prValue_->SetValue(form_.prValue);
    prValue_->SetFieldName(lng(T::LfALARM[2]));
    prRow->addWidget(prDb_);
    prRow->addWidget(prSet_);
    prRow->addWidget(prValue_);
    f->addRow(lng(T::LfALARM[2]), prRow);
    auto* fRow = new QHBoxLayout;
    forceDb_ = new QRadioButton(QStringLiteral("Read from database"), this);
    forceSet_ = new QRadioButton(QStringLiteral("Set manually"), this);
    auto* g2 = new QButtonGroup(this);
    g2->addButton(forceDb_);
    g2->addButton(forceSet_);
    forceValue_ = new controls::TFEdit(this);
    forceValue_->setObjectName(QStringLiteral("edForceManual"));
    forceValue_->SetMinimum(0.01);
    forceValue_->SetMaximum(1000);
    forceValue_->SetValue(form_.forceValue);
    forceValue_->SetFieldName(QStringLiteral("Force [kN]"));
    fRow->addWidget(forceDb_);
    fRow->addWidget(forceSet_);
    fRow->addWidget(forceValue_);
    f->addRow(QStringLiteral("Force [kN]"), fRow);
    root->addLayout(f);
    // Confirmed with controls::numbersTaken: a separator typed stays, to be refused by name.
    for (controls::NumberEdit* e : std::initializer_list<controls::NumberEdit*>{tilt_, prValue_, forceValue_})
        e->SetKeepsSeparators(true);
    (form_.prManual ? prSet_ : prDb_)->setChecked(true);
    prValue_->setEnabled(form_.prValueEnabled());
    // The form may disable the database choice for force; the checked button is picked after that.
    forceDb_->setEnabled(form_.forceDbEnabled);
    (form_.forceManual ? forceSet_ : forceDb_)->setChecked(true);
    forceValue_->setEnabled(form_.forceValueEnabled());
    connect(prSet_, &QRadioButton::toggled, prValue_, &QWidget::setEnabled);
    connect(forceSet_, &QRadioButton::toggled, forceValue_, &QWidget::setEnabled);
    auto* confirm = new QLabel(lng(T::LfALARM[3]) + QLatin1Char(' ') + QStringLiteral("<span style='color:blue'>") +
                                   lng(T::LfALARM[4]) + QStringLiteral("</span>"),
                               this);
    root->addWidget(confirm);
    root->addLayout(
        platform::okCancelRow(this, platform::OkClick::Accepts, QStringLiteral("&OK"), QStringLiteral("&Cancel")).Row);
}

// numbersTaken first checks all three edits and leaves the dialog open if any is refused; only
// then are the values copied into form_. On a refusal the message is shown and focus goes to the
// force value when the refusal names Force, otherwise to the point resistance value.
// QDialog::accept runs only when acceptAlarmForm returns nothing.
void TMaxTiltDlg::accept() {
    if (!controls::numbersTaken({tilt_, prValue_, forceValue_})) return;
    form_.tilt = tilt_->Value();
    form_.prManual = prSet_->isChecked();
    form_.prValue = prValue_->Value();
    form_.forceManual = forceSet_->isChecked();
    form_.forceValue = forceValue_->Value();
    if (auto refusal = acceptAlarmForm(form_, alarms_, link_, conePR_)) {
        platform::prompter().warning(refusal->message);
        (refusal->focus == OptionsField::Force ? forceValue_ : prValue_)->setFocus();
        return;
    }
    QDialog::accept();
}

// Keeps the form's text and the shown label in step.
void TMaxTiltDlg::setAlarmText(const QString& text) {
    form_.alarmText = text;
    LabelAlarm->setText(text);
}

// Only F3 with no modifiers is handled here; every other key goes to the base handler, so Escape
// still rejects. The flag is set before accept, so it is already true if the dialog closes.
void TMaxTiltDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_F3 || event->modifiers() != Qt::NoModifier) return QDialog::keyPressEvent(event);
    pauseRequested_ = true;
    accept();
    if (result() != QDialog::Accepted) pauseRequested_ = false;  // a value refused: the window stays
}

// The window stays above the others, and OK only hides it, so the same form can be shown again
// through showText.
TWarningForm::TWarningForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WarningForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* root = new QVBoxLayout(this);
    auto* title = new QLabel(lng(T::LfWARNING[0]), this);
    LabelUser = new QLabel(this);
    root->addWidget(title);
    root->addWidget(LabelUser);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    root->addWidget(ok);
}

// Uses show rather than exec, so the call returns at once and the window does not block.
void TWarningForm::showText(const QString& text) {
    LabelUser->setText(text);
    show();
}

}  // namespace recording
