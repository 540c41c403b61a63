/*
 * Builds the captions for the drawing object dialogs from the current language tables. Each group
 * of drawing::ObjectDialogTexts is filled by passing table entries through lng, sometimes drawing
 * on two tables. The entries are taken in the order each dialog group lists its captions, which is
 * not always the table's own order.
 */
#include <presentation/widgets/edit/DrawingDialogTexts.h>

#include <lang/PlotraStrings.h>
#include <lang/Text.h>

namespace presentation {

drawing::ObjectDialogTexts objectDialogTextsFromLanguage() {
    using namespace lang::plotra;
    using lang::lng;
    drawing::ObjectDialogTexts t;
    const auto& text = LfF_edtkst;
    t.text = {lng(text[0]), lng(text[1]), lng(text[2]), lng(text[3]), lng(text[4]), lng(text[5]), lng(text[6])};
    const auto& line = LfF_EdLinie;
    t.line = {lng(line[0]), lng(line[1]), lng(line[2]), lng(line[3]), lng(line[4])};
    // Deletion takes its first three captions from the form table and its last four from the
    // message table LuF_Usun.
    t.deletion = {lng(LfF_Usun[0]), lng(LfF_Usun[1]), lng(LfF_Usun[2]), lng(LuF_Usun[0]),
                  lng(LuF_Usun[1]), lng(LuF_Usun[2]), lng(LuF_Usun[3])};
    const auto& list = LfF_WybObiekt;
    const auto& property = LuF_WybObiekt;
    // After the eight form entries, the property entries go in the order 0, 1, 7, 8, 9, 2 to 6, so
    // 7 to 9 sit ahead of 2.
    t.list = {lng(list[0]),     lng(list[1]),     lng(list[2]),     lng(list[3]),     lng(list[4]),
              lng(list[5]),     lng(list[6]),     lng(list[7]),     lng(property[0]), lng(property[1]),
              lng(property[7]), lng(property[8]), lng(property[9]), lng(property[2]), lng(property[3]),
              lng(property[4]), lng(property[5]), lng(property[6])};
    const auto& polyline = Lff_EdLinieLamD;
    // Polyline entry 7 goes third and entry 8 after 6, and the one message from Luf_EdLinieLamD
    // closes the group.
    t.polyline = {lng(polyline[0]), lng(polyline[1]), lng(polyline[7]), lng(polyline[2]), lng(polyline[3]),
                  lng(polyline[4]), lng(polyline[5]), lng(polyline[6]), lng(polyline[8]), lng(Luf_EdLinieLamD[0])};
    // The polygon dialog's Cancel button has no text of its own in the table: the dialog writes "Cancel".
    const auto& polygon = Lff_edWielobokD;
    // Entries 1, 2, 3, 5 and 6 of the polygon table stay out of the series group; they fill the
    // named polygon fields below.
    t.polygon.series = {lng(polygon[0]), lng(polygon[7]),  lng(polygon[12]), lng(polygon[4]), lng(polygon[8]),
                        lng(polygon[9]), lng(polygon[10]), lng(polygon[11]), QString(),       lng(Luf_edWielobokD[0])};
    t.polygon.fillPage = lng(polygon[1]);
    t.polygon.fillColour = lng(polygon[2]);
    t.polygon.sample = lng(polygon[3]);
    t.polygon.patterns = lng(polygon[5]);
    t.polygon.keepPalette = lng(polygon[6]);
    return t;
}

}  // namespace presentation
