// Opening a test in the presentation program: a 10,000-line CPT test file with its DPT side file read
// into the sounding and the derived channels computed. The goal is under 5 ms per test on one core;
// the byte rate (both files) is reported as MB/s.
#include "presentation/PresentationState.h"
#include "presentation/files/TestLoad.h"

#include <platform/Prompter.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// A cable cone test as the field logger writes it: header, cone line, 10,000 data lines with the time
// stamp, trailer; and a side file with three dissipation runs of 600 samples.
struct TestFiles {
    QTemporaryDir dir;
    std::string cpt;
    std::size_t bytes = 0;

    TestFiles() {
        cpt = dir.path().toStdString() + "/bench.CPT";
        std::string text =
            "$\r\nHA=1,HB=2,HC=VARDEX-2.00,HD=05.03.2026,HG=1.50,HM=07,HO=0.00,HQ=Operator,HX=10.00,HY=20.00,"
            "HZ=1.00,KQ=1.00,KF=1.00,KU=1.00,MA=0.800,MB=0.010,MC=10.0,MD=150.0,ME=B1,MF=1800.000\r\n"
            "RN=123,CA=1,CB=2\r\n#\r\n";
        char line[256];
        for (int i = 0; i < 10000; ++i) {
            std::snprintf(line, sizeof line, "D=%.3f,QC=%.3f,FS=%.1f,U=%.1f,TA=%.2f,B=%.1f,%%%d%s\r\n", 0.02 * i,
                          1.5 + (i % 400) * 0.01, 20.0 + (i % 90) * 0.5, 100.0 - (i % 50) * 1.5, 0.5 + (i % 7) * 0.01,
                          19.5 + (i % 10) * 0.1, 100000 + 250 * i, i % 500 == 0 ? " ,F=6" : "");
            text += line;
        }
        text += "#$\r\n";
        for (int k = 0; k < 16; ++k) text += std::to_string(k) + ":Flag\r\n";
        std::string dpt = "$\r\nMIRAVO-1.00\r\nheader\r\n";
        for (int run = 0; run < 3; ++run) {
            dpt += "#\r\n";
            for (int i = 0; i < 600; ++i) {
                std::snprintf(line, sizeof line, "AD=%.1f,U=%.1f,QC=%.3f,FS=%d%s\r\n", 0.25 * i, 300.0 - i * 0.3, 5.0,
                              20, i == 0 ? (",D=" + std::to_string(5 + run) + ".000").c_str() : "");
                dpt += line;
            }
        }
        write(cpt, text);
        write(dir.path().toStdString() + "/bench.DPT", dpt);
        bytes = text.size() + dpt.size();
    }
    static void write(const std::string& path, const std::string& bytes) {
        QFile f(QString::fromStdString(path));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
};

void BM_OpenCptWithDptAndDerivedChannels(benchmark::State& st) {
    TestFiles files;
    platform::ScriptedPrompter quiet;
    platform::ScopedPrompter scoped(&quiet);
    presentation::PresentationState state(files.dir.path().toStdString());
    for (auto _ : st) {
        const bool ok = presentation::loadTest(state, files.cpt, presentation::TestFormat::Cpt);
        if (!ok || state.CurrentSounding.Count != 10000 || state.DissipationTests.Count() != 3) {
            st.SkipWithError("the test file did not load");
            break;
        }
        benchmark::DoNotOptimize(state.CurrentSounding.channel(presentation::ChannelRfNEN));
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(files.bytes));
}
BENCHMARK(BM_OpenCptWithDptAndDerivedChannels)->Unit(benchmark::kMillisecond);

}  // namespace
