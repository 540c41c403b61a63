/*
 * Builds the drawing list for one dissipation test page. It draws a logarithmic time axis down the
 * page, a linear value axis along the top, two titles, the test's curve and a page frame. The list
 * is cleared first, and an index outside the tests leaves only the frame. The two choice helpers
 * number the tests from 1 in the same order the page builder indexes them. Unlike the page title,
 * they always print the depth in metres.
 */
#include "presentation/pages/DissipationPage.h"

#include <algorithm>
#include <cmath>

#include <drawing/Axes.h>
#include <drawing/Shapes.h>
#include <drawing/TextObject.h>
#include <platform/Numbers.h>

#include "PageMarks.h"
#include "presentation/PresentationState.h"

namespace presentation {

using namespace drawing;

namespace {
// The lower end of the time axis: one day, in seconds.
constexpr double kLongestTime = 86400;  // s

}  // namespace

void BuildDissipationPage(int k, const PresentationState& st, const PageLook& look, TListaRysowana& list) {
    list.Clear();
    const TPageSetup& p = st.Options.Page;
    const auto& runs = st.DissipationTests.Runs;
    // k is 1-based, matching the numbers DissipationChoiceLines prints.
    if (k >= 1 && k <= static_cast<int>(runs.size())) {
        const DissipationRun& run = runs[static_cast<std::size_t>(k - 1)];
        const int xP = p.LeftMargin + 200;
        const int WP = p.PageWidth - p.LeftMargin - p.RightMargin - 300;
        const int yL = p.BottomMargin + 340;
        const int yU = p.PageHeight - p.TopMargin - 70;

        // Time grows down the page, one decade per major tick.
        auto* time = list.AddNew(std::make_unique<TOsRzeczywistaY>(kLogScale, yU, yL, xP, 1.0, kLongestTime));
        // The axis runs from 1 s at the top to kLongestTime near the lower margin.
        time->SetDecimals(0);
        time->font.height = 30;
        time->SetAutoSkalowanie(false);
        time->SetJednGl(10);
        time->SetMinorDivisions(9);
        time->grid = true;
        time->gridEnd = xP + WP;

        // Max starts at 0, so the range always reaches up to at least 0. For example, values from
        // −5 to −2 give min −5 and max 0.
        double max = 0, min = 10000000;
        // A sample without a value (9999) neither sets the range nor is drawn.
        const auto given = [](float v) { return std::isfinite(v) && !isMissing(v); };
        bool any = false;
        for (float v : run.Values) {
            if (!given(v)) continue;
            any = true;
            max = std::max(max, double(v));
            min = std::min(min, double(v));
        }
        // With no usable sample, min and max are both 0, so the axis spans −0.5..0.5.
        if (!any) min = 0;
        // Values are 32-bit floats of any size: rounded as doubles (halves to even), never as integers.
        double v1 = std::nearbyint(min) - 0.5;
        double v2 = std::nearbyint(max) + 0.5;
        saneRange(v1, v2);
        auto* value = list.AddNew(std::make_unique<TOsRzeczywistaX>(kLinearScale, xP, xP + WP, yU, v1, v2));
        value->SetOpis(OdGory);
        value->font.height = 30;
        // For example, min 2 and max 8 give a step of 2. When both are 0 the step is 0, and the
        // axis keeps its own unit.
        const double step = (std::abs(min) + max) / 5;
        if (step > 0) value->SetJednGl(step);
        value->SetAutoSkalowanie(true);
        value->SetMinorDivisions(4);
        value->grid = true;
        value->gridEnd = yL;

        // The title starts above the axis's last label ("86400" beside the lower end), clear of it.
        TTekst* timeTitle = addText(list, xP - 100, yL + 2 * time->font.height, look.Texts.DissTimeTitle, 30);
        timeTitle->font.face = value->font.face;
        timeTitle->SetAngle(90);
        const QString depth = look.DepthInFeet
                                  ? platform::fixedText(run.Depth / kFoot, 2, "0.00") + QStringLiteral(" [ft]")
                                  : platform::fixedText(run.Depth, 2, "0.00") + QStringLiteral(" [m]");
        // The value title is centred over the axis, just below the page's upper area.
        TTekst* valueTitle = addText(list, (2 * xP + WP) / 2, yL - 30,
                                     look.Texts.DissValueTitle + QStringLiteral(" Depth: ") + depth, 30);
        valueTitle->font.face = value->font.face;
        valueTitle->alignment = kAlignCenter;

        // Only as many points as the shortest of the time list, the value list and
        // kMaxDissipationPoints.
        const std::size_t n =
            std::min({run.Times.size(), run.Values.size(), static_cast<std::size_t>(kMaxDissipationPoints)});
        std::vector<QPoint> points;
        points.reserve(n);
        // A point missing either its time or its value is skipped, so the line joins its
        // neighbours directly.
        for (std::size_t i = 0; i < n; ++i)
            if (given(run.Values[i]) && given(run.Times[i]))
                points.emplace_back(value->ValueToPixel(run.Values[i]), time->ValueToPixel(run.Times[i]));
        auto* curve = list.AddNew(std::make_unique<TLiniaLamana>(std::move(points)));
        curve->penColor = kPageBlue;
    }
    auto* frame = list.AddNew(std::make_unique<TProstokat>(p.LeftMargin, p.BottomMargin, p.PageWidth - p.RightMargin,
                                                           p.PageHeight - p.TopMargin));
    frame->penWidth = 3;
}

// Each line starts with the run's 1-based number, which is the k that BuildDissipationPage and
// DissipationChoiceLabel accept.
QStringList DissipationChoiceLines(const PresentationState& st, const PageTexts& texts) {
    QStringList lines;
    int n = 0;
    for (const DissipationRun& run : st.DissipationTests.Runs)
        lines << QString::number(++n) + texts.DissListDepth + platform::fixedText(run.Depth, 2, "0.00") +
                     QStringLiteral(" m");
    return lines;
}

QString DissipationChoiceLabel(const PresentationState& st, const PageTexts& texts, int k) {
    const auto& runs = st.DissipationTests.Runs;
    // An index outside the tests gives an empty label.
    if (k < 1 || k > static_cast<int>(runs.size())) return {};
    return texts.DissDrawForDepth + platform::fixedText(runs[static_cast<std::size_t>(k - 1)].Depth, 2, "0.00") +
           QStringLiteral(" m");
}

}  // namespace presentation
