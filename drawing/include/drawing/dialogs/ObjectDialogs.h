#pragma once
// The object editing dialogs of the drawing library, each created for one use: texts, lines, the
// delete confirmation, polyline and polygon series, and the list of a drawable list's objects.
//
// DialogEditor is what the drawable list's edit and delete commands, the edit modes and the object
// list open: it shows the real dialogs over a parent window. Tests give the object list an editor of
// their own. The dialogs show the texts their caller hands them (ObjectDialogTexts.h).
#include "drawing/dialogs/ObjectDialogTexts.h"

#include <drawing/DrawableList.h>

#include <QString>

class QWidget;

namespace drawing {

class TLiniaLamanaDanych;
class TWielobokDanych;

// Every dialog an object can be edited with.
class SeriesEditor : public ObjectEditor {
public:
    virtual bool EditPolylineSeries(TLiniaLamanaDanych& series) = 0;
    virtual bool EditPolygonSeries(TWielobokDanych& series) = 0;
    virtual bool ConfirmDelete(const TObiektRysowany& object) = 0;
    // Lines and texts as every editor does; polyline and curve series in the polyline dialog, polygon
    // and area series in the polygon dialog.
    bool EditObject(TObiektRysowany& object, int scale) override;
};

// The file the polygon dialog keeps the colour dialog's custom colours in: "Paletwd.pal" in the
// program's folder.
QString defaultPaletteFile();

// The editor that opens the real dialogs over a parent window.
class DialogEditor : public SeriesEditor {
public:
    DialogEditor(QWidget* parent, ObjectDialogTexts texts, QString paletteFile = defaultPaletteFile());
    bool EditLine(TLinia& line) override;
    bool EditText(TTekst& text, int scale) override;
    bool EditPolylineSeries(TLiniaLamanaDanych& series) override;
    bool EditPolygonSeries(TWielobokDanych& series) override;
    bool ConfirmDelete(const TObiektRysowany& object) override;
    // The confirmation in the form the drawable list takes it.
    drawing::ConfirmDelete confirmation();

private:
    QWidget* parent_;
    ObjectDialogTexts texts_;
    QString paletteFile_;
};

// The text dialog on a copy of the text; on OK the copy is assigned back. Coordinates are shown
// divided by `scale`. True on OK.
bool EditText(TTekst& text, int scale, const TextDialogTexts& texts, QWidget* parent);
// The line dialog on a copy of the line; on OK the copy is assigned back. True on OK.
bool EditLine(TLinia& line, const LineDialogTexts& texts, QWidget* parent);
// True when the user confirms the deletion of the object (ConfirmDelete names the callback type).
bool ConfirmObjectDelete(const TObiektRysowany& object, const DeleteDialogTexts& texts, QWidget* parent);
// The series dialogs change the series in place on OK. True on OK.
bool EditPolylineSeries(TLiniaLamanaDanych& series, const SeriesDialogTexts& texts, QWidget* parent);
bool EditPolygonSeries(TWielobokDanych& series, const PolygonDialogTexts& texts, QWidget* parent,
                       const QString& paletteFile = defaultPaletteFile());

// The object list over `list`: mode 0 edits (Edit, Delete, moving; OK only), mode 1 chooses (OK and
// Cancel). Returns the chosen index after OK in mode 1, -1 otherwise.
enum ObjectListMode : int { kEditObjects = 0, kChooseObject = 1 };
int ShowObjectListDialog(TListaRysowana& list, int mode, int scale, const ObjectDialogTexts& texts, QWidget* parent);

}  // namespace drawing
