#pragma once
// TEdLinieDlg, "Line": colour, style, name and width of a line, edited on a copy that replaces the
// line only on OK.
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

class TEdLinieDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEdLinieDlg(const TLinia& line, QWidget* parent = nullptr);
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
