/*
 * Turns the presentation state and a page's look into drawing attributes: the pen of a channel's
 * curve, a channel's "symbol [unit]" caption, and a 16×16 default flag image.
 */
#include "presentation/pages/PageLook.h"

#include <QPainter>

#include <platform/Cp1250.h>

#include "presentation/PresentationState.h"

namespace presentation {

drawing::TPen channelPen(const PresentationState& st, const PageLook& look, int channel) {
    drawing::TPen pen;
    pen.width = st.Options.LineWidth;
    // Channels run from 1 to kChannelCount; any other number gets black and no line style.
    const bool valid = channel >= 1 && channel <= kChannelCount;
    if (look.ColourPrinting) {
        pen.color = valid ? st.Options.Colours[static_cast<std::size_t>(channel)] : drawing::clBlack;
    } else {
        // Without colour printing all curves are black and are told apart only by their line
        // styles, when those are switched on.
        pen.color = drawing::clBlack;
        if (look.LineStyles && valid)
            pen.style = drawing::penStyleFromByte(look.ChannelLineStyles[static_cast<std::size_t>(channel)]);
    }
    return pen;
}

QString channelCaption(const PresentationState& st, int channel, bool spaced) {
    // An out-of-range channel gives two spaces when spaced, else an empty caption.
    if (channel < 1 || channel > kChannelCount) return spaced ? QStringLiteral("  ") : QString();
    const auto c = static_cast<std::size_t>(channel);
    // Built in place: a page asks for the caption of every channel it draws.
    const std::string& symbol = st.Settings.Symbols[c];
    const std::string& unit = st.Settings.Units[c];
    QString caption;
    // Room for symbol and unit plus up to five added characters: two spaces, " [" and "]".
    caption.reserve(static_cast<qsizetype>(symbol.size() + unit.size() + 5));
    if (spaced) caption += QLatin1Char(' ');
    // Symbols and units are held as CP1250 bytes and converted while appended.
    platform::appendCp1250(caption, symbol);
    caption += QLatin1String(" [");
    platform::appendCp1250(caption, unit);
    caption += QLatin1Char(']');
    if (spaced) caption += QLatin1Char(' ');
    return caption;
}

QImage defaultFlagGlyph(bool system) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QColor colour = system ? QColor(255, 0, 0) : QColor(0, 0, 255);
    p.setPen(QPen(Qt::black, 1));
    // A black pole at x = 2 from y = 1 to 15, with an 11×7 cloth to its right: red when system,
    // blue otherwise.
    p.drawLine(2, 1, 2, 15);
    p.fillRect(QRect(3, 2, 11, 7), colour);
    return image;
}

}  // namespace presentation
