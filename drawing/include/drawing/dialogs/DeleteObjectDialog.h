#pragma once
// TUsunFrm, "Delete object ?": names the kind and name of the object about to be deleted.
#include "drawing/dialogs/ObjectDialogTexts.h"

#include <drawing/DrawingObject.h>

#include <QDialog>

class QLabel;
class QPushButton;

namespace drawing {

// The delete confirmation of a drawing object.
class TUsunFrm : public QDialog {
    Q_OBJECT
public:
    TUsunFrm(const TObiektRysowany& object, const DeleteDialogTexts& texts, QWidget* parent = nullptr);

    QLabel* lblObiekt;
    QLabel* lblNazwa;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

}  // namespace drawing
