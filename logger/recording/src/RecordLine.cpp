#include "recording/RecordLine.h"

#include "conelink/RecordFields.h"

#include <platform/ShortNumbers.h>
#include <platform/Strings.h>

#include <cstring>
#include <limits>

namespace recording {

namespace {

namespace shortnumbers = platform::shortnumbers;

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// ---------------------------------------------------------------------------------------------------
// Whole fields, trimmed of blanks (the general rules are conelink/RecordFields.h).

// A whole field of up to 18 decimal digits with an optional sign (no "$"), within the type's range.
template <class Int>
bool plainInteger(std::string_view f, Int& out) {
    const std::size_t first = !f.empty() && (f[0] == '-' || f[0] == '+') ? 1 : 0;
    const bool negative = first == 1 && f[0] == '-';
    if (f.size() == first || f.size() - first > 18) return false;
    uint64_t magnitude = 0;  // 18 digits cannot overflow it
    for (std::size_t i = first; i < f.size(); ++i) {
        if (!isDigit(f[i])) return false;
        magnitude = magnitude * 10 + static_cast<unsigned>(f[i] - '0');
    }
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<Int>::max()) + (negative ? 1 : 0)) return false;
    out = negative ? static_cast<Int>(-static_cast<int64_t>(magnitude)) : static_cast<Int>(magnitude);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The line from field to field. Each read takes the field at the cursor and leaves the cursor on the
// "," after it (or the line's end). The usual field (a few digits, no blanks or sign) is converted
// from eight bytes read at once (platform/ShortNumbers.h); any other is cut whole, trimmed, and read
// as a plain number where it is one, else by the general rules.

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
        uint64_t bytes, value;
        if (shortnumbers::eightBytes(p_, begin_, end_, bytes)) {
            const int n = shortnumbers::shortInteger(bytes, value);
            if (n > 0 && endsField(p_ + n)) {
                out = static_cast<Int>(value);
                p_ += n;
                return true;
            }
        }
        return otherInteger(out);
    }

    // A number field: a finite decimal number, "." as the point, optional sign and exponent.
    [[gnu::always_inline]] bool number(double& out) {
        // The usual field: digits with a point among or after them, seven bytes at most, then "," or
        // the line's end.
        uint64_t bytes;
        if (shortnumbers::eightBytes(p_, begin_, end_, bytes)) {
            const int length = shortnumbers::shortDecimal(bytes, out);
            if (length > 0 && endsField(p_ + length)) {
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

    // An integer field that is not the usual one (blanks around it, a sign, many digits): a plain
    // decimal integer (a long time stamp) without the general conversion, else the general rules.
    template <class Int>
    [[gnu::noinline]] bool otherInteger(Int& out) {
        const std::string_view f = wholeField();
        return plainInteger(f, out) || conelink::parseInteger(f, out);
    }

    [[gnu::noinline]] bool otherNumber(double& out) {
        const std::string_view f = wholeField();
        return shortnumbers::plainDecimal(f, out) || conelink::parseNumber(f, out);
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
