#pragma once
// TScaleDlg, "Scale": the vertical page scale 1 : n and whether the page keeps it.
#include "presentation/PresentationState.h"
#include "presentation/pages/PageLook.h"

#include <QDialog>
#include <QString>
#include <optional>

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

    // OK: stores both; a scale that is no whole number from 1 to 32000 is refused by name and the dialog
    // stays open.
    bool apply();

private:
    PageLook& look_;
};

bool RunScaleDialog(PresentationState& state, PageLook& look, QWidget* parent);

// The scales a page takes, 1 : 1 to 1 : 32000: below 1 a page has no depth (or one upside down).
inline constexpr int kLowestPageScale = 1;
inline constexpr int kHighestPageScale = 32000;
// A scale typed into the scale box of the main window: the whole number it reads as, or nothing with the
// words that refuse it, naming the scale, in `refusal`.
std::optional<int> typedPageScale(const QString& text, QString& refusal);

}  // namespace presentation
