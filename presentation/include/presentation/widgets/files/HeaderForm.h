#pragma once
// THeaderForm, "CPT-file Header" of a v.d. Berg file: its header lines and the automatic ranges; the
// test's coordinates travel through the dialog's hidden coordinate edits. Created for one question
// and freed after it.
#include <presentation/widgets/files/ForeignHeaderDialog.h>
#include "presentation/files/VdBergReader.h"

class QGroupBox;

namespace controls {
class TSelEdit;
}

namespace presentation {

class THeaderForm : public ForeignHeaderDialog {
    Q_OBJECT
public:
    explicit THeaderForm(QWidget* parent = nullptr);

    void showQuestion(const std::vector<std::string>& lines, const BergHeaderAnswer& current);
    BergHeaderAnswer answer() const;

    QGroupBox* gbxCoordinates() const { return coordinates_; }
    controls::TSelEdit* edWspX() const { return x_; }
    controls::TSelEdit* edWspY() const { return y_; }
    controls::TSelEdit* edWspZ() const { return z_; }

private:
    QGroupBox* coordinates_;
    controls::TSelEdit* x_;
    controls::TSelEdit* y_;
    controls::TSelEdit* z_;
};

// The v.d. Berg reader's prompt: each question shows a new THeaderForm over `parent`.
class BergHeaderDialogPrompt : public BergHeaderPrompt {
public:
    explicit BergHeaderDialogPrompt(QWidget* parent) : parent_(parent) {}
    std::optional<BergHeaderAnswer> ShowHeaderDialog(const std::vector<std::string>& lines,
                                                     const BergHeaderAnswer& current) override;

private:
    QWidget* parent_;
};

}  // namespace presentation
