#pragma once
// The lithology hatch library: hatch names and pictures from "CODES.ASC" and colours from
// "COLORS.ASC" in the program's "Images" folder.
#include "presentation/Texts.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <string>

namespace presentation {

inline constexpr int kHatchCount = 100;

// A colour as the platform stores it: red in the low byte, then green, then blue.
inline constexpr uint32_t rgbColour(int r, int g, int b) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

class TSzrafury {
public:
    TSzrafury();
    std::array<std::string, kHatchCount + 1> Names;   // 0..100, at most 32 characters
    std::array<QImage, kHatchCount + 1> Pictures;     // 0..100
    std::array<uint32_t, kHatchCount + 1> Colours{};  // 1..100
    double Scale = 1.0;
    int Count = kHatchCount;
};

class TSzrafuryLitologii : public TSzrafury {
public:
    TSzrafuryLitologii() = default;
    // Builds the library from `folder` (a trailing "/" is added when missing). A missing picture asks
    // whether to go on; a line whose number is not an integer ends the reading with a message.
    TSzrafuryLitologii(std::string folder, const PresentationTexts& texts);
    // Reads a colour file: a count, then "<red>,<green>,<blue>" lines for colours 1.. (at most 100).
    void ReadColours(const std::string& fileName);
};

}  // namespace presentation
