#pragma once
// TRozmiarRysunkuDlg, "Page size": margins, paper (A4 or Letter), orientation and a small preview of
// the page; the margins can be taken from the printer.
#include "presentation/windows/SmallWindows.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace controls {
class TIEdit;
class TScrollPaint;
}  // namespace controls

namespace presentation {

class TRozmiarRysunkuDlg : public QDialog {
    Q_OBJECT
public:
    // `printerMargins` gives the printer's unprintable margins (0.1 mm), asked when the margins are to
    // be the printer's.
    explicit TRozmiarRysunkuDlg(std::function<PrinterMargins()> printerMargins, QWidget* parent = nullptr);

    void loadRecord(const drawing::TPageSetup& page);
    // The record as the edits stand.
    drawing::TPageSetup record() const;
    const PageSizeForm& form() const { return form_; }
    // Takes the edits over and repaints the preview.
    void takeOver();
    // The page outline the preview draws, in the preview's pixels.
    QRect previewRect() const;

    controls::TIEdit *EdLewy, *EdPrawy, *EdDolny, *EdGorny, *EdSzer, *EdWys;
    QCheckBox* MarginesyDruk;
    QComboBox* NazwaPapCombo;
    QRadioButton *rbPortrait, *rbLandscape;
    controls::TScrollPaint* ScrollPaint;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showForm();
    void paperOrOrientationChanged();
    void fromPrinterChanged();

    std::function<PrinterMargins()> printerMargins_;
    PageSizeForm form_;
    drawing::TPageSetup base_;
    bool showing_ = false;
};

// The dialog over `parent` with the record; the record takes the result on OK. True on OK.
bool RunPageSizeDialog(drawing::TPageSetup& page, QWidget* parent, std::function<PrinterMargins()> printerMargins);

}  // namespace presentation
