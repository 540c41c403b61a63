// The test-file readers of both rebuilds. The input is a test file: the interface road reads it and
// rebuilds it from a small memory; the memory road reads it (with a ".dpt" made of the same bytes),
// places it in a small dump and rebuilds its values.
// Properties: a file that reads has rows, a rebuilt interface file never has more rows than the test
// file, and the memory road's rebuilt values are finite.
#include "FuzzSupport.h"

#include <readout/Folders.h>
#include <readout/InterfaceRebuild.h>
#include <readout/MemoryDump.h>
#include <readout/MemorySync.h>
#include <recording/LoggerSettings.h>
#include <recording/Measurements.h>

#include <QByteArray>
#include <QString>
#include <cmath>

namespace {

const readout::ParsedDump& smallDump() {
    static const readout::ParsedDump dump = [] {
        std::vector<std::string> lines = {"SERIALNUMBER=123456", "#1,260305,235959,0,1,0,250,0,0,0,0,0"};
        const char letters[] = "CEFADBGZX@";
        for (int n = 0; n < 64; ++n)
            lines.push_back(std::string(1, letters[n % 10]) + "," + std::to_string(1000 + 7 * n) + "," +
                            std::to_string(n * 13 - 200) + "," + std::to_string(n));
        readout::ParsedDump d;
        readout::ParseDumpFile(lines, d);
        return d;
    }();
    return dump;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::vector<std::string> lines = readout::splitLines(bytes);

    readout::RebuildTest test;
    test.path = QStringLiteral("T.cpt");
    QString error;
    if (readout::ParseTestFile(lines, test, error)) {
        FUZZ_CHECK(!test.rows.empty(), "a test file without rows was read");
        readout::DumpTest memory;
        for (const readout::MemoryRecord& r : smallDump().records)
            memory.records.push_back({r.letter, r.value1, r.value2});
        readout::RebuiltLines out;
        if (readout::BuildRebuiltLines(test, memory, out, error))
            FUZZ_CHECK(static_cast<std::size_t>(out.writtenRows) <= test.rows.size(), "rows were added");
    }

    // The files in a folder emptied first: what the synchronisation of the input before wrote is gone.
    static const std::string folder = fuzz::scratchPath("rebuild/");
    fuzz::clearFolder(folder);
    const std::string cpt = folder + "T.cpt";
    fuzz::writeFile(cpt, std::string_view(bytes.constData(), size));
    fuzz::writeFile(folder + "T.dpt", std::string_view(bytes.constData(), size));
    static const recording::DissipationSettings dissipation;
    recording::Measurements measurements;  // the synchronisation's working values, fresh for every input
    readout::MemorySynchronizer sync(
        smallDump(), readout::SyncOptions{readout::CorrectionMode::Linear, false, false},
        [](int, double after, double, QString&) {
            return std::optional<readout::ClockSyncPair>({0.001, after - 1.0, 2.0});
        },
        dissipation, measurements);
    if (sync.LoadCPTFile(QString::fromStdString(cpt), error)) {
        FUZZ_CHECK(sync.file().read.size() >= 2, "a test file of fewer than two rows was read");
        if (sync.SynchronizeFile(error)) {
            for (double v : sync.file().rebuilt) FUZZ_CHECK(std::isfinite(v), "a rebuilt value is not finite");
        }
    }
    return 0;
}
