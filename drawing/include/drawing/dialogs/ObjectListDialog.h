#pragma once
// TWybObiektDlg, "Edit object": the objects of a drawable list by name, with the properties of the
// chosen one; in edit mode they can be edited, deleted and moved in the list, in choice mode one is
// chosen.
#include "drawing/dialogs/ObjectDialogTexts.h"

#include <drawing/DrawableList.h>

#include <QDialog>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace drawing {

class SeriesEditor;

// The object list dialog.
class TWybObiektDlg : public QDialog {
    Q_OBJECT
public:
    TWybObiektDlg(TListaRysowana& list, int mode, int scale, SeriesEditor& editor, const ObjectListTexts& texts,
                  QWidget* parent = nullptr);

    int chosen() const { return chosen_; }

    QListWidget* lbObiekty;
    QPlainTextEdit* mmWlasnosci;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* btnEdytuj;
    QPushButton* btnUsun;
    QToolButton* btnGora;  // spin up: one place earlier
    QToolButton* btnDol;   // spin down: one place later

    void choose(int index);
    void editChosen();
    void deleteChosen();
    // Moves the chosen object by one place, -1 earlier, +1 later; beeps at either end or with none chosen.
    void moveChosen(int step);

private:
    void fillProperties();

    TListaRysowana& list_;
    int scale_;
    SeriesEditor& editor_;
    ObjectListTexts texts_;
    int chosen_ = -1;
};

}  // namespace drawing
