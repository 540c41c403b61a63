#pragma once
// The texts the object editing dialogs show: captions, labels, buttons and the words of their
// messages, in the language of the program that opens them. The program fills them from its language
// table and hands them to the dialogs; the dialogs hold no language table of their own.
#include <QString>

namespace drawing {

// The text dialog: caption, the labels of name, anchor, angle, text and font, and the font button.
struct TextDialogTexts {
    QString caption, name, anchor, angle, text, font, fontButton;
};

// The line dialog: caption and the labels of colour, style, name and width.
struct LineDialogTexts {
    QString caption, colour, style, name, width;
};

// The delete confirmation: caption, the labels before the object's kind and name, and the kind words.
struct DeleteDialogTexts {
    QString caption, objectLabel, nameLabel;
    QString textKind, lineKind, pointKind, unknownKind;
};

// The object list: caption, the labels over the list and the properties, the buttons and the hint of
// the move arrows; then the property lines: the words before the name, the kind, the angle, the text
// and the font, and the kind words.
struct ObjectListTexts {
    QString caption, objectsLabel, propertiesLabel, ok, cancel, edit, remove, move;
    QString nameLine, kindLine, angleLine, textLine, fontLine;
    QString pointKind, textKind, lineKind, xAxisKind, yAxisKind;
};

// A series dialog: caption, the line page and the points page, the labels of name, width, colour and
// pattern, the colour button, the cancel button (empty: "Cancel") and the message for a point that is
// not a number.
struct SeriesDialogTexts {
    QString caption, linePage, pointsPage, name, width, colour, pattern, panel, cancel, dataError;
};

// The polygon dialog: a series dialog with a fill page: its tab, the labels of the fill colour, the
// pattern sample and the pattern buttons, and the check box that keeps the palette.
struct PolygonDialogTexts {
    SeriesDialogTexts series;
    QString fillPage, fillColour, sample, patterns, keepPalette;
};

// Every object dialog's texts.
struct ObjectDialogTexts {
    TextDialogTexts text;
    LineDialogTexts line;
    DeleteDialogTexts deletion;
    ObjectListTexts list;
    SeriesDialogTexts polyline;
    PolygonDialogTexts polygon;
};

}  // namespace drawing
