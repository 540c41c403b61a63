// Builds the empty cone database from the schema script: mkempty <schema.sql> <output.kdb>.
// The output is written to a temporary file first and renamed into place, so an interrupted build
// never leaves a half-made template behind.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkempty <schema.sql> <output.kdb>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream script;
    script << in.rdbuf();

    const std::string output = argv[2];
    const std::string temporary = output + ".tmp";
    std::remove(temporary.c_str());

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        char* message = nullptr;
        rc = sqlite3_exec(db, script.str().c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            std::cerr << "schema error: " << (message ? message : sqlite3_errstr(rc)) << "\n";
            sqlite3_free(message);
        }
    } else {
        std::cerr << "cannot create " << temporary << ": " << sqlite3_errstr(rc) << "\n";
    }
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_ERROR;
    if (rc != SQLITE_OK) {
        std::remove(temporary.c_str());
        return 1;
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::cerr << "cannot write " << output << "\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
