#pragma once
// "Test info": the window over the test options logic (recording/TestOptions.h).
#include "conelink/InterfaceSettings.h"
#include "recording/TestOptions.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace controls {
class NumberEdit;
class TFEdit;
class TIEdit;
class TSelEdit;
}  // namespace controls

namespace conelink {
class TCOMForm;
}  // namespace conelink

namespace recording {

class TOptionsDlg : public QDialog {
    Q_OBJECT
public:
    // The header, depth unit, alarm limits, test folder and link (cone type, rod length, test file) the
    // dialog shows and OK stores.
    TOptionsDlg(TestRecord& test, ChannelTable& channels, AlarmSettings& alarms, LoggerFolders& folders,
                conelink::ConeSession& link, bool newTest, double conePR, int rodLengthState,
                QWidget* parent = nullptr);
    ~TOptionsDlg() override;

    // The chooser of the test file's name (a save dialog unless replaced).
    void setFileChooser(TestFileChooser* chooser) { chooser_ = chooser; }
    const TestOptionsForm& form() const { return form_; }
    // The interface the rod length buttons talk to ("Check" and "Set" are disabled without one) and
    // the rod length dialog they open (the real window unless replaced).
    void setInterface(conelink::TCOMForm* com, conelink::RodLengthDialog dialog = {});

    void accept() override;

private:
    TestRecord& test_;
    ChannelTable& channels_;
    AlarmSettings& alarms_;
    LoggerFolders& folders_;
    conelink::ConeSession& link_;
    QGroupBox* buildGeneralGroup();
    QGroupBox* buildCoordinatesGroup();
    QGroupBox* buildGeographicalGroup();
    QGroupBox* buildRoadGroup();
    QGroupBox* buildLoggingGroup();
    QGroupBox* buildAlarmsGroup();
    void connectControls();
    void toControls();
    void fromControls();
    void updateLabels();
    void btnCheckRLClick();
    void btnRodLengthClick();
    void showRodLength();

    TestOptionsForm form_;
    bool newTest_;
    double conePR_;
    TestFileChooser* chooser_ = nullptr;
    conelink::TCOMForm* com_ = nullptr;
    conelink::RodLengthDialog rodLengthDialog_;

    controls::TSelEdit *operator_, *project_, *date_, *borehole_, *testNo_;
    controls::TFEdit *ground_, *predrill_, *density_, *x_, *y_;
    controls::TSelEdit* water_;
    QLabel *groundLabel_, *predrillLabel_, *waterLabel_;
    QRadioButton *metres_, *feet_, *onLand_, *offshore_;
    controls::TIEdit *latDeg_, *latMin_, *longDeg_, *longMin_;
    controls::TFEdit *latSec_, *longSec_;
    QComboBox *latLet_, *longLet_;
    controls::TSelEdit *section_, *left_, *right_;
    QRadioButton *sideClamping_, *topMounted_;
    controls::TIEdit *interval_, *tilt_;
    QRadioButton *prDb_, *prSet_, *forceDb_, *forceSet_;
    controls::TFEdit *prValue_, *forceValue_;
    QLabel *rodLength_, *logFile_;
    QPushButton *btnCheckRL_, *btnRodLength_;
};

// A save dialog for the test file's name.
class SaveFileChooser : public TestFileChooser {
public:
    explicit SaveFileChooser(QWidget* parent) : parent_(parent) {}
    std::optional<QString> chooseSaveFile(const QString& folder, const QString& filter, const QString& defaultExt,
                                          const QString& suggested) override;

private:
    QWidget* parent_;
};

// Opens the dialog for a new test (asking for the file name); true on OK. `com`: the interface the
// rod length buttons use (none while a test streams).
bool ShowTestOptionsForNewTest(TestRecord& test, ChannelTable& channels, AlarmSettings& alarms, LoggerFolders& folders,
                               conelink::ConeSession& link, QWidget* parent, double conePR, int rodLengthState,
                               conelink::TCOMForm* com = nullptr);
// Opens it to edit the header of the test in hand.
void ShowTestOptions(TestRecord& test, ChannelTable& channels, AlarmSettings& alarms, LoggerFolders& folders,
                     conelink::ConeSession& link, QWidget* parent, double conePR, int rodLengthState,
                     conelink::TCOMForm* com = nullptr);

}  // namespace recording
