#pragma once
// TJednFizDlg, "Parameters": names, symbols, units and decimals of channels 1..20 in a header grid,
// kept in ".VAL" files, with "Calculate" multiplying channel data by the coefficients of the "Decimal"
// column.
#include "presentation/PresentationState.h"

#include <QDialog>
#include <functional>

class QPushButton;

namespace controls {
class TXStrGrid;
}

namespace presentation {

class TJednFizDlg : public QDialog {
    Q_OBJECT
public:
    TJednFizDlg(PresentationState& state, QWidget* parent = nullptr);

    controls::TXStrGrid* grid() const { return grid_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* saveAsButton() const { return saveAs_; }
    QPushButton* loadButton() const { return load_; }
    QPushButton* calculateButton() const { return calculate_; }
    QPushButton* useDefaultButton() const { return useDefault_; }

    // Copies rows 1..20 into the settings and closes; a decimals cell that is no whole number from 0 to
    // 255 copies nothing and is refused by name, the dialog staying open.
    void acceptRows();
    // Multiplies channel data by the "Decimal" column after the user agrees, then sets it to "1.00".
    // Only cells the user changed count as coefficients: a cell still showing the channel's decimals
    // multiplies nothing; a changed cell that is no number is refused by name before anything is asked.
    void calculate();
    // "default.val" from the program folder, when it exists.
    void useDefault();
    bool loadFile(const QString& fileName);
    bool saveFile(const QString& fileName);

    // Chooses the file for Load and Save As; tests replace it.
    std::function<QString(bool save)> chooseFile;
    // Whether "Calculate" multiplied the test's data.
    bool multiplied() const { return multiplied_; }

private:
    // The "Decimal" column as last shown by the dialog itself (rows 0..20).
    void rememberColumn();
    // Refuses the "Decimal" cell of `row`, which takes `takes`, naming it; the cell becomes the current one.
    void refuseCell(int row, const QString& takes);

    PresentationState& state_;
    QStringList shownColumn_;
    bool multiplied_ = false;
    controls::TXStrGrid* grid_;
    QPushButton* ok_;
    QPushButton* saveAs_;
    QPushButton* load_;
    QPushButton* calculate_;
    QPushButton* useDefault_;
};

// Creates the dialog over `parent`, shows it modally and frees it. True when the test changed: its
// channels' names, units and decimals taken with OK, or its data multiplied by "Calculate".
bool ShowParametersDialog(PresentationState& state, QWidget* parent);

}  // namespace presentation
