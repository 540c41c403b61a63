#pragma once
// The synchronisation of the interface road: dump.txt split into tests, the test files found for each
// test's random number, and the rebuilt "_m.cpt" files. The "Synchronization" window is thin over it.
#include "readout/InterfaceDump.h"
#include "readout/InterfaceRebuild.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace readout {

class SkoraSession {
public:
    // The search settings.
    QString dumpFilePath;
    QString cptFolder;
    QString memoryFolder;
    bool parentFolder = true;  // "Parent CPT-file directory"

    // "Search &files" is enabled exactly while this holds.
    bool searchEnabled() const;

    // Per test, in dump order.
    std::vector<DumpTest> DumpTests;
    std::vector<QStringList> TestFiles;
    QStringList proposed;  // "Proposed file" per test (empty: none)

    // SplitDump and the file search; false (with `error`) when the dump file cannot be read.
    bool search(QString& error);
    // Searches `folder` again for test `index` (the folder dialog): its list and proposal are replaced.
    QStringList searchAgain(int index, const QString& folder);

    struct Outcome {
        int tests = 0;
        int withFile = 0;
        int written = 0;       // the tests synchronized: their rebuilt file written with a row at least
        QStringList failures;  // per failed file: its error
        QStringList notes;     // per test not synchronized for want of a row or a name, and per test
                               // with rows beyond the memory
        QString message;       // the closing message
    };
    // Reads each proposed file and builds its rebuilt lines; then, before each rebuilt file is written,
    // checks its name (RebuiltTargets: one name per test, an existing file replaced only when the user
    // says so). A file that fails is reported (through `report`) and skipped; the others are still
    // rebuilt. A test none of whose rows lies within the memory gets no file and is not counted.
    Outcome synchronize(const std::function<void(const QString&)>& report);
};

// Texts of the dialogs: "There are <n> files fulfilling a purpose of Random number = <rn>" and the
// folder dialog's variants.
QString fileSelectionInfo(int count, const QString& randomNumber);
QString folderSelectionInfo(int count, const QString& randomNumber, bool beforeSearch);

}  // namespace readout
