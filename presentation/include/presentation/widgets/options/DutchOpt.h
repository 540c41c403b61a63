#pragma once
// TDutchOpt, "Dutch standard options": the three channels of the Dutch page (left upper, left lower,
// right graph), chosen from the channels that hold data. Lives for the program's run; OK stores the
// choice in the program options.
#include <QDialog>

#include "presentation/pages/PageLook.h"

class QComboBox;
class QGroupBox;

namespace presentation {

struct PresentationState;

class TDutchOpt : public QDialog {
    Q_OBJECT
public:
    TDutchOpt(PresentationState& state, const PageTexts& texts, QWidget* parent = nullptr);

    // Lists every channel that holds data by its display name and selects the stored channels.
    void FillChannels();
    int Left1Channel() const;
    int Left2Channel() const;
    int RightChannel() const;

    QComboBox* Left1Sel() const { return left1Sel_; }
    QComboBox* Left2Sel() const { return left2Sel_; }
    QComboBox* Right1Sel() const { return right1Sel_; }

    // Accepts three different choices (storing them); otherwise beeps and stays open.
    void OkBtnClick();

    // "[n] " + the channel's symbol.
    static QString ChannelDisplayName(const PresentationState& state, int channel);

private:
    // The number of the last channel whose display name is the text; 0 for none.
    int channelOf(const QString& text) const;

    PresentationState& state_;
    QGroupBox* left1_;
    QGroupBox* left2_;
    QGroupBox* right1_;
    QComboBox* left1Sel_;
    QComboBox* left2Sel_;
    QComboBox* right1Sel_;
};

}  // namespace presentation
