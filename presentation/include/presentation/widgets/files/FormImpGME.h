#pragma once
// TFormImpGME, "Import GME": the GeoMil header lines and the probe constants (area factors a and b,
// tip and sleeve areas) the data are read with. It lives for the program's run and is the GeoMil
// reader's import prompt: every question refills it with the header lines and the starting values.
#include "presentation/files/GmeReader.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace controls {
class TFEdit;
}

namespace presentation {

class TFormImpGME : public QDialog, public GmeImportPrompt {
    Q_OBJECT
public:
    explicit TFormImpGME(QWidget* parent = nullptr);

    // Fills the list and the four edits, shows the dialog modally; the confirmed constants or nothing.
    std::optional<GmeProbeConstants> askProbeConstants(const GmeImportQuestion& question) override;

    // The dialog's contents for one question.
    void showQuestion(const GmeImportQuestion& question);
    // The four edits' values.
    GmeProbeConstants constants() const;
    // OK: closes with OK when a, the tip area and the sleeve area are non-zero; otherwise beeps, says
    // so and stays open.
    void btnOKClick();

    QListWidget* ListBox() const { return listBox_; }
    controls::TFEdit* feA() const { return feA_; }
    controls::TFEdit* feB() const { return feB_; }
    controls::TFEdit* feCTA() const { return feCTA_; }
    controls::TFEdit* feCSA() const { return feCSA_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QListWidget* listBox_;
    controls::TFEdit* feA_;
    controls::TFEdit* feB_;
    controls::TFEdit* feCTA_;
    controls::TFEdit* feCSA_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace presentation
