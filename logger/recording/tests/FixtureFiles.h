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

// The folder of the golden files: fixtures/ beside this header. The build names it with its full
// path, since __FILE__ may be relative to the build folder (a compiler cache rewrites it so).
inline std::filesystem::path fixturesFolder() {
#ifdef RECORDING_FIXTURES_DIR
    return std::filesystem::path(RECORDING_FIXTURES_DIR);
#else
    return std::filesystem::path(__FILE__).parent_path() / "fixtures";
#endif
}

// A golden file of fixtures/.
inline std::string fixture(const char* name) { return readBytes((fixturesFolder() / name).string()); }

}  // namespace recording::testing
