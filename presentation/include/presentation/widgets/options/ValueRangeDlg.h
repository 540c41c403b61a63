#pragma once
// TZakresDialog, "Range of parameter values": per channel 1..20 the normalization shift, the graph
// range and the vertical grid step, with automatic ranges and the normalization of the open test.
#include "presentation/PresentationState.h"
#include "presentation/options/Normalization.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace controls {
class TXStrGrid;
}

namespace presentation {

class TZakresDialog : public QDialog {
    Q_OBJECT
public:
    explicit TZakresDialog(PresentationState& state, QWidget* parent = nullptr);

    // Characters the grid takes: backspace, Ctrl+V, Ctrl+X, "+", "-", ".", digits and Enter.
    static bool gridKeyAllowed(QChar c);

    controls::TXStrGrid* grid;
    QCheckBox* cbxAutoScale;
    QPushButton* btnNormalization;
    QPushButton* btnSave;  // hidden
    QPushButton* btnLoad;  // hidden
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // OK: every row is checked first; a cell that is no number names its row and keeps the dialog
    // open with nothing stored.
    bool apply();
    // Moves the open test's channels by the shift column.
    void normalize();
    bool saveRanges(const QString& fileName);
    bool loadRanges(const QString& fileName);

signals:
    // The test's channels were moved: the page is built again.
    void normalized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeChannelColumns();

    PresentationState& state_;
};

// Creates the dialog, shows it modally and frees it; true on OK.
bool RunRangeDialog(PresentationState& state, QWidget* parent);

}  // namespace presentation
