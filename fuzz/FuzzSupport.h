#pragma once
// What the fuzz targets share: a private scratch folder in memory for the files a reader loads, a
// prompter that answers without showing anything, and the check that stops the run when a property
// fails.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A folder private to this process, removed at exit: in $TMPDIR when that is set (the fuzz runs give
// each run one in memory), else in /dev/shm where the system has it, so that the files of an input
// are written to and read from memory. The first call also points TERRAVA_DATA_ROOT,
// TERRAVA_PROGRAM_DIR, HOME and the XDG folders into it, so that nothing a target does reaches the
// user's own files, and installs the quiet prompter.
const std::string& scratchFolder();
// scratchFolder() + "/" + name.
std::string scratchPath(const std::string& name);

// Replaces the file with these bytes (its folder is created when missing).
void writeFile(const std::string& path, std::string_view bytes);
// The whole file; empty when it cannot be read.
std::string readFile(const std::string& path);
void removeFile(const std::string& path);
// The names in the folder but "." and "..", in the order the file system gives them.
std::vector<std::string> folderNames(const std::string& folder);
// Removes everything inside the folder and makes it when missing: the files one input left there
// (a reader's side files, a writer's copies) cannot reach the next.
void clearFolder(const std::string& folder);

// The input cut at every occurrence of `separator` (the separators themselves dropped).
std::vector<std::string_view> split(std::string_view input, std::string_view separator);

// True in the replay program (which has no libFuzzer): the targets that hand their inputs to the
// readers as bytes also check the readers by path there, on the seeds and on saved inputs.
bool replaying();

// Prints what failed, with the input's size, and aborts: libFuzzer keeps the input as a crash.
[[noreturn]] void fail(const char* file, int line, const std::string& what);

// Text of a double that shows every bit ("1.5 (0x3FF8000000000000)").
std::string describe(double v);

}  // namespace fuzz

#define FUZZ_CHECK(cond, what)                                                               \
    do {                                                                                     \
        if (!(cond)) ::fuzz::fail(__FILE__, __LINE__, std::string(#cond) + " -- " + (what)); \
    } while (0)
