#include "presentation/pages/Paging.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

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

// The lowest set bit of a finite x that is not 0, as a power of two.
double lowestBit(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    if (field != 0) mantissa |= std::uint64_t(1) << 52;
    return std::ldexp(1.0, (field != 0 ? field - 1075 : -1074) + std::countr_zero(mantissa));
}

// What x becomes after n additions of step (x += step, n times) when no sum on the way rounds: x and
// step are whole multiples of a power of two u, and every sum between x and x + n step is then one
// too, exact while no larger than 2^53 u. Nothing when a sum could round.
std::optional<double> exactSteps(double x, double step, double n) {
    if (n == 0) return x;
    double u = lowestBit(step);
    if (x != 0) u = std::min(u, lowestBit(x));
    const double bound = std::ldexp(u, 53);
    // One rounding, so the true value whenever that is within the bound.
    const double end = std::fma(n, step, x);
    if (!(std::fabs(x) < bound && std::fabs(end) < bound)) return std::nullopt;
    return end;
}

// x after `for (i = 0; i < n; ++i) x += step`, rounding as the loop does.
double addTimes(double x, double step, int n) {
    if (const std::optional<double> end = exactSteps(x, step, n)) return *end;
    if (x + step == x) return x;  // a step too small to change x never does
    for (int i = 0; i < n; ++i) x += step;
    return x;
}

// x after `for (i = 0; x > 0 && i < kMaxPages; ++i) x -= step`, for a finite x and a finite step
// above 0, with the number of subtractions in steps.
double stepToTop(double x, double step, int& steps) {
    steps = 0;
    if (!(x > 0)) return x;
    if (x - step == x) {
        steps = kMaxPages;
        return x;
    }
    // The quotient may round either way: the count is the one whose subtraction ends at or above 0
    // and whose one subtraction fewer does not.
    double n = std::min(std::ceil(x / step), double(kMaxPages));
    for (int tries = 0; tries < 3 && n >= 1; ++tries) {
        const std::optional<double> after = exactSteps(x, -step, n);
        const std::optional<double> before = exactSteps(x, -step, n - 1);
        if (!after || !before) break;
        if (*after > 0 && n < kMaxPages) {
            ++n;
        } else if (!(*before > 0)) {
            --n;
        } else {
            steps = static_cast<int>(n);
            return *after;
        }
    }
    for (; x > 0 && steps < kMaxPages; ++steps) x -= step;
    return x;
}

// The page count from a window starting at d: `while (d + step < last && count < kMaxPages)
// { ++count; d += step; }` from count 1, with the same rounding of every sum.
int pagesFrom(double d, double step, double last) {
    if (!(d + step < last)) return 1;
    if (d + step == d) return kMaxPages;
    // m additions are made when the sum of m is below the last depth and, short of the limit, the
    // sum of m + 1 is not.
    double m = std::clamp(std::ceil((last - d) / step) - 1, 1.0, double(kMaxPages - 1));
    for (int tries = 0; tries < 3 && m >= 1; ++tries) {
        const std::optional<double> at = exactSteps(d, step, m);
        const std::optional<double> next = exactSteps(d, step, m + 1);
        if (!at || !next) break;
        if (!(*at < last)) {
            --m;
        } else if (*next < last && m < kMaxPages - 1) {
            ++m;
        } else {
            return static_cast<int>(m) + 1;
        }
    }
    int count = 1;
    while (d + step < last && count < kMaxPages) {
        ++count;
        d += step;
    }
    return count;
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

void FirstPageWindow(PageWindowContext& c) {
    PresentationSettings& s = c.State.Settings;
    const double len = windowLength(s);
    int steps = 0;
    s.PageWindowStart = stepToTop(s.PageWindowStart, len, steps);
    s.PageWindowEnd = addTimes(s.PageWindowEnd, -len, steps);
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
