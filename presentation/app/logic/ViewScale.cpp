/*
 * Computes the page view's zoom steps from the screen width and the current scale.
 */
#include "plotra/ViewScale.h"

#include <cmath>

namespace plotra {

double startViewScaleFactor(int screenWidth) {
    struct Row {
        int width;
        double factor;
    };
    static constexpr Row kTable[] = {{800, 1},    {1024, 4}, {1152, 4.5}, {1280, 5},
                                     {1400, 5.3}, {1600, 6}, {1680, 6},   {1920, 6}};
    // Only exact widths match: a width of 1366 is not in the table and gives 1.
    for (const Row& r : kTable)
        if (r.width == screenWidth) return r.factor;
    return 1;
}

double zoomedOut(double scale) {
    if (scale <= 1.0) return scale;
    // 3.75 gives 2.5, rounded to 2; 6 gives 4; 1.2 gives 0.8, rounded to 1.
    return std::nearbyint(scale / 1.5);  // the default rounding mode: halves to even
}

// 9 gives 13.5, so the scale can pass 10 once and then stays where it is.
double zoomedIn(double scale) { return scale < 10 ? scale * 1.5 : scale; }

double fullPageScale(int screenWidth) {
    if (screenWidth < 1024) return 1.5;
    if (screenWidth < 1152) return 2.0;
    return 2.5;
}

}  // namespace plotra
