#pragma once
// What the main window's page is made of: the graph, Dutch and dissipation pages with the paging through
// the test, the title block with its logo, and the data-monitoring line with its window of values.
#include <presentation/pages/GraphPage.h>
#include <presentation/pages/Paging.h>

#include <QPointer>
#include <optional>

class QWidget;

namespace drawing {
class TCanvas;
class TListaRysowana;
}  // namespace drawing
namespace presentation {
struct PresentationState;
class TSledzForm;
}  // namespace presentation

namespace plotra {

struct MainState;

class PageBuilder {
public:
    // `buttons` follow the paging counters.
    PageBuilder(presentation::PresentationState& st, MainState& ms, presentation::PageButtons& buttons);

    void buildGraphPage(drawing::TListaRysowana& pageList);
    void buildDutchPage(drawing::TListaRysowana& pageList);
    void buildDissipationPage(int test, drawing::TListaRysowana& pageList);
    // The title block of the test, page and scale on show now.
    void buildTitleBlock(drawing::TListaRysowana& titleList);

    // The logo box, made anew from the logo file of the options, in its cell of the title block.
    void createLogoBox();
    // The logo into its cell of the title block (it stays where it was when that fails).
    void moveLogoBox();
    void showLogo();
    // When it holds a picture and is visible.
    void drawLogo(drawing::TCanvas& canvas);

    // Paging through the test.
    void resetPageWindow();
    // The page window as a dialog set it, the counters following it.
    void keepPageWindow();
    void firstPage();
    bool nextPage();  // false when there is none
    bool previousPage();
    const presentation::PageCounters& counters() const { return counters_; }
    // The page window on show with its counters, to come back to after going through the pages.
    struct PagePlace {
        double Start = 0;
        double End = 0;
        presentation::PageCounters Counters;
    };
    PagePlace place() const;
    void returnTo(const PagePlace& place);

    // The data monitoring: its window beside the main window, and the line with the values it crosses.
    void showMonitoringWindow(QWidget& mainWindow);
    void hideMonitoringWindow();
    void drawMonitoringLine(drawing::TCanvas& canvas, int cursorY);
    // The depth at a height on the page (page units), when the page shows depths there.
    std::optional<double> depthAt(int pageY) const;

private:
    presentation::PageWindowContext paging();

    presentation::PresentationState& st_;
    MainState& ms_;
    presentation::PageButtons& buttons_;
    presentation::PageCounters counters_;
    presentation::GraphLayout layout_;
    QPointer<presentation::TSledzForm> monitoring_;
};

}  // namespace plotra
