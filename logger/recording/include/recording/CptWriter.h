#pragma once
// The CPT test file: created when a test is prepared, a data line appended for every depth step as soon
// as every required channel has data beyond it, closed by the end keys and the trailer.
//
// Windows-1250 text, CRLF line ends, "." decimals. A data line carries no line end while the test runs:
// the next line is preceded by CRLF, the end keys are appended to the last one.
//
// Every data line reaches the file (written and flushed) before writeDataLines returns, so the lines of a
// display tick survive the program being killed at any later moment. Creating the file and the rewrites
// at the end of a test (appendEndZeroStamp, rewriteTestFile) replace the file in one step.
#include "recording/LoggerState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace recording {

// The decimals of the zero readings as the test file keeps them (NA in MPa, NB and NC in kPa); every
// other program shows them with these.
inline constexpr int kZeroQcDecimals = 4;
inline constexpr int kZeroFsDecimals = 1;
inline constexpr int kZeroUDecimals = 1;

// The save state of the test file or the dissipation file (shown by the save icons).
enum class SaveState { Saved = 0, Saving = 1, Error = 2 };

// Free text for a header value: the separators "," "=" ";" and control characters (line ends, tabs)
// become blanks, so a value can never split into further keys or lines.
std::string headerText(std::string_view text);

// The values of one data line handed to the sibling product: the channels of SharedChannels, in that
// order (0 for a channel not marked present), and the line's depth in m.
struct SharedLine {
    float DepthM = 0;
    std::array<float, 7> Values{};
};

class CptWriter {
public:
    explicit CptWriter(LoggerState& s = state());

    // What the file takes from outside the logger state.
    std::string PowerOnSerial;        // RN of the cone line ("" when none)
    std::string ZeroTestStamp = "0";  // ZTE of the cone line (cone with memory over USB)

    // The header line (without line end): long form unless `longForm` is false (mechanical cone).
    std::string headerLine(bool longForm) const;
    // The cone line (without line end) of the long header.
    std::string coneLine() const;
    // CSN of the cone line: the serial of the cone chosen for the test (ConfirmedSerial), or the serial
    // the cone search read when the chosen cone has none.
    int32_t coneSerial() const;
    bool isMechanical() const;

    // Creates (replaces) state.TestFileName with "$", the header (long or short) and "#"; the write
    // positions start over; the first data line will be at the pre-drilling depth rounded to the depth
    // grid (halves to even). False (save state Error) when the file cannot be written.
    bool createTestFile();
    bool isOpen() const { return open_; }
    void close() { open_ = false; }

    // Writes every data line that is complete, up to MaxDepth (called on every display tick). Returns the
    // number of lines written, -1 on a file error (save state Error; the lines are tried again next time).
    int writeDataLines();

    // The part of a data line after "D=<depth>," (electric or mechanical form) for a depth in mm; empty
    // while the data for that depth is not complete. Moves the write positions.
    std::string formatDataValues(int depthMm);

    // The end keys of the test (a final data line when the test went deeper than the last line, the end
    // zero readings, TD for a cone with memory over USB, the "End of test" flag with the end code) and a
    // line end. `coneClockDifference` is written as TD.
    bool writeEndLine(double coneClockDifference = 0);
    // "#$" and the 16 flag-text lines.
    bool writeTrailer();
    // Fills in the temperature of data lines that have none (only when channel 7 was present): leading
    // lines take the first known value, trailing ones the last, inner gaps are interpolated (1 decimal).
    // The data lines are those between the exact lines "#" and "#$". The file is replaced in one step.
    bool rewriteTestFile();
    // Appends ",EZTE=" + stamp to the cone line (the line before "#" of a long header); the file is
    // replaced in one step. A file without a cone line is left as it is.
    bool appendEndZeroStamp(const std::string& stamp);

    // The demo replay starts over: the next data line is at the pre-drilling depth again.
    void restartAtPreDrillingDepth();

    // The depth (mm) of the last data line; also kept in LoggerState::LastWrittenDepth.
    int lastWrittenDepth() const { return lastWrittenDepth_; }
    int writtenLineCount() const { return writtenLines_; }

    SaveState saveState() const { return saveState_; }
    void setSaveState(SaveState st);
    std::function<void(SaveState)> onSaveStateChanged;

    // Called after each data line is written, while the link to the sibling product is on.
    std::function<void(const SharedLine&)> onSharedLine;

private:
    struct Positions {
        std::array<int, kChannelSlots> Channel{};
        int LineTime = 1;
        std::size_t Flag = 0;
    };

    int initialLastDepth() const;
    void setLastWritten(int depthMm);
    int interval() const;
    bool channelWritten(int c) const;
    std::string formatValue(int c, float v) const;
    void locate(const SampleBuffer& b, int& pos, double d) const;
    std::string electricValues(int depthMm);
    std::string mechanicalValues(int depthMm);
    std::string firstLineKeys() const;
    std::string zeroKeys() const;
    bool appendBytes(const std::string& bytes);

    LoggerState& s_;
    bool open_ = false;
    int lastWrittenDepth_ = 0;
    int writtenLines_ = 0;
    Positions pos_;
    SaveState saveState_ = SaveState::Saved;
    SharedLine pendingShared_;
};

}  // namespace recording
