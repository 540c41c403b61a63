/*
 * Matches a memory dump to its test files and writes a rebuilt copy of each test. search reads the
 * dump and splits it into tests. For each test it asks findTestFiles for files with that test's
 * random number and proposes the first one. searchAgain repeats that lookup for one test in a
 * folder the user picks. synchronize rebuilds every test that has a proposed file in memory, then
 * claims each target name and writes the file atomically. It gathers failures and notes into one
 * summary message. The two free functions build the prompts shown while a file or folder is being
 * chosen.
 */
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

// Searching needs a test folder, a dump file and a place to write to: either parentFolder is set
// or memoryFolder is named.
bool SkoraSession::searchEnabled() const {
    return !cptFolder.isEmpty() && !dumpFilePath.isEmpty() && (parentFolder || !memoryFolder.isEmpty());
}

bool SkoraSession::search(QString& error) {
    // All three lists are cleared first, so a dump that cannot be read leaves them empty rather
    // than holding an earlier search.
    DumpTests.clear();
    TestFiles.clear();
    proposed.clear();
    std::vector<std::string> lines;
    if (!readLines(dumpFilePath, lines)) {
        error = QStringLiteral("Unable to read the dump file ") + dumpFilePath;
        return false;
    }
    // proposed stays index-aligned with DumpTests: a test with no file found gets an empty string,
    // which synchronize later skips.
    DumpTests = SplitDump(lines);
    for (const DumpTest& t : DumpTests) {
        TestFiles.push_back(findTestFiles(cptFolder, t.randomNumber));
        proposed << (TestFiles.back().isEmpty() ? QString() : TestFiles.back().front());
    }
    return true;
}

QStringList SkoraSession::searchAgain(int index, const QString& folder) {
    // An index outside the tests returns an empty list and changes nothing. The new list replaces
    // only TestFiles for that test; proposed is left as it was.
    if (index < 0 || index >= static_cast<int>(DumpTests.size())) return {};
    const QStringList found = findTestFiles(folder, DumpTests[static_cast<std::size_t>(index)].randomNumber);
    TestFiles[static_cast<std::size_t>(index)] = found;
    return found;
}

SkoraSession::Outcome SkoraSession::synchronize(const std::function<void(const QString&)>& report) {
    Outcome out;
    out.tests = static_cast<int>(DumpTests.size());
    const auto fail = [&out, &report](const QString& error) {
        out.failures << error;
        if (report) report(error);
    };
    // Every test is rebuilt in memory first; the files are checked before the first is written.
    struct Rebuilt {
        QString testFile;
        RebuiltLines lines;
        // rows is the test's full row count, kept for the notes about rows left out.
        std::size_t rows = 0;
    };
    std::vector<Rebuilt> rebuilt;
    for (std::size_t i = 0; i < DumpTests.size(); ++i) {
        // proposed may be shorter than DumpTests; a missing entry is treated like an empty one.
        const QString path =
            i < static_cast<std::size_t>(proposed.size()) ? proposed[static_cast<qsizetype>(i)] : QString();
        if (path.isEmpty()) continue;
        // withFile counts every test that had a proposed file, including those that then fail to
        // read or rebuild.
        ++out.withFile;
        RebuildTest test;
        Rebuilt r{path, {}, 0};
        QString error;
        // A read or rebuild error is recorded and reported, and the loop moves on, so one bad test
        // does not stop the others.
        if (!ReadTestFile(path, test, error) || !BuildRebuiltLines(test, DumpTests[i], r.lines, error)) {
            fail(error);
            continue;
        }
        r.rows = test.rows.size();
        // A rebuilt file without a row holds nothing of the memory: none is written.
        if (r.lines.writtenRows == 0) {
            out.notes << QStringLiteral("%1: none of its %2 rows lies within the memory; it was not synchronized.")
                             .arg(path)
                             .arg(r.rows);
            continue;
        }
        rebuilt.push_back(std::move(r));
    }
    RebuiltTargets targets;
    for (const Rebuilt& r : rebuilt) {
        QStringList files{rebuiltPath(r.testFile, parentFolder, memoryFolder)};
        QString why;
        // When claim refuses the target, its reason goes into the notes; the test is neither
        // written nor counted as a failure.
        if (!targets.claim(r.testFile, files, why)) {
            out.notes << QStringLiteral("%1: not synchronized: %2.").arg(r.testFile, why);
            continue;
        }
        const QString& target = files.front();
        if (!platform::writeFileAtomically(target, joinCrLf(r.lines.lines), &why)) {
            // Messages use a bare carriage return as the line break, like the summary below.
            fail(QStringLiteral("Unable to write file ") + target + QLatin1Char('\r') + why);
            continue;
        }
        ++out.written;
        if (r.lines.cutRows > 0)
            out.notes << QStringLiteral("%1: %2 of %3 rows lie beyond the memory and were left out.")
                             .arg(r.testFile)
                             .arg(r.lines.cutRows)
                             .arg(r.rows);
    }
    // Only a test whose rebuilt file was written counts as synchronized.
    out.message = lng(T::LuSynchroMain[0]) + QStringLiteral("\r\r") + QString::number(out.written) + QLatin1Char('/') +
                  QString::number(out.tests) + lng(T::LuSynchroMain[1]);
    // With 5 tests, 3 written and 1 failure, the message is the first text, a blank line, "3/5",
    // the second text, then the failure count and each note on a line of its own.
    if (!out.failures.isEmpty())
        out.message += QStringLiteral("\r%1 file(s) could not be rebuilt.").arg(out.failures.size());
    for (const QString& note : out.notes) out.message += QLatin1Char('\r') + note;
    return out;
}

// The file count sits between the two parts of LuWyborPliku, followed by the random number.
QString fileSelectionInfo(int count, const QString& randomNumber) {
    return lng(T::LuWyborPliku[0]) + QString::number(count) + lng(T::LuWyborPliku[1]) + randomNumber;
}

// The text depends on the state: before a search, no file found, one file found, or several. With
// several, the count goes between the fourth and fifth parts.
QString folderSelectionInfo(int count, const QString& randomNumber, bool beforeSearch) {
    if (beforeSearch) return lng(T::LuWyborKatalogu[0]) + randomNumber;
    if (count == 0) return lng(T::LuWyborKatalogu[1]) + randomNumber;
    if (count == 1) return lng(T::LuWyborKatalogu[2]) + randomNumber;
    return lng(T::LuWyborKatalogu[3]) + QString::number(count) + lng(T::LuWyborKatalogu[4]) + randomNumber;
}

}  // namespace readout
