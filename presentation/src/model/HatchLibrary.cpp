/*
 * Loads a lithology hatch library from a folder, finding each file name without regard to case.
 * Each CODES.ASC line "number;base;name" gives the name for a number from 1 to 99 and the picture
 * base.BMP. COLORS.ASC then replaces the grey default colours. Read problems are reported through
 * the platform prompter.
 */
#include "presentation/model/HatchLibrary.h"

#include "presentation/files/TextLines.h"

#include <platform/Cp1250.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>

#include <algorithm>

namespace presentation {

namespace {

constexpr std::size_t kHatchNameWidth = 32;
constexpr uint32_t kGrey = rgbColour(191, 191, 191);

}  // namespace

TSzrafury::TSzrafury() = default;

TSzrafuryLitologii::TSzrafuryLitologii(std::string folder, const PresentationTexts& texts) {
    // File names below are built by appending to the folder, so it must end in '/'.
    if (folder.empty() || folder.back() != '/') folder += '/';
    const std::string codes = existingIgnoringCase(folder + "CODES.ASC");
    const auto lines = fileExists(codes) ? readLines(codes) : std::nullopt;
    // Without CODES.ASC nothing is set, not even the grey colours.
    if (!lines) return;
    platform::Prompter& prompt = platform::prompter();
    for (const std::string& raw : *lines) {
        std::string line = raw.substr(0, 255);
        if (platform::trimmed(line).empty()) continue;
        // A first field that is not a number stops reading at that line after one error message.
        const auto n = platform::parseInt(cutField(line, ';'));
        if (!n) {
            prompt.error(platform::fromCp1250(texts.HatchReadError));
            break;
        }
        // The base is cut before the range check, and lines with numbers outside 1..99 are
        // skipped.
        const std::string base = cutField(line, ';');
        if (*n < 1 || *n > 99) continue;
        const auto i = static_cast<std::size_t>(*n);
        // The rest of the line, cut to 32 characters, is the name.
        Names[i] = line.substr(0, kHatchNameWidth);
        const std::string picture = existingIgnoringCase(folder + base + ".BMP");
        if (fileExists(picture)) {
            Pictures[i].load(qpath(picture));
        } else if (prompt.message(platform::MsgKind::Confirmation, QString(),
                                  platform::fromCp1250(texts.HatchFilePrefix) + qpath(picture) +
                                      platform::fromCp1250(texts.HatchMissingPicture),
                                  platform::Buttons::YesNo) == platform::Answer::No) {
            break;
        }
    }
    for (std::size_t c = 1; c <= kHatchCount; ++c) Colours[c] = kGrey;
    const std::string colours = existingIgnoringCase(folder + "COLORS.ASC");
    if (fileExists(colours)) ReadColours(colours);
}

void TSzrafuryLitologii::ReadColours(const std::string& fileName) {
    const auto lines = readLines(fileName);
    if (!lines || lines->empty()) return;
    // The first line gives how many colour lines follow, capped at kHatchCount; non-numeric text
    // counts as 0.
    const int64_t count = std::min<int64_t>(platform::parseIntDef(platform::trimmed((*lines)[0]), 0), kHatchCount);
    for (int64_t c = 1; c <= count && static_cast<std::size_t>(c) < lines->size(); ++c) {
        std::string l = (*lines)[static_cast<std::size_t>(c)];
        int rgb[3];
        for (int& v : rgb)
            v = static_cast<int>(std::clamp<int64_t>(platform::parseIntDef(cutField(l, ','), 0), 0, 255));
        Colours[static_cast<std::size_t>(c)] = rgbColour(rgb[0], rgb[1], rgb[2]);
    }
}

}  // namespace presentation
