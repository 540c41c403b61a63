#pragma once
// The cone choice dialog TConeParDlg ("Probe characteristics"), a thin window over ConeChoice.
#include "recording/ConeChoice.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace recording {

class TConeParDlg : public QDialog {
    Q_OBJECT
public:
    // `captions`: the form's language table (16 slots, Windows-1250); the field logger's table
    // (lang::vardex::LfCONEPAR) when null; built-in English texts for a slot the table left null.
    // "Advanced" edits the session's total-force settings.
    TConeParDlg(ConeDbConnection& dm, ConeSettings& cone, conelink::ConeSession& session,
                const char* const* captions = nullptr, QWidget* parent = nullptr);

    ConeChoice& logic() { return logic_; }

    QComboBox* CName = nullptr;
    QLabel* ConTE = nullptr;
    QLineEdit* DTNC = nullptr;
    QGroupBox* frElectricCones1 = nullptr;
    QGroupBox* frMechanicalCone1 = nullptr;
    QLabel* lbTransmission = nullptr;
    QRadioButton* TR1 = nullptr;
    QRadioButton* TR2 = nullptr;
    QRadioButton* TR3 = nullptr;
    QPushButton* btnAdv = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The value shown for a field of the current cone (empty when null), by field name ("PRSF", ...).
    QString fieldText(const QString& field) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString caption(int slot) const;
    void CNameChange(int index);
    void refresh();
    void SetFormLayout();
    void OKBtnClick();

    conelink::ConeSession& session_;
    ConeChoice logic_;
    const char* const* captions_;
    struct FieldEdit {
        const char* field;
        QLineEdit* edit;
    };
    std::vector<FieldEdit> fields_;
    bool filling_ = false;
};

// The check against the database, then the dialog, shown modally and freed; true on OK.
bool ShowConeParameters(ConeDbConnection& dm, ConeSettings& cone, conelink::ConeSession& session,
                        const char* const* captions = nullptr, QWidget* parent = nullptr);

}  // namespace recording
