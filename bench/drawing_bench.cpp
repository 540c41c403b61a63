// A page of four charts drawn into an A4 image at 96 dpi: under 20 ms with 10,000 samples per chart,
// its cost growing linearly with the samples (compare the 1,000 and 10,000 sample runs).
#include "drawing/DrawableList.h"
#include "drawing/PainterCanvas.h"
#include "drawing/Chart.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace drawing;

namespace {

// The recorded values of four channels against depth, made once outside the timed loops.
std::vector<TPunktyWykresu> channels(int samples) {
    std::vector<TPunktyWykresu> out(4);
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < samples; ++i) {
            const double depth = i * 0.02;
            AddChartPoint(out[static_cast<size_t>(c)], 5 + 3 * std::sin(depth * 0.7 + c) + 0.5 * std::sin(depth * 13.0),
                          depth);
        }
    }
    return out;
}

// Four charts side by side on an A4 page, each with one line of a channel against depth.
void buildPage(TListaRysowana& page, const std::vector<TPunktyWykresu>& data) {
    page.Clear();
    for (int c = 0; c < 4; ++c) {
        auto chart = std::make_unique<TWykres>(150 + c * 480, 2800, 550 + c * 480, 200);
        chart->titleX = QStringLiteral("channel %1").arg(c + 1);
        chart->titleY = QStringLiteral("depth [m]");
        auto line = std::make_unique<TLiniaWykresu>();
        line->points = data[static_cast<size_t>(c)];
        line->penColor = 0x0000C0;
        line->penWidth = 3;
        chart->Lines().AddLine(std::move(line));
        DataRange r;
        chart->GetDataRange(r);
        chart->SetupAxes(r);
        chart->RebuildLines();
        page.Add(std::move(chart));
    }
}

void BM_DrawFourChartPage(benchmark::State& state) {
    TListaRysowana page;
    buildPage(page, channels(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        QImage image = renderPageImage(2100, 2970, 96, [&](TCanvas& c) { page.Draw(c); });
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 4 * state.range(0));
}
BENCHMARK(BM_DrawFourChartPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BuildAndDrawFourChartPage(benchmark::State& state) {
    TListaRysowana page;
    const std::vector<TPunktyWykresu> data = channels(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        buildPage(page, data);
        QImage image = renderPageImage(2100, 2970, 96, [&](TCanvas& c) { page.Draw(c); });
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 4 * state.range(0));
}
BENCHMARK(BM_BuildAndDrawFourChartPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
