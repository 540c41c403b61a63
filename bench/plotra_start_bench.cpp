// The presentation program's start: its state and main window built, a 10,000-sample test opened from
// the command line at the first paint and the page painted, as the program does before the user sees
// its first page. Qt's own start (the application object, the platform plugin) happens once, outside the
// measure; the first start of the process (counter first_ms) also pays what Qt loads once. The channel choice a load offers is answered with OK as soon as it shows (the stored choice
// stands). Goal: under 50 ms for what is not Qt's own start.
#include "PlotraMainWindow.h"

#include <presentation/widgets/options/GraphChannelsDlg.h>

#include <controls/ExtViewPage.h>
#include <lang/PlotraStrings.h>
#include <platform/Clock.h>
#include <platform/Prompter.h>
#include <presentation/PresentationState.h>
#include <presentation/files/CpdFile.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace presentation;

namespace {

const PresentationTexts& texts() {
    static const PresentationTexts t = [] {
        PresentationTexts x;
        fillTextsFromLanguage(x);
        return x;
    }();
    return t;
}

// A CPD file of `samples` samples 0.02 m apart with four channels.
std::string writeTest(const QTemporaryDir& dir, int samples) {
    PresentationState st(dir.path().toStdString() + "/", texts());
    TDaneSondowania& s = st.CurrentSounding;
    for (int c : {1, 2, 3, 4}) {
        float* v = s.NeedChannel(c);
        for (int i = 0; i < samples; ++i)
            v[i] = static_cast<float>(5 + 3 * std::sin(i * 0.014 + c) + 0.5 * std::sin(i * 0.26));
    }
    for (int i = 0; i < samples; ++i) s.Depth()[i] = static_cast<float>(0.02 * (i + 1));
    s.Count = samples;
    const std::string file = dir.path().toStdString() + "/start.CPD";
    if (!WriteCpd(s, st.Settings, file)) return {};
    return file;
}

void BM_StartToFirstPage(benchmark::State& state) {
    platform::ScriptedPrompter prompts;
    platform::setPrompter(&prompts);
    qputenv("TERRAVA_IPC_SCOPE", QByteArray("plotra_start_bench") + QByteArray::number(QCoreApplication::applicationPid()));
    QTemporaryDir dir;
    const std::string file = writeTest(dir, static_cast<int>(state.range(0)));
    if (file.empty()) {
        state.SkipWithError("the test file could not be written");
        return;
    }
    const QStringList arguments{QString::fromStdString(file)};
    QTimer channelChoice;
    QObject::connect(&channelChoice, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<TGrafChannelDlg*>(QApplication::activeModalWidget())) d->OKBtn->click();
    });
    channelChoice.start(0);
    // The first start in the process also loads what Qt loads once (plugins, fonts): shown apart.
    static double firstMs = 0;
    QElapsedTimer first;
    first.start();
    for (auto _ : state) {
        PresentationState st(dir.path().toStdString() + "/", texts());
        st.ConfigDir = st.ProgramDir + "config/";
        plotra::MainState ms;
        {
            plotra::TPLOTRAF window(st, ms, arguments);
            // The stored channel choice: cone resistance in graph 1, sleeve friction in graph 2.
            st.Settings.GraphChannelFlags[1][1] = 1;
            st.Settings.GraphChannelFlags[2][2] = 1;
            window.resize(1280, 900);
            window.show();
            if (!platform::waitUntil([&] { return st.CurrentFileName == file; }, 5000, 0)) {
                state.SkipWithError("the test did not open");
                break;
            }
            window.ViewPage1->viewport()->repaint();
            benchmark::DoNotOptimize(window.PageList.Count());
            state.PauseTiming();
            if (firstMs == 0) firstMs = static_cast<double>(first.nsecsElapsed()) / 1e6;
        }
        state.ResumeTiming();
    }
    state.counters["first_ms"] = firstMs;
    if (!prompts.shown.empty()) state.SkipWithError("a box was shown");
    platform::setPrompter(nullptr);
}
BENCHMARK(BM_StartToFirstPage)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
