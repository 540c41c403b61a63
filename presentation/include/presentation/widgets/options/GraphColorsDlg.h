#pragma once
// TKoloryCPTDlg, "Graph colors and line styles": per channel 1..20 the curve colour and line style,
// shown ten channels at a time, with colour printing, line styles, the palette flag, the page
// background colour and the common line width.
#include "presentation/PresentationState.h"
#include "presentation/pages/PageLook.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace controls {
class TPenStyleCombo;
}
namespace drawing::dialogs {
class ColourPanel;
}

namespace presentation {

class TKoloryCPTDlg : public QDialog {
    Q_OBJECT
public:
    TKoloryCPTDlg(PresentationState& state, PageLook& look, QWidget* parent = nullptr);

    std::array<drawing::dialogs::ColourPanel*, 10> ColorComboBox;
    std::array<QLabel*, 10> Label;
    std::array<controls::TPenStyleCombo*, 10> PenStyleCombo;
    std::array<QLabel*, 10> Lab;
    QRadioButton* colourGroupLow;   // channels 1..10
    QRadioButton* colourGroupHigh;  // channels 11..20
    QRadioButton* styleGroupLow;
    QRadioButton* styleGroupHigh;
    QCheckBox* CheckBoxColor;
    QCheckBox* CheckBoxLine;
    QCheckBox* cbZachPalete;
    drawing::dialogs::ColourPanel* BackColor;
    QSpinBox* LineWidthE;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // OK: the colours and styles of every channel shown or left, the flags, background and width.
    void apply();

private:
    void showColourGroup(int first);
    void showStyleGroup(int first);
    void keepColourGroup();
    void keepStyleGroup();

    PresentationState& state_;
    PageLook& look_;
    // The dialog's own copies until OK.
    std::array<uint32_t, 21> colours_{};
    std::array<uint8_t, 21> styles_{};
    int colourFirst_ = 1;
    int styleFirst_ = 1;
};

bool RunColourDialog(PresentationState& state, PageLook& look, QWidget* parent);

}  // namespace presentation
