// Reading foreign test files into a sounding: a GEF CPT report and an AGS file with a static cone
// group, at 1,000, 10,000 and 100,000 data rows, from a file on a warm disk. Goals: GEF 10,000 rows
// under 2 ms, AGS 14,000 rows under 5 ms, and both growing linearly with the rows. The byte rate is
// reported as MB/s.
#include "presentation/PresentationState.h"
#include "presentation/files/AgsFile.h"
#include "presentation/files/GefReader.h"

#include <platform/Prompter.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
    QFile f(QString::fromStdString(path));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A GEF CPT report as field loggers write it: depth, qc, fs, u2 and inclination, blank separated,
// with a void value in every hundredth line.
std::string gefReport(int rows) {
    std::string text =
        "#GEFID= 1, 1, 0\r\n#COLUMN= 5\r\n#COLUMNINFO= 1, m, penetration length, 1\r\n"
        "#COLUMNINFO= 2, MPa, cone resistance, 2\r\n#COLUMNINFO= 3, MPa, friction resistance, 3\r\n"
        "#COLUMNINFO= 4, MPa, pore pressure u2, 6\r\n#COLUMNINFO= 5, degrees, inclination, 8\r\n"
        "#COLUMNVOID= 2, 9999.000\r\n#COLUMNVOID= 3, 9999.000\r\n#COLUMNVOID= 4, 9999.000\r\n"
        "#COLUMNVOID= 5, 9999.000\r\n#TESTID= B1\r\n#EOH=\r\n";
    char line[128];
    for (int i = 0; i < rows; ++i) {
        std::snprintf(line, sizeof line, "%.2f %.3f %.4f %.4f %.1f\r\n", 0.02 * (i + 1),
                      i % 100 == 50 ? 9999.0 : 1.5 + (i % 400) * 0.01, 0.02 + (i % 90) * 0.0005,
                      0.1 - (i % 50) * 0.0015, 0.5 + (i % 7) * 0.1);
        text += line;
    }
    return text;
}

// An AGS file whose STCN group holds holes of 1,000 rows each (the last hole is the one read), with
// a units line and a pore pressure left empty in every tenth row.
std::string agsFile(int rows) {
    std::string text =
        "\"**PROJ\"\r\n\"*PROJ_ID\",\"*PROJ_NAME\"\r\n\"P-1\",\"Bench\"\r\n"
        "\"**HOLE\"\r\n\"*HOLE_ID\",\"*HOLE_LOCX\",\"*HOLE_LOCY\"\r\n";
    const int holes = (rows + 999) / 1000;
    char line[192];
    for (int h = 0; h < holes; ++h) {
        std::snprintf(line, sizeof line, "\"CPT%03d\",\"%d.0\",\"%d.0\"\r\n", h, 1000 + h, 2000 + h);
        text += line;
    }
    text +=
        "\"**STCN\"\r\n\"*HOLE_ID\",\"*STCN_DPTH\",\"*STCN_REF\",\"*STCN_RES\",\"*STCN_FRES\",\"*STCN_PWP1\","
        "\"*STCN_SLP1\"\r\n\"<UNITS>\",\"m\",\"\",\"MN/m2\",\"kN/m2\",\"kN/m2\",\"Deg\"\r\n";
    for (int i = 0; i < rows; ++i) {
        const int h = i / 1000;
        if (i % 10 == 5) {
            std::snprintf(line, sizeof line, "\"CPT%03d\",\"%.2f\",\"C10\",\"%.3f\",\"%.1f\",\"\",\"%.1f\"\r\n", h,
                          0.02 * (i % 1000 + 1), 1.5 + (i % 400) * 0.01, 20.0 + (i % 90) * 0.5, 0.5 + (i % 7) * 0.1);
        } else {
            std::snprintf(line, sizeof line, "\"CPT%03d\",\"%.2f\",\"C10\",\"%.3f\",\"%.1f\",\"%.1f\",\"%.1f\"\r\n", h,
                          0.02 * (i % 1000 + 1), 1.5 + (i % 400) * 0.01, 20.0 + (i % 90) * 0.5, 100.0 - (i % 50) * 1.5,
                          0.5 + (i % 7) * 0.1);
        }
        text += line;
    }
    return text;
}

struct AcceptGef : presentation::GefImportPrompt {
    bool confirmImport(presentation::TGEFHeader&, presentation::PresentationSettings&,
                       presentation::TestChannelDefinitions&) override {
        return true;
    }
};

struct LastHole : presentation::AgsImportPrompt {
    bool confirmImport(const presentation::TAgsSections&, const std::vector<presentation::AgsHole>& holes,
                       std::size_t& hole) override {
        hole = holes.empty() ? 0 : holes.size() - 1;
        return true;
    }
};

// Reads `bytes`, written to a file called `name`, over and over with `read` (state, sounding, file),
// which must fill `expected` samples.
template <class Read>
void readRepeatedly(benchmark::State& st, const std::string& bytes, const char* name, int expected, Read read) {
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/" + name;
    writeFile(file, bytes);
    platform::ScriptedPrompter quiet;
    platform::ScopedPrompter scoped(&quiet);
    presentation::PresentationState state(dir.path().toStdString() + "/");
    presentation::TDaneSondowania staged;
    for (auto _ : st) {
        staged.Count = 0;
        if (read(state, staged, file) != presentation::ReadOutcome::Read || staged.Count != expected) {
            st.SkipWithError("the file did not read");
            break;
        }
        benchmark::DoNotOptimize(staged.channel(presentation::ChannelQc));
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_ReadGef(benchmark::State& st) {
    const int rows = static_cast<int>(st.range(0));
    const presentation::GefTexts texts;
    AcceptGef prompt;
    readRepeatedly(st, gefReport(rows), "bench.GEF", std::min(rows, presentation::kMaxSamples),
                   [&](presentation::PresentationState& state, presentation::TDaneSondowania& s, const std::string& f) {
                       return presentation::ReadGef(state, s, f, false, prompt, texts);
                   });
}
BENCHMARK(BM_ReadGef)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadAgs(benchmark::State& st) {
    const int rows = static_cast<int>(st.range(0));
    const presentation::AgsTexts texts;
    LastHole prompt;
    readRepeatedly(st, agsFile(rows), "bench.AGS", rows % 1000 == 0 ? 1000 : rows % 1000,
                   [&](presentation::PresentationState& state, presentation::TDaneSondowania& s, const std::string& f) {
                       return presentation::ReadAgsFile(state, s, f, true, prompt, texts);
                   });
}
BENCHMARK(BM_ReadAgs)->Arg(1000)->Arg(10000)->Arg(14000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
