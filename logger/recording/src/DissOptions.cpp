/*
 * Moves the dissipation table between two stored arrays and a grid of text cells. fillDissGrid
 * shows intervals 1..9 as "time to" cells, paired with speeds 0..8, and speed 9 as the last
 * interval. readDissGrid parses the cells back into those same slots and stores them only if every
 * cell passes.
 */
#include "recording/DissOptions.h"

#include "platform/Numbers.h"

namespace recording {

DissGrid fillDissGrid(const DissTable& intervals, const DissTable& speeds) {
    DissGrid g;
    for (int k = 1; k <= 9; ++k) {
        g.timeTo[k] = QString::number(intervals[k]);
        g.interval[k] = QString::number(speeds[k - 1]);
    }
    g.lastInterval = QString::number(speeds[9]);
    return g;
}

namespace {
// Accepts only whole numbers that fit in 32 bits.
std::optional<int> toInt(const QString& s) {
    auto v = platform::parseTypedWhole(s.toStdString());
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return static_cast<int>(*v);
}
}  // namespace

QString readDissGrid(const DissGrid& grid, DissTable& storedIntervals, DissTable& storedSpeeds,
                     const DissGridTexts& texts) {
    // Read into copies: the tables take the grid whole or not at all.
    DissTable intervals = storedIntervals, speeds = storedSpeeds;
    const QString seconds = QString::fromStdString(platform::takesWhole("seconds"));
    const auto cellError = [&](int line, const QString& column, const QString& text) {
        return texts.gridError + QString::number(line) + QStringLiteral(". ") +
               platform::typedNumberRefusal(column, text, seconds);
    };
    // Each "time to" must exceed the previous row's; row 1 is not compared with slot 0.
    for (int k = 1; k <= 9; ++k) {
        auto time = toInt(grid.timeTo[k]);
        auto speed = toInt(grid.interval[k]);
        if (!time) return cellError(k, texts.timeTo, grid.timeTo[k]);
        if (!speed) return cellError(k, texts.interval, grid.interval[k]);
        if (k >= 2 && *time <= intervals[k - 1])
            return texts.gridError + QString::number(k) + texts.timeMustBeGreater + QString::number(intervals[k - 1]);
        intervals[k] = *time;
        speeds[k - 1] = *speed;
    }
    auto last = toInt(grid.lastInterval);
    if (!last) return cellError(10, texts.lastInterval, grid.lastInterval);
    speeds[9] = *last;
    storedIntervals = intervals;
    storedSpeeds = speeds;
    // An empty string means the grid was accepted.
    return {};
}

}  // namespace recording
