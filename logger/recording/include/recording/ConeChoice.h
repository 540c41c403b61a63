#pragma once
// The logic of the cone choice dialog TConeParDlg ("Probe characteristics"): the list of cones in use,
// the kind of the chosen cone, the transmission and, on OK, the copy of the cone's record into the
// cone parameter block and the cone search result.
#include "conedb/ConeDatabase.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace conelink {
struct ConeSession;
}

namespace recording {

class ConeDbConnection;
struct ConeSettings;

// The check made before the dialog opens: when the session's cone search found a USB cone (Serial
// above 0, ConeType 2 or 3), a cone in use must carry that serial; otherwise "Add cone to database to
// continue" and false.
bool CheckFoundConeInDatabase(ConeDbConnection& dm, const conelink::ConeSession& session);

// Reads and writes the cone settings (the transmission of the last test, the remembered list entry,
// the parameter block) and the session's cone search result, transmission and total-force settings.
class ConeChoice {
public:
    ConeChoice(ConeDbConnection& dm, ConeSettings& cone, conelink::ConeSession& session);

    struct Item {
        QString text;  // "Serial: " + SERIAL + "; cone name: " + NAME
        int coneId = 0;
    };

    // Creation: the list, the selection and the transmission of the last test.
    void FormCreate();
    void FillConeList();
    // A new selection in the list (-1: none).
    void CNameChange(int index);
    // The chosen cone's type code was read: kind, kind text and the transmissions allowed.
    void CTypeChange();
    // OK: true when the dialog closes with OK (the globals are then written).
    bool OKBtnClick();
    void CopyConeRecord();

    const std::vector<Item>& items() const { return items_; }
    int selectedIndex() const { return selected_; }
    const std::optional<conedb::Cone>& current() const { return current_; }
    bool okEnabled() const { return okEnabled_; }
    // False when the cone table could not be read (the database error has been shown): the dialog
    // does not open.
    bool listRead() const { return listRead_; }
    int kind() const { return kind_; }
    int memoryDigit() const { return memory_; }
    bool classicCone() const { return classic_; }
    bool mechanical() const { return kind_ == 4; }
    const QString& kindText() const { return kindText_; }
    // "Distance to next calibration": SDSNK, shown red when 0 or below.
    double distanceToNextCalibration() const;
    bool distanceRed() const { return distanceToNextCalibration() <= 0; }

    // Transmission buttons 0 "Cable", 1 "Wireless", 2 "Memory only".
    bool transmissionEnabled(int button) const { return enabled_.at(std::size_t(button)); }
    int checkedTransmission() const { return checked_; }
    void setCheckedTransmission(int button) { checked_ = button; }

private:
    ConeDbConnection& dm_;
    ConeSettings& cone_;
    conelink::ConeSession& session_;
    std::vector<Item> items_;
    int selected_ = -1;
    std::optional<conedb::Cone> current_;
    bool okAllowed_ = true;
    bool listRead_ = true;
    bool okEnabled_ = true;
    int kind_ = 0;
    int memory_ = 0;
    bool classic_ = false;
    QString kindText_;
    std::array<bool, 3> enabled_ = {true, true, true};
    int checked_ = -1;
};

}  // namespace recording
