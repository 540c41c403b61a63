// Text objects: layout by alignment and angle, drawing state, pinned font metrics and rich text.
#include <gtest/gtest.h>
#include <QFontInfo>
#include <QFontMetricsF>

#include <cmath>

#include "RecordingCanvas.h"
#include "drawing/PageFonts.h"
#include "drawing/RichText.h"
#include "drawing/TextObject.h"

using namespace drawing;
using drawing::test::Primitive;
using drawing::test::RecordingCanvas;

namespace {

// Rounds the width that pageTextExtent gives for the object's text in its own font to the nearest
// whole page unit, so that layout expectations can be built from it.
int widthOf(const TTekst& t) {
    TFontDesc f = t.font;
    return static_cast<int>(std::lround(pageTextExtent(f, t.text).width()));
}

}  // namespace

TEST(PageFonts, FacesArePinnedAndMetricsAreFixed) {
    EXPECT_EQ(resolvedFace(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(resolvedFace(QStringLiteral("Arial CE")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(resolvedFace(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(resolvedFace(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    // The pinned face is the family the system actually supplies for pageFont, not just the name
    // that resolvedFace returns.
    EXPECT_EQ(QFontInfo(pageFont(TFontDesc{QStringLiteral("Arial")})).family(), QStringLiteral("Liberation Sans"));
    // Liberation Sans: "x" advances half an em; the cell (ascent + descent) is 2288/2048 em.
    TFontDesc f;
    f.face = QStringLiteral("Arial");
    f.height = 400;
    // Two "x"s advance one em, and a cell of 400 units is 2288/2048 em, so the expected width is
    // 400 × 2048 / 2288 ≈ 358.04 units.
    EXPECT_NEAR(pageTextExtent(f, QStringLiteral("xx")).width(), 400 * 2048.0 / 2288.0, 1.0);
    EXPECT_EQ(pageTextExtent(f, QStringLiteral("xx")).height(), 400);
}

// Text widths are kept in a table of fixed size: a text measured again after many others took the
// table's places, a text beside one of another font or style, and a text longer than the table's
// places hold all measure as the font measures them.
TEST(PageFonts, TextWidthsAreThoseOfTheFontWhateverWasMeasuredBefore) {
    // This is the reference width: the page font's own metrics for the text as pageText renders
    // it, divided by kTextOversample, with no table involved.
    const auto direct = [](const TFontDesc& f, const QString& text) {
        return QFontMetricsF(pageFont(f)).horizontalAdvance(pageText(f, text)) / kTextOversample;
    };
    TFontDesc sans;
    sans.face = QStringLiteral("Arial");
    sans.height = 28;
    TFontDesc bold = sans;
    bold.style = kBold;
    TFontDesc taller = sans;
    taller.height = -56;
    TFontDesc serif = sans;
    serif.face = QStringLiteral("Times New Roman");
    TFontDesc symbol = sans;
    symbol.face = QStringLiteral("Symbol");
    // The first case is longer than a table place holds, and its 48-character prefix is the second
    // case.
    const QString longText = QStringLiteral("A text longer than any that the table keeps, measured every time");
    const struct {
        TFontDesc font;
        QString text;
    } cases[] = {{sans, QStringLiteral("12.5")},
                 {bold, QStringLiteral("12.5")},
                 {taller, QStringLiteral("12.5")},
                 {serif, QStringLiteral("12.5")},
                 {symbol, QStringLiteral("abf")},
                 {sans, QStringLiteral("abf")},
                 {sans, QString()},
                 {sans, longText},
                 {sans, longText.left(48)}};
    // The second round measures every case again after the 5000 numbers below have pushed it out
    // of the table, so cached and freshly measured widths must both match.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases)
            EXPECT_EQ(pageTextExtent(c.font, c.text).width(), direct(c.font, c.text)) << c.text.toStdString();
        // Many more texts than the table has places: each of the texts above loses its place.
        for (int i = 0; i < 5000; ++i) {
            // Steps of 0.25 give 5000 distinct texts, from "0" to "1249.75".
            const QString text = QString::number(i * 0.25);
            // ASSERT stops at the first mismatch instead of reporting thousands.
            ASSERT_EQ(pageTextExtent(sans, text).width(), direct(sans, text)) << i;
        }
    }
}

// Numbers are measured character by character: every pair of their characters, and longer numbers, in
// every pinned face and style at several heights, is as wide as the font shapes it, whether its
// characters were measured before in that font or not.
TEST(PageFonts, NumbersAreAsWideAsTheFontShapesThem) {
    const auto direct = [](const TFontDesc& f, const QString& text) {
        return QFontMetricsF(pageFont(f)).horizontalAdvance(pageText(f, text)) / kTextOversample;
    };
    // These are 18 characters, so each font is checked on 324 ordered pairs, including a character
    // beside itself.
    const QString chars = QStringLiteral("0123456789 .,-+Eex");
    const QString numbers[] = {QStringLiteral("-1.2346E5"), QStringLiteral("0.000123460"), QStringLiteral("  12,5 "),
                               QStringLiteral("1e-5 x 3"), QStringLiteral("+7"), QStringLiteral("9999.0")};
    // Three faces, four styles and six heights give 72 fonts, each a font in which none of these
    // characters has been measured before.
    for (const char* face : {"Arial", "Times New Roman", "Courier New"})
        for (uint8_t style : {uint8_t(0), uint8_t(kBold), uint8_t(kItalic), uint8_t(kBold | kItalic)})
            for (int height : {10, 26, 28, -30, 40, 117}) {
                TFontDesc f;
                f.face = QString::fromLatin1(face);
                f.style = style;
                f.height = height;
                // This labels each failure with the face, style and height that produced it.
                const std::string what = std::string(face) + " " + std::to_string(style) + " " + std::to_string(height);
                // Numbers first, while none of their characters was measured alone in this font.
                for (const QString& n : numbers) ASSERT_EQ(pageTextExtent(f, n).width(), direct(f, n)) << what;
                for (QChar a : chars)
                    for (QChar b : chars) {
                        const QString text = QString(a) + b;
                        ASSERT_EQ(pageTextExtent(f, text).width(), direct(f, text)) << what << " " << text.toStdString();
                    }
            }
}

TEST(PageFonts, SymbolTextIsMappedToUnicode) {
    // Letters map to Greek; the space and the digit in "W 1" pass through unchanged.
    EXPECT_EQ(symbolToUnicode(QStringLiteral("abf")), QString::fromUtf8("αβφ"));
    EXPECT_EQ(symbolToUnicode(QStringLiteral("W 1")), QString::fromUtf8("Ω 1"));
    EXPECT_EQ(pageText(TFontDesc{QStringLiteral("Symbol")}, QStringLiteral("s")), QString::fromUtf8("σ"));
    // pageText maps only text set in the Symbol face.
    EXPECT_EQ(pageText(TFontDesc{QStringLiteral("Arial")}, QStringLiteral("s")), QStringLiteral("s"));
}

TEST(Text, NewTextTakesTheDefaultFont) {
    TTekst t(0, 0, QStringLiteral("x"));
    EXPECT_EQ(t.font.face, QStringLiteral("Times New Roman"));
    EXPECT_EQ(t.font.height, 40);
    EXPECT_EQ(t.alignment, kAlignBottom);
    EXPECT_EQ(t.Name(), QStringLiteral("Txt_"));
}

// The box is placed around the anchor at (500, 300), with the default height of 40. Without
// kAlignBottom the box lies above the anchor, and with it the box lies below. Centring uses w / 2
// rounded down, so a width of 101 gives Left 450 and Right 551.
TEST(Text, LayoutByAlignment) {
    TTekst t(500, 300, QStringLiteral("Sample"));
    t.font.face = QStringLiteral("Arial");
    const int w = widthOf(t);
    const int h = 40;
    const struct {
        uint16_t align;
        TRect rect;
    } cases[] = {
        {kAlignCenter, TRect{500 - w / 2, 300 - h, 500 - w / 2 + w, 300}},
        {kAlignCenter | kAlignBottom, TRect{500 - w / 2, 300, 500 - w / 2 + w, 300 + h}},
        {kAlignRight, TRect{500 - w, 300 - h, 500, 300}},
        {kAlignLeft | kAlignBottom, TRect{500, 300, 500 + w, 300 + h}},
    };
    // One canvas serves every case, so each Layout must leave it as it found it.
    RecordingCanvas c;
    for (const auto& k : cases) {
        t.alignment = k.align;
        t.Layout(c);
        EXPECT_EQ(t.rect, k.rect) << k.align;
    }
    EXPECT_EQ(c.font, TFontDesc{});  // the canvas font is put back
}

TEST(Text, LayoutOfARotatedText) {
    TTekst t(0, 0, QStringLiteral("Rotated"));
    // No alignment flags are set, so the box is placed from the anchor alone.
    t.alignment = 0;
    t.SetAngle(90);
    RecordingCanvas c;
    t.Layout(c);
    const int W = widthOf(t);
    const int h = 40;
    // Expected values repeat the layout's use of 3.14 and its truncation. sin(1.57) ≈ 0.9999997,
    // so for W = 100 the Bottom is trunc(99.99997) = 99, not 100. cos(1.57) ≈ 0.0008, which makes
    // Right 0 for W + h = 140, and makes Left −39 instead of −40.
    const double r = 90 * 3.14 / 180;
    EXPECT_EQ(t.rect.Bottom, 0 + static_cast<int>(std::trunc(std::sin(r) * W)));
    EXPECT_EQ(t.rect.Top, -h);
    EXPECT_EQ(t.rect.Right, 0 + static_cast<int>(std::trunc(std::cos(r) * W + std::cos(r) * h)));
    EXPECT_EQ(t.rect.Left, -static_cast<int>(std::trunc(std::sin(r) * h)));
}

TEST(Text, DrawSetsFontAlignmentAndEscapement) {
    TTekst t(10, 20, QStringLiteral("tilted"));
    t.SetAngle(45);
    // The angle is stored in tenths of a degree.
    EXPECT_EQ(t.angle, 450);
    EXPECT_EQ(t.GetAngle(), 45);
    t.font.color = 0xFF;
    t.font.style = kBold;
    t.alignment = kAlignCenter;
    RecordingCanvas c;
    // This is a non-default alignment on the canvas, to show that Draw restores it afterwards.
    c.textAlign = kAlignRight;
    t.Draw(c);
    const auto texts = c.of(Primitive::Text);
    ASSERT_EQ(texts.size(), 1u);
    // The recorded escapement is the stored angle negated.
    EXPECT_EQ(texts[0].font.escapement, -450);
    EXPECT_EQ(texts[0].font.color, 0xFFu);
    EXPECT_EQ(texts[0].font.style, kBold);
    EXPECT_EQ(texts[0].align, kAlignCenter);
    EXPECT_EQ(texts[0].bkMode, kTransparent);
    EXPECT_EQ(texts[0].points[0], QPoint(10, 20));
    EXPECT_EQ(c.textAlign, kAlignRight);
    EXPECT_EQ(c.font, TFontDesc{});
}

// Unrotated texts are set in the page's character set, which the canvas carries; rotated texts are
// left in the canvas font's own set.
TEST(Text, UnrotatedTextTakesTheCanvasCharacterSet) {
    TTekst flat(0, 0, QStringLiteral("flat"));
    TTekst tilted(0, 0, QStringLiteral("tilted"));
    tilted.SetAngle(90);
    RecordingCanvas c;
    // 238 stands for the page's character set carried by the canvas; the rotated text keeps
    // charset 1, the canvas font's own set.
    c.textCharset = 238;
    flat.Draw(c);
    tilted.Draw(c);
    const auto texts = c.of(Primitive::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].font.charset, 238);
    EXPECT_EQ(texts[1].font.charset, 1);
    EXPECT_EQ(c.font.charset, 1);  // the canvas's font is given back
}

TEST(Text, MoveAndAnchor) {
    TTekst t(10, 20, QStringLiteral("m"));
    t.rect = TRect{0, 0, 5, 5};
    t.Move(3, -4);
    EXPECT_EQ(t.x, 13);
    EXPECT_EQ(t.y, 16);
    // Move shifts the anchor and the box by the same (3, −4), so the box (0, 0, 5, 5) becomes (3,
    // −4, 8, 1).
    EXPECT_EQ(t.rect, (TRect{3, -4, 8, 1}));
    // SetAnchor sets the anchor directly rather than shifting it, with no offset added.
    t.SetAnchor(1, 2);
    EXPECT_EQ(QPoint(t.x, t.y), QPoint(1, 2));
    TTekst copy(0, 0, QString());
    // The flag is set only on the source, to show that Assign copies the text but not richText.
    t.richText = true;
    copy.Assign(t);
    EXPECT_EQ(copy.text, QStringLiteral("m"));
    EXPECT_FALSE(copy.richText);
}

TEST(RichText, ControlRunsChangeTheFont) {
    RecordingCanvas c;
    c.font.height = 40;
    // In the string a\b c, \b turns bold on, and the space after it ends the control word without
    // being drawn.
    RtfTextOut(c, 0, 0, QStringLiteral("a\\b c"));
    const auto texts = c.of(Primitive::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("a"));
    EXPECT_EQ(texts[0].font.style, 0);
    EXPECT_EQ(texts[1].text, QStringLiteral("c"));
    EXPECT_EQ(texts[1].font.style, kBold);
    // Each run starts where the previous run's advance, measured by the canvas, ends.
    EXPECT_EQ(texts[1].points[0].x(), c.textWidth(QStringLiteral("a")));
    EXPECT_EQ(c.font.style, 0);  // put back
}

TEST(RichText, TokenTable) {
    struct Case {
        const char* input;
        QStringList texts;
    } cases[] = {
        {"a\\\\b", {"a", "\\", "b"}},
        {"x}{y", {"x", "y"}},
        {"x{\\rest dropped", {"x"}},
        {"\\plain z", {"z"}},
    };
    for (const Case& k : cases) {
        // A fresh canvas keeps texts() to this input's runs only.
        RecordingCanvas c;
        RtfTextOut(c, 0, 0, QString::fromLatin1(k.input));
        EXPECT_EQ(c.texts(), k.texts) << k.input;
    }
}

TEST(RichText, ColoursFacesSizesAndScripts) {
    RecordingCanvas c;
    c.font.height = 100;
    c.font.color = 0x010203;
    // \fs50 gives a height of 50 as written, and \plain returns the font to the canvas's height of
    // 100 before \sub or \super scales it down to 70.
    RtfTextOut(c, 0, 0, QStringLiteral("\\cf6\\f3\\fs50 a\\cf17 b\\plain\\sub c\\plain\\super d"));
    const auto t = c.of(Primitive::Text);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].font.color, 0x0000FFu);  // red
    EXPECT_EQ(t[0].font.face, QStringLiteral("Symbol"));
    EXPECT_EQ(t[0].font.height, 50);
    EXPECT_EQ(t[1].font.color, 0x0000FFu);  // cf17 leaves the colour
    EXPECT_EQ(t[2].font.height, 70);
    EXPECT_EQ(t[2].points[0].y(), -11 - 35);  // drop 16 % of 70, and half the height for top alignment
    EXPECT_EQ(t[3].font.height, 70);
    // The superscript's y of 15 is 50 above the anchor less the same half height of 35.
    EXPECT_EQ(t[3].points[0].y(), 50 - 35);
}

TEST(RichText, CentredRunStartsHalfItsWidthLeft) {
    RecordingCanvas c;
    c.textAlign = kAlignCenter | kAlignBottom;
    // The width of all the runs, measured before drawing, is what the centred start is taken from.
    const int w = RtfTextWidth(c, QStringLiteral("ab\\b cd"));
    RtfTextOut(c, 1000, 0, QStringLiteral("ab\\b cd"));
    const auto t = c.of(Primitive::Text);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].points[0].x(), 1000 - w / 2);
    // Runs are laid out left to right from that start, so the centre flag is dropped from the
    // alignment each run is drawn with.
    EXPECT_EQ(t[0].align, kAlignBottom);
    EXPECT_EQ(c.textAlign, kAlignCenter | kAlignBottom);
}

TEST(RichText, RichTextObjectMeasuresWithoutControlWords) {
    TTekst plain(0, 0, QStringLiteral("ab"));
    // a\b b draws "a" and then a bold "b"; the tolerance of 2 allows for the bold glyph being
    // slightly wider than the plain one.
    TTekst rich(0, 0, QStringLiteral("a\\b b"));
    rich.richText = true;
    RecordingCanvas c;
    plain.Layout(c);
    rich.Layout(c);
    EXPECT_NEAR(rich.rect.Right - rich.rect.Left, plain.rect.Right - plain.rect.Left, 2);
}
