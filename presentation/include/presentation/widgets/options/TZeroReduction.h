#pragma once
// TZeroReduction, "Zero spikes reduction": fills short dips below a level in cone resistance and
// sleeve friction. The main window keeps one for the whole run and fills it before each showing.
#include "presentation/PresentationState.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace controls {
class TFEdit;
class TIEdit;
}  // namespace controls

namespace presentation {

class TZeroReduction : public QDialog {
    Q_OBJECT
public:
    explicit TZeroReduction(PresentationState& state, QWidget* parent = nullptr);

    // Lists channels 1 and 2 where they hold data (each item's data is its channel) and shows the
    // stored levels and spike length.
    void prepare();

    QListWidget* ChanSel;
    controls::TFEdit* ch1;
    controls::TFEdit* ch2;
    controls::TIEdit* LRedPom;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // OK: stores the levels and length and reduces the ticked channels.
    void apply();

    // Longest dip, in samples, that is filled; kept from one showing to the next.
    int MaxSpikeLength = 5;

private:
    PresentationState& state_;
};

}  // namespace presentation
