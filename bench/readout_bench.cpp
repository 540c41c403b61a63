// The memory cone's dump parsed and a test file rebuilt from it: 100,000 data lines against a test
// file of one row a second (goal: under 100 ms a run). Reports data lines per second.
#include "readout/Folders.h"
#include "readout/MemoryDump.h"
#include "readout/MemorySync.h"
#include "recording/LoggerSettings.h"
#include "recording/Measurements.h"

#include <benchmark/benchmark.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kDataLines = 100'000;
constexpr int kIntervalMs = 250;

std::vector<std::string> makeDump(const QDateTime& start) {
    std::vector<std::string> lines{"SERIALNUMBER=123456"};
    const char letters[] = "CEFADB";
    const int blocks = (kDataLines + 63) / 64;
    char buf[128];
    for (int b = 0; b < blocks; ++b) {
        const QDateTime t = start.addMSecs(static_cast<qint64>(b) * 64 * kIntervalMs);
        std::snprintf(buf, sizeof buf, "#%d,%s,%s,%d,%d,0,%d,0,0,0,0,0", b + 1,
                      t.toString(QStringLiteral("yyMMdd")).toLatin1().constData(),
                      t.toString(QStringLiteral("HHmmss")).toLatin1().constData(), t.time().msec(), blocks - b,
                      kIntervalMs);
        lines.emplace_back(buf);
        for (int n = 0; n < 64; ++n) {
            const int i = b * 64 + n;
            std::snprintf(buf, sizeof buf, "%c,%d,%d,%d", letters[i % 6], 1000 + i % 500, 500 + i % 300, n);
            lines.emplace_back(buf);
        }
    }
    lines.emplace_back("B");
    return lines;
}

QByteArray makeTestFile(const QDateTime& start, int rows) {
    QByteArray out = "$\r\nHA=1,KQ=3500.00,KF=5000.00,KU=1500.00\r\n,CA=88706,CB=-0.9798,ZTE=" +
                     start.addSecs(1).toString(QStringLiteral("yyyyMMddHHmmsszzz")).toLatin1() + ",CSN=123456\r\n#\r\n";
    for (int r = 0; r < rows; ++r) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "D=%.3f,QC=3.200,FS=21,U=120,B=20,A=0.50,%%%s\r\n", r * 0.02,
                      start.addSecs(2 + r).toString(QStringLiteral("yyyyMMddHHmmsszzz")).toLatin1().constData());
        out += buf;
    }
    out += "#$\r\n";
    return out;
}

void BM_ParseAndRebuild(benchmark::State& st) {
    QTemporaryDir tmp;
    // The stamps are wall-clock fields, as the cone and the test file write them: made in UTC, they are
    // the same in every time zone, and no stamp asks the C library for the local zone (which, with TZ
    // unset, looks at /etc/localtime again for every conversion).
    const QDateTime start(QDate(2026, 3, 5), QTime(8, 0), Qt::UTC);
    const std::vector<std::string> dump = makeDump(start);
    const int rows = kDataLines * kIntervalMs / 1000 - 4;
    const QString testFile = tmp.filePath(QStringLiteral("T1.cpt"));
    {
        QFile f(testFile);
        f.open(QIODevice::WriteOnly);
        f.write(makeTestFile(start, rows));
    }
    const recording::DissipationSettings dissipation;
    recording::Measurements measurements;
    const QString rebuilt = tmp.filePath(QStringLiteral("T1_m.cpt"));
    for (auto _ : st) {
        // Each rebuild is the first into its folder, as a user's is: no earlier rebuilt file to ask about.
        st.PauseTiming();
        QFile::remove(rebuilt);
        st.ResumeTiming();
        readout::ParsedDump parsed;
        readout::ParseDumpFile(dump, parsed);
        readout::MemorySynchronizer sync(parsed, readout::SyncOptions{}, {}, dissipation, measurements);
        QString error;
        const bool ok = sync.LoadCPTFile(testFile, error) && sync.SynchronizeFile(error) && sync.SaveCPTFile(error);
        if (!ok) st.SkipWithError(error.toStdString().c_str());
        benchmark::DoNotOptimize(parsed.records.data());
    }
    st.counters["lines/s"] = benchmark::Counter(static_cast<double>(kDataLines) * static_cast<double>(st.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseAndRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
