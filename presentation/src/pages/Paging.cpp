#include "presentation/pages/Paging.h"

#include <cmath>

#include "presentation/PresentationState.h"
#include "presentation/pages/GraphPage.h"

namespace presentation {

namespace {

// More pages than any test of 10,000 samples can have: the counting loops stop there.
constexpr int kMaxPages = 1000000;

double lastDepth(const TDaneSondowania& s) { return s.Count > 0 ? s.Depth()[s.Count - 1] : 0.0; }
double firstDepth(const TDaneSondowania& s) { return s.Count > 0 ? s.Depth()[0] : 0.0; }

void updateButtons(PageWindowContext& c) {
    if (c.Buttons) c.Buttons->UpdatePageButtons(c.Counters);
}

// Makes the window 1 m long from its start; a start that is no number, or so deep that a metre no
// longer changes it, goes back to the top of the test.
void oneMetreWindow(PresentationSettings& s) {
    if (!std::isfinite(s.PageWindowStart)) s.PageWindowStart = 0;
    s.PageWindowEnd = s.PageWindowStart + 1;
    if (!(s.PageWindowEnd - s.PageWindowStart >= 1)) {
        s.PageWindowStart = 0;
        s.PageWindowEnd = 1;
    }
}

// The window's length; a window that is not longer than 0 (or not a number) is made 1 m long.
double windowLength(PresentationSettings& s) {
    const double len = s.PageWindowEnd - s.PageWindowStart;
    if (len > 0 && std::isfinite(len)) return len;
    oneMetreWindow(s);
    return 1;
}

}  // namespace

PageButtonStates pageButtonStates(const PageCounters& c, const PageTexts& texts) {
    PageButtonStates b;
    if (c.PageCount <= 1) {
        b.PreviousEnabled = b.NextEnabled = false;
    } else if (c.CurrentPage >= c.PageCount) {
        b.PreviousEnabled = true;
        b.NextEnabled = false;
    } else if (c.CurrentPage > 1) {
        b.PreviousEnabled = b.NextEnabled = true;
    } else {
        b.PreviousEnabled = false;
        b.NextEnabled = true;
    }
    b.Counter = texts.PageCounter + QString::number(c.CurrentPage) + QLatin1Char('/') + QString::number(c.PageCount);
    return b;
}

double PageSpan(const PresentationState& st, const PageLook& look) {
    return GraphAreaHeight(st) * double(look.PageScale) / 10000.0;
}

void ResetPageWindow(PageWindowContext& c) {
    PresentationSettings& s = c.State.Settings;
    s.PageWindowStart = 0;
    c.Counters.CurrentPage = 1;
    s.PageWindowEnd = PageSpan(c.State, c.Look) + s.PageWindowStart;
    CountPages(c);
}

void CountPages(PageWindowContext& c) {
    PresentationSettings& s = c.State.Settings;
    double step = s.PageWindowEnd - s.PageWindowStart;
    if (!(step >= 1) || !std::isfinite(step)) {
        oneMetreWindow(s);
        step = 1;
    }
    double d = s.PageWindowStart;
    int count = 1;
    for (int i = 0; d > 0 && i < kMaxPages; ++i) d -= step;
    const double last = lastDepth(c.State.CurrentSounding);
    while (d + step < last && count < kMaxPages) {
        ++count;
        d += step;
    }
    c.Counters.PageCount = count;
    if (c.Counters.CurrentPage > count) c.Counters.CurrentPage = count;
    updateButtons(c);
}

bool ApplyUserScale(PageWindowContext& c) {
    if (!c.Look.UserScale) return true;
    PresentationSettings& s = c.State.Settings;
    const double span = PageSpan(c.State, c.Look);
    if (s.PageWindowEnd - s.PageWindowStart != span) {
        s.PageWindowEnd = s.PageWindowStart + span;
        CountPages(c);
        return false;
    }
    CountPages(c);
    return true;
}

void FirstPageWindow(PageWindowContext& c) {
    PresentationSettings& s = c.State.Settings;
    const double len = windowLength(s);
    for (int i = 0; s.PageWindowStart > 0 && i < kMaxPages; ++i) {
        s.PageWindowStart -= len;
        s.PageWindowEnd -= len;
    }
    // A window that no longer fits the test's top exactly starts at the top.
    if (s.PageWindowStart < 0) {
        s.PageWindowStart = 0;
        s.PageWindowEnd = len;
    }
    c.Counters.CurrentPage = 1;
    updateButtons(c);
}

bool NextPageWindow(PageWindowContext& c) {
    PresentationSettings& s = c.State.Settings;
    bool moved = false;
    if (s.PageWindowEnd < lastDepth(c.State.CurrentSounding)) {
        const double len = windowLength(s);
        s.PageWindowStart += len;
        s.PageWindowEnd += len;
        ++c.Counters.CurrentPage;
        moved = true;
    }
    updateButtons(c);
    return moved;
}

bool PrevPageWindow(PageWindowContext& c) {
    PresentationSettings& s = c.State.Settings;
    if (s.PageWindowStart > firstDepth(c.State.CurrentSounding)) {
        const double len = windowLength(s);
        s.PageWindowStart -= len;
        s.PageWindowEnd -= len;
        if (s.PageWindowStart < 0) {
            s.PageWindowStart = 0;
            s.PageWindowEnd = len;
        }
        if (c.Counters.CurrentPage > 1) --c.Counters.CurrentPage;
    }
    updateButtons(c);
    return false;
}

}  // namespace presentation
