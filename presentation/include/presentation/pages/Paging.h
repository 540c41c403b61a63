#pragma once
// Page windows: a test deeper than one page at the chosen scale is cut into depth windows, one per
// page, that the page buttons, printing and a change of scale move between. The window itself is
// kept in the presentation settings (PageWindowStart, PageWindowEnd); the counters here.
#include <QString>

#include "presentation/pages/PageLook.h"

namespace presentation {

struct PresentationState;

struct PageCounters {
    int PageCount = 1;
    int CurrentPage = 1;
};

// The main window's page buttons and page counter, told after every change of the page window.
class PageButtons {
public:
    virtual ~PageButtons() = default;
    virtual void UpdatePageButtons(const PageCounters& counters) = 0;
};

// What the page buttons show for the counters.
struct PageButtonStates {
    bool PreviousEnabled = false;
    bool NextEnabled = false;
    QString Counter;  // "Page " + current + "/" + count
    bool operator==(const PageButtonStates&) const = default;
};
PageButtonStates pageButtonStates(const PageCounters& counters, const PageTexts& texts);

// Everything the page-window routines work on.
struct PageWindowContext {
    PresentationState& State;
    const PageLook& Look;
    PageCounters& Counters;
    PageButtons* Buttons = nullptr;
};

// The depth one page spans at the scale: GraphAreaHeight x PageScale / 10,000 m.
double PageSpan(const PresentationState& st, const PageLook& look);

// The first page at the top of the test.
void ResetPageWindow(PageWindowContext& c);
// Counts the pages of the test at the window's length (a window shorter than 1 m becomes 1 m).
void CountPages(PageWindowContext& c);
// With the user scale, makes the window as long as the scale gives: false when it had to change it.
bool ApplyUserScale(PageWindowContext& c);
// The window as chosen (with the user scale, as long as the scale gives): the pages are counted, and the
// current page is the one the window is at, counted from the test's top.
void KeepPageWindow(PageWindowContext& c);
// Back to the first page window.
void FirstPageWindow(PageWindowContext& c);
// The next window down while the window ends above the last sample; false at the last one.
bool NextPageWindow(PageWindowContext& c);
// The window before while it starts below the first sample; always false.
bool PrevPageWindow(PageWindowContext& c);

}  // namespace presentation
