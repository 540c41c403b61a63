#pragma once
// TFrmImportGef, "GEF import options": before every GEF read the user maps the file's quantities to
// internal channels; OK takes the grid (applyImportGrid) and keeps the dialog open on a refused cell.
// GefImportDialogPrompt is the reader's question shown as this dialog.
#include "presentation/files/GefReader.h"

#include <QDialog>

class QPushButton;

namespace presentation {

class GefQuantityGrid;

class TFrmImportGef : public QDialog {
    Q_OBJECT
public:
    TFrmImportGef(TGEFHeader& header, PresentationSettings& settings, TestChannelDefinitions& own, GefTexts texts,
                  QWidget* parent = nullptr);

    GefQuantityGrid* grid() const { return grid_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // OK: takes the grid, or shows why a cell is refused (with a beep) and stays open.
    void takeGrid();

private:
    TGEFHeader& header_;
    PresentationSettings& settings_;
    TestChannelDefinitions& own_;
    GefTexts texts_;
    GefQuantityGrid* grid_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

class GefImportDialogPrompt : public GefImportPrompt {
public:
    explicit GefImportDialogPrompt(QWidget* parent, GefTexts texts = gefTextsFromLanguage())
        : parent_(parent), texts_(std::move(texts)) {}
    bool confirmImport(TGEFHeader& header, PresentationSettings& settings, TestChannelDefinitions& own) override;

private:
    QWidget* parent_;
    GefTexts texts_;
};

}  // namespace presentation
