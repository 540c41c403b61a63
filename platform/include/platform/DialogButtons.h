#pragma once
// The OK and Cancel buttons of a dialog, built the same way in every dialog of the suite.
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>

class QDialog;

namespace platform {

// What a click on OK does: accept the dialog, or only what the dialog connects to it itself (a
// dialog that checks its fields, or asks, before it closes).
enum class OkClick { Accepts, LeftToDialog };

// OK and Cancel right-aligned in a row, OK first. OK is the default button (Enter in a field presses
// it); Cancel rejects the dialog. A dialog with more buttons adds them to the row.
struct OkCancelRow {
    QHBoxLayout* Row;
    QPushButton* Ok;
    QPushButton* Cancel;
};
OkCancelRow okCancelRow(QDialog* dialog, OkClick okClick, const QString& okCaption = QStringLiteral("OK"),
                        const QString& cancelCaption = QStringLiteral("Cancel"));

}  // namespace platform
