#pragma once
// "Service and calibration": the current cone's services and calibrations one record at a time, and
// the dialogs that add a service ("New service") or a calibration ("New calibration").
#include "pelmora/widgets/Session.h"

#include <QDialog>

class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pelmora {

class TServForm : public QDialog {
    Q_OBJECT
public:
    TServForm(Session& session, int coneId, QWidget* parent = nullptr);
    void reload();
    void showService(int index);
    void showCalibration(int index);
    void newService();
    void newCalibration();

    QLineEdit* serviceDate = nullptr;
    QPlainTextEdit* serviceText = nullptr;
    QLineEdit* calibrationDate = nullptr;
    QLineEdit* calibrationLength = nullptr;
    Navigator serviceNavigator{};
    Navigator calibrationNavigator{};
    QPushButton* newServiceBtn = nullptr;
    QPushButton* newCalibrationBtn = nullptr;
    int serviceIndex() const { return serviceIndex_; }
    int calibrationIndex() const { return calibrationIndex_; }

private:
    enum class Records { Services, Calibrations };
    // First, prior, next, last over the services or the calibrations.
    QHBoxLayout* navigator(QWidget* parent, Records records, Navigator& buttons);
    void showRecord(Records records, int index);

    Session& session_;
    int coneId_;
    conedb::Rows<conedb::ServiceRow> services_;
    conedb::Rows<conedb::CalibrationRow> calibrations_;
    int serviceIndex_ = -1;
    int calibrationIndex_ = -1;
};

// The dialog of a new service or a new calibration: a date (with a picker) and, for a service, its
// text. "Add" checks the date and writes the row; a failure keeps the dialog open.
class TNewDatedDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Service, Calibration };
    TNewDatedDialog(Session& session, Kind kind, int coneId, double lastDate, QWidget* parent = nullptr);
    void accept() override;

    QLineEdit* dateEdit = nullptr;
    QDateEdit* datePicker = nullptr;
    QPlainTextEdit* textEdit = nullptr;  // services only
    QPushButton* addBtn = nullptr;

private:
    Session& session_;
    Kind kind_;
    int coneId_;
    double lastDate_;
};

}  // namespace pelmora
