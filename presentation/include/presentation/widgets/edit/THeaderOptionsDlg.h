#pragma once
// THeaderOptionsDlg, "Header": the sounding's own header (position, general data, probe data) with its
// depth range and measurement distance shown; OK stores the edits and refreshes the title block.
#include "presentation/PresentationState.h"
#include "presentation/title/TitleDialogs.h"

#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

class QDateEdit;
class QGroupBox;
class QLabel;

namespace controls {
class TFEdit;
class TSelEdit;
}  // namespace controls

namespace presentation {

class THeaderOptionsDlg : public QDialog {
    Q_OBJECT
public:
    THeaderOptionsDlg(PresentationState& state, bool depthInFeet, QWidget* parent = nullptr);

    HeaderFields fields() const;
    // The date edit's text into the picker, when it names a date.
    void syncPickerFromText();

    controls::TSelEdit *edX, *edY, *edZ, *edOperator, *edProjectNo, *edDate, *edBoreholeNo, *edTestNo, *edWaterTable,
        *edDensity, *edConeNo;
    controls::TFEdit *edPredrilling, *edA, *edB, *edTipArea, *edSleeveArea;
    QDateEdit* datePicker;
    QLabel *lbFirstDepth, *lbLastDepth, *lbDistance;
    QGroupBox *gbGeographical, *gbRoad;

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PresentationState& state_;
    HeaderFields shown_;
    // The number edits with the texts they showed at first.
    std::vector<std::pair<controls::TFEdit*, QString>> shownNumbers_;
};

// Shows the dialog modally over `parent`; true on OK.
bool RunHeaderDialog(PresentationState& state, bool depthInFeet, QWidget* parent);

}  // namespace presentation
