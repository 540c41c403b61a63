// The object dialogs' texts as the program hands them over: every caption, label and word taken from
// its own place in the language table and decoded.
#include <presentation/widgets/edit/DrawingDialogTexts.h>

#include <lang/PlotraStrings.h>

#include <gtest/gtest.h>

namespace {

// Checks each text field of the object dialogs against its expected wording, one case per field,
// so a field that takes a wrong entry is named in the failure.
TEST(DrawingDialogTexts, EveryTextComesFromItsPlaceInTheLanguageTable) {
    // Built once: every case below points into this object's fields, so it has to stay alive for
    // the whole loop.
    const drawing::ObjectDialogTexts t = presentation::objectDialogTextsFromLanguage();
    // One row: a label to print on failure, the field as the program hands it over, and the
    // expected text.
    struct Case {
        const char* what;
        // A reference, not a copy; it binds to a member of t, which is declared before the table
        // and outlives it.
        const QString& shown;
        const char* expected;
    };
    // Several fields are expected to hold the same word, such as the kind names shared by the
    // delete and list dialogs. Listing each field separately still catches one that is wired to a
    // neighbouring entry.
    const Case cases[] = {
        {"text caption", t.text.caption, "Object-Text"},
        {"text name", t.text.name, "Name:"},
        {"text anchor", t.text.anchor, "Coordinates:"},
        {"text angle", t.text.angle, "Angle:"},
        {"text text", t.text.text, "Text:"},
        {"text font", t.text.font, "Font:"},
        {"text font button", t.text.fontButton, "Font name"},
        {"line caption", t.line.caption, "Line"},
        {"line colour", t.line.colour, "&Color:"},
        {"line style", t.line.style, "&Style"},
        {"line name", t.line.name, "&Name:"},
        {"line width", t.line.width, "Width:"},
        {"delete caption", t.deletion.caption, "Delete object ?"},
        {"delete object", t.deletion.objectLabel, "Object: "},
        {"delete name", t.deletion.nameLabel, "Name: "},
        {"delete text kind", t.deletion.textKind, "Tekst"},
        {"delete line kind", t.deletion.lineKind, "Linia"},
        {"delete point kind", t.deletion.pointKind, "Punkt"},
        {"delete unknown kind", t.deletion.unknownKind, "Nieznay typ"},
        {"list caption", t.list.caption, "Edit object"},
        {"list objects", t.list.objectsLabel, "List of objects"},
        {"list properties", t.list.propertiesLabel, "Property of objects:"},
        {"list ok", t.list.ok, "&OK"},
        {"list cancel", t.list.cancel, "&Cancel"},
        {"list edit", t.list.edit, "Edit"},
        {"list delete", t.list.remove, "Delete"},
        {"list move", t.list.move, "Move selected object"},
        {"list name line", t.list.nameLine, "Nazwa: "},
        {"list kind line", t.list.kindLine, "Typ: "},
        {"list angle line", t.list.angleLine, "K\u0105t obrotu: "},
        {"list text line", t.list.textLine, "Tekst: "},
        {"list font line", t.list.fontLine, "Czcionka: "},
        {"list point kind", t.list.pointKind, "Punkt"},
        {"list text kind", t.list.textKind, "Tekst"},
        {"list line kind", t.list.lineKind, "Linia"},
        {"list x axis kind", t.list.xAxisKind, "O\u015b X"},
        {"list y axis kind", t.list.yAxisKind, "O\u015b Y"},
        {"polyline caption", t.polyline.caption, "Polyline"},
        {"polyline line page", t.polyline.linePage, "Line"},
        {"polyline points page", t.polyline.pointsPage, "Points"},
        {"polyline name", t.polyline.name, "&Name:"},
        {"polyline width", t.polyline.width, "&Width:"},
        {"polyline colour", t.polyline.colour, "&Color"},
        {"polyline pattern", t.polyline.pattern, "&Pattern"},
        {"polyline panel", t.polyline.panel, "Color"},
        {"polyline cancel", t.polyline.cancel, "Cancel"},
        {"polyline data error", t.polyline.dataError, "Error of data"},
        {"polygon caption", t.polygon.series.caption, "Polygon"},
        {"polygon line page", t.polygon.series.linePage, "Line"},
        {"polygon points page", t.polygon.series.pointsPage, "Points"},
        {"polygon name", t.polygon.series.name, "&Name"},
        {"polygon width", t.polygon.series.width, "Width"},
        {"polygon colour", t.polygon.series.colour, "&Color"},
        {"polygon pattern", t.polygon.series.pattern, "&Pattern of line"},
        {"polygon panel", t.polygon.series.panel, "Color"},
        {"polygon cancel", t.polygon.series.cancel, ""},
        {"polygon data error", t.polygon.series.dataError, "Error of data"},
        {"polygon fill page", t.polygon.fillPage, "Pattern"},
        {"polygon fill colour", t.polygon.fillColour, "&Color:"},
        {"polygon sample", t.polygon.sample, "Selected pattern:"},
        {"polygon patterns", t.polygon.patterns, "&Pattern of filler"},
        {"polygon keep palette", t.polygon.keepPalette, "Save palette by exit"},
    };
    // EXPECT_EQ rather than ASSERT_EQ, so one mismatch does not stop the loop: every wrong field
    // is reported, each tagged with its label.
    for (const Case& c : cases) EXPECT_EQ(c.shown, QString::fromUtf8(c.expected)) << c.what;
}

}  // namespace
