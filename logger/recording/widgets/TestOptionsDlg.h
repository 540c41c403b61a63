#pragma once
// "Test info": the window over the test options logic (recording/TestOptions.h).
#include "recording/TestOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace recording {

class TOptionsDlg : public QDialog {
    Q_OBJECT
public:
    TOptionsDlg(bool newTest, double conePR, int rodLengthState, QWidget* parent = nullptr);

    // The chooser of the test file's name (a save dialog unless replaced).
    void setFileChooser(TestFileChooser* chooser) { chooser_ = chooser; }
    const TestOptionsForm& form() const { return form_; }

    void accept() override;

private:
    void toControls();
    void fromControls();
    void updateLabels();

    TestOptionsForm form_;
    bool newTest_;
    double conePR_;
    TestFileChooser* chooser_ = nullptr;

    QLineEdit *operator_, *project_, *date_, *borehole_, *testNo_;
    QDoubleSpinBox *ground_, *predrill_, *density_, *x_, *y_;
    QLineEdit* water_;
    QLabel *groundLabel_, *predrillLabel_, *waterLabel_;
    QRadioButton *metres_, *feet_, *onLand_, *offshore_;
    QLineEdit *latDeg_, *latMin_, *latSec_, *longDeg_, *longMin_, *longSec_;
    QComboBox *latLet_, *longLet_;
    QLineEdit *section_, *left_, *right_;
    QRadioButton *sideClamping_, *topMounted_;
    QSpinBox *interval_, *tilt_;
    QRadioButton *prDb_, *prSet_, *forceDb_, *forceSet_;
    QDoubleSpinBox *prValue_, *forceValue_;
    QLabel *rodLength_, *logFile_;
};

// A save dialog for the test file's name.
class SaveFileChooser : public TestFileChooser {
public:
    explicit SaveFileChooser(QWidget* parent) : parent_(parent) {}
    std::optional<QString> chooseSaveFile(const QString& folder, const QString& filter,
                                          const QString& defaultExt, const QString& suggested) override;

private:
    QWidget* parent_;
};

// Opens the dialog for a new test (asking for the file name); true on OK.
bool ShowTestOptionsForNewTest(QWidget* parent, double conePR, int rodLengthState);
// Opens it to edit the header of the test in hand.
void ShowTestOptions(QWidget* parent, double conePR, int rodLengthState);

}  // namespace recording
