#pragma once
// What the main window knows beyond the test and its display options: the page on show (graph type,
// dissipation view), the file to open at the next paint, and the mouse's marks on the page.
#include <presentation/pages/PageLook.h>
#include <presentation/title/TitleBlock.h>

#include <cstdint>
#include <string>

namespace plotra {

struct MainState {
    std::string PendingFileName;  // opened at the next paint of the main window
    int GraphType = 0;            // 0 international, 1 Dutch standard
    bool DissipationView = false;
    int SelectedDissipationTest = 0;  // 1-based
    bool PageBuilt = false;           // a page has been built since the program started
    std::string PalliskPath;          // the sample program, in the program folder
    presentation::PageLook Look;      // scale, layout and look of the pages, as the option dialogs set them
    presentation::TitleLogo Logo;     // the logo box in the title block's left cell

    bool MonitoringOn = false;
    int32_t CursorX = 0;  // data-monitoring line / last right-click point, page units
    int32_t CursorY = 0;
    double CursorDepth = 0;  // depth given to the right-click's sample lookup
    int32_t ChosenSample = -1;
};

}  // namespace plotra
