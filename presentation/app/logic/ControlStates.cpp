/*
 * Sets the main window's control flags for each stage of a session: no test open, a test loaded, a
 * graph chosen, and the page buttons. The stages build on each other. SetButtonsGraphChosen only
 * turns flags on, so flags it does not touch keep what SetButtonsAfterLoad left. SetButtonsNoTest
 * turns off every control it lists but leaves dissipationItem and the page buttons' enabled flags
 * as they were.
 */
#include "plotra/ControlStates.h"

namespace plotra {

void SetButtonsNoTest(MainControls& c) {
    c.saveButton = false;
    c.editMenu = false;
    c.graphMenu = false;
    c.internationalItem = false;
    c.saveItem = false;
    c.saveAsItem = false;
    c.scaleItem = false;
    c.titleItem = false;
    c.viewMenu = false;
    c.zoomOutButton = false;
    c.zoomInButton = false;
    c.printButton = false;
    c.userScaleButton = false;
    c.titleButton = false;
    c.prevPageButton = false;
    c.nextPageButton = false;
    c.toolbarGraf = false;
    c.toolbarZomm = false;
    c.toolbarData = false;
}

void SetButtonsAfterLoad(MainControls& c, int dissipationCount) {
    c.saveButton = true;
    c.editMenu = true;
    c.graphMenu = true;
    c.internationalItem = true;
    c.saveItem = true;
    c.saveAsItem = true;
    c.toolbarZomm = true;
    c.toolbarGraf = true;
    c.toolbarData = true;
    // The dissipation item is on only when the test holds at least one dissipation test; a count
    // of 0 turns it off even if an earlier test had turned it on.
    c.dissipationItem = dissipationCount > 0;
}

void SetButtonsGraphChosen(MainControls& c) {
    c.scaleItem = true;
    c.titleItem = true;
    c.viewMenu = true;
    c.zoomOutButton = true;
    c.zoomInButton = true;
    c.printButton = true;
    c.userScaleButton = true;
    c.titleButton = true;
    c.prevPageButton = true;
    c.nextPageButton = true;
}

void HidePageButtons(MainControls& c) {
    c.prevPageButton = false;
    c.nextPageButton = false;
}

// Showing the page buttons (prevPageButton/nextPageButton) is kept apart from letting them be
// pressed (prevPageEnabled/nextPageEnabled); this sets only the latter, from pageButtonStates, and
// returns the counter text for the caller to show.
QString UpdatePageButtons(MainControls& c, const presentation::PageCounters& counters,
                          const presentation::PageTexts& texts) {
    const presentation::PageButtonStates b = presentation::pageButtonStates(counters, texts);
    c.prevPageEnabled = b.PreviousEnabled;
    c.nextPageEnabled = b.NextEnabled;
    return b.Counter;
}

}  // namespace plotra
