#include "vextor/VersionNumber.h"

#include <cmath>
#include <limits>

#include "platform/Numbers.h"

namespace vextor {

int ProgramVersionFromText(const char* text) {
    if (text == nullptr) return kFallbackProgramVersion;
    const auto number = platform::parseFloat(text);
    if (!number) return kFallbackProgramVersion;
    const double scaled = *number * 1000.0;
    // Out of range of the version number (or not finite): treated as a failed conversion.
    if (!std::isfinite(scaled) || std::fabs(scaled) > static_cast<double>(std::numeric_limits<int>::max()))
        return kFallbackProgramVersion;
    return static_cast<int>(platform::roundHalfEven(scaled));
}

}  // namespace vextor
