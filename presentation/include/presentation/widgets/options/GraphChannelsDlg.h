#pragma once
// TGrafChannelDlg, "Graph settings": the channels of graphs 1..4, the depth range of the page, the
// depth axis (below ground level or to the reference, metres or feet), top and ground level and the
// water table.
#include "presentation/PresentationState.h"
#include "presentation/pages/PageLook.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace controls {
class TFEdit;
}

namespace presentation {

class TGrafChannelDlg : public QDialog {
    Q_OBJECT
public:
    // `look` holds the page scale and the depth unit and takes the unit and layout on OK.
    TGrafChannelDlg(PresentationState& state, PageLook& look, QWidget* parent = nullptr);

    // The name channel lists show: "[" n "] " and the channel symbol (the Dutch options show the same).
    static QString GetString(const PresentationState& state, int channel);

    std::array<QListWidget*, 4> clbPic;  // graphs 1..4; each item's data is its channel number
    QLineEdit* edTopLevel;
    QLineEdit* edZ;
    QRadioButton* rbBelowGround;
    QRadioButton* rbToReference;
    QCheckBox* cbTopIsGround;
    controls::TFEdit* FEditOd;
    controls::TFEdit* FEditDo;
    QLabel* lblDo;
    QRadioButton* rbtMeter;
    QRadioButton* rbtFeet;
    QCheckBox* cbWodaWidoczna;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // OK: checks the levels, channels and depth range and stores everything; false (dialog open)
    // when a check fails.
    bool apply();
    // Ticks channel c in graph g (1..4); false when the graph does not list it.
    bool tick(int graph, int channel, bool on = true);

private:
    void relabelDepthAxis();
    void followFrom();

    PresentationState& state_;
    PageLook& look_;
    std::array<QString, 2> levelNames_;  // top level, ground level
};

// Creates the dialog, shows it modally and frees it; true on OK.
bool RunGraphDialog(PresentationState& state, PageLook& look, QWidget* parent);

}  // namespace presentation
