#pragma once
// THeaderHogenForm, "CPT-file Header" of a Hogentogler file: its header lines, whether its depths are
// in metres or feet, and the automatic ranges. Created for one question and freed after it.
#include <presentation/widgets/files/ForeignHeaderDialog.h>
#include "presentation/files/HogenReader.h"

class QGroupBox;
class QRadioButton;

namespace presentation {

class THeaderHogenForm : public ForeignHeaderDialog {
    Q_OBJECT
public:
    explicit THeaderHogenForm(QWidget* parent = nullptr);

    void showQuestion(const std::vector<std::string>& lines, const HogenHeaderAnswer& current);
    // The controls' choice as the reader takes it.
    HogenHeaderAnswer answer() const;

    QGroupBox* rgImportDepthUnits() const { return units_; }
    QRadioButton* metresButton() const { return metres_; }
    QRadioButton* feetButton() const { return feet_; }

private:
    QGroupBox* units_;
    QRadioButton* metres_;
    QRadioButton* feet_;
};

// The Hogentogler reader's prompt: each question shows a new THeaderHogenForm over `parent`.
class HogenHeaderDialogPrompt : public HogenHeaderPrompt {
public:
    explicit HogenHeaderDialogPrompt(QWidget* parent) : parent_(parent) {}
    std::optional<HogenHeaderAnswer> ShowHogenHeaderDialog(const std::vector<std::string>& lines,
                                                           const HogenHeaderAnswer& current) override;

private:
    QWidget* parent_;
};

}  // namespace presentation
