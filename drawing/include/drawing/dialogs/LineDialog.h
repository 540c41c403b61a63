#pragma once
// TEdLinieDlg, "Line": colour, style, name and width of a line, edited on a copy that replaces the
// line only on OK.
#include "drawing/dialogs/ObjectDialogTexts.h"

#include <drawing/Shapes.h>

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace drawing {
namespace dialogs {
class ColourPanel;
class PenPreview;
class PenStyleList;
}  // namespace dialogs

// The line dialog.
class TEdLinieDlg : public QDialog {
    Q_OBJECT
public:
    TEdLinieDlg(const TLinia& line, const LineDialogTexts& texts, QWidget* parent = nullptr);
    ~TEdLinieDlg() override;

    const TLinia& copy() const { return *copy_; }

    dialogs::ColourPanel* pnKolor;
    dialogs::PenStyleList* cbStylLinii;
    QLineEdit* edNazwa;
    QSpinBox* edGrubosc;
    dialogs::PenPreview* PaintBox;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void updatePreview();

    std::unique_ptr<TLinia> copy_;
};

}  // namespace drawing
