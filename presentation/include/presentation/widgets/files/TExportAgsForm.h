#pragma once
// TExportAgsForm, "Options AGS file": the header values written to the AGS file (test number and
// project id required) and a check box per channel that can be written. It answers the AGS writer's
// options question.
#include "presentation/PresentationState.h"
#include "presentation/files/AgsExport.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace presentation {

class TExportAgsForm : public QDialog, public AgsExportPrompt {
    Q_OBJECT
public:
    // The header edits, in the order of the dialog.
    enum Field {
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
        FieldCount
    };

    explicit TExportAgsForm(const PresentationState& state, QWidget* parent = nullptr);

    // Shows `options` modally; on OK they hold what the user entered and chose.
    bool editExportOptions(AgsExportOptions& options) override;

    // Fills the dialog from `options` as each showing does (they must outlive the showing).
    void FormShow(AgsExportOptions& options);
    // OK: a required field left empty is said and takes the focus; otherwise the values go into the
    // options and the dialog closes as accepted.
    void OkBtnClick();

    QLineEdit* edit(Field f) const { return edits_[static_cast<std::size_t>(f)]; }
    int channelRowCount() const { return static_cast<int>(rows_.size()); }
    QCheckBox* channelCheck(int row) const { return rows_[static_cast<std::size_t>(row)].Check; }
    QLabel* channelLabel(int row) const { return rows_[static_cast<std::size_t>(row)].Label; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    struct ChannelRow {
        QCheckBox* Check;
        QLabel* Label;
    };
    void clearRows();
    AgsExportOptions entered() const;

    const PresentationState& state_;
    AgsExportOptions* options_ = nullptr;
    std::array<QLabel*, 16> texts_{};
    std::array<QLineEdit*, FieldCount> edits_{};
    QWidget* rowsBox_;
    std::vector<ChannelRow> rows_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace presentation
