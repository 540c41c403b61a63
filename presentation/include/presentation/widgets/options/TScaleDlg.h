#pragma once
// TScaleDlg, "Scale": the vertical page scale 1 : n and whether the page keeps it.
#include "presentation/PresentationState.h"
#include "presentation/pages/PageLook.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace controls {
class TIEdit;
}

namespace presentation {

class TScaleDlg : public QDialog {
    Q_OBJECT
public:
    TScaleDlg(PresentationState& state, PageLook& look, QWidget* parent = nullptr);

    controls::TIEdit* edScale;
    QCheckBox* cbKeepScale;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // OK: stores both; a scale below 1 : 1 beeps and keeps the dialog open.
    bool apply();

private:
    PageLook& look_;
};

bool RunScaleDialog(PresentationState& state, PageLook& look, QWidget* parent);

}  // namespace presentation
