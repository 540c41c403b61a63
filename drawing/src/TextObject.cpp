/*
 * Draws, measures, copies and stores a text item made of an anchor point, a font, an alignment, an
 * angle and a string. Draw and Layout both put the item's font on the canvas, compute the item's
 * bounding rectangle through layoutWith, and restore the canvas font before returning; Draw also
 * restores the alignment. Two stored layouts share the same field helpers: a plain run of fields
 * (SaveToStream/Wczytaj) and the same run with a four-byte tag before each field
 * (SaveTagged/WczytajF). Each reader must take the fields in the exact order its writer put them.
 */
#include "drawing/TextObject.h"

#include <cmath>
#include <limits>

#include "drawing/Canvas.h"
#include "drawing/DrawingError.h"
#include "drawing/PageFonts.h"
#include "drawing/RecordStream.h"
#include "drawing/RichText.h"
#include "platform/Cp1250.h"

namespace drawing {

namespace {

constexpr int kFaceField = 32;
// One below the 16-bit maximum, so that the stored count of characters plus one (at most 65534 + 1
// = 65535) still fits the u16 length field.
constexpr int kMaxStoredText = std::numeric_limits<uint16_t>::max() - 1;

}  // namespace

TTekst::TTekst(int x_, int y_, const QString& text_)
    : TObiektRysowany(kTTekst, QStringLiteral("Txt_")), x(x_), y(y_), font(DefaultTextFont()), text(text_) {}

void TTekst::Draw(TCanvas& canvas) {
    const uint16_t oldAlign = canvas.textAlign;
    const TFontDesc oldFont = canvas.font;
    canvas.textAlign = alignment;
    canvas.font.face = font.face;
    canvas.font.height = font.height;
    canvas.font.pitch = font.pitch;
    canvas.font.style = font.style;
    canvas.font.color = font.color;
    // An unrotated text takes the canvas's text charset; a rotated one is drawn on a transparent
    // background with the escapement set to the negated angle.
    if (angle == 0) {
        canvas.font.charset = canvas.textCharset;
        canvas.font.escapement = 0;
    } else {
        canvas.bkMode = kTransparent;
        canvas.font.escapement = -angle;
    }
    if (richText)
        RtfTextOut(canvas, x, y, text);
    else
        canvas.textOut(x, y, text);
    // Escapement goes back to 0 before measuring, so the extent is that of unrotated text;
    // layoutWith applies the rotation itself from GetAngle.
    canvas.font.escapement = 0;
    layoutWith(canvas);
    canvas.font = oldFont;
    canvas.textAlign = oldAlign;
    TObiektRysowany::Draw(canvas);
}

void TTekst::Layout(TCanvas& canvas) {
    // Measured with the text's own font, so the rectangle is right before the first paint too.
    const TFontDesc oldFont = canvas.font;
    canvas.font.face = font.face;
    canvas.font.height = font.height;
    canvas.font.style = font.style;
    canvas.font.pitch = font.pitch;
    canvas.font.escapement = 0;
    layoutWith(canvas);
    canvas.font = oldFont;
}

void TTekst::layoutWith(TCanvas& canvas) {
    const QSizeF extent = canvas.textExtent(text);
    // Only the width comes from RtfTextWidth for rich text; the height is always the plain
    // extent's.
    const int w = richText ? RtfTextWidth(canvas, text) : static_cast<int>(std::lround(extent.width()));
    const int h = static_cast<int>(std::lround(extent.height()));
    // With a bottom alignment the anchor's y is the rectangle's top and the box reaches h below
    // it; otherwise y is the bottom and the box reaches h above it.
    if (isBottom(alignment)) {
        rect.Top = y;
        rect.Bottom = y + h;
    } else {
        rect.Bottom = y;
        rect.Top = y - h;
    }
    if (isCentred(alignment)) {
        // Centred example: x = 100, w = 41 gives Left = 100 - 20 = 80 and Right = 121, so an odd
        // width puts the extra pixel on the right.
        rect.Left = x - w / 2;
        rect.Right = rect.Left + w;
    } else if (isRight(alignment)) {
        rect.Right = x;
        rect.Left = x - w;
    } else {
        rect.Left = x;
        rect.Right = x + w;
    }
    const int degrees = GetAngle();
    if (degrees != 0) {
        // Example: 30 degrees and W = 100 give r = 0.52333, sin r ≈ 0.4998 and lift = 49, so
        // Bottom grows by 49. For a negative angle sin is negative and Top moves instead.
        const double r = degrees * 3.14 / 180.0;
        const int W = std::abs(rect.Left - rect.Right);
        const int lift = static_cast<int>(std::trunc(std::sin(r) * W));
        if (degrees > 0)
            rect.Bottom += lift;
        else
            rect.Top += lift;
        // Right is taken from the old Left before Left itself moves back by sin(r)·h, so these two
        // lines must stay in this order.
        rect.Right = rect.Left + static_cast<int>(std::trunc(std::cos(r) * W + std::cos(r) * h));
        rect.Left = rect.Left - static_cast<int>(std::trunc(std::sin(r) * h));
    }
}

// Both the inherited geometry and the anchor move; the anchor is not derived from the rectangle.
void TTekst::Move(int dx, int dy) {
    TObiektRysowany::Move(dx, dy);
    x += dx;
    y += dy;
}

// Only the anchor changes; the rectangle keeps its old place until the next Layout or Draw.
void TTekst::SetAnchor(int ax, int ay) {
    x = ax;
    y = ay;
}

// The dynamic_cast to a reference throws std::bad_cast when the source is not a TTekst.
void TTekst::Assign(const TObiektRysowany& source) {
    const auto& s = dynamic_cast<const TTekst&>(source);
    SetName(s.Name());
    x = s.x;
    y = s.y;
    font = s.font;
    pointSize = s.pointSize;
    alignment = s.alignment;
    angle = s.angle;
    text = s.text;
}

// Text field: L = characters + 1 (16 bits), then a length byte (at most 255) and the characters. A
// text longer than 255 characters is kept whole: its characters follow in full and the reader takes
// L - 1 of them.
void TTekst::writeText(RecordWriter& w) const {
    // Example: a 300-character text is written as L = 301, a length byte of 255, then all 300
    // bytes.
    std::string bytes = platform::toCp1250(text);
    if (bytes.size() > static_cast<size_t>(kMaxStoredText)) bytes.resize(static_cast<size_t>(kMaxStoredText));
    w.u16(static_cast<uint16_t>(bytes.size() + 1));
    w.u8(static_cast<uint8_t>(std::min<size_t>(bytes.size(), 255)));
    w.bytes(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void TTekst::readText(RecordReader& r) {
    // L = 0 stands for an empty text with no length byte after it. The writer always writes at
    // least 1, and for an empty text it writes 1, a zero byte and no characters.
    const uint16_t L = r.u16();
    if (L == 0) {
        text.clear();
        return;
    }
    // The length byte is skipped; the character count comes from L alone, so texts over 255
    // characters come back whole.
    r.u8();
    const QByteArray chars = r.bytes(L - 1);
    text = platform::fromCp1250(std::string_view(chars.constData(), static_cast<size_t>(chars.size())));
}

// Colour, height, face in a fixed 32-byte field, pitch, style; readFont takes them back in the
// same order.
void TTekst::writeFont(RecordWriter& w) const {
    w.u32(font.color);
    w.i32(font.height);
    w.shortString(font.face, kFaceField);
    w.u8(font.pitch);
    w.u8(font.style);
}

void TTekst::readFont(RecordReader& r) {
    font.color = r.u32();
    font.height = r.i32();
    font.face = r.shortString(kFaceField);
    font.pitch = r.u8();
    font.style = r.u8();
}

// Type byte, name, alignment, angle, anchor x and y, text, point size, font; Wczytaj reads this
// exact order.
void TTekst::SaveToStream(RecordWriter& w) const {
    w.u8(Typ());
    w.shortString(Name(), kMaxNameLength + 1);
    w.u16(alignment);
    w.i32(angle);
    w.i32(x);
    w.i32(y);
    writeText(w);
    w.i32(pointSize);
    writeFont(w);
}

void TTekst::Wczytaj(RecordReader& r) {
    // The type byte is checked first; a wrong type throws with this message before any field is
    // read.
    checkType(r.u8(), QStringLiteral("TTekst.Wczytaj: Zły typ obiektu"));
    SetName(r.shortString(kMaxNameLength + 1));
    alignment = r.u16();
    angle = r.i32();
    x = r.i32();
    y = r.i32();
    readText(r);
    pointSize = r.i32();
    readFont(r);
}

void TTekst::SaveTagged(RecordWriter& w) const {
    // Writes exactly the four tag characters, without the terminating NUL.
    auto tag = [&](const char* t) { w.bytes(QByteArray(t, 4)); };
    tag("#PO#");
    tag("#01#");
    w.u8(Typ());
    tag("#02#");
    w.shortString(Name(), kMaxNameLength + 1);
    tag("#03#");
    w.u16(alignment);
    tag("#04#");
    w.i32(angle);
    tag("#05#");
    w.i32(x);
    tag("#06#");
    w.i32(y);
    tag("#07#");
    writeText(w);
    tag("#08#");
    w.i32(pointSize);
    tag("#09#");
    writeFont(w);
    tag("#KO#");
}

void TTekst::WczytajF(RecordReader& r) {
    // Only the opening tag is compared; every later tag, including the closing one, is read and
    // dropped unchecked.
    if (r.bytes(4) != "#PO#") throw EPodst(QStringLiteral("TTekst.WczytajF: Zły kod początkowy"));
    r.bytes(4);
    checkType(r.u8(), QStringLiteral("TTekst.WczytajF: Zły typ obiektu"));
    r.bytes(4);
    SetName(r.shortString(kMaxNameLength + 1));
    r.bytes(4);
    alignment = r.u16();
    r.bytes(4);
    angle = r.i32();
    r.bytes(4);
    x = r.i32();
    r.bytes(4);
    y = r.i32();
    r.bytes(4);
    readText(r);
    r.bytes(4);
    pointSize = r.i32();
    r.bytes(4);
    readFont(r);
    r.bytes(4);
}

}  // namespace drawing
