#pragma once
// The dissipation registration table: how far apart stored dissipation samples lie as a dissipation
// test goes on. Entry k of the intervals is the upper time bound (s) up to which entry k - 1 of the
// speeds is the period between stored samples; speed 9 applies beyond the last bound.
#include <QString>
#include <array>

namespace recording {

using DissTable = std::array<int, 10>;

inline constexpr DissTable kDefaultDissIntervals{0, 100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600};
inline constexpr DissTable kDefaultDissSpeeds{0, 1, 2, 4, 8, 16, 32, 64, 128, 256};

// The dialog's grid as text: rows 1 to 9 (index 0 unused), columns "Time to [sec]" and
// "Dissipation interval [sec]", and the last-interval field.
struct DissGrid {
    std::array<QString, 10> timeTo;
    std::array<QString, 10> interval;
    QString lastInterval;
};

struct DissGridTexts {
    QString timeMustBeGreater = QStringLiteral(". Time value must be greater as ");
    QString gridError = QStringLiteral("Grid data error in line ");
    // The headers of the two columns and the caption of the last-interval field, as a refusal names
    // them.
    QString timeTo = QStringLiteral("Time to [sec]");
    QString interval = QStringLiteral("Dissipation interval [sec]");
    QString lastInterval = QStringLiteral("Last measurement interval [sec]");
};

// Row k shows interval k and speed k - 1; the last-interval field shows speed 9.
DissGrid fillDissGrid(const DissTable& intervals, const DissTable& speeds);

// Reads the grid into the tables row by row, each cell a whole number of seconds as typed. Returns the
// message of the first bad row (empty on success): the grid error and its line, then what is wrong
// with the cell ("Grid data error in line 3. Time to [sec] takes whole seconds: "1,5" is not taken.").
// The tables change only when every row reads: a refused grid leaves them as they were.
QString readDissGrid(const DissGrid& grid, DissTable& intervals, DissTable& speeds, const DissGridTexts& texts = {});

}  // namespace recording
