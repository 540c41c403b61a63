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
//
// Lines the disk does not take (full, file gone) are kept in memory and written, in order, by the next
// write that succeeds; the whole test is also kept in memory, so that a test whose file cannot be
// completed can be written whole to a second file (writeRecoveredCopy).
#include "conedb/ConeDatabase.h"
#include "conelink/ConeSession.h"
#include "recording/Channels.h"
#include "recording/ConeSettings.h"
#include "recording/Measurements.h"
#include "recording/TestRecord.h"

#include "platform/AtomicFile.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace recording {

// The decimals of the zero readings as the test file keeps them (the cone database's).
using conedb::kZeroFsDecimals;
using conedb::kZeroQcDecimals;
using conedb::kZeroUDecimals;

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

// Writes `bytes` to `path` in one step: the path, or nothing with `error` saying why.
std::optional<std::string> writeRecovered(const std::string& path, const std::string& bytes, QString& error);

class CptWriter {
public:
    // The writer keeps the depth of the last line and the "End of test" flag in the test record, reads
    // the samples from the measurements, the flag and end-code texts from the flag table, the cone's
    // parameters from the cone settings and the file name, cone type, transmission and total force
    // from the device link's session.
    CptWriter(TestRecord& record, const Measurements& measurements, const FlagTable& flags, const ConeSettings& cone,
              const conelink::ConeSession& session);

    // What the file takes from outside these parts.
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

    // Creates (replaces) the session's TestFileName with "$", the header (long or short) and "#"; the write
    // positions start over; the first data line will be at the pre-drilling depth rounded to the depth
    // grid (halves to even). The zero readings in the decoder state now (the start zero test's) are kept
    // for the first data line. False (save state Error) when the file cannot be written.
    bool createTestFile();
    bool isOpen() const { return open_; }
    void close() { open_ = false; }

    // Formats every data line that is complete, up to MaxDepth, and writes it after the lines still
    // kept from earlier (called on every display tick). Returns the number of lines that reached the
    // file, -1 on a file error (save state Error; what was not written is kept and tried next time).
    int writeDataLines();

    // Writes the lines kept from failed writes, in order: how many reached the file, -1 when some are
    // still kept (save state Error, error() says why); 0 when none were kept.
    int writeUnwritten();
    bool hasUnwritten() const { return !unwritten_.empty(); }
    std::size_t unwrittenCount() const { return unwritten_.size(); }
    // Why the last write of the file failed.
    const QString& error() const { return error_; }

    // The whole test as it should be on disk (temperatures filled in as rewriteTestFile does), from
    // memory.
    std::string wholeTest() const;
    // Writes wholeTest() to `<folder>/<name of the test file>.recovered.cpt`: the path written, or
    // nothing (error() says why).
    std::optional<std::string> writeRecoveredCopy(const std::string& folder);
    // `<folder>/<name of the file without its extension>.recovered.<extension>`.
    static std::string recoveredFileName(const std::string& folder, const std::string& testFileName,
                                         const char* extension);
    // `<folder>/<name of the file>`.
    static std::string fileNameIn(const std::string& folder, const std::string& path);
    // Writes wholeTest() to `path`, replacing a file there in one step: the path written, or nothing
    // (error() says why).
    std::optional<std::string> writeWholeTestTo(const std::string& path);
    // Once no line is kept any more: makes the test file what wholeTest() says (the end zero stamp and
    // the filled-in temperatures that an earlier rewrite could not put in), replacing it in one step
    // when it differs. False (save state Error, error() says why) when lines are still kept or the file
    // cannot be read or written.
    bool completeFromMemory();
    // Forgets the kept lines (the user gave them up, or saved the whole test elsewhere).
    void discardUnwritten();

    // The part of a data line after "D=<depth>," (electric or mechanical form) for a depth in mm; empty
    // while the data for that depth is not complete. Moves the write positions.
    std::string formatDataValues(int depthMm);

    // The end keys of the test (a final data line when the test went deeper than the last line, the end
    // zero readings, TD for a cone with memory over USB, the "End of test" flag with the end code) and a
    // line end. `coneClockDifference` is written as TD. When no data line was written before, the start
    // zero readings come first, as on every first data line.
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
    // The same on a file's bytes: false (nothing changed) without a cone line.
    static bool insertEndZeroStamp(QByteArray& bytes, const std::string& stamp);
    // The file's bytes with the temperatures filled in as rewriteTestFile does; nothing when nothing is
    // to be filled in.
    std::optional<std::string> filledTemperatures(const QByteArray& bytes) const;

    // The demo replay starts over: the next data line is at the pre-drilling depth again.
    void restartAtPreDrillingDepth();

    // The depth (mm) of the last data line; also kept in the test record's LastWrittenDepth.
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
    void keep(const std::string& bytes);

    TestRecord& record_;
    const Measurements& measurements_;
    const FlagTable& flags_;
    const ConeSettings& cone_;
    const conelink::ConeSession& session_;
    platform::AppendQueue unwritten_;
    std::string whole_;
    QString error_;
    bool open_ = false;
    int lastWrittenDepth_ = 0;
    int writtenLines_ = 0;
    Positions pos_;
    SaveState saveState_ = SaveState::Saved;
    SharedLine pendingShared_;
    std::string startKeys_;  // NA, NB, NC and NTF of the start zero test, taken when the file is created
};

}  // namespace recording
