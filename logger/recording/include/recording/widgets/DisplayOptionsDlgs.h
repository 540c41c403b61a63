#pragma once
// "View options", "Ranges", "Channel units", "Color options" and "Flags options" over
// recording/DisplayOptions.h.
#include "recording/DisplayOptions.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;

namespace controls {
class TFEdit;
class TIEdit;
class TXStrGrid;
}  // namespace controls

namespace recording {

class TOpcjeWyswFrm : public QDialog {
    Q_OBJECT
public:
    TOpcjeWyswFrm(DisplaySettings& display, ChannelTable& channels, QWidget* parent = nullptr);
    void accept() override;
    std::array<QComboBox*, 4> Kanal{};
    std::array<controls::TIEdit*, 4> E_Kan{};
    controls::TFEdit* E_Od_Gleb = nullptr;
    controls::TFEdit* E_Do_Gleb = nullptr;

private:
    DisplaySettings& display_;
    ChannelTable& channels_;
    void fromControls();
    ViewOptionsForm form_;
    QRadioButton *metres_, *feet_, *move_, *increase_;
    QLabel* fromUnit_ = nullptr;  // the unit after the depth range fields
    QLabel* toUnit_ = nullptr;
    std::array<QRadioButton*, 4> graphs_{};
    QCheckBox* bold_;
};

class TLevelFrm : public QDialog {
    Q_OBJECT
public:
    explicit TLevelFrm(ChannelTable& channels, QWidget* parent = nullptr);
    void accept() override;
    // Row 0 the headers; rows 1 to 13 the channels: column 0 the name, columns 1 to 3 the values.
    controls::TXStrGrid* grid() { return grid_; }

private:
    ChannelTable& channels_;
    void fill();
    std::vector<RangesRow> rows_;
    controls::TXStrGrid* grid_;
};

class TfrmUnits : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUnits(ChannelTable& channels, QWidget* parent = nullptr);
    void accept() override;

private:
    ChannelTable& channels_;
    std::array<QComboBox*, 12> combos_{};
};

class TNavButton;

class TColorForm : public QDialog {
    Q_OBJECT
public:
    explicit TColorForm(DisplaySettings& display, QWidget* parent = nullptr);
    void accept() override;

    const ColorsForm& form() const { return form_; }
    // A colour chosen in a picker, as from its list; the previews follow at once.
    void choose(ColorPicker picker, BgrColor color);
    QComboBox* picker(ColorPicker p) const { return pickers_[static_cast<std::size_t>(p)]; }

    // The previews.
    QFrame* Panel1 = nullptr;
    TNavButton* BtnNew = nullptr;
    TNavButton* BtnExit = nullptr;
    QLabel* lbSounding = nullptr;
    // The "standard windows color" boxes and "Transparent background".
    QCheckBox *cbBarStandard = nullptr, *cbButtonsStandard = nullptr, *cbExitStandard = nullptr,
              *cbTransparent = nullptr;

private:
    DisplaySettings& display_;
    void refresh();
    void pickerActivated(ColorPicker p, int index);
    ColorsForm form_;
    std::array<QComboBox*, 6> pickers_{};
    bool refreshing_ = false;
};

class TFlagsForm : public QDialog {
    Q_OBJECT
public:
    TFlagsForm(FlagTable& flags, bool testRunning, QWidget* parent = nullptr);
    void accept() override;

private:
    FlagTable& flags_;
    FlagsForm form_;
    controls::TXStrGrid* grid_;

public:
    // Row 0 the headers; rows 1 to 17 the flags: column 0 the number, column 1 the text.
    controls::TXStrGrid* grid() { return grid_; }
    std::array<QRadioButton*, 4> view_{};
};

bool ShowViewOptions(DisplaySettings& display, ChannelTable& channels, QWidget* parent = nullptr);
bool ShowRanges(ChannelTable& channels, QWidget* parent = nullptr);
bool ShowChannelUnits(ChannelTable& channels, QWidget* parent = nullptr);
bool ShowColorOptions(DisplaySettings& display, QWidget* parent = nullptr);
bool ShowFlagsOptions(FlagTable& flags, bool testRunning, QWidget* parent = nullptr);

}  // namespace recording
