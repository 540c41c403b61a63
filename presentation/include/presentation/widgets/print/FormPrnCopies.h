#pragma once
// TFormPrnCopies, "Print": the number of copies, 1 to 100.
#include <QDialog>

#include <optional>

#include "presentation/pages/PageLook.h"

class QSpinBox;

namespace presentation {

class TFormPrnCopies : public QDialog {
    Q_OBJECT
public:
    explicit TFormPrnCopies(const PageTexts& texts, QWidget* parent = nullptr);
    QSpinBox* Copies() const { return copies_; }

private:
    QSpinBox* copies_;
};

// Asks for the number of copies, starting at `copies` (kept within 1 to 100): how many on OK, none when
// the user gave printing up.
std::optional<int> RunCopiesDialog(const PageTexts& texts, QWidget* parent, int copies = 1);

}  // namespace presentation
