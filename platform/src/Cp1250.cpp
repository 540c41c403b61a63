#include "platform/Cp1250.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

// Code points of the bytes 0x80..0xFF. The five bytes the code page leaves undefined (0x81, 0x83,
// 0x88, 0x90, 0x98) map to the C1 control with the same number, as Windows maps them, so that
// every byte survives a decode/encode round trip.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// (code point, byte) pairs of the high half, sorted by code point, for encoding.
struct ReverseTable {
    std::array<std::pair<char16_t, unsigned char>, 128> entries{};
    ReverseTable() {
        for (int i = 0; i < 128; ++i) entries[i] = {kHigh[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(entries.begin(), entries.end());
    }
};

const ReverseTable& reverseTable() {
    static const ReverseTable table;
    return table;
}

// The byte of a character of the high half; -1 when the code page has none.
int highByte(char16_t u) {
    const auto& rev = reverseTable().entries;
    auto it = std::lower_bound(rev.begin(), rev.end(), std::make_pair(u, static_cast<unsigned char>(0)));
    return it != rev.end() && it->first == u ? it->second : -1;
}

}  // namespace

QString cp1250TableDecode(std::string_view bytes) {
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* p = out.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *p++ = QChar(b < 0x80 ? char16_t(b) : kHigh[b - 0x80]);
    }
    return out;
}

QString fromCp1250(std::string_view bytes) {
    // Qt's ICU codec when it is present (its table equals ours; a test checks that), else ours.
    thread_local QStringDecoder decoder("windows-1250");
    if (!decoder.isValid()) return cp1250TableDecode(bytes);
    decoder.resetState();
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void appendCp1250(QString& out, std::string_view bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
        out += QLatin1String(bytes.data(), static_cast<qsizetype>(bytes.size()));
    else
        out += fromCp1250(bytes);
}

std::string toCp1250(const QString& text) {
    // Encoded from the table: Qt's encoder would put the code page's SUB byte (0x1A) where a
    // character has no byte, where "?" is wanted.
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;  // one character outside the BMP: one "?"
            out.push_back('?');
            continue;
        }
        const int byte = highByte(u);
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return out;
}

QString notInCp1250(const QString& text) {
    QString lacking;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < 0x80) continue;
        // One character outside the BMP is the pair of its two halves.
        const qsizetype len =
            QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode()) ? 2 : 1;
        const QString c = text.mid(i, len);
        i += len - 1;
        if ((len == 1 && highByte(u) >= 0) || lacking.contains(c)) continue;
        lacking += c;
    }
    return lacking;
}

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
}  // namespace

std::string toCp1250Exact(const QString& text) {
    std::string cp = toCp1250(text);
    if (fromCp1250(cp) == text && !std::string_view(cp).starts_with(kUtf8Mark)) return cp;
    return std::string(kUtf8Mark) + text.toStdString();
}

QString fromCp1250Exact(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) return QString::fromStdString(std::string(bytes.substr(kUtf8Mark.size())));
    return fromCp1250(bytes);
}

}  // namespace platform
