#pragma once
// "Registration of dissipation" over recording/DissOptions.h.
#include "recording/DissOptions.h"
#include "recording/LoggerSettings.h"

#include <string>

#include <QDialog>

namespace controls {
class TIEdit;
class TXStrGrid;
}  // namespace controls

namespace recording {

class TDissFreqDlg : public QDialog {
    Q_OBJECT
public:
    // `programFolder`: where Disscfg.ini is saved.
    TDissFreqDlg(DissipationSettings& s, const std::string& programFolder, QWidget* parent = nullptr);
    void accept() override;
    bool save();  // "&Save": reads the grid and writes Disscfg.ini
    void setDefault();  // "Set &default": the default tables into the grid
    // Rows 1 to 9: column 1 the time bound, column 2 the interval; row 0 and column 0 are headers.
    controls::TXStrGrid* grid() { return grid_; }
    controls::TIEdit* lastInterval() { return ieMax_; }

private:
    DissipationSettings& s_;
    std::string programFolder_;
    // Reads the grid: the tables take it when every row reads (false, with the message, otherwise).
    bool readGrid();
    void fill(const DissTable& intervals, const DissTable& speeds);
    controls::TXStrGrid* grid_;
    controls::TIEdit* ieMax_;
};

void ShowDissipationOptions(DissipationSettings& s, const std::string& programFolder, QWidget* parent = nullptr);

}  // namespace recording
