#pragma once
// TFormPrnCopies, "Print": the number of copies, 1 to 100.
#include <QDialog>

#include "presentation/pages/PageLook.h"

class QPrinter;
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

// Asks for the number of copies; on OK the printer prints that many and the result is true.
bool RunCopiesDialog(QPrinter& printer, const PageTexts& texts, QWidget* parent);

}  // namespace presentation
