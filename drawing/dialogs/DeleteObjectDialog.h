#pragma once
// TUsunFrm, "Delete object ?": names the kind and name of the object about to be deleted.
#include <drawing/DrawingObject.h>

#include <QDialog>

class QLabel;
class QPushButton;

namespace drawing {

class TUsunFrm : public QDialog {
    Q_OBJECT
public:
    explicit TUsunFrm(const TObiektRysowany& object, QWidget* parent = nullptr);

    QLabel* lblObiekt;
    QLabel* lblNazwa;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

}  // namespace drawing
