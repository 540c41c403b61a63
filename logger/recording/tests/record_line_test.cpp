// The stream line's fields, split and converted in one pass: the same results as splitting the line
// at every "," and reading each trimmed field by the general rules, over the recorded streams and
// over lines made of awkward fields.
#include "recording/RecordLine.h"

#include <conelink/RecordFields.h>
#include <platform/Strings.h>

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace recording;

namespace {

// The general rules, field by field: the line split at each "," (at most ten fields), each field
// trimmed, read by conelink's rules for integer and number fields.
DecodeResult generalSplit(std::string_view line, RecordForm form, bool dissipation, RecordFields& r) {
    if (line.size() <= 4) return DecodeResult::Skipped;
    std::string_view f[10];
    int n = 0;
    std::size_t start = 0;
    while (n < 10) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            f[n++] = platform::trimBlanks(line.substr(start));
            break;
        }
        f[n++] = platform::trimBlanks(line.substr(start, comma - start));
        start = comma + 1;
    }
    int stampAt = 0;
    if (form == RecordForm::TotalForce) {
        if (n < 8 || (dissipation && n < 9)) return DecodeResult::Failed;
        stampAt = 7;
    } else if (form == RecordForm::UsbCone) {
        if (n < 4 || (dissipation && n < 5)) return DecodeResult::Skipped;
        stampAt = 3;
    } else {
        if (n < 6 || (dissipation && n < 7)) return DecodeResult::Skipped;
        stampAt = 5;
    }
    using conelink::parseInteger;
    using conelink::parseNumber;
    if (f[0].size() != 1) return DecodeResult::Failed;
    r.letter = f[0][0];
    if (!parseInteger(f[1], r.raw1) || !parseInteger(f[2], r.raw2)) return DecodeResult::Failed;
    if (stampAt >= 5 && (!parseInteger(f[3], r.depth) || !parseNumber(f[4], r.speed))) return DecodeResult::Failed;
    if (stampAt == 7 && !parseInteger(f[6], r.forceRaw)) return DecodeResult::Failed;
    if (!parseInteger(f[stampAt], r.stamp)) return DecodeResult::Failed;
    if (dissipation && !parseNumber(f[stampAt + 1], r.dissipationMs)) return DecodeResult::Failed;
    return DecodeResult::Decoded;
}

struct Mode {
    RecordForm form;
    bool dissipation;
};
constexpr Mode kModes[] = {{RecordForm::Classic, false},    {RecordForm::Classic, true},
                           {RecordForm::UsbCone, false},    {RecordForm::UsbCone, true},
                           {RecordForm::TotalForce, false}, {RecordForm::TotalForce, true}};

std::string shown(std::string_view line) {
    std::string out;
    for (char c : line) {
        if (c >= ' ' && c < 127) {
            out += c;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
            out += buf;
        }
    }
    return out;
}

// The one-pass split gives what the general rules give: the same result, and for a decoded line the
// same fields (numbers bit for bit, the sign of a zero included).
void expectSameAsGeneral(std::string_view line, std::size_t& decoded) {
    for (const Mode& m : kModes) {
        RecordFields fast, general;
        const DecodeResult a = splitRecordLine(line, m.form, m.dissipation, fast);
        const DecodeResult b = generalSplit(line, m.form, m.dissipation, general);
        ASSERT_EQ(a, b) << "\"" << shown(line) << "\" form " << static_cast<int>(m.form) << " dissipation "
                        << m.dissipation;
        if (a != DecodeResult::Decoded) continue;
        ++decoded;
        const bool classic = m.form != RecordForm::UsbCone;
        const bool force = m.form == RecordForm::TotalForce;
        const bool same = fast.letter == general.letter && fast.raw1 == general.raw1 && fast.raw2 == general.raw2 &&
                          fast.stamp == general.stamp && (!classic || fast.depth == general.depth) &&
                          (!classic || std::bit_cast<uint64_t>(fast.speed) == std::bit_cast<uint64_t>(general.speed)) &&
                          (!force || fast.forceRaw == general.forceRaw) &&
                          (!m.dissipation || std::bit_cast<uint64_t>(fast.dissipationMs) ==
                                                 std::bit_cast<uint64_t>(general.dissipationMs));
        ASSERT_TRUE(same) << "\"" << shown(line) << "\" form " << static_cast<int>(m.form) << ": speed " << fast.speed
                          << " / " << general.speed << ", stamp " << fast.stamp << " / " << general.stamp;
    }
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace

// Every line of the recorded streams (the decoder's fuzzing seeds: cable, USB, total force,
// dissipation, zero test, mechanical cone, demo replay), in every form.
TEST(RecordLine, RecordedStreamsSplitAsByTheGeneralRules) {
    const std::filesystem::path folder = std::filesystem::path(TERRAVA_SOURCE_DIR) / "fuzz/corpus/decoder";
    std::size_t files = 0, decoded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = fileBytes(entry.path());
        ASSERT_GT(bytes.size(), 2u) << entry.path();
        ++files;
        std::string_view stream = std::string_view(bytes).substr(2);  // the two bytes of the recording mode
        while (!stream.empty()) {
            const std::size_t nl = stream.find('\n');
            expectSameAsGeneral(stream.substr(0, nl), decoded);
            stream.remove_prefix(nl == std::string_view::npos ? stream.size() : nl + 1);
        }
    }
    EXPECT_GE(files, 8u);
    EXPECT_GT(decoded, 100u);
}

// Lines made of awkward fields: blanks of every kind around and inside, signs, empty fields, hex,
// integers at and beyond 32 and 64 bits, numbers with many digits, exponents, points alone, "inf",
// letters of more than one character, control bytes and trailing commas.
TEST(RecordLine, AwkwardFieldsSplitAsByTheGeneralRules) {
    const std::vector<std::string> letters = {"C", " C ", "\tZ\r", "CC", "", " ", "C D", "@", "\x01", ","};
    const std::vector<std::vector<std::string>> groups = {
        // blanks, signs and empty fields
        {"0", "-0", "+0", "12", " 12 ", "\t-7\r\n", "\v5", "5\v", "+-1", "--1", "-+1", "+", "-", "", " "},
        // hex and what looks like it
        {"$1F", "-$ff", "+$7FFFFFFF", "$", "$g", "$ 1", "0x10"},
        // integers at and beyond 32 and 64 bits, and with many digits
        {"2147483647", "2147483648", "-2147483648", "-2147483649", "9223372036854775807", "9223372036854775808",
         "-9223372036854775808", "-9223372036854775809", "18446744073709551615", "18446744073709551616",
         "000000000000000000000000001", "999999999999999999", "1000000000000000000"},
        // points
        {"1.5", "-1.5", "+1.5", ".5", "-.5", "+.5", "5.", "-5.", ".", "-.", "1.2.3", "1..2", "0.1", "-0.0",
         "0.30000000000000004"},
        // 15 digits and more, where one division stops being exact
        {"123456789012345", "1234567890123456", "12345678901234.5", "1234567890123456.0", "0.123456789012345",
         "0.1234567890123456", "999999999999999.9", "0.9999999999999999", "000000000000000.5"},
        // exponents and words
        {"1e3", "1E-3", "-1.5e1", "1e", "1e+", "1e400", "-1e400", "1e-400", "4.9e-324", "2.5e-324", "inf", "-inf",
         "nan", "infinity"},
        // junk
        {"12a", "a12", "1 2", "1\t2", "1;2", "\xFF", "\xC2\xA0\x31", std::string("1\0002", 3)},
    };
    std::vector<std::string> fields;
    for (const std::vector<std::string>& g : groups) fields.insert(fields.end(), g.begin(), g.end());
    std::size_t decoded = 0;
    // Every field alone at each place of a classic line.
    const std::vector<std::string> plain = {"C", "100", "20", "40", "12.5", "1000", "1500.5", "7", "8"};
    for (std::size_t at = 0; at < plain.size(); ++at) {
        for (const std::string& f : at == 0 ? letters : fields) {
            std::string line;
            std::size_t end = 0;  // where the changed field ends
            for (std::size_t k = 0; k < plain.size(); ++k) {
                line += (k ? "," : "") + (k == at ? f : plain[k]);
                if (k == at) end = line.size();
            }
            expectSameAsGeneral(line, decoded);
            // The same line ending with the changed field, and with a "," after it.
            expectSameAsGeneral(std::string_view(line).substr(0, end), decoded);
            expectSameAsGeneral(std::string_view(line).substr(0, end + 1), decoded);
        }
    }
    // Lines of 1 to 12 fields drawn at random from both lists.
    std::mt19937 random(20261213);
    for (int i = 0; i < 60000; ++i) {
        std::string line = letters[random() % letters.size()];
        const int count = 1 + static_cast<int>(random() % 12);
        for (int k = 1; k < count; ++k) {
            line += ',';
            line += random() % 3 == 0 ? fields[random() % fields.size()] : std::to_string(random() % 100000);
        }
        expectSameAsGeneral(line, decoded);
    }
    EXPECT_GT(decoded, 1000u);
}

// The fields each form gives, for usual lines and for lines of blanks, signs, hex, points, exponents,
// long time stamps and a dissipation time.
TEST(RecordLine, FieldsOfEachForm) {
    struct Case {
        const char* line;
        RecordForm form;
        bool dissipation;
        RecordFields expected;
    };
    const Case cases[] = {
        {"A,30000,1200,40,19.5,1000", RecordForm::Classic, false, {'A', 30000, 1200, 40, 19.5, 0, 1000, 0}},
        {" C , -20 , +40 ,\t7\r, -1.5e1 , 1000 \r\n", RecordForm::Classic, false, {'C', -20, 40, 7, -15.0, 0, 1000, 0}},
        {"C,$1F,-$ff,0,5.,20261213104512345",
         RecordForm::Classic,
         false,
         {'C', 31, -255, 0, 5.0, 0, 20261213104512345, 0}},
        {"B,-2147483648,2147483647,123456789,.25,9223372036854775807",
         RecordForm::Classic,
         false,
         {'B', -2147483648, 2147483647, 123456789, 0.25, 0, 9223372036854775807, 0}},
        {"Z,0,0,180,0,1200,1500.5", RecordForm::Classic, true, {'Z', 0, 0, 180, 0.0, 0, 1200, 1500.5}},
        {"Z,0,0,180,0,1200,12345678.125", RecordForm::Classic, true, {'Z', 0, 0, 180, 0.0, 0, 1200, 12345678.125}},
        {"C,100,10,1000", RecordForm::UsbCone, false, {'C', 100, 10, 0, 0, 0, 1000, 0}},
        {"C,100,10,1000,2e3", RecordForm::UsbCone, true, {'C', 100, 10, 0, 0, 0, 1000, 2000.0}},
        {"E,1,2,3,4.5,anything,-7,99,0.001", RecordForm::TotalForce, true, {'E', 1, 2, 3, 4.5, -7, 99, 0.001}},
        // Fields after those of the form are not looked at.
        {"F,1,2,3,4.5,6,junk,,", RecordForm::Classic, false, {'F', 1, 2, 3, 4.5, 0, 6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RecordFields f;
        ASSERT_EQ(splitRecordLine(c.line, c.form, c.dissipation, f), DecodeResult::Decoded);
        EXPECT_EQ(f.letter, c.expected.letter);
        EXPECT_EQ(f.raw1, c.expected.raw1);
        EXPECT_EQ(f.raw2, c.expected.raw2);
        EXPECT_EQ(f.stamp, c.expected.stamp);
        if (c.form != RecordForm::UsbCone) {
            EXPECT_EQ(f.depth, c.expected.depth);
            EXPECT_EQ(f.speed, c.expected.speed);
        }
        if (c.form == RecordForm::TotalForce) {
            EXPECT_EQ(f.forceRaw, c.expected.forceRaw);
        }
        if (c.dissipation) {
            EXPECT_EQ(f.dissipationMs, c.expected.dissipationMs);
        }
    }
}

// Lines that are ignored (too short, a field of the form missing) or fail (a field that is no number,
// a letter of two characters, a value beyond its type), and which of the two each is in each form.
TEST(RecordLine, LinesThatAreIgnoredOrFail) {
    struct Case {
        const char* line;
        RecordForm form;
        bool dissipation;
        DecodeResult expected;
    };
    const Case cases[] = {
        {"C,1", RecordForm::UsbCone, false, DecodeResult::Skipped},
        {"C,100,20,1000", RecordForm::Classic, false, DecodeResult::Skipped},
        {"C,x,20,1000", RecordForm::Classic, false, DecodeResult::Skipped},  // too few fields wins
        {"C,100,20,40,12.5,0,900", RecordForm::TotalForce, false, DecodeResult::Failed},
        {"C,100,20,40,12.5,1000", RecordForm::Classic, true, DecodeResult::Skipped},
        {"C,100,20,40,12.5,", RecordForm::Classic, false, DecodeResult::Failed},
        {"CC,100,20,40,12.5,1000", RecordForm::Classic, false, DecodeResult::Failed},
        {",100,20,40,12.5,1000", RecordForm::Classic, false, DecodeResult::Failed},
        {"C,1 0,20,40,12.5,1000", RecordForm::Classic, false, DecodeResult::Failed},
        {"C,100,20,40,1.5.1,1000", RecordForm::Classic, false, DecodeResult::Failed},
        {"C,100,20,40,inf,1000", RecordForm::Classic, false, DecodeResult::Failed},
        {"C,100,20,40,1e400,1000", RecordForm::Classic, false, DecodeResult::Failed},
        {"C,2147483648,20,40,12.5,1000", RecordForm::Classic, false, DecodeResult::Failed},
        {"C,100,20,40,12.5,9223372036854775808", RecordForm::Classic, false, DecodeResult::Failed},
        {"C,100,20,0x10,12.5,1000", RecordForm::Classic, false, DecodeResult::Failed},
    };
    for (const Case& c : cases) {
        RecordFields f;
        EXPECT_EQ(splitRecordLine(c.line, c.form, c.dissipation, f), c.expected) << c.line;
    }
}
