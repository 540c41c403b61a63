#include "drawing/PageFonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Cp1250.h"

namespace drawing {

namespace {

const QString kSans = QStringLiteral("Liberation Sans");
const QString kSerif = QStringLiteral("Liberation Serif");
const QString kMono = QStringLiteral("Liberation Mono");

// Unicode characters shown by the symbol font's codes 0x20..0xFF (0 where the code shows the same
// character as in the text's own code page).
char16_t symbolChar(unsigned code) {
    static const char16_t upper[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399,
                                       0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1,
                                       0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
    static const char16_t lower[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9,
                                       0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1,
                                       0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};
    if (code >= 'A' && code <= 'Z') return upper[code - 'A'];
    if (code >= 'a' && code <= 'z') return lower[code - 'a'];
    switch (code) {
    case 0x22: return 0x2200;
    case 0x24: return 0x2203;
    case 0x27: return 0x220B;
    case 0x2A: return 0x2217;
    case 0x2D: return 0x2212;
    case 0x40: return 0x2245;
    case 0x5C: return 0x2234;
    case 0x5E: return 0x22A5;
    case 0x60: return 0x203E;
    case 0x7E: return 0x223C;
    case 0xA1: return 0x3D2;
    case 0xA2: return 0x2032;
    case 0xA3: return 0x2264;
    case 0xA4: return 0x2044;
    case 0xA5: return 0x221E;
    case 0xA6: return 0x192;
    case 0xA7: return 0x2663;
    case 0xA8: return 0x2666;
    case 0xA9: return 0x2665;
    case 0xAA: return 0x2660;
    case 0xAB: return 0x2194;
    case 0xAC: return 0x2190;
    case 0xAD: return 0x2191;
    case 0xAE: return 0x2192;
    case 0xAF: return 0x2193;
    case 0xB0: return 0xB0;
    case 0xB1: return 0xB1;
    case 0xB2: return 0x2033;
    case 0xB3: return 0x2265;
    case 0xB4: return 0xD7;
    case 0xB5: return 0x221D;
    case 0xB6: return 0x2202;
    case 0xB7: return 0x2022;
    case 0xB8: return 0xF7;
    case 0xB9: return 0x2260;
    case 0xBA: return 0x2261;
    case 0xBB: return 0x2248;
    case 0xBC: return 0x2026;
    case 0xC0: return 0x2135;
    case 0xC1: return 0x2111;
    case 0xC2: return 0x211C;
    case 0xC3: return 0x2118;
    case 0xC4: return 0x2297;
    case 0xC5: return 0x2295;
    case 0xC6: return 0x2205;
    case 0xC7: return 0x2229;
    case 0xC8: return 0x222A;
    case 0xC9: return 0x2283;
    case 0xCA: return 0x2287;
    case 0xCB: return 0x2284;
    case 0xCC: return 0x2282;
    case 0xCD: return 0x2286;
    case 0xCE: return 0x2208;
    case 0xCF: return 0x2209;
    case 0xD0: return 0x2220;
    case 0xD1: return 0x2207;
    case 0xD5: return 0x220F;
    case 0xD6: return 0x221A;
    case 0xD7: return 0x22C5;
    case 0xD8: return 0xAC;
    case 0xD9: return 0x2227;
    case 0xDA: return 0x2228;
    case 0xDB: return 0x21D4;
    case 0xDC: return 0x21D0;
    case 0xDD: return 0x21D1;
    case 0xDE: return 0x21D2;
    case 0xDF: return 0x21D3;
    case 0xE0: return 0x25CA;
    case 0xE5: return 0x2211;
    case 0xF2: return 0x222B;
    default: return 0;
    }
}

// Cell height (ascent + descent) of a face at pixel size 1000, per face and style; remembered per
// thread, as the caches below.
double cellPer1000(const QFont& base) {
    thread_local QHash<QString, double> cache;
    const QString key = base.family() + QChar('|') + QString::number(base.bold()) + QString::number(base.italic());
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    QFont probe(base);
    probe.setPixelSize(1000);
    const QFontMetricsF fm(probe);
    double cell = fm.ascent() + fm.descent();
    if (!(cell > 0)) cell = 1000;
    cache.insert(key, cell);
    return cell;
}

}  // namespace

QString resolvedFace(const QString& requested) {
    const QString f = requested.trimmed().toLower();
    if (f.startsWith(QStringLiteral("liberation "))) return requested.trimmed();
    if (f.startsWith(QStringLiteral("times")) || f == QStringLiteral("ms serif") || f == QStringLiteral("serif") ||
        f == QStringLiteral("symbol") || f.startsWith(QStringLiteral("georgia")))
        return kSerif;
    if (f.startsWith(QStringLiteral("courier")) || f == QStringLiteral("monospace") ||
        f.startsWith(QStringLiteral("lucida console")))
        return kMono;
    return kSans;
}

bool isSymbolFace(const QString& requested) {
    return requested.trimmed().compare(QStringLiteral("symbol"), Qt::CaseInsensitive) == 0;
}

QString symbolToUnicode(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        unsigned code = ch.unicode();
        if (code >= 0x80) {
            const std::string b = platform::toCp1250(QString(ch));
            code = b.size() == 1 ? static_cast<uint8_t>(b[0]) : 0;
        }
        const char16_t mapped = code >= 0x20 ? symbolChar(code) : 0;
        out += mapped ? QChar(mapped) : ch;
    }
    return out;
}

namespace {

// What a page font and a text's width depend on: face, style and height. A page asks for the key of
// the same font for label after label, so the key last made is kept with the font it was made for.
QString fontKey(const TFontDesc& desc) {
    struct LastKey {
        QString face;
        uint8_t style = 0;
        int32_t height = 0;
        QString key;
    };
    thread_local LastKey last;
    const int32_t height = std::abs(desc.height);
    if (last.key.isEmpty() || desc.style != last.style || height != last.height || desc.face != last.face) {
        last.key = desc.face + QChar('|') + QString::number(desc.style) + QChar('|') + QString::number(height);
        last.face = desc.face;
        last.style = desc.style;
        last.height = height;
    }
    return last.key;
}

// A page draws the same few fonts and labels again at every paint; building the font and shaping
// the text each time took most of the page's text time. Both caches are per thread (QFont is not
// shared between threads) and start again when they grow large.
constexpr qsizetype kCacheLimit = 4096;

template <typename Value, typename Make>
Value cached(QHash<QString, Value>& cache, const QString& key, Make make) {
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    if (cache.size() >= kCacheLimit) cache.clear();
    return *cache.insert(key, make());
}

// The key of a text in a font, written into `key`: a buffer the caller keeps, so that looking up a
// text measured before allocates nothing.
void makeTextKey(QString& key, const TFontDesc& desc, const QString& text) {
    key.resize(0);
    key += fontKey(desc);
    key += QChar('|');
    key += text;
}

QFont makePageFont(const TFontDesc& desc) {
    QFont f(resolvedFace(desc.face));
    f.setBold((desc.style & kBold) != 0);
    f.setItalic((desc.style & kItalic) != 0);
    f.setUnderline((desc.style & kUnderline) != 0);
    f.setStrikeOut((desc.style & kStrikeOut) != 0);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    const double cell = std::abs(static_cast<double>(desc.height)) * kTextOversample;
    const int px = static_cast<int>(std::lround(cell * 1000.0 / cellPer1000(f)));
    f.setPixelSize(std::max(1, px));
    return f;
}

}  // namespace

QFont pageFont(const TFontDesc& desc) {
    thread_local QHash<QString, QFont> fonts;
    return cached(fonts, fontKey(desc), [&] { return makePageFont(desc); });
}

QString pageText(const TFontDesc& desc, const QString& text) {
    return isSymbolFace(desc.face) ? symbolToUnicode(text) : text;
}

namespace {

// The widths of the texts measured last, in a table of fixed size. A page measures the same labels
// again at every paint; a new text takes the place of the one used longest ago among the few it may
// go to, without allocating anything: a long session (or a fuzzer) meets new label texts all the
// time, and the table neither grows nor gives memory back for them. Longer texts (titles), of which
// a page has few, are kept by their whole key in a table that starts again when it grows large.
class WidthTable {
public:
    static constexpr std::size_t kSets = 256;
    static constexpr std::size_t kWays = 4;
    static constexpr qsizetype kLongest = 48;

    // The width of the text in the font, measured when it is not in the table.
    double advance(const TFontDesc& desc, const QString& text) {
        if (text.size() > kLongest) {
            makeTextKey(longKey_, desc, text);
            return cached(longTexts_, longKey_, [&] { return measure(desc, text); });
        }
        const int32_t height = std::abs(desc.height);
        if (slots_.empty()) slots_.resize(kSets * kWays);
        Slot* set = &slots_[(qHashMulti(0, desc.face, desc.style, height, text) % kSets) * kWays];
        const auto n = static_cast<std::size_t>(text.size());
        Slot* oldest = set;
        for (Slot* s = set; s != set + kWays; ++s) {
            if (s->used && s->length == n && s->height == height && s->style == desc.style && s->face == desc.face &&
                std::equal(s->text, s->text + n, text.utf16())) {
                s->lastUse = ++uses_;
                return s->advance;
            }
            if (s->lastUse < oldest->lastUse) oldest = s;
        }
        const double advance = byCharacter(text) ? characterSum(desc, height, text) : measure(desc, text);
        Slot& s = *oldest;
        s.used = true;
        s.lastUse = ++uses_;
        s.face = desc.face;
        s.style = desc.style;
        s.height = height;
        s.length = n;
        std::copy(text.utf16(), text.utf16() + n, s.text);
        s.advance = advance;
        return advance;
    }

private:
    static double measure(const TFontDesc& desc, const QString& text) {
        return QFontMetricsF(pageFont(desc)).horizontalAdvance(pageText(desc, text));
    }

    // Numbers: a text of these characters is as wide as its characters one by one, as the page fonts
    // are set without kerning and join none of them into one glyph (each advance is a whole number of
    // 64ths, so the sum is exact). A new number is then measured without shaping it.
    static constexpr char kByCharacter[] = "0123456789 .,-+Eex";
    static bool byCharacter(const QString& text) {
        for (QChar c : text)
            if (c.unicode() >= 0x80 || std::char_traits<char>::find(kByCharacter, sizeof kByCharacter - 1,
                                                                      static_cast<char>(c.unicode())) == nullptr)
                return false;
        return true;
    }

    // The sum of the characters' widths in the font, each measured once per font.
    double characterSum(const TFontDesc& desc, int32_t height, const QString& text) {
        CharWidths* font = nullptr;
        for (CharWidths& f : fonts_)
            if (f.height == height && f.style == desc.style && f.face == desc.face) font = &f;
        if (font == nullptr) {
            // The texts of a symbol face are mapped to other characters first: measured whole.
            if (isSymbolFace(desc.face)) return measure(desc, text);
            if (fonts_.size() >= kFonts) fonts_.clear();
            font = &fonts_.emplace_back();
            font->face = desc.face;
            font->style = desc.style;
            font->height = height;
            font->advance.fill(-1);
        }
        double sum = 0;
        for (QChar c : text) {
            double& a = font->advance[c.unicode()];
            if (a < 0) a = measure(desc, QString(c));
            sum += a;
        }
        return sum;
    }

    struct Slot {
        bool used = false;
        uint64_t lastUse = 0;
        QString face;
        uint8_t style = 0;
        int32_t height = 0;
        std::size_t length = 0;
        char16_t text[kLongest];
        double advance = 0;
    };
    struct CharWidths {
        QString face;
        uint8_t style = 0;
        int32_t height = 0;
        std::array<double, 128> advance;  // -1: not measured yet
    };
    static constexpr std::size_t kFonts = 32;

    std::vector<Slot> slots_;
    std::vector<CharWidths> fonts_;
    uint64_t uses_ = 0;
    QHash<QString, double> longTexts_;
    QString longKey_;
};

}  // namespace

QSizeF pageTextExtent(const TFontDesc& desc, const QString& text) {
    thread_local WidthTable widths;
    const double advance = widths.advance(desc, text);
    return QSizeF(advance / kTextOversample, std::abs(static_cast<double>(desc.height)));
}

double pageFontAscent(const TFontDesc& desc) {
    const QFontMetricsF fm(pageFont(desc));
    const double cell = fm.ascent() + fm.descent();
    return cell > 0 ? std::abs(static_cast<double>(desc.height)) * fm.ascent() / cell : 0.0;
}

namespace {

// One line of left-to-right text without control characters: laid out as QPainter::drawText sets it.
bool isPlainLine(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || c.unicode() >= 0x0590) return false;
    return true;
}

std::shared_ptr<const QTextLayout> layOut(const QFont& font, const QString& shown) {
    auto layout = std::make_shared<QTextLayout>(shown, font);
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) line.setNumColumns(static_cast<int>(shown.size()));
    layout->endLayout();
    return layout;
}

}  // namespace

std::shared_ptr<const QTextLayout> pageTextLayout(const TFontDesc& desc, const QString& text) {
    // Underline and strike-out lines are drawn otherwise by a layout than by drawText.
    if (desc.style & (kUnderline | kStrikeOut)) return nullptr;
    const QString shown = pageText(desc, text);
    if (shown.isEmpty() || !isPlainLine(shown)) return nullptr;
    thread_local QHash<QString, std::shared_ptr<const QTextLayout>> layouts;
    thread_local QString key;
    makeTextKey(key, desc, shown);
    return cached(layouts, key, [&] { return layOut(pageFont(desc), shown); });
}

TFontDesc DefaultTextFont() {
    TFontDesc f;
    f.face = QStringLiteral("Times New Roman");
    f.height = 40;
    return f;
}

}  // namespace drawing
