#pragma once
// What every test-file format's reader looks like to the dispatcher that opens test files. A reader
// fills the staged sounding it is given (and, where its format holds them, the state's header lines,
// dissipation runs and flags); the dispatcher makes the staged sounding current only after a read that
// returned `Read`. A reader that asks the user something before reading (an import dialog) takes its
// question object when it is bound into the dispatcher's table, so the reader itself stays free of
// windows and a test can answer in its place.
#include <functional>
#include <string>

namespace presentation {

struct PresentationState;
class TDaneSondowania;

enum class ReadOutcome {
    Read,       // the whole file was read into the staged sounding
    Failed,     // the file could not be read; the reader has said why where its format has a message
    Cancelled,  // the user cancelled the import: no message follows
};

using FormatReader = std::function<ReadOutcome(PresentationState& st, TDaneSondowania& staged,
                                               const std::string& fileName, bool interactive)>;

}  // namespace presentation
