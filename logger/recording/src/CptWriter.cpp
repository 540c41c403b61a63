/*
 * Writes a test's text file: a "$" line, a comma-separated header key line, a cone line for
 * non-mechanical cones, "#", then "D=" data lines, one per depth step, an end line, and a "#$"
 * trailer with the flag texts. createTestFile writes the head atomically and resets the write
 * positions. Repeated writeDataLines calls then walk the depth grid from the last written depth.
 * Each line is built from the channel buffers and queued in unwritten_, which is flushed to disk,
 * and in whole_, which mirrors the whole file in memory. Calls go createTestFile, writeDataLines,
 * writeEndLine, writeTrailer; rewriteTestFile, appendEndZeroStamp, completeFromMemory and the
 * recovered copies rebuild from the file on disk or from whole_.
 */
#include "recording/CptWriter.h"

#include "platform/AtomicFile.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>

namespace recording {

namespace {

using platform::trimmed;
using platform::upper;

// Every line of the file ends in CR LF.
const char* const kCrLf = "\r\n";

// Channels of an electric cone's data line, in their order.
constexpr std::array<int, 9> kLineChannels = {ch::Qc,    ch::Fs,           ch::U,           ch::Tilt, ch::Temperature,
                                              ch::Speed, ch::Conductivity, ch::Resistivity, ch::Force};

// What a value that is not finite is written as.
constexpr std::string_view kMissingText = "9999";

std::string general(double v) {
    // A non-finite value is written as "0" here, unlike the "9999" that formatFixed uses for
    // missing values.
    if (!std::isfinite(v)) return "0";
    return platform::formatGeneral(v);
}

// The general form with at least two exponent digits ("1.5E-05").
std::string generalTwoDigitExponent(double v) {
    // Example: "1.5E-5" has one exponent digit after the sign, so one '0' is inserted, giving
    // "1.5E-05". Text without an 'E' is returned unchanged.
    std::string t = general(v);
    const auto e = t.find('E');
    if (e == std::string::npos) return t;
    std::size_t digits = e + 1;
    if (digits < t.size() && (t[digits] == '-' || t[digits] == '+')) ++digits;
    if (t.size() - digits < 2) t.insert(digits, 2 - (t.size() - digits), '0');
    return t;
}

bool hasNonBlank(const std::string& t) {
    // The cast makes bytes of 0x80 and above count as non-blank.
    return std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

std::string noLineBreaks(std::string_view t) {
    std::string out(t);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

// A text file's lines: CRLF, LF or a lone CR end a line.
std::vector<std::string> splitLines(const QByteArray& bytes) {
    std::vector<std::string> lines;
    std::string cur;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(cur));
            cur.clear();
            // A CR LF pair ends one line. "a\r\n\r\nb" gives "a", "" and "b"; a final line end
            // adds no empty line.
            if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) lines.push_back(std::move(cur));
    return lines;
}

std::optional<QByteArray> readFile(const std::string& path) {
    QFile f(QString::fromStdString(path));
    // An unreadable file gives nullopt, and each caller reports it.
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

}  // namespace

std::string headerText(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        // Separators and control bytes become spaces, so a value cannot break the key=value list
        // or its line.
        if (c == ',' || c == '=' || c == ';' || u < 0x20 || u == 0x7F) c = ' ';
    }
    return out;
}

CptWriter::CptWriter(TestRecord& record, const Measurements& measurements, const FlagTable& flags, const ConeSettings& cone,
                     const conelink::ConeSession& session)
    : record_(record), measurements_(measurements), flags_(flags), cone_(cone), session_(session) {
    // Write positions are 1-based sample numbers.
    pos_.Channel.fill(1);
}

bool CptWriter::isMechanical() const { return session_.ConeSearchResult.ConeType == conelink::ConeTypeMechanical; }

// A non-positive interval falls back to 20 depth units.
int CptWriter::interval() const { return record_.MeasureInterval > 0 ? record_.MeasureInterval : 20; }

void CptWriter::setLastWritten(int depthMm) {
    lastWrittenDepth_ = depthMm;
    record_.LastWrittenDepth = depthMm;  // flags are set at the next grid depth
}

void CptWriter::setSaveState(SaveState st) {
    saveState_ = st;
    if (onSaveStateChanged) onSaveStateChanged(st);
}

// ---------------------------------------------------------------------------------------------------
// Header

std::string CptWriter::headerLine(bool longForm) const {
    const TDaneOtworu& h = record_.TestHeader;
    const ConeParamsBlock& p = cone_.ConeParams;
    std::string l;
    l.reserve(400);
    auto key = [&l](const char* k, const std::string& v) {
        if (!l.empty()) l += ',';
        l += k;
        l += '=';
        l += v;
    };
    auto optional = [&](const char* k, const std::string& v) {
        // Empty values are left out; present ones pass through headerText.
        if (!v.empty()) key(k, headerText(v));
    };
    key("HA", "1");
    key("HB", std::to_string(record_.TallyNumber));
    key("HC", "VARDEX-2.00");
    key("HD", headerText(record_.TestDate));
    key("HG", headerText(h.WaterTable));
    // HP appears only for sounding type 1.
    if (record_.SoundingType == 1) key("HP", platform::formatFixed(h.WaterDepth, 2, kMissingText));
    optional("HH", h.RightSide);
    optional("HJ", h.ProjectNo);
    optional("HK", h.BoreholeNo);
    optional("HL", h.RoadSection);
    key("HM", "07");
    optional("HN", p.ConeName);
    key("HO", platform::formatFixed(h.PreDrillingDepth, 2, kMissingText));
    optional("HQ", h.OperatorName);
    // Coordinates of blanks only are left out, unlike the other optional keys, which only skip an
    // empty value.
    if (hasNonBlank(h.Longitude)) key("HR", headerText(h.Longitude));
    if (hasNonBlank(h.Latitude)) key("HS", headerText(h.Latitude));
    optional("HV", h.LeftSide);
    if (session_.TotalForceEnabled) key("IK", generalTwoDigitExponent(session_.TotalForceScaling));
    key("HX", platform::formatFixed(h.CoordX, 2, kMissingText));
    key("HY", platform::formatFixed(h.CoordY, 2, kMissingText));
    key("HZ", platform::formatFixed(h.GroundLevel, 2, kMissingText));
    // The long form is used for non-mechanical cones (see createTestFile).
    if (longForm) {
        key("KQ", platform::formatFixed(p.PRSF, 2, kMissingText));
        key("KF", platform::formatFixed(p.LFSF, 2, kMissingText));
        key("KU", platform::formatFixed(p.PPSF, 2, kMissingText));
        key("MA", platform::formatFixed(p.A, 3, kMissingText));
        key("MB", platform::formatFixed(p.B, 3, kMissingText));
    }
    key("MC", platform::formatFixed(p.TAR, 1, kMissingText));
    key("MD", platform::formatFixed(p.SAR, 1, kMissingText));
    optional("ME", h.TestNo);
    key("MF", platform::formatFixed(h.FirstLayerDensity, 3, kMissingText));
    return l;
}

std::string CptWriter::coneLine() const {
    const ConeParamsBlock& p = cone_.ConeParams;
    std::string l;
    // A USB memory cone's line starts with a comma and has no RN key. ZTE is "0" while no zero
    // test stamp is set.
    if (session_.ConeSearchResult.ConeType == conelink::ConeTypeUsbMemory) {
        l = ",CA=" + general(p.ECASF) + ",CB=" + general(p.ECBSF) +
            ",ZTE=" + (ZeroTestStamp.empty() ? std::string("0") : headerText(ZeroTestStamp));
    } else {
        l = "RN=" + headerText(PowerOnSerial) + ",CA=" + general(p.ECASF) + ",CB=" + general(p.ECBSF);
    }
    // CSN is written for a USB memory cone or a memory-only test.
    if (session_.ConeSearchResult.ConeType == conelink::ConeTypeUsbMemory || cone_.MemoryOnly)
        l += ",CSN=" + std::to_string(coneSerial());
    return l;
}

int32_t CptWriter::coneSerial() const {
    // The serial of the cone chosen for this test (its database row); the serial a search read from
    // the port only for a chosen cone without one. The memory read-out matches the cone's dump to this
    // file by it, so a cone chosen without a search must not be written as 0.
    const conelink::TConeSearchResult& r = session_.ConeSearchResult;
    return r.ConfirmedSerial > 0 ? r.ConfirmedSerial : r.Serial;
}

int CptWriter::initialLastDepth() const {
    const int mi = interval();
    const double steps = record_.TestHeader.PreDrillingDepth * 1000.0 / mi;
    const int64_t n = std::isfinite(steps) && std::fabs(steps) < 1e9 ? platform::roundHalfEven(steps) : 0;
    // Example: pre-drilling depth 1.0 and interval 20 give 50 steps and return 980, so the first
    // data line is at 1000. A non-finite or huge step count gives -20, so the first line is at 0.
    return static_cast<int>(n) * mi - mi;
}

bool CptWriter::createTestFile() {
    const bool longForm = !isMechanical();
    // The cone line is only written in the long form, which keeps the "#" as the third line for
    // mechanical cones and the fourth for others.
    std::string bytes = "$";
    bytes += kCrLf;
    bytes += headerLine(longForm);
    bytes += kCrLf;
    if (longForm) {
        bytes += coneLine();
        bytes += kCrLf;
    }
    bytes += '#';
    bytes += kCrLf;

    setSaveState(SaveState::Saving);
    pos_ = Positions();
    pos_.Channel.fill(1);
    pos_.LineTime = 1;
    pos_.Flag = 0;
    // Also mirrored into the record, so flags placed later use the same grid.
    setLastWritten(initialLastDepth());
    writtenLines_ = 0;
    // The start zero test has just been taken: its readings go with the file's first data line, however
    // late that line comes (the end zero test replaces them in the decoder).
    startKeys_ = firstLineKeys();
    // The queue is tied to the file path. whole_ starts with the head, so later lines append to a
    // complete in-memory copy.
    unwritten_.reset(QString::fromStdString(session_.TestFileName));
    whole_ = bytes;
    error_.clear();
    open_ = platform::writeFileAtomically(QString::fromStdString(session_.TestFileName),
                                          QByteArray::fromStdString(bytes), &error_);
    // A failed head write leaves open_ false, and writeDataLines then writes nothing.
    setSaveState(open_ ? SaveState::Saved : SaveState::Error);
    return open_;
}

// Only the positions and the depth restart; the count of written lines and the start keys stay as
// they were.
void CptWriter::restartAtPreDrillingDepth() {
    pos_.Channel.fill(1);
    pos_.LineTime = 1;
    pos_.Flag = 0;
    setLastWritten(initialLastDepth());
}

// ---------------------------------------------------------------------------------------------------
// Data lines

bool CptWriter::channelWritten(int c) const {
    // Qc, Fs and U are always written, even when their channel is absent.
    if (c == ch::Qc || c == ch::Fs || c == ch::U) return true;
    return measurements_.ChannelPresent[static_cast<std::size_t>(c)];
}

std::string CptWriter::formatValue(int c, float v) const {
    if (v == kMissingValue || !std::isfinite(v)) return "9999";
    const bool mode1 = session_.TransmissionMode == 1;
    // Fs and U are scaled by 1000. Example: Fs 0.0123 becomes "12.3", or "12" in transmission mode
    // 1.
    if (c == ch::Fs || c == ch::U)
        return platform::formatFixed(static_cast<double>(v) * 1000.0, mode1 ? 0 : 1, kMissingText);
    return platform::formatFixed(static_cast<double>(v), ChannelDecimals[mode1 ? 1 : 2][static_cast<std::size_t>(c)],
                                 kMissingText);
}

// Moves a write position to the sample that stands for depth d: the last sample when none lies deeper,
// else the first sample from the position on whose following sample lies deeper than d.
void CptWriter::locate(const SampleBuffer& b, int& pos, double d) const {
    if (b.Count <= 0) return;
    // Example: depths 10, 30, 50 with d 35 and position 1: depth 2 (30) is within d, depth 3 (50)
    // is not, so the position becomes 2. A position never moves back except when clamped down to
    // Count.
    if (b.depth(b.Count) <= d) {
        pos = b.Count;
        return;
    }
    int k = std::clamp(pos, 1, b.Count);
    while (k < b.Count && b.depth(k + 1) <= d) ++k;
    pos = k;
}

namespace {

// The value at a write position (sample 1's cell, the missing value after a clear, when empty).
float valueAt(const SampleBuffer& b, int pos) {
    // An empty buffer yields the missing value left in cell 0.
    if (b.Count <= 0) return b.Values[0];
    return b.value(std::clamp(pos, 1, b.Count));
}

// A channel has data beyond its write position.
bool hasDataBeyond(const SampleBuffer& b, int pos) { return b.Count > pos + 1; }

}  // namespace

std::string CptWriter::formatDataValues(int depthMm) {
    if (!measurements_.buffersAllocated()) return std::string();
    return isMechanical() ? mechanicalValues(depthMm) : electricValues(depthMm);
}

std::string CptWriter::electricValues(int depthMm) {
    const double d = depthMm;
    // A memory-only test skips the waiting, because all of its data is already there.
    if (!cone_.MemoryOnly) {
        for (int c : {ch::Qc, ch::Fs, ch::U, ch::Tilt, ch::Speed}) {
            if (!channelWritten(c)) continue;
            if (!hasDataBeyond(measurements_.channelBuffer(c), pos_.Channel[static_cast<std::size_t>(c)]))
                return std::string();
        }
        // Temperature and conductivity only hold a line back once they have samples at all.
        for (int c : {ch::Temperature, ch::Conductivity}) {
            if (!channelWritten(c)) continue;
            const SampleBuffer& b = measurements_.channelBuffer(c);
            if (b.Count > 0 && !hasDataBeyond(b, pos_.Channel[static_cast<std::size_t>(c)])) return std::string();
        }
    }

    // Shared values are zeroed for every line, so absent shared channels are passed on as 0.
    pendingShared_.Values.fill(0.0f);
    std::string out;
    out.reserve(128);
    for (int c : kLineChannels) {
        if (!channelWritten(c)) continue;
        const SampleBuffer& b = measurements_.channelBuffer(c);
        int& pos = pos_.Channel[static_cast<std::size_t>(c)];
        locate(b, pos, d);
        const float v = valueAt(b, pos);
        out += upper(ChannelCodes[static_cast<std::size_t>(c)]);
        out += '=';
        out += formatValue(c, v);
        // Each value ends with a comma; writeDataLines removes the last one.
        out += ',';
        for (std::size_t k = 0; k < SharedChannels.size(); ++k)
            if (SharedChannels[k] == c && measurements_.ChannelPresent[static_cast<std::size_t>(c)])
                pendingShared_.Values[k] = v;
    }

    const LineTimeBuffer& lt = measurements_.lineTimes();
    // The time part is written only once the line-time buffer has reached the current position,
    // using the same forward search as locate on 1-based entries.
    if (lt.Count >= pos_.LineTime) {
        if (lt.Depths[static_cast<std::size_t>(lt.Count - 1)] <= d) {
            pos_.LineTime = lt.Count;
        } else {
            int k = std::max(pos_.LineTime, 1);
            while (k < lt.Count && lt.Depths[static_cast<std::size_t>(k)] <= d) ++k;
            pos_.LineTime = k;
        }
        out += '%';
        out += std::to_string(lt.Times[static_cast<std::size_t>(pos_.LineTime - 1)]);
        const TFlagi& f = record_.TestFlags;
        // Flags are scanned from the last matched index. Only flags at exactly this depth are
        // written, and a deeper flag ends the scan.
        for (std::size_t i = pos_.Flag; i < f.size(); ++i) {
            if (f.Depths[i] > d) break;
            if (f.Depths[i] == d) {
                out += " ,F=";
                out += f.Codes[i];
                pos_.Flag = i;
            }
        }
        out += ',';
    }
    return out;
}

std::string CptWriter::mechanicalValues(int depthMm) {
    const double d = depthMm;
    if (!cone_.MemoryOnly) {
        for (int c : {ch::Speed, ch::Force}) {
            // Speed always has to be ahead of the depth; force only when its channel is present.
            if (c == ch::Force && !measurements_.ChannelPresent[ch::Force]) continue;
            if (!hasDataBeyond(measurements_.channelBuffer(c), pos_.Channel[static_cast<std::size_t>(c)]))
                return std::string();
        }
    }
    pendingShared_.Values.fill(0.0f);
    std::string out = "MC=";
    {
        const SampleBuffer& b = measurements_.channelBuffer(ch::Force);
        int& pos = pos_.Channel[ch::Force];
        locate(b, pos, d);
        const float v = valueAt(b, pos);
        out += (v == kMissingValue || !std::isfinite(v))
                   ? std::string("9999")
                   : platform::formatFixed(v, ChannelDecimals[2][ch::Force], kMissingText);
    }
    {
        const SampleBuffer& b = measurements_.channelBuffer(ch::Speed);
        int& pos = pos_.Channel[ch::Speed];
        locate(b, pos, d);
        const float v = valueAt(b, pos);
        out += ",B=";
        out += (v == kMissingValue || !std::isfinite(v))
                   ? std::string("9999")
                   : platform::formatFixed(v, ChannelDecimals[2][ch::Speed], kMissingText);
        for (std::size_t k = 0; k < SharedChannels.size(); ++k)
            if (SharedChannels[k] == ch::Speed && measurements_.ChannelPresent[ch::Speed]) pendingShared_.Values[k] = v;
    }
    // Of all flags, a mechanical line carries only code 17.
    if (record_.TestFlags.hasAt("17", d)) out += ",F=17";
    out += ',';
    return out;
}

std::string CptWriter::zeroKeys() const {
    const TDecoderState& z = measurements_.DecoderState;
    return ",NA=" + platform::formatFixed(z.ZeroQc, kZeroQcDecimals, kMissingText) +
           ",NB=" + platform::formatFixed(z.ZeroFs, kZeroFsDecimals, kMissingText) +
           ",NC=" + platform::formatFixed(z.ZeroU, kZeroUDecimals, kMissingText);
}

std::string CptWriter::firstLineKeys() const {
    std::string k;
    if (!isMechanical()) k += zeroKeys();
    if (session_.TotalForceEnabled)
        k += ",NTF=" + platform::formatFixed(measurements_.DecoderState.LatestRawForce, 2, kMissingText);
    return k;
}

int CptWriter::writeDataLines() {
    if (!open_ || !measurements_.buffersAllocated()) return 0;
    const int mi = interval();
    int d = lastWrittenDepth_ + mi;
    // With no new depth and nothing pending, nothing is done. Pending lines are retried even when
    // there is no new depth.
    if (!(d < measurements_.MaxDepth) && unwritten_.empty()) return 0;

    std::string line;
    while (d < measurements_.MaxDepth) {
        std::string values = formatDataValues(d);
        // An empty result means some channel is not deep enough yet. The same depth is tried again
        // on the next call.
        if (values.empty()) break;
        values.pop_back();
        line.clear();
        // The line break goes before each line after the first, so the last line stays open until
        // the next line or the end line.
        if (writtenLines_ > 0) line += kCrLf;
        line += "D=";
        line += platform::formatFixed(d / 1000.0, 3, kMissingText);
        line += ',';
        line += values;
        // Only the file's first data line carries the start zero keys.
        if (writtenLines_ == 0) line += startKeys_;
        keep(line);
        // The depth advances once the line is queued, even if the disk has not taken it yet.
        setLastWritten(d);
        ++writtenLines_;
        if (onSharedLine) {
            pendingShared_.DepthM = static_cast<float>(d / 1000.0);
            onSharedLine(pendingShared_);
        }
        d += mi;
    }
    return writeUnwritten();
}

void CptWriter::keep(const std::string& bytes) {
    unwritten_.add(bytes);
    whole_ += bytes;
}

int CptWriter::writeUnwritten() {
    if (unwritten_.empty()) return 0;
    setSaveState(SaveState::Saving);
    // The lines go in whole and in order; what the disk does not take stays for the next try, and the
    // lines are on disk before the tick ends, so a power loss keeps them.
    const int written = unwritten_.flush();
    if (written < 0) error_ = unwritten_.error();
    setSaveState(written < 0 ? SaveState::Error : SaveState::Saved);
    return written;
}

// ---------------------------------------------------------------------------------------------------
// End of the file

bool CptWriter::appendBytes(const std::string& bytes) {
    keep(bytes);
    return writeUnwritten() >= 0;
}

bool CptWriter::writeEndLine(double coneClockDifference) {
    if (!measurements_.buffersAllocated()) return false;
    const bool mech = isMechanical();
    const int mi = interval();
    const bool noDataLine = writtenLines_ == 0;
    std::string out;

    // Non-mechanical cones only: one more line at the next grid depth when data went past the last
    // written line. Each channel gets its largest value from its write position to the end.
    // Example: samples 5 to 8 holding 1, 4, 2, 3 with position 5 give 4.
    if (!mech && measurements_.MaxDepth > lastWrittenDepth_) {
        const int finalDepth = lastWrittenDepth_ + mi;
        if (writtenLines_ > 0) out += kCrLf;
        out += "D=" + platform::formatFixed(finalDepth / 1000.0, 3, kMissingText);
        for (int c : kLineChannels) {
            if (!channelWritten(c)) continue;
            const SampleBuffer& b = measurements_.channelBuffer(c);
            const int pos = pos_.Channel[static_cast<std::size_t>(c)];
            float v;
            if (b.Count <= 0) {
                v = b.Values[0];
            } else if (pos > b.Count) {
                v = b.value(b.Count);
            } else if (pos < 1) {
                v = b.value(1);
            } else {
                v = b.value(pos);
                for (int k = pos + 1; k <= b.Count; ++k) v = std::max(v, b.value(k));
            }
            out += ',';
            out += upper(ChannelCodes[static_cast<std::size_t>(c)]);
            out += '=';
            out += formatValue(c, v);
        }
        const LineTimeBuffer& lt = measurements_.lineTimes();
        // The end line carries the newest line time.
        if (lt.Count > 0) out += ",%" + std::to_string(lt.Times[static_cast<std::size_t>(lt.Count - 1)]);
        setLastWritten(finalDepth);
        ++writtenLines_;
    }
    // A test ended before its first data line: the end line is the file's first line and carries the
    // start zero readings before the end ones.
    if (noDataLine) out += startKeys_;

    if (!mech) out += zeroKeys();
    if (session_.TotalForceEnabled)
        out += ",NTF=" + platform::formatFixed(measurements_.DecoderState.LatestRawForce, 2, kMissingText);
    if (session_.ConeSearchResult.ConeType == conelink::ConeTypeUsbMemory) out += ",TD=" + general(coneClockDifference);

    const double lastDepth = lastWrittenDepth_;
    // Flag 15 is added once, at the last written depth. An end code outside 90..99 is written as
    // 90, and its text comes from EndCodeTexts[code - 90]. Example: 93 uses entry 3.
    if (!record_.TestFlags.hasAt("15", lastDepth)) {
        record_.TestFlags.add(flags_.FlagTexts[14], "15", lastDepth);
        const int code = (record_.EndCode >= 90 && record_.EndCode <= 99) ? record_.EndCode : 90;
        out += ",F=15,K=" + std::to_string(code) +
               ",T=" + headerText(flags_.EndCodeTexts[static_cast<std::size_t>(code - 90)]);
    }
    out += kCrLf;
    return appendBytes(out);
}

bool CptWriter::writeTrailer() {
    std::string out = "#$";
    out += kCrLf;
    // Texts 0 to 9 are numbered 0 to 9, and texts 10 to 15 are numbered 11 to 16, so number 10 is
    // never written.
    for (int i = 0; i <= 9; ++i) out += std::to_string(i) + ":" + noLineBreaks(flags_.FlagTexts[i]) + kCrLf;
    for (int i = 10; i <= 15; ++i)
        out += std::to_string(i + 1) + ":" + noLineBreaks(flags_.FlagTexts[static_cast<std::size_t>(i)]) + kCrLf;
    return appendBytes(out);
}

bool CptWriter::rewriteTestFile() {
    // Without a temperature channel there is nothing to fill, which counts as success.
    if (!measurements_.ChannelPresent[ch::Temperature]) return true;
    // Lines still waiting for the disk would be left out of the rewritten file.
    if (!unwritten_.empty()) return false;
    setSaveState(SaveState::Saving);
    const auto bytes = readFile(session_.TestFileName);
    if (!bytes) {
        error_ = QStringLiteral("cannot read %1").arg(QString::fromStdString(session_.TestFileName));
        setSaveState(SaveState::Error);
        return false;
    }
    const std::optional<std::string> out = filledTemperatures(*bytes);
    if (!out) {
        setSaveState(SaveState::Saved);
        // Nothing to fill leaves the file untouched.
        return true;  // nothing known, or nothing missing
    }
    const bool ok = platform::writeFileAtomically(QString::fromStdString(session_.TestFileName),
                                                  QByteArray::fromStdString(*out), &error_);
    setSaveState(ok ? SaveState::Saved : SaveState::Error);
    return ok;
}

std::optional<std::string> CptWriter::filledTemperatures(const QByteArray& bytes) const {
    if (!measurements_.ChannelPresent[ch::Temperature]) return std::nullopt;
    std::vector<std::string> lines = splitLines(bytes);

    // Data lines lie between "#" and "#$". Without a "#" line no line counts as data.
    std::size_t first = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "#") {
            first = i + 1;
            break;
        }
    std::size_t last = lines.size();
    for (std::size_t i = first; i < lines.size(); ++i)
        if (lines[i] == "#$") {
            last = i;
            break;
        }

    // The temperature text of each data line (none: no "O=" key).
    std::vector<std::size_t> data;
    std::vector<std::optional<std::string>> temps;
    for (std::size_t i = first; i < last; ++i) {
        if (trimmed(lines[i]).empty()) continue;
        data.push_back(i);
        const std::string& l = lines[i];
        // The temperature value runs from ",O=" to the next comma or the end of the line.
        const auto at = l.find(",O=");
        if (at == std::string::npos) {
            temps.emplace_back();
        } else {
            const auto b = at + 3;
            const auto e = l.find(',', b);
            temps.emplace_back(l.substr(b, e == std::string::npos ? std::string::npos : e - b));
        }
    }
    std::size_t firstKnown = temps.size(), lastKnown = temps.size();
    for (std::size_t k = 0; k < temps.size(); ++k)
        if (temps[k]) {
            if (firstKnown == temps.size()) firstKnown = k;
            lastKnown = k;
        }
    bool gaps = false;
    for (const auto& t : temps) gaps = gaps || !t;
    if (firstKnown == temps.size() || !gaps) return std::nullopt;

    // The key after which the temperature goes: the last present channel among 1, 2, 3 and 5.
    int after = ch::U;
    for (int c : {ch::Tilt, ch::U, ch::Fs, ch::Qc})
        if (measurements_.ChannelPresent[static_cast<std::size_t>(c)]) {
            after = c;
            break;
        }
    const std::string afterKey = "," + upper(ChannelCodes[static_cast<std::size_t>(after)]) + "=";

    for (std::size_t k = 0; k < temps.size(); ++k) {
        if (temps[k]) continue;
        std::string value;
        if (k < firstKnown) {
            value = *temps[firstKnown];
        } else if (k > lastKnown) {
            value = *temps[lastKnown];
        } else {
            std::size_t b = k, e = k;
            while (!temps[b]) --b;
            while (!temps[e]) ++e;
            const double vb = platform::parseLeadingFloat(*temps[b]);
            const double ve = platform::parseLeadingFloat(*temps[e]);
            const double v = vb + (ve - vb) * static_cast<double>(k - b) / static_cast<double>(e - b);
            value = platform::formatFixed(v, 1, kMissingText);
        }
        std::string& l = lines[data[k]];
        const auto keyAt = l.find(afterKey);
        const auto comma = keyAt == std::string::npos ? std::string::npos : l.find(',', keyAt + afterKey.size());
        // Without the key, or without a comma after its value, the temperature is appended to the
        // end of the line; otherwise it goes right after that key's value.
        if (comma == std::string::npos)
            l += ",O=" + value;
        else
            l.insert(comma + 1, "O=" + value + ",");
    }

    std::string out;
    out.reserve(static_cast<std::size_t>(bytes.size()) + data.size() * 8);
    for (const std::string& l : lines) {
        // Blank lines are dropped and every kept line ends in CR LF, including the last.
        if (trimmed(l).empty()) continue;
        out += l;
        out += kCrLf;
    }
    return out;
}

bool CptWriter::appendEndZeroStamp(const std::string& stamp) {
    // The test kept in memory carries the stamp whatever the disk does.
    {
        QByteArray whole = QByteArray::fromStdString(whole_);
        // The in-memory copy is stamped first and kept even if the file cannot be read or written.
        if (insertEndZeroStamp(whole, stamp)) whole_ = whole.toStdString();
    }
    const auto bytes = readFile(session_.TestFileName);
    if (!bytes) {
        error_ = QStringLiteral("cannot read %1").arg(QString::fromStdString(session_.TestFileName));
        setSaveState(SaveState::Error);
        return false;
    }
    QByteArray out = *bytes;
    // A file not shaped as expected is left unchanged, and this counts as success.
    if (!insertEndZeroStamp(out, stamp)) return true;
    setSaveState(SaveState::Saving);
    const bool ok = platform::writeFileAtomically(QString::fromStdString(session_.TestFileName), out, &error_);
    setSaveState(ok ? SaveState::Saved : SaveState::Error);
    return ok;
}

bool CptWriter::insertEndZeroStamp(QByteArray& b, const std::string& stamp) {
    // Line boundaries with their byte offsets, so every other byte stays exactly as it is.
    struct Span {
        qsizetype begin, end;  // [begin, end) without the line end
    };
    std::vector<Span> spans;
    qsizetype start = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (b[i] == '\r' || b[i] == '\n') {
            spans.push_back({start, i});
            if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // A last line without a line end still counts as a line.
    if (start < b.size()) spans.push_back({start, b.size()});
    auto text = [&](std::size_t k) { return b.mid(spans[k].begin, spans[k].end - spans[k].begin); };

    // "$", the header line, the cone line, "#": the cone line is the third line.
    if (spans.size() < 4 || text(0) != "$" || text(3) != "#") return false;
    // The stamp goes at the end of the cone line, before its line end.
    b.insert(spans[2].end, QByteArray::fromStdString(",EZTE=" + headerText(stamp)));
    return true;
}

std::string CptWriter::wholeTest() const {
    const std::optional<std::string> filled = filledTemperatures(QByteArray::fromStdString(whole_));
    // Falls back to whole_ unchanged when there are no temperatures to fill.
    return filled ? *filled : whole_;
}

std::optional<std::string> CptWriter::writeRecoveredCopy(const std::string& folder) {
    return writeRecovered(recoveredFileName(folder, session_.TestFileName, "cpt"), wholeTest(), error_);
}

std::optional<std::string> CptWriter::writeWholeTestTo(const std::string& path) {
    return writeRecovered(path, wholeTest(), error_);
}

bool CptWriter::completeFromMemory() {
    // Refused while lines are still queued, since they would be written twice.
    if (!unwritten_.empty()) return false;
    const std::string whole = wholeTest();
    const auto bytes = readFile(session_.TestFileName);
    // A file that already matches the memory copy is not rewritten.
    if (bytes && bytes->toStdString() == whole) return true;
    setSaveState(SaveState::Saving);
    const bool ok = platform::writeFileAtomically(QString::fromStdString(session_.TestFileName),
                                                  QByteArray::fromStdString(whole), &error_);
    setSaveState(ok ? SaveState::Saved : SaveState::Error);
    return ok;
}

// Queued lines are dropped from the disk queue but stay in whole_.
void CptWriter::discardUnwritten() { unwritten_.reset(unwritten_.path()); }

std::string CptWriter::fileNameIn(const std::string& folder, const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    // Only '/' is treated as a separator. Exactly one '/' joins a non-empty folder and the name.
    return dir + (slash == std::string::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> writeRecovered(const std::string& path, const std::string& bytes, QString& error) {
    QString why;
    // A failure to make the folder shows up as a failed write.
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    if (!platform::writeFileAtomically(QString::fromStdString(path), QByteArray::fromStdString(bytes), &why)) {
        error = why;
        return std::nullopt;
    }
    return path;
}

std::string CptWriter::recoveredFileName(const std::string& folder, const std::string& testFileName,
                                         const char* extension) {
    std::string base = testFileName;
    const auto slash = base.find_last_of('/');
    if (slash != std::string::npos) base.erase(0, slash + 1);
    const auto dot = base.find_last_of('.');
    // The dot > 0 test keeps a name that starts with its only dot. Example: "/data/T01.cpt" in
    // folder "out" gives "out/T01.recovered.cpt".
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + base + ".recovered." + extension;
}

}  // namespace recording
