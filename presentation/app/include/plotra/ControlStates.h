#pragma once
// Which of the main window's commands are on, as a plain record that follows the program's state: no
// test, a test loaded, a graph chosen, the dissipation view. The routines change only what their step
// of the program changes, so the record after a sequence of steps is the window's state after them;
// the window copies the record onto its menus and buttons.
#include <presentation/pages/Paging.h>

#include <QString>

namespace plotra {

struct MainControls {
    // Enabled.
    bool saveButton = true;
    bool editMenu = true;
    bool graphMenu = true;
    bool internationalItem = true;
    bool dissipationItem = true;
    bool saveItem = true;
    bool saveAsItem = true;
    bool scaleItem = true;
    bool titleItem = true;
    bool viewMenu = true;
    bool prevPageEnabled = true;
    bool nextPageEnabled = true;
    // Shown.
    bool zoomOutButton = true;
    bool zoomInButton = true;
    bool printButton = true;
    bool userScaleButton = true;
    bool titleButton = true;
    bool prevPageButton = true;
    bool nextPageButton = true;
    bool toolbarGraf = true;
    bool toolbarZomm = true;
    bool toolbarData = true;

    bool operator==(const MainControls&) const = default;
};

// No test: after the window's creation and after a test was closed.
void SetButtonsNoTest(MainControls& c);
// A test was loaded; Dissipation test only when it holds dissipation runs.
void SetButtonsAfterLoad(MainControls& c, int dissipationCount);
// A graph page was chosen (international or Dutch).
void SetButtonsGraphChosen(MainControls& c);
// The dissipation view has one page: no paging.
void HidePageButtons(MainControls& c);
// After a change of the page window: the page buttons by the current page and the page count, and the
// page counter's text ("Page " + current + "/" + count).
QString UpdatePageButtons(MainControls& c, const presentation::PageCounters& counters,
                          const presentation::PageTexts& texts);

}  // namespace plotra
