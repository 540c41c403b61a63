#pragma once
// TEdTekstDlg, "Object-Text": name, anchor, angle, text and font of a text, edited on a copy that
// replaces the text only on OK.
#include "drawing/dialogs/ObjectDialogTexts.h"

#include <drawing/TextObject.h>

#include <QDialog>
#include <QFont>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace controls {
class TIEdit;
}

namespace drawing {

// The text dialog.
class TEdTekstDlg : public QDialog {
    Q_OBJECT
public:
    TEdTekstDlg(const TTekst& text, int scale, const TextDialogTexts& texts, QWidget* parent = nullptr);
    ~TEdTekstDlg() override;

    // The copy as OK left it.
    const TTekst& copy() const { return *copy_; }

    QLineEdit* edNazwa;
    controls::TIEdit* EdX;
    controls::TIEdit* EdY;
    QSpinBox* EdKat;
    QLineEdit* EdTekst;
    QLabel* lblCzcionka;
    QPushButton* btnCzcionka;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Asks for a font; nothing when cancelled. Tests answer in its place.
    std::function<std::optional<QFont>(const QFont& initial, QWidget* parent)> chooseFont;

    // The font button: the copy takes the chosen face, pitch, style and size.
    void pickFont();

private:
    void takeValues();
    void showFont();

    std::unique_ptr<TTekst> copy_;
    int scale_;
    int shownX_ = 0;
    int shownY_ = 0;
};

}  // namespace drawing
