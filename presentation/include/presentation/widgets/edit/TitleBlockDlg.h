#pragma once
// TTabelkaDlg, "Test description": edits the title block's data; OK also writes client, project and
// comments back into the sounding.
#include "presentation/PresentationState.h"
#include "presentation/title/TitleDialogs.h"

#include <QDialog>

class QLineEdit;

namespace presentation {

class TTabelkaDlg : public QDialog {
    Q_OBJECT
public:
    TTabelkaDlg(PresentationState& state, bool userScale, int32_t pageScale, QWidget* parent = nullptr);

    // The edits as they stand.
    TitleDialogFields fields() const;

    QLineEdit *edSiteNr, *edPositionX, *edPositionY, *edZHeight, *edDate, *edScale, *edSide, *edFig, *edClient,
        *edProject, *edComments, *edFile;

    void accept() override;

private:
    PresentationState& state_;
};

// Shows the dialog modally over `parent`; true on OK (the title data and the sounding then changed).
bool RunTitleDialog(PresentationState& state, bool userScale, int32_t pageScale, QWidget* parent);

}  // namespace presentation
