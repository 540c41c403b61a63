// The international graph page of a 10,000-sample test (three graphs, four channels, flags and missing
// runs): building the page's objects, and building and painting it into an A4 image at 96 dpi. The
// build should stay well under the paint, and both grow linearly with the samples (compare the 1,000
// and 10,000 sample runs). Goals at 10,000 samples: build at most 1 ms, build and paint at most 5 ms.
#include "presentation/PresentationState.h"
#include "presentation/files/Dispatcher.h"
#include "presentation/pages/GraphPage.h"

#include <drawing/PainterCanvas.h>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace presentation;

namespace {

// A test of `samples` samples 0.02 m apart on one page.
std::unique_ptr<PresentationState> test(const QTemporaryDir& dir, int samples) {
    auto st = std::make_unique<PresentationState>(dir.path().toStdString());
    TDaneSondowania& s = st->CurrentSounding;
    for (int c : {1, 2, 3, 4}) {
        float* v = s.NeedChannel(c);
        for (int i = 0; i < samples; ++i) {
            const double depth = i * 0.02;
            v[i] = static_cast<float>(5 + 3 * std::sin(depth * 0.7 + c) + 0.5 * std::sin(depth * 13.0));
            if (i % 997 == 5) v[i] = kMissing;
        }
        st->Settings.Maxima[static_cast<std::size_t>(c)] = 10;
        st->Settings.Symbols[static_cast<std::size_t>(c)] = "c" + std::to_string(c);
    }
    for (int i = 0; i < samples; ++i) s.Depth()[i] = static_cast<float>(0.02 * (i + 1));
    s.Count = samples;
    BuildMissingValueRuns(s, st->MissingRuns);
    st->Settings.GraphChannelFlags[1][1] = st->Settings.GraphChannelFlags[1][2] = 1;
    st->Settings.GraphChannelFlags[2][3] = 1;
    st->Settings.GraphChannelFlags[3][4] = 1;
    st->Settings.PageWindowStart = 0;
    st->Settings.PageWindowEnd = samples * 0.02;
    for (int i = 0; i < 20; ++i) st->TestFlags.push_back({std::to_string(i % 15), samples * 0.001 * i, "flag"});
    return st;
}

void BM_BuildGraphPage(benchmark::State& state) {
    QTemporaryDir dir;
    const auto st = test(dir, static_cast<int>(state.range(0)));
    PageLook look;
    // One page list rebuilt again and again, as the main window rebuilds its page.
    drawing::TListaRysowana list;
    for (auto _ : state) {
        list.Clear();
        benchmark::DoNotOptimize(BuildGraphPage(*st, look, list).GraphCount);
    }
}
BENCHMARK(BM_BuildGraphPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BuildAndPaintGraphPage(benchmark::State& state) {
    QTemporaryDir dir;
    const auto st = test(dir, static_cast<int>(state.range(0)));
    PageLook look;
    look.FlagGlyphs = {defaultFlagGlyph(false), defaultFlagGlyph(true)};
    drawing::TListaRysowana list;
    for (auto _ : state) {
        list.Clear();
        BuildGraphPage(*st, look, list);
        const QImage image = drawing::renderPageImage(2100, 2970, 96, [&](drawing::TCanvas& c) { list.Draw(c); });
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BuildAndPaintGraphPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
