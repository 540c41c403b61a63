#pragma once
// The tests whose entry in the cone database (the cone's length counters and a row of its tests) is not
// yet written, kept in a small file beside the database so that a crash loses none of them:
//  - a test is noted as soon as it is prepared (its cone, operator, start and start zero readings);
//  - End adds its length; the entry goes once the database has taken it;
//  - at the next start, what is still noted is written (a test that never reached End with the depth
//    of its test file's last data line) or named.
#include "conedb/ConeDatabase.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace recording {

class ConeDbConnection;

class PendingTests {
public:
    struct Entry {
        int key = 0;  // the entry's number in the file
        int coneId = 0;
        conedb::TestEnd row;
        std::string testFile;  // the test file's path (UTF-8)
        bool ended = false;    // End was confirmed: row.lengthM is the test's length
    };

    // The file in the database folder (conedb::databaseFolder()).
    static QString defaultPath();
    explicit PendingTests(QString path = defaultPath());

    const QString& path() const { return path_; }
    // Reads the file (a missing one holds no test). False, with error() saying why, when it cannot be
    // read whole: nothing is then taken from it.
    bool load();
    const std::vector<Entry>& entries() const { return entries_; }

    // Each change reads the file again first (a file that cannot be read is never written over) and
    // is on disk when it returns true; on false the file is as it was and error() says why.
    // A prepared test; its number, or nothing.
    std::optional<int> noteRunning(int coneId, const conedb::TestEnd& row, const std::string& testFile);
    // End confirmed: the test's length (m).
    bool noteEnded(int key, double lengthM);
    // Recorded in the database, or given up by the user.
    bool remove(int key);
    const QString& error() const { return error_; }

private:
    bool save(const std::vector<Entry>& entries);

    QString path_;
    std::vector<Entry> entries_;
    QString error_;
};

// What a test file holds, as the start-up tells it of a test that did not reach its end.
struct TestFileState {
    bool exists = false;
    bool readable = false;
    bool hasEndLine = false;  // the trailer mark "#$" that End writes
    int dataLines = 0;        // "D=" lines
    double lastDepthM = 0;    // the depth of the last data line (0 without one)
};
TestFileState readTestFileState(const QString& path);

// At start, with the data module connected: every noted test is written to the cone database (a
// closed database, handed to the cone database program, is not opened again). A test that never reached End gets
// the depth of its test file's last data line as its length. A test whose row is already in the
// database (the program ended between the two writes) is not counted twice. Returns the text of the
// one box that names the tests that ended unfinished (what their files hold) and those the database
// still does not take (kept for the next start); empty when there is nothing to say.
QString recordPendingTestsAtStart(PendingTests& pending, ConeDbConnection& dm);

}  // namespace recording
