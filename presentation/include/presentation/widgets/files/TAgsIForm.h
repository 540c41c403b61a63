#pragma once
// TAgsIForm, "Import AGS format file": the header values an AGS file holds and the headings of its
// `STCN` group that become channels, each beside the channel it fills, and, when the group holds the
// soundings of several holes, the hole to import with its rows and depth range. It answers the AGS
// reader's import question; the reader fills the sounding after OK.
#include "presentation/PresentationState.h"
#include "presentation/files/AgsFile.h"

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace presentation {

class TAgsIForm : public QDialog, public AgsImportPrompt {
    Q_OBJECT
public:
    // The header values shown, in the order of the dialog.
    enum Value {
        TestNo,
        ProjectName,
        ProjectId,
        Location,
        Client,
        Comments,
        Date,
        X,
        Y,
        Z,
        Operator,
        ConeNo,
        ValueCount
    };

    explicit TAgsIForm(const PresentationState& state, QWidget* parent = nullptr);

    // Shows the file's contents modally; true when it closed with OK.
    bool confirmImport(const TAgsSections& groups, const std::vector<AgsHole>& holes, std::size_t& hole) override;

    // Fills the dialog from `groups` and the data group's `holes` as each showing does (both must
    // outlive the showing). The hole choice shows only for more than one hole; the first is chosen.
    void FormShow(const TAgsSections& groups, const std::vector<AgsHole>& holes);
    // OK: closes as accepted when the file has a data group, as cancelled otherwise.
    void OkBtnClick();

    QLabel* valueLabel(Value v) const { return values_[static_cast<std::size_t>(v)]; }
    int headingRowCount() const { return static_cast<int>(rows_.size()); }
    QLineEdit* headingEdit(int row) const { return rows_[static_cast<std::size_t>(row)].Heading; }
    QLabel* channelLabel(int row) const { return rows_[static_cast<std::size_t>(row)].Channel; }
    QComboBox* holeChoice() const { return holeChoice_; }
    // The index in the holes shown of the one chosen.
    std::size_t chosenHole() const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    struct HeadingRow {
        QLineEdit* Heading;
        QLabel* Channel;
    };
    void clearRows();
    void showHeaderValues();

    const PresentationState& state_;
    const TAgsSections* groups_ = nullptr;
    std::array<QLabel*, 19> texts_{};
    std::array<QLabel*, ValueCount> values_{};
    QLabel* holeCaption_;
    QComboBox* holeChoice_;
    QWidget* rowsBox_;
    std::vector<HeadingRow> rows_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace presentation
