#pragma once
// Thinning a long polyline for a raster device: a line one device unit wide through a run of points
// on one device line (a pixel row, or a pixel column) covers that line from the run's lowest to its
// highest point across it, entered at its first point and left at its last: those four points stand
// for the run. A curve of thousands of samples over a graph a few hundred pixels long is drawn through
// a few points per pixel line, so its cost follows the pixels, not the samples. The rasteriser skips
// segments shorter than a pixel, so a few pixels may come out one pixel to the side of where every
// sample puts them.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace drawing {

// Appends to `kept` (cleared first) the first, the two extreme (by `across`) and the last point of each
// run of consecutive points with the same `lineOf`, in their order along the curve, each once.
template <class Point, class LineOf, class Across>
void thinPerDeviceLine(const std::vector<Point>& points, LineOf lineOf, Across across, std::vector<Point>& kept) {
    kept.clear();
    kept.reserve(std::min<std::size_t>(points.size(), 4 * 4096));
    std::size_t first = 0;
    const std::size_t n = points.size();
    while (first < n) {
        const auto line = lineOf(points[first]);
        std::size_t last = first, low = first, high = first;
        auto lowValue = across(points[first]), highValue = lowValue;
        while (last + 1 < n && lineOf(points[last + 1]) == line) {
            ++last;
            const auto v = across(points[last]);
            if (v < lowValue) {
                lowValue = v;
                low = last;
            } else if (v > highValue) {
                highValue = v;
                high = last;
            }
        }
        const std::size_t keep[4] = {first, std::min(low, high), std::max(low, high), last};
        std::size_t previous = n;
        for (std::size_t k : keep) {
            if (k == previous) continue;
            kept.push_back(points[k]);
            previous = k;
        }
        first = last + 1;
    }
}

}  // namespace drawing
