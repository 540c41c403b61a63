#pragma once
// The interface settings dialogs: "Set rod length", "Pulse value settings" and "Total force logging
// options".
#include "conelink/InterfaceSettings.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace conelink {

class TCOMForm;

// OK and Cancel buttons whose caption turns red while they have the focus.
void markFocusedButtonRed(QPushButton* button);

class RodLengthWindow : public QDialog {
    Q_OBJECT
public:
    RodLengthWindow(TCOMForm& comForm, TfrmRodLength& form, QWidget* parent = nullptr);
    void accept() override;  // ApplyRodLength; stays open when it fails

    QRadioButton* oneMeter = nullptr;
    QRadioButton* oneFeet = nullptr;
    QRadioButton* userDefined = nullptr;
    QLineEdit* edRodLength = nullptr;
    QLabel* unitLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void updateEdit();
    TCOMForm& comForm_;
    TfrmRodLength& form_;
};

class PulseValueWindow : public QDialog {
    Q_OBJECT
public:
    PulseValueWindow(TfrmPulseValue& form, QWidget* parent = nullptr);
    void accept() override;  // OkClick; stays open when it refuses

    QLineEdit* edPulseValue = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    TfrmPulseValue& form_;
};

class TotalForceWindow : public QDialog {
    Q_OBJECT
public:
    TotalForceWindow(TfrmTotalForce& form, QWidget* parent = nullptr);
    void accept() override;  // OkClick; stays open when it refuses

    QCheckBox* enable = nullptr;
    QLabel* scalingLabel = nullptr;
    QLineEdit* edTotalForceScalling = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void updateEdit();
    TfrmTotalForce& form_;
};

// The dialogs as the logic asks for them (EditRodLength, EditPulseValue, ShowTotalForceOptions).
RodLengthDialog rodLengthDialog(TCOMForm& comForm, QWidget* parent);
PulseValueDialog pulseValueDialog(QWidget* parent);
TotalForceDialog totalForceDialog(QWidget* parent);

}  // namespace conelink
