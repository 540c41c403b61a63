#pragma once
// What the page builders read beside the presentation state: the scale, the layout and look switches
// of the graph option dialogs, the flag glyphs of the main window and the page texts of the language
// library. The main window fills one and hands it to every build.
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

#include <drawing/Types.h>

#include "presentation/model/Channels.h"

namespace presentation {

class TDaneSondowania;

// Colours of the page marks (0x00BBGGRR).
inline constexpr drawing::TColor kPageRed = 0x0000FF;
inline constexpr drawing::TColor kPageBlue = 0xFF0000;
inline constexpr drawing::TColor kPageMaroon = 0x000080;

// The texts the pages show, English until fillPageTextsFromLanguage copies the library's.
struct PageTexts {
    QString DepthIs = QStringLiteral("Depth = ");
    QString DepthToReferenceM = QStringLiteral("Depth in m to Reference");
    QString DepthToReferenceFt = QStringLiteral("Depth in ft to Reference");
    // Dutch page: reference in m, reference in ft, feet without reference.
    std::array<QString, 3> DutchDepthTitles{QStringLiteral("Depth in m to Reference"),
                                            QStringLiteral("Depth in ft to Reference"),
                                            QStringLiteral("Depth in ft to Reference")};
    QString DissListDepth = QStringLiteral(". Depth = ");
    QString DissDrawForDepth = QStringLiteral("Draw dissipation graph for depth ");
    QString DissTimeTitle = QStringLiteral("Time [s]");
    QString DissValueTitle = QStringLiteral("Dissipation [MPa]");
    QString DissDialogCaption = QStringLiteral("Select depth of dissipation test");
    QString Ok = QStringLiteral("OK");
    std::array<QString, 4> DutchOptions{QStringLiteral("Dutch standard options"), QStringLiteral("Left upper graph"),
                                        QStringLiteral("Left lower graph"), QStringLiteral("Right graph")};
    std::array<QString, 3> PrintDialog{QStringLiteral("Print"), QStringLiteral("Print"), QStringLiteral("Copies")};
    QString PageCounter = QStringLiteral("Page ");
};

// Copies the texts above from the program's language library.
PageTexts fillPageTextsFromLanguage();

// A small flag picture for the flag marks: red for system flags, blue for user flags.
QImage defaultFlagGlyph(bool system);

struct PageLook {
    int PageScale = 100;        // 1 : PageScale
    bool UserScale = false;     // the page scale decides the depth window's length
    bool ColumnLayout = false;  // room for the soil column beside the graphs
    bool ColourPrinting = true;
    bool LineStyles = false;
    std::array<uint8_t, kChannelCount + 1> ChannelLineStyles{};  // pen style per channel
    bool DepthInFeet = false;
    int FlagViewMode = 0;  // 0 all, 1 system (codes of 10 and more), 2 user (10 and less), 3 none
    // Glyph 0 marks user flags, glyph 1 system flags (codes above 10).
    std::array<QImage, 2> FlagGlyphs{defaultFlagGlyph(false), defaultFlagGlyph(true)};
    PageTexts Texts;
};

struct PresentationState;
// The pen of a channel's curve: its colour with colour printing, else black in its line style when
// line styles are on (solid otherwise); the common line width.
drawing::TPen channelPen(const PresentationState& st, const PageLook& look, int channel);
// A channel's name on a page: symbol + " [" + unit + "]"; spaced, with a space before and after it (the
// name of a curve's key).
QString channelCaption(const PresentationState& st, int channel, bool spaced = false);

}  // namespace presentation
