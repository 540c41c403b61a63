#pragma once
// The fields of one queued stream line, split and converted in one pass over the line. A line is the
// interface's record, "," and the time stamp, and during a dissipation test "," and the milliseconds
// since its start; blanks (spaces, tabs, CRs, LFs) around a field do not count. Raw values, depth
// counter, total force and time stamp are integers (an optional sign, then decimal digits or "$" and
// hex digits); speed and dissipation time are finite decimal numbers ("." as the point, an optional
// sign and exponent).
#include "recording/Decoder.h"

#include <cstdint>
#include <string_view>

namespace recording {

// The three record forms: letter, raw 1, raw 2, then
//   Classic:    depth, speed, stamp
//   UsbCone:    stamp
//   TotalForce: depth, speed, (not used), force, stamp
// each followed by the dissipation time while a dissipation test runs.
enum class RecordForm : uint8_t { Classic, UsbCone, TotalForce };

struct RecordFields {
    char letter = 0;
    int32_t raw1 = 0;
    int32_t raw2 = 0;
    int32_t depth = 0;     // Classic and TotalForce
    double speed = 0;      // Classic and TotalForce
    int32_t forceRaw = 0;  // TotalForce
    int64_t stamp = 0;
    double dissipationMs = 0;  // with a dissipation time
};

// The line's fields into `out`. Skipped for a line of 4 characters or fewer, or one that ends before
// the fields of its form (Failed for the total-force form); Failed for a letter field that is not one
// character or a field that is not a number; Decoded otherwise (the letter itself is not checked).
// Fields after those of the form are not looked at.
DecodeResult splitRecordLine(std::string_view line, RecordForm form, bool dissipationTime, RecordFields& out);

}  // namespace recording
