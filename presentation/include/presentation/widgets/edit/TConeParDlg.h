#pragma once
// TConeParDlg, "Probe characteristics": the probe number, area factors and areas of the sounding's
// probe. Load shows the data again as it came in; Save keeps the edits in the dialog's copy.
#include "presentation/windows/SmallWindows.h"

#include <QDialog>
#include <functional>

class QPushButton;

namespace controls {
class TFEdit;
class TSelEdit;
}  // namespace controls

namespace presentation {

class TConeParDlg : public QDialog {
    Q_OBJECT
public:
    explicit TConeParDlg(const ProbeData& probe, QWidget* parent = nullptr);

    // The dialog's copy of the data (the edits are stored into it by Save and OK).
    const ProbeData& probe() const { return probe_; }
    void showProbe();
    void storeEdits();
    void load();
    void save();

    // Chooses a file for Load (false) and Save (true); empty when cancelled. Tests replace it.
    std::function<QString(bool save)> chooseFile;

    controls::TSelEdit* edNumber;
    controls::TFEdit *edA, *edB, *edSleeveArea, *edTipArea;
    QPushButton *btnLoad, *btnSave;

    void accept() override;

private:
    ProbeData probe_;
};

// The dialog over `parent` with a copy of the data; the data take the edits on OK. True on OK.
bool RunProbeDialog(ProbeData& probe, QWidget* parent);

}  // namespace presentation
