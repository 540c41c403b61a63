/*
 * Draws and measures text that carries a small set of RTF-like control words, switching the canvas
 * font per character. Renderer walks the string once, keeping the caller's font as the base and a
 * current font plus vertical offset that control words change. Each plain character is drawn with
 * the current font and advances the position by its width. The same walk without drawing yields
 * the width, which a writing run uses first to shift centred and right-aligned text. The canvas
 * font and alignment are put back before returning.
 */
#include "drawing/RichText.h"

#include <cmath>
#include <optional>

#include "drawing/Canvas.h"
#include "drawing/TextFields.h"
#include "platform/Numbers.h"

namespace drawing {

namespace {

const char* const kFaces[16] = {
    "Times New Roman", "Arial", "Courier New", "Symbol", "", "", "", "", "", "", "", "", "", "", "", ""};

// Red goes in the low byte, so rgb(0, 0, 128) packs to 0x800000.
constexpr TColor rgb(int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); }
constexpr TColor kColours[16] = {rgb(0, 0, 0),     rgb(0, 0, 255),   rgb(0, 255, 255),   rgb(0, 255, 0),
                                 rgb(255, 0, 255), rgb(255, 0, 0),   rgb(255, 255, 0),   rgb(255, 255, 255),
                                 rgb(0, 0, 128),   rgb(0, 128, 128), rgb(0, 128, 0),     rgb(128, 0, 128),
                                 rgb(128, 0, 0),   rgb(128, 128, 0), rgb(128, 128, 128), rgb(192, 192, 192)};
// Sizes and shifts are percentages of the base font height.
constexpr int kSubSize = 70, kSubDrop = 16, kSuperSize = 70, kSuperRise = 50;

// Under the default rounding mode nearbyint sends halves to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

std::optional<int> number(const QString& s) {
    const auto v = platform::parseInt(s.toStdString());
    // A value outside the int range is handled like an unparseable one, so the control word is
    // ignored.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return static_cast<int>(*v);
}

struct RunFont {
    TFontDesc font;
    int offset = 0;
};

class Renderer {
public:
    Renderer(TCanvas& c, bool write) : c_(c), write_(write) {}

    int run(int x, int y, const QString& input) {
        const TFontDesc saved = c_.font;
        const uint16_t savedAlign = c_.textAlign;
        bottom_ = isBottom(c_.textAlign);
        base_ = RunFont{c_.font, 0};
        int start = x;
        if (write_ && (isCentred(savedAlign) || isRight(savedAlign))) {
            Renderer measure(c_, false);
            const int w = measure.run(0, 0, input);
            // With x = 100 and a measured width of 40, centred text starts at 80 and right-aligned
            // text at 60.
            start = isCentred(savedAlign) ? x - w / 2 : x - w;
        }
        // Horizontal alignment is already folded into start, so characters are drawn left-aligned,
        // keeping only the bottom flag that decides where vertical offsets are measured from.
        c_.textAlign = bottom_ ? kAlignBottom : 0;
        cur_ = base_;
        int pos = start;
        QString text = input;
        while (!text.isEmpty()) {
            QString token;
            if (text.startsWith(QStringLiteral("{\\"))) {
                text.clear();
                cur_ = base_;
            } else if (text.startsWith(QStringLiteral("}{"))) {
                text.remove(0, 2);
                cur_ = base_;
            } else if (text.startsWith(QStringLiteral("\\\\"))) {
                token = QStringLiteral("\\");
                text.remove(0, 2);
            } else if (text.startsWith(QChar('\\'))) {
                // A backslash opens a control run up to the next space; chained words such as \b\i
                // are applied one by one, and the run itself draws nothing.
                const QString run = CutField(text, QChar(' '));
                for (const QString& word : run.mid(1).split(QChar('\\'))) control(word);
            } else {
                token = text.left(1);
                text.remove(0, 1);
            }
            if (token.isEmpty()) continue;
            c_.font = cur_.font;
            if (write_) c_.textOut(pos, y + cur_.offset, token);
            pos += c_.textWidth(token);
        }
        c_.font = saved;
        c_.textAlign = savedAlign;
        // The advance from start, which is the width of the drawn text.
        return pos - start;
    }

private:
    void control(const QString& w) {
        // fs is tested before the lone f, so fs24 sets the height rather than a face.
        if (w.startsWith(QStringLiteral("fs"))) {
            if (auto n = number(w.mid(2))) cur_.font.height = *n;
        } else if (w.startsWith(QStringLiteral("cf"))) {
            if (auto n = number(w.mid(2)); n && *n >= 1 && *n <= 16) cur_.font.color = kColours[*n - 1];
        } else if (w.startsWith(QChar('f'))) {
            // Only the first digit indexes the face table, so f12 selects entry 1.
            if (w.size() >= 2 && w[1].isDigit() && w[1].unicode() < 0x80)
                cur_.font.face = QString::fromLatin1(kFaces[w[1].unicode() - '0']);
        } else if (w == QStringLiteral("i")) {
            cur_.font.style |= kItalic;
        } else if (w == QStringLiteral("b")) {
            cur_.font.style |= kBold;
        } else if (w == QStringLiteral("ul")) {
            cur_.font.style |= kUnderline;
        } else if (w == QStringLiteral("sub")) {
            // For a base height of 20, subscript gets height 14 and offset -2, or -9 when offsets
            // are not measured from the bottom; superscript gets height 14 and offset 10, or 3.
            cur_.font.height = roundEven(base_.font.height * kSubSize / 100.0);
            cur_.offset = -roundEven(cur_.font.height * kSubDrop / 100.0);
            if (!bottom_) cur_.offset -= cur_.font.height / 2;
        } else if (w == QStringLiteral("super")) {
            cur_.font.height = roundEven(base_.font.height * kSuperSize / 100.0);
            cur_.offset = roundEven(base_.font.height * kSuperRise / 100.0);
            if (!bottom_) cur_.offset -= cur_.font.height / 2;
        } else if (w == QStringLiteral("plain")) {
            cur_ = base_;
        }
    }

    TCanvas& c_;
    bool write_;
    bool bottom_ = false;
    RunFont base_;
    RunFont cur_;
};

}  // namespace

int RtfTextOut(TCanvas& canvas, int x, int y, const QString& text) { return Renderer(canvas, true).run(x, y, text); }

int RtfTextWidth(TCanvas& canvas, const QString& text) { return Renderer(canvas, false).run(0, 0, text); }

}  // namespace drawing
