/*
 * Routes drawing objects to their edit dialogs. SeriesEditor::EditObject picks a series dialog
 * from the object's type code and hands every other type to ObjectEditor. DialogEditor keeps a
 * parent widget, the dialog texts and a palette file path, and passes them on to the free function
 * behind each edit or delete confirmation.
 */
#include "drawing/dialogs/ObjectDialogs.h"

#include <drawing/DataSeries.h>

#include <QCoreApplication>
#include <QDir>

namespace drawing {

// The path is built from the executable's folder, so it does not depend on the current directory.
QString defaultPaletteFile() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Paletwd.pal"));
}

bool SeriesEditor::EditObject(TObiektRysowany& object, int scale) {
    switch (object.Typ()) {
    case kTLiniaLamanaDanych:
    // Polyline and curve series share one dialog, and polygon and surface series share another;
    // each static_cast depends on the type code matching the object's class.
    case kTKrzywaDanych: return EditPolylineSeries(static_cast<TLiniaLamanaDanych&>(object));
    case kTWielobokDanych:
    case kTPowierzchniaDanych: return EditPolygonSeries(static_cast<TWielobokDanych&>(object));
    default: return ObjectEditor::EditObject(object, scale);
    }
}

DialogEditor::DialogEditor(QWidget* parent, ObjectDialogTexts texts, QString paletteFile)
    : parent_(parent), texts_(std::move(texts)), paletteFile_(std::move(paletteFile)) {}

bool DialogEditor::EditLine(TLinia& line) { return drawing::EditLine(line, texts_.line, parent_); }
bool DialogEditor::EditText(TTekst& text, int scale) { return drawing::EditText(text, scale, texts_.text, parent_); }
bool DialogEditor::EditPolylineSeries(TLiniaLamanaDanych& series) {
    return drawing::EditPolylineSeries(series, texts_.polyline, parent_);
}
bool DialogEditor::EditPolygonSeries(TWielobokDanych& series) {
    return drawing::EditPolygonSeries(series, texts_.polygon, parent_, paletteFile_);
}
bool DialogEditor::ConfirmDelete(const TObiektRysowany& object) {
    return ConfirmObjectDelete(object, texts_.deletion, parent_);
}

drawing::ConfirmDelete DialogEditor::confirmation() {
    // The callable captures this, so it must not be used after the DialogEditor is gone.
    return [this](const TObiektRysowany& o) { return ConfirmDelete(o); };
}

}  // namespace drawing
