#include "presentation/pages/PageLook.h"

#include <QPainter>

#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>

#include "presentation/PresentationState.h"

namespace presentation {

namespace {
QString langText(const char* text) { return platform::fromCp1250(lang::copyText(text)); }
}  // namespace

PageTexts fillPageTextsFromLanguage() {
    using namespace lang::plotra;
    PageTexts t;
    t.DepthIs = langText(LuGRAPH[0]);
    t.DepthToReferenceM = langText(LuGRAPH[1]);
    t.DepthToReferenceFt = langText(LuGRAPH[2]);
    for (std::size_t i = 0; i < t.DutchDepthTitles.size(); ++i) t.DutchDepthTitles[i] = langText(LuGraph_DutchStd[i]);
    t.DissListDepth = langText(LuDissgraf[0]);
    t.DissDrawForDepth = langText(LuDissgraf[1]);
    t.DissTimeTitle = langText(LuDissgraf[2]);
    t.DissValueTitle = langText(LuDissgraf[3]);
    t.DissDialogCaption = langText(LfDissgraf[0]);
    t.Ok = langText(LfDissgraf[1]);
    for (std::size_t i = 0; i < t.DutchOptions.size(); ++i) t.DutchOptions[i] = langText(LfDutchOptions[i]);
    for (std::size_t i = 0; i < t.PrintDialog.size(); ++i) t.PrintDialog[i] = langText(LfPrintDialog[i]);
    t.PageCounter = langText(LuButtonSet[0]);
    return t;
}

std::vector<MissingRun> missingRunsFromSamples(const TDaneSondowania& s, int channel) {
    std::vector<MissingRun> runs;
    const float* v = s.channel(channel);
    if (v == nullptr || channel == 0) return runs;
    for (int j = 1; j <= s.Count - 1; ++j) {
        if (!isMissing(v[j - 1])) continue;
        int last = j;
        while (last < s.Count && isMissing(v[last])) ++last;
        runs.push_back(MissingRun{j, last});
        j = last;
    }
    return runs;
}

std::vector<MissingRun> PageLook::missingRuns(const TDaneSondowania& s, int channel) const {
    return MissingRuns ? MissingRuns(channel) : missingRunsFromSamples(s, channel);
}

drawing::TPen channelPen(const PresentationState& st, const PageLook& look, int channel) {
    drawing::TPen pen;
    pen.width = st.Options.LineWidth;
    const bool valid = channel >= 1 && channel <= kChannelCount;
    if (look.ColourPrinting) {
        pen.color = valid ? st.Options.Colours[static_cast<std::size_t>(channel)] : drawing::clBlack;
    } else {
        pen.color = drawing::clBlack;
        if (look.LineStyles && valid)
            pen.style = drawing::penStyleFromByte(look.ChannelLineStyles[static_cast<std::size_t>(channel)]);
    }
    return pen;
}

QString channelCaption(const PresentationState& st, int channel) {
    if (channel < 1 || channel > kChannelCount) return {};
    const auto c = static_cast<std::size_t>(channel);
    return platform::fromCp1250(st.Settings.Symbols[c]) + QStringLiteral(" [") +
           platform::fromCp1250(st.Settings.Units[c]) + QStringLiteral("]");
}

QImage defaultFlagGlyph(bool system) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QColor colour = system ? QColor(255, 0, 0) : QColor(0, 0, 255);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(2, 1, 2, 15);
    p.fillRect(QRect(3, 2, 11, 7), colour);
    return image;
}

}  // namespace presentation
