#include "readout/InterfaceSync.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/AtomicFile.h"
#include "readout/Folders.h"
#include "readout/TestFiles.h"

namespace readout {

namespace {
using lang::lng;
namespace T = lang::vardex;
}  // namespace

bool SkoraSession::searchEnabled() const {
    return !cptFolder.isEmpty() && !dumpFilePath.isEmpty() && (parentFolder || !memoryFolder.isEmpty());
}

bool SkoraSession::search(QString& error) {
    DumpTests.clear();
    TestFiles.clear();
    proposed.clear();
    std::vector<std::string> lines;
    if (!readLines(dumpFilePath, lines)) {
        error = QStringLiteral("Unable to read the dump file ") + dumpFilePath;
        return false;
    }
    DumpTests = SplitDump(lines);
    for (const DumpTest& t : DumpTests) {
        TestFiles.push_back(findTestFiles(cptFolder, t.randomNumber));
        proposed << (TestFiles.back().isEmpty() ? QString() : TestFiles.back().front());
    }
    return true;
}

QStringList SkoraSession::searchAgain(int index, const QString& folder) {
    if (index < 0 || index >= static_cast<int>(DumpTests.size())) return {};
    const QStringList found = findTestFiles(folder, DumpTests[static_cast<std::size_t>(index)].randomNumber);
    TestFiles[static_cast<std::size_t>(index)] = found;
    return found;
}

SkoraSession::Outcome SkoraSession::synchronize(const std::function<void(const QString&)>& report) {
    Outcome out;
    out.tests = static_cast<int>(DumpTests.size());
    for (std::size_t i = 0; i < DumpTests.size(); ++i) {
        const QString path =
            i < static_cast<std::size_t>(proposed.size()) ? proposed[static_cast<qsizetype>(i)] : QString();
        if (path.isEmpty()) continue;
        ++out.withFile;
        RebuildTest test;
        RebuiltLines rebuilt;
        QString error;
        bool ok = ReadTestFile(path, test, error) && BuildRebuiltLines(test, DumpTests[i], rebuilt, error);
        if (ok) {
            const QString target = rebuiltPath(path, parentFolder, memoryFolder);
            QString why;
            ok = platform::writeFileAtomically(target, joinCrLf(rebuilt.lines), &why);
            if (!ok) error = QStringLiteral("Unable to write file ") + target + QLatin1Char('\r') + why;
        }
        if (!ok) {
            out.failures << error;
            if (report) report(error);
            continue;
        }
        ++out.written;
        if (rebuilt.cutRows > 0)
            out.cutNotes << QStringLiteral("%1: %2 of %3 rows lie beyond the memory and were left out.")
                                .arg(path)
                                .arg(rebuilt.cutRows)
                                .arg(test.rows.size());
    }
    out.message = lng(T::LuSynchroMain[0]) + QStringLiteral("\r\r") + QString::number(out.withFile) + QLatin1Char('/') +
                  QString::number(out.tests) + lng(T::LuSynchroMain[1]);
    if (!out.failures.isEmpty())
        out.message += QStringLiteral("\r%1 file(s) could not be rebuilt.").arg(out.failures.size());
    for (const QString& note : out.cutNotes) out.message += QLatin1Char('\r') + note;
    return out;
}

QString fileSelectionInfo(int count, const QString& randomNumber) {
    return lng(T::LuWyborPliku[0]) + QString::number(count) + lng(T::LuWyborPliku[1]) + randomNumber;
}

QString folderSelectionInfo(int count, const QString& randomNumber, bool beforeSearch) {
    if (beforeSearch) return lng(T::LuWyborKatalogu[0]) + randomNumber;
    if (count == 0) return lng(T::LuWyborKatalogu[1]) + randomNumber;
    if (count == 1) return lng(T::LuWyborKatalogu[2]) + randomNumber;
    return lng(T::LuWyborKatalogu[3]) + QString::number(count) + lng(T::LuWyborKatalogu[4]) + randomNumber;
}

}  // namespace readout
