#include "presentation/pages/Paging.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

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

// How many further additions of step (above 0) to x keep to x's grid and binade, each adding the
// same rounded step, delta: the exact sum stays within the closed binade of x, so it rounds to x's
// grid, and the step is no tie on that grid. 0 where that cannot be said.
std::int64_t sameRoundingRun(double x, double step, double& delta) {
    if (!(std::fabs(x) >= 0x1p-1000) || !std::isfinite(x)) return 0;
    int e = 0;
    std::frexp(x, &e);                       // |x| in [2^(e-1), 2^e): a grid of u = 2^(e-53)
    const double u = std::ldexp(1.0, e - 53);
    const double s = step / u;               // the step in grid units, exactly
    if (!(s < 0x1p52) || s - std::floor(s) == 0.5) return 0;
    const auto units = static_cast<std::int64_t>(std::nearbyint(s));
    if (units == 0) return 0;
    delta = static_cast<double>(units) * u;
    const auto at = static_cast<std::int64_t>(x / u);
    const auto ceilStep = static_cast<std::int64_t>(std::ceil(s));
    // x + j delta + step stays at or below the binade's top 2^53 u (x above 0) or at or below its
    // bottom -2^52 u (x below 0) for j = 0 .. room / units.
    const std::int64_t room = (x > 0 ? (std::int64_t(1) << 53) : -(std::int64_t(1) << 52)) - ceilStep - at;
    return room < 0 ? 0 : room / units + 1;
}

// Makes the additions x = x + step (step above 0), rounded as each one is, up to limit of them or
// to the first whose result `stop` takes (stop: false up to some value, true from there): the number
// made and x after them. The additions that keep one rounded step are taken together.
template <class Stop>
std::pair<int, double> addUntil(double x, double step, int limit, Stop stop) {
    int made = 0;
    while (made < limit) {
        const double next = x + step;
        ++made;
        if (stop(next)) return {made, next};
        if (next == x) return {limit, x};  // a step too small to move x never does
        x = next;
        double delta = 0;
        const std::int64_t run = std::min<std::int64_t>(sameRoundingRun(x, step, delta), limit - made);
        if (run <= 0) continue;
        // Every sum in the run is on x's grid, so exactly x + j delta.
        const auto at = [&](std::int64_t j) { return std::fma(static_cast<double>(j), delta, x); };
        if (stop(at(run))) {
            std::int64_t lo = 0, hi = run;  // stop(at(lo)) false, stop(at(hi)) true
            while (hi - lo > 1) {
                const std::int64_t mid = lo + (hi - lo) / 2;
                (stop(at(mid)) ? hi : lo) = mid;
            }
            return {made + static_cast<int>(hi), at(hi)};
        }
        x = at(run);
        made += static_cast<int>(run);
    }
    return {made, x};
}

// The same for a step below 0: the additions of -step to -x, each rounded to the same magnitude.
// A sum that comes to 0 is +0, as the additions themselves give it.
template <class Stop>
std::pair<int, double> subtractUntil(double x, double step, int limit, Stop stop) {
    auto [made, negated] = addUntil(-x, step, limit, [&](double v) { return stop(-v); });
    const double result = -negated;
    return {made, made > 0 && result == 0 ? 0.0 : result};
}

// x after `for (i = 0; x > 0 && i < kMaxPages; ++i) x -= step`, for a finite x and a finite step
// above 0, with the number of subtractions in steps.
double stepToTop(double x, double step, int& steps) {
    steps = 0;
    if (!(x > 0)) return x;
    const auto [made, top] = subtractUntil(x, step, kMaxPages, [](double v) { return !(v > 0); });
    steps = made;
    return top;
}

// The page count from a window starting at d: `while (d + step < last && count < kMaxPages)
// { ++count; d += step; }` from count 1, with the same rounding of every sum.
int pagesFrom(double d, double step, double last) {
    return addUntil(d, step, kMaxPages, [last](double v) { return !(v < last); }).first;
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
    int steps = 0;
    const int count = pagesFrom(stepToTop(s.PageWindowStart, step, steps), step, lastDepth(c.State.CurrentSounding));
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

void KeepPageWindow(PageWindowContext& c) {
    ApplyUserScale(c);
    CountPages(c);
    PresentationSettings& s = c.State.Settings;
    int steps = 0;
    stepToTop(s.PageWindowStart, s.PageWindowEnd - s.PageWindowStart, steps);
    c.Counters.CurrentPage = std::min(steps + 1, std::max(c.Counters.PageCount, 1));
    updateButtons(c);
}

void FirstPageWindow(PageWindowContext& c) {
    PresentationSettings& s = c.State.Settings;
    const double len = windowLength(s);
    int steps = 0;
    s.PageWindowStart = stepToTop(s.PageWindowStart, len, steps);
    s.PageWindowEnd = subtractUntil(s.PageWindowEnd, len, steps, [](double) { return false; }).second;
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
