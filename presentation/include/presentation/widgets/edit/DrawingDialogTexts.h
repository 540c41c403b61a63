#pragma once
// The texts of the drawing library's object dialogs (text, line, delete confirmation, object list,
// polyline and polygon series) in the program's language.
#include <drawing/dialogs/ObjectDialogTexts.h>

namespace presentation {

// Copies the dialogs' texts from the language library's tables.
drawing::ObjectDialogTexts objectDialogTextsFromLanguage();

}  // namespace presentation
