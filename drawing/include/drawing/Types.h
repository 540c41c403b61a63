#pragma once
// Plain value types shared by the drawing objects and the canvas: rectangles in page units, colours
// (red in the low byte), pen, brush and font descriptions with the numbering the stored records use.
#include <QString>
#include <cstdint>

namespace drawing {

// A rectangle in page units (0.1 mm, y up). All four edges are inclusive coordinates as stored; a
// normalised rectangle has Left <= Right and Top <= Bottom.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const TRect&) const = default;
};

// Swaps Left/Right when Right < Left and Top/Bottom when Bottom < Top.
TRect NormalizeRect(TRect r);

// Colour as stored: 0x00BBGGRR.
using TColor = uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

enum class PenStyle : uint8_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Clear = 5 };
enum class BrushStyle : uint8_t {
    Solid = 0,
    Clear = 1,
    Horizontal = 2,
    Vertical = 3,
    FDiagonal = 4,
    BDiagonal = 5,
    Cross = 6,
    DiagCross = 7
};
PenStyle penStyleFromByte(uint8_t b);      // unknown values draw solid
BrushStyle brushStyleFromByte(uint8_t b);  // unknown values fill solid

// Background mode of the canvas while text, hatches and dashes are drawn.
constexpr int32_t kTransparent = 1;
constexpr int32_t kOpaque = 2;

// Text alignment flags: 0 left and top, 2 right, 6 centre, 8 bottom.
constexpr uint16_t kAlignLeft = 0;
constexpr uint16_t kAlignRight = 2;
constexpr uint16_t kAlignCenter = 6;
constexpr uint16_t kAlignTop = 0;
constexpr uint16_t kAlignBottom = 8;
inline bool isCentred(uint16_t a) { return (a & 6) == 6; }
inline bool isRight(uint16_t a) { return (a & 6) == 2; }
inline bool isBottom(uint16_t a) { return (a & 8) != 0; }

// Font style bits.
constexpr uint8_t kBold = 1;
constexpr uint8_t kItalic = 2;
constexpr uint8_t kUnderline = 4;
constexpr uint8_t kStrikeOut = 8;

// A pen: colour, style and width.
struct TPen {
    TColor color = clBlack;
    PenStyle style = PenStyle::Solid;
    int32_t width = 1;  // page units; 0 is the thinnest line the device draws
    bool operator==(const TPen&) const = default;
};

// A brush: colour and style.
struct TBrush {
    TColor color = clWhite;
    BrushStyle style = BrushStyle::Solid;
    bool operator==(const TBrush&) const = default;
};

// A font as the objects describe it: the height is the character cell in page units; the escapement
// is in tenths of a degree as the objects set it: on the page (y up) a negative escapement turns the
// text counter-clockwise, a positive one clockwise.
struct TFontDesc {
    QString face = QStringLiteral("Times New Roman");
    TColor color = clBlack;
    int32_t height = 40;
    uint8_t pitch = 0;
    uint8_t style = 0;
    uint8_t charset = 1;
    int32_t escapement = 0;
    bool operator==(const TFontDesc&) const = default;
};

}  // namespace drawing
