#include "recording/RecordLine.h"

#include "conelink/RecordFields.h"

#include <platform/Strings.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace recording {

namespace {

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

constexpr std::array<uint64_t, 20> kTens = [] {
    std::array<uint64_t, 20> t{};
    uint64_t p = 1;
    for (uint64_t& v : t) {
        v = p;
        p *= 10;
    }
    return t;
}();
constexpr std::array<double, 16> kPowers{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// ---------------------------------------------------------------------------------------------------
// Eight bytes of the line at once (on little-endian machines; elsewhere every field takes the paths
// below that read byte by byte).

// The line's eight bytes from `at`, zero bytes past its end; false where the line cannot give them
// (at its end, or a line shorter than eight bytes).
inline bool eightBytes(const char* at, const char* begin, const char* end, uint64_t& bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        const auto left = end - at;
        if (left >= 8) {
            std::memcpy(&bytes, at, 8);
            return true;
        }
        if (left > 0 && end - begin >= 8) {
            // The line's last eight bytes, those before `at` shifted out.
            std::memcpy(&bytes, end - 8, 8);
            bytes >>= 8 * (8 - left);
            return true;
        }
    }
    return false;
}

// Each byte minus '0' (as an XOR): 0 to 9 for a digit.
inline uint64_t digitValues(uint64_t bytes) { return bytes ^ 0x3030303030303030u; }

// The top bit of each byte that is no digit (10 or more after digitValues). A carry out of such a byte
// only reaches the bytes after it, so the lowest bit set marks the first byte that is no digit.
inline uint64_t notDigits(uint64_t values) { return ((values + 0x7676767676767676u) | values) & 0x8080808080808080u; }

// The value of the `n` (1 to 8) digits in the low bytes, the first the most significant: moved into
// the high bytes (zeros before them), then pairs, fours and all eight combined.
inline uint64_t digitsValue(uint64_t values, int n) {
    uint64_t v = values << (8 * (8 - n));
    v = v * 10 + (v >> 8);
    return ((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32)) +
            ((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32))) >>
           32;
}

inline int byteAt(uint64_t bytes, int i) { return static_cast<int>((bytes >> (8 * i)) & 0xFF); }

// ---------------------------------------------------------------------------------------------------
// The general rules for a whole field, trimmed of blanks.

// A whole field as a finite decimal number ("." as the point, optional sign and exponent).
bool parseNumber(std::string_view f, double& out) {
    if (f.empty()) return false;
    const char* p = f.data();
    const char* end = p + f.size();
    if (*p == '+') {
        ++p;
        if (p == end || *p == '-' || *p == '+') return false;
    }
    // from_chars also reads "inf" and "nan"; a field must begin with a digit or a point after the sign.
    const char* q = (*p == '-') ? p + 1 : p;
    if (q == end || !(isDigit(*q) || *q == '.')) return false;
    const auto res = std::from_chars(p, end, out, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != end) return false;
    return std::isfinite(out);
}

// ---------------------------------------------------------------------------------------------------
// The line from field to field. Each read takes the field at the cursor and leaves the cursor on the
// "," after it (or the line's end). The usual field (a few digits, no blanks or sign) is converted
// from eight bytes read at once; a field with blanks, a sign or many digits goes a byte at a time;
// anything else is read by the general rules.

class Cursor {
public:
    Cursor(const char* begin, const char* end) : p_(begin), begin_(begin), end_(end), field_(begin) {}

    // Past the "," that ends the field before: false at the line's end.
    bool nextField() {
        if (p_ == end_) return false;
        field_ = ++p_;
        return true;
    }
    // Whether at least `count` more fields follow the one the cursor is in.
    bool fieldsFollow(int count) const {
        const char* p = field_;
        for (; count > 0; --count) {
            p = static_cast<const char*>(std::memchr(p, ',', static_cast<std::size_t>(end_ - p)));
            if (!p) return false;
            ++p;
        }
        return true;
    }

    bool letter(char& out) {
        // The usual letter: one byte, then ",".
        if (end_ - p_ >= 2 && p_[1] == ',' && !isBlank(p_[0]) && p_[0] != ',') {
            out = *p_++;
            return true;
        }
        skipBlanks();
        if (p_ == end_ || *p_ == ',') return false;
        out = *p_++;
        return fieldEndsAt(p_);
    }

    void skip() {
        const void* comma = std::memchr(p_, ',', static_cast<std::size_t>(end_ - p_));
        p_ = comma ? static_cast<const char*>(comma) : end_;
    }

    // An integer field: optional sign, decimal digits or "$" and hex digits.
    template <class Int>
    [[gnu::always_inline]] bool integer(Int& out) {
        // The usual field: one to seven digits, then "," or the line's end.
        uint64_t bytes;
        if (eightBytes(p_, begin_, end_, bytes)) {
            const uint64_t values = digitValues(bytes);
            const uint64_t stops = notDigits(values);
            const int n = stops ? std::countr_zero(stops) / 8 : 8;
            if (n > 0 && n < 8 && endsField(p_ + n)) {
                out = static_cast<Int>(digitsValue(values, n));
                p_ += n;
                return true;
            }
        }
        return otherInteger(out);
    }

    // A number field: a finite decimal number, "." as the point, optional sign and exponent.
    [[gnu::always_inline]] bool number(double& out) {
        // The usual field: digits with a point among or after them, seven bytes at most, then "," or
        // the line's end. Up to 15 digits form an exact integer and the decimals an exact power of
        // ten, so one division gives the correctly rounded value, as the general conversion does.
        uint64_t bytes;
        if (eightBytes(p_, begin_, end_, bytes)) {
            uint64_t values = digitValues(bytes);
            const uint64_t stops = notDigits(values);
            const int whole = stops ? std::countr_zero(stops) / 8 : 8;
            int decimals = 0, length = whole;
            if (whole < 7 && byteAt(bytes, whole) == '.') {
                const uint64_t after = stops >> (8 * (whole + 1));
                decimals = after ? std::countr_zero(after) / 8 : 8;
                // The point taken out: the digits after it moved down one byte.
                const uint64_t low = (uint64_t{1} << (8 * whole)) - 1;
                values = (values & low) | ((values >> 8) & ~low);
                length = whole + 1 + decimals;
            }
            const int digits = whole + decimals;
            if (digits > 0 && length < 8 && endsField(p_ + length)) {
                out = static_cast<double>(digitsValue(values, digits)) / kPowers[static_cast<std::size_t>(decimals)];
                p_ += length;
                return true;
            }
        }
        return otherNumber(out);
    }

private:
    void skipBlanks() {
        while (p_ != end_ && isBlank(*p_)) ++p_;
    }
    bool endsField(const char* s) const { return s == end_ || *s == ','; }
    // Whether only blanks lie between `s` and the field's end; if so the cursor moves there.
    bool fieldEndsAt(const char* s) {
        while (s != end_ && isBlank(*s)) ++s;
        if (!endsField(s)) return false;
        p_ = s;
        return true;
    }
    // The whole field, trimmed; the cursor moves to its end.
    std::string_view wholeField() {
        skip();
        return platform::trimBlanks(std::string_view(field_, static_cast<std::size_t>(p_ - field_)));
    }

    // The run of decimal digits at `s` (`most` + 1 of them at most, so that a longer run shows as
    // longer): how many, and their value; `s` moves past them.
    int digitRun(const char*& s, int most, uint64_t& value) const {
        int count = 0;
        value = 0;
        while (count <= most && s != end_ && isDigit(*s)) {
            value = value * 10 + static_cast<unsigned>(*s - '0');
            ++count;
            ++s;
        }
        return count;
    }

    // An integer field that is not the usual one: blanks around it, a sign or many digits; else the
    // general rules.
    template <class Int>
    [[gnu::noinline]] bool otherInteger(Int& out) {
        skipBlanks();
        const char* s = p_;
        const bool negative = s != end_ && *s == '-';
        if (s != end_ && (*s == '-' || *s == '+')) ++s;
        uint64_t magnitude = 0;
        // Up to 18 digits the magnitude cannot overflow.
        const int count = digitRun(s, 18, magnitude);
        const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<Int>::max()) + (negative ? 1 : 0);
        if (count > 0 && count <= 18 && magnitude <= limit && fieldEndsAt(s)) {
            out = negative ? static_cast<Int>(-static_cast<int64_t>(magnitude)) : static_cast<Int>(magnitude);
            return true;
        }
        return conelink::parseInteger(wholeField(), out);
    }

    [[gnu::noinline]] bool otherNumber(double& out) {
        skipBlanks();
        const char* s = p_;
        const bool negative = s != end_ && *s == '-';
        if (s != end_ && (*s == '-' || *s == '+')) ++s;
        uint64_t whole = 0, fraction = 0;
        int count = digitRun(s, 15, whole), decimals = 0;
        if (s != end_ && *s == '.') {
            ++s;
            decimals = digitRun(s, 15, fraction);
            whole = whole * kTens[static_cast<std::size_t>(std::min(decimals, 16))] + fraction;
            count += decimals;
        }
        if (count > 0 && count <= 15 && fieldEndsAt(s)) {
            const double v = static_cast<double>(whole) / kPowers[static_cast<std::size_t>(decimals)];
            out = negative ? -v : v;
            return true;
        }
        return parseNumber(wholeField(), out);
    }

    const char* p_;
    const char* begin_;
    const char* end_;
    const char* field_;  // where the field the cursor is in begins
};

// The fields of one form in order, each read where the cursor stands; the dissipation time, when
// there is one, is the last. The form is fixed for the whole function, so every field is read in line.
template <RecordForm Form>
DecodeResult splitAs(Cursor& c, bool dissipationTime, RecordFields& out) {
    constexpr bool kDepth = Form != RecordForm::UsbCone;
    constexpr bool kForce = Form == RecordForm::TotalForce;
    constexpr int kFields = Form == RecordForm::Classic ? 6 : Form == RecordForm::UsbCone ? 4 : 8;
    const int count = kFields + (dissipationTime ? 1 : 0);
    const DecodeResult missing = kForce ? DecodeResult::Failed : DecodeResult::Skipped;
    // A field that cannot be read fails the line, unless the line ends before its form's last field.
    int field = 0;
    const auto bad = [&] { return c.fieldsFollow(count - 1 - field) ? DecodeResult::Failed : missing; };
    const auto next = [&] {
        ++field;
        return c.nextField();
    };
    if (!c.letter(out.letter)) return bad();
    if (!next()) return missing;
    if (!c.integer(out.raw1)) return bad();
    if (!next()) return missing;
    if (!c.integer(out.raw2)) return bad();
    if constexpr (kDepth) {
        if (!next()) return missing;
        if (!c.integer(out.depth)) return bad();
        if (!next()) return missing;
        if (!c.number(out.speed)) return bad();
    }
    if constexpr (kForce) {
        if (!next()) return missing;
        c.skip();  // not used
        if (!next()) return missing;
        if (!c.integer(out.forceRaw)) return bad();
    }
    if (!next()) return missing;
    if (!c.integer(out.stamp)) return bad();
    if (dissipationTime) {
        if (!next()) return missing;
        if (!c.number(out.dissipationMs)) return bad();
    }
    return DecodeResult::Decoded;
}

}  // namespace

DecodeResult splitRecordLine(std::string_view line, RecordForm form, bool dissipationTime, RecordFields& out) {
    if (line.size() <= 4) return DecodeResult::Skipped;
    Cursor c(line.data(), line.data() + line.size());
    switch (form) {
    case RecordForm::Classic: return splitAs<RecordForm::Classic>(c, dissipationTime, out);
    case RecordForm::UsbCone: return splitAs<RecordForm::UsbCone>(c, dissipationTime, out);
    case RecordForm::TotalForce: break;
    }
    return splitAs<RecordForm::TotalForce>(c, dissipationTime, out);
}

}  // namespace recording
