/*
 * Helpers shared by the foreign-format readers: two warnings that tell the user through the
 * platform prompter that data beyond the fixed limits is dropped, a double-to-float conversion
 * that gives 0 for any non-finite result, and a word splitter.
 */
#include "GmeHogenShared.h"

#include "presentation/model/Channels.h"
#include "presentation/model/Dissipation.h"

#include <platform/Prompter.h>

#include <cmath>

namespace presentation {

void warnSampleLimit() {
    platform::prompter().warning(
        QStringLiteral("The file holds more than %1 samples; the samples beyond them are not read.").arg(kMaxSamples));
}

void warnDissipationLimit() {
    platform::prompter().warning(QStringLiteral("There are more than %1 dissipation runs or more than %2 points in a "
                                                "run; those beyond them are not read.")
                                     .arg(kMaxDissipationRuns)
                                     .arg(kMaxDissipationSamples));
}

float finiteFloat(double v) {
    const auto f = static_cast<float>(v);
    // NaN stays NaN after the cast and fails this test, so it becomes 0 as well.
    return std::isfinite(f) ? f : 0.0f;
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    words(text, out);
    return out;
}

void words(std::string_view text, std::vector<std::string_view>& out) {
    // Cleared first so a reused list holds only this text's words; the views point into `text`,
    // which must outlive them.
    out.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && static_cast<unsigned char>(text[at]) <= ' ') ++at;
        const std::size_t start = at;
        while (at < text.size() && static_cast<unsigned char>(text[at]) > ' ') ++at;
        // Bytes compare unsigned, so bytes above 127 are word characters; "a\t b " gives "a" and
        // "b", and trailing blanks add no empty word.
        if (at > start) out.push_back(text.substr(start, at - start));
    }
}

}  // namespace presentation
