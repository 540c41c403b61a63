#pragma once
// "Registration of dissipation" over recording/DissOptions.h.
#include "recording/DissOptions.h"

#include <QDialog>

class QSpinBox;
class QTableWidget;

namespace recording {

class TDissFreqDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDissFreqDlg(QWidget* parent = nullptr);
    void accept() override;
    bool save();  // "&Save": reads the grid and writes Disscfg.ini
    void setDefault();
    QTableWidget* grid() { return grid_; }

private:
    bool readGrid();
    void fill();
    QTableWidget* grid_;
    QSpinBox* ieMax_;
};

void ShowDissipationOptions(QWidget* parent = nullptr);

}  // namespace recording
