#pragma once
// Files as bytes, for the tests that compare written files with the golden files in fixtures/.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace recording::testing {

inline std::string readBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A golden file of fixtures/ beside this header.
inline std::string fixture(const char* name) {
    return readBytes((std::filesystem::path(TERRAVA_SOURCE_DIR) / "logger/recording/tests/fixtures" / name).string());
}

}  // namespace recording::testing
