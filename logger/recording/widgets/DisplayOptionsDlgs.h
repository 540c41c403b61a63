/*
 * Declares five modal dialogs for display settings: view options, ranges, channel units, colours
 * and flags. Each one overrides accept() to take its controls' values. Each also has a Show
 * function that opens it and returns a bool.
 */
#pragma once
// "View options", "Ranges", "Channel units", "Color options" and "Flags options" over
// recording/DisplayOptions.h.
#include "recording/DisplayOptions.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace recording {

class TOpcjeWyswFrm : public QDialog {
    Q_OBJECT
public:
    explicit TOpcjeWyswFrm(QWidget* parent = nullptr);
    void accept() override;
    // Kanal and E_Kan are public. Both hold four entries, and the braces start every entry as a
    // null pointer.
    std::array<QComboBox*, 4> Kanal{};
    std::array<QSpinBox*, 4> E_Kan{};

private:
    void fromControls();
    ViewOptionsForm form_;
    QDoubleSpinBox *from_, *to_;
    QRadioButton *metres_, *feet_, *move_, *increase_;
    // graphs_ holds four radio buttons, all null until set.
    std::array<QRadioButton*, 4> graphs_{};
    QCheckBox* bold_;
};

class TLevelFrm : public QDialog {
    Q_OBJECT
public:
    explicit TLevelFrm(QWidget* parent = nullptr);
    void accept() override;
    QTableWidget* grid() { return grid_; }

private:
    std::vector<RangesRow> rows_;
    QTableWidget* grid_;
};

class TfrmUnits : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUnits(QWidget* parent = nullptr);
    void accept() override;

private:
    // combos_ holds twelve combo boxes, all null until set.
    std::array<QComboBox*, 12> combos_{};
};

class TColorForm : public QDialog {
    Q_OBJECT
public:
    explicit TColorForm(QWidget* parent = nullptr);
    void accept() override;

private:
    ColorsForm form_;
    QCheckBox *barStd_, *btnStd_, *exitStd_, *labelTransparent_;
};

class TFlagsForm : public QDialog {
    Q_OBJECT
public:
    TFlagsForm(bool testRunning, QWidget* parent = nullptr);
    void accept() override;

private:
    FlagsForm form_;
    QTableWidget* grid_;
    // view_ holds four radio buttons.
    std::array<QRadioButton*, 4> view_{};
};

bool ShowViewOptions(QWidget* parent = nullptr);
bool ShowRanges(QWidget* parent = nullptr);
bool ShowChannelUnits(QWidget* parent = nullptr);
bool ShowColorOptions(QWidget* parent = nullptr);
bool ShowFlagsOptions(bool testRunning, QWidget* parent = nullptr);

}  // namespace recording
