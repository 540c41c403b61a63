#pragma once
// Fonts of the page. Faces the pages ask for are pinned to the Liberation families (metric twins of
// the usual office faces), so a page measures the same on every machine; "Symbol" text is mapped to
// Unicode and set in the serif face. Text is measured at a fixed page resolution from the font
// alone, whatever device paints it.
#include <QFont>
#include <QSizeF>
#include <QString>
#include <memory>

#include "drawing/Types.h"

class QTextLayout;

namespace drawing {

// The installed face that stands for a requested one ("Arial" -> "Liberation Sans").
QString resolvedFace(const QString& requested);
// True for the symbol face, whose characters are mapped by symbolToUnicode.
bool isSymbolFace(const QString& requested);
// Characters of the symbol font's code page turned into the Unicode characters they show.
QString symbolToUnicode(const QString& text);

// Fonts are made `kTextOversample` times the page size and drawn scaled down by the same factor, so
// that their size is not rounded to whole page units.
constexpr double kTextOversample = 16.0;

// The QFont for a description, sized in oversampled page units (pixel size), without rotation.
QFont pageFont(const TFontDesc& desc);
// The text as it is set in that font (symbol text mapped).
QString pageText(const TFontDesc& desc, const QString& text);
// Width and height of a text in page units (height: the font's cell, ascent plus descent).
QSizeF pageTextExtent(const TFontDesc& desc, const QString& text);
// Ascent of the font in page units.
double pageFontAscent(const TFontDesc& desc);

// The text on one line in its page font, as set (pageText), shaped once per font and text: a page
// draws the same labels at every paint, and shaping took most of their time. Drawn with
// QTextLayout::draw at its line's top, it paints what QPainter::drawText paints at the baseline.
// Null for a text that is not one plain line (control characters, right-to-left script) and for an
// underlined or struck-out font: drawText draws those.
std::shared_ptr<const QTextLayout> pageTextLayout(const TFontDesc& desc, const QString& text);

// The default text font of new text objects.
TFontDesc DefaultTextFont();

}  // namespace drawing
