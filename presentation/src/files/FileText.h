#pragma once
// The texts of the test files, which are written in code page 1250.
#include <platform/Cp1250.h>
#include <platform/Numbers.h>

#include <QString>
#include <cmath>
#include <string>

namespace presentation::filetext {

inline QString text(const std::string& bytes) { return platform::fromCp1250(bytes); }

// The decimals a depth is written with: the formats' 2 where they give the depth back as it is, 3
// where 2 would make it another (a 5 mm step, 0.005 m, is no 0.00 and no 0.01).
inline int depthDecimals(float depth) {
    if (!std::isfinite(depth)) return 2;
    const auto back = platform::parseFloat(platform::formatFixed(depth, 2));
    return back && static_cast<float>(*back) == depth ? 2 : 3;
}

}  // namespace presentation::filetext
