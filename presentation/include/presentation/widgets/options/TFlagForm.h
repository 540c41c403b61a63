#pragma once
// TFlagForm, "Flags view": the flags of the test in a grid and which of them the graphs draw. The
// main window keeps one for the whole run.
#include "presentation/PresentationState.h"
#include "presentation/pages/PageLook.h"

#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;

namespace controls {
class TXStrGrid;
}

namespace presentation {

class TFlagForm : public QDialog {
    Q_OBJECT
public:
    TFlagForm(PresentationState& state, PageLook& look, QWidget* parent = nullptr);

    // Fills the grid from the test's flags and shows the stored view mode.
    void prepare();

    controls::TXStrGrid* grid;
    std::array<QRadioButton*, 4> rgFlagView;  // All, System, User, None
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void apply();

private:
    PresentationState& state_;
    PageLook& look_;
};

}  // namespace presentation
