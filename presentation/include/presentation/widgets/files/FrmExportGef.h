#pragma once
// TFrmExportGef, "GEF export options": the header data GEF needs (tabs General, Coordinates, Cone and
// Company) and the channel → quantity grid. OK checks the entries (checkGefExport) and keeps the dialog
// open on the first refused one. GefExportDialogPrompt is the writer's question shown as this dialog.
// Every entry widget carries the object name of its field (e.g. "ProjectId").
#include "presentation/files/GefWriter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace presentation {

class GefQuantityGrid;

class TFrmExportGef : public QDialog {
    Q_OBJECT
public:
    TFrmExportGef(GefExportOptions& options, TGEFHeader& header, GefTexts texts, QWidget* parent = nullptr);

    GefQuantityGrid* grid() const { return grid_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The entries as the widgets hold them.
    GefExportOptions entries() const;

    // OK: takes the entries and the grid, or shows why one is refused and stays open.
    void takeEntries();

private:
    QLineEdit* lineEdit(const char* name, const std::string& text, int maxLength = 255);

    GefExportOptions& options_;
    TGEFHeader& header_;
    GefTexts texts_;
    QLineEdit *testId_, *operator_, *projectId_;
    QDateEdit* date_;
    QComboBox* separator_;
    QCheckBox* exportDissipation_;
    QLineEdit *heightCode_, *z_, *deltaZ_, *heightDescription_, *fixedReference_;
    QLineEdit *coordinateCode_, *x_, *y_, *deltaX_, *deltaY_, *coordinateDescription_;
    QLineEdit *coneNumber_, *coneTipArea_, *areaFactor_, *massGeometry_, *appliedStandard_;
    QComboBox* penetrationType_;
    QLineEdit *companyName_, *companyNumber_, *countryCode_;
    GefQuantityGrid* grid_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

class GefExportDialogPrompt : public GefExportPrompt {
public:
    explicit GefExportDialogPrompt(QWidget* parent, GefTexts texts = gefTextsFromLanguage())
        : parent_(parent), texts_(std::move(texts)) {}
    bool editExport(GefExportOptions& options, TGEFHeader& header, const PresentationState& st) override;

private:
    QWidget* parent_;
    GefTexts texts_;
};

}  // namespace presentation
