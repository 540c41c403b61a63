#pragma once
// The codes of the test-file formats the program opens, and the runs of missing samples that the
// graph pages mark.
#include "presentation/model/Channels.h"

#include <array>
#include <vector>

namespace presentation {

// Codes of the format table; 0 means "not known".
enum FileFormatCode : int {
    FormatUnknown = 0,
    FormatCpd = 1,
    FormatCpt = 2,
    FormatGme = 3,
    FormatVdBerg = 4,
    FormatHogentogler = 5,
    FormatGef = 6,
    FormatEnvi = 7,
    FormatAgs = 8,
};
inline constexpr int FormatCount = 8;

// Per channel 1..100 (index 0 unused) the 1-based first and last sample of each run of missing samples
// (9999). Each list starts with one entry 0, then one entry per run.
struct MissingValueRuns {
    std::array<std::vector<int>, kChannelCount + 1> Starts;
    std::array<std::vector<int>, kChannelCount + 1> Ends;

    // No runs at all, as made; the lists keep their storage for the next test.
    void clear() {
        for (std::vector<int>& v : Starts) v.clear();
        for (std::vector<int>& v : Ends) v.clear();
    }
};

}  // namespace presentation
