/*
 * Reads and writes the binary record format used by drawing objects: little-endian integers,
 * floats copied bit for bit, raw byte runs and length-prefixed strings in fixed-width fields.
 * RecordReader and RecordWriter each hold a reference to a QIODevice, so the device must outlive
 * them. Every field a writer emits must be read back in the same order and width. A short read or
 * short write throws EPodst, so a truncated record never yields a partial value.
 */
#include "drawing/RecordStream.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

#include "drawing/DrawingError.h"
#include "platform/Cp1250.h"

namespace drawing {

RecordReader::RecordReader(QIODevice& device) : device_(device) {}

void RecordReader::readExact(char* to, qint64 n) {
    // A negative count is refused before reading, and a device that returns fewer than n bytes
    // counts as a truncated record.
    if (n < 0 || device_.read(to, n) != n) throw EPodst(QStringLiteral("Strumień: rekord za krótki"));
}

uint8_t RecordReader::u8() {
    char c = 0;
    readExact(&c, 1);
    return static_cast<uint8_t>(c);
}

uint16_t RecordReader::u16() {
    uchar b[2];
    readExact(reinterpret_cast<char*>(b), 2);
    return qFromLittleEndian<quint16>(b);
}

int32_t RecordReader::i32() { return static_cast<int32_t>(u32()); }

uint32_t RecordReader::u32() {
    uchar b[4];
    readExact(reinterpret_cast<char*>(b), 4);
    return qFromLittleEndian<quint32>(b);
}

float RecordReader::f32() {
    // The raw 32 bits are copied into the float unchanged, so NaN and infinity bit patterns
    // survive a round trip.
    const uint32_t bits = u32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

double RecordReader::f64() {
    uchar b[8];
    readExact(reinterpret_cast<char*>(b), 8);
    const quint64 bits = qFromLittleEndian<quint64>(b);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

QByteArray RecordReader::bytes(qint64 n) {
    if (n < 0) throw EPodst(QStringLiteral("Strumień: rekord za krótki"));
    QByteArray out;
    // Read in pieces so that a length field beyond the stream's end allocates nothing large.
    constexpr qint64 kPiece = 1 << 16;
    while (n > 0) {
        const qint64 take = std::min(n, kPiece);
        const QByteArray part = device_.read(take);
        if (part.size() != take) throw EPodst(QStringLiteral("Strumień: rekord za krótki"));
        out += part;
        n -= take;
    }
    return out;
}

QString RecordReader::shortString(int width) {
    const QByteArray field = bytes(width);
    // Byte 0 holds the length, clamped to width - 1 so it never reaches past the field; with width
    // 33 a length byte of 40 yields 32 characters, and the whole field is consumed either way.
    const int len = std::min<int>(static_cast<uint8_t>(field[0]), width - 1);
    return platform::fromCp1250(std::string_view(field.constData() + 1, static_cast<size_t>(len)));
}

// Looks ahead without consuming, so the next read still starts at the same byte.
QByteArray RecordReader::peek(qint64 n) { return device_.peek(n); }

bool RecordReader::atEnd() const { return device_.atEnd(); }

RecordWriter::RecordWriter(QIODevice& device) : device_(device) {}

void RecordWriter::bytes(const QByteArray& b) {
    if (device_.write(b) != b.size()) throw EPodst(QStringLiteral("Strumień: błąd zapisu"));
}

void RecordWriter::u8(uint8_t v) { bytes(QByteArray(1, static_cast<char>(v))); }

void RecordWriter::u16(uint16_t v) {
    char b[2];
    qToLittleEndian<quint16>(v, b);
    bytes(QByteArray(b, 2));
}

void RecordWriter::i32(int32_t v) { u32(static_cast<uint32_t>(v)); }

void RecordWriter::u32(uint32_t v) {
    char b[4];
    qToLittleEndian<quint32>(v, b);
    bytes(QByteArray(b, 4));
}

void RecordWriter::f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    u32(bits);
}

void RecordWriter::f64(double v) {
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char b[8];
    qToLittleEndian<quint64>(bits, b);
    bytes(QByteArray(b, 8));
}

void RecordWriter::shortString(const QString& text, int width) {
    std::string s = platform::toCp1250(text);
    // Text is cut to width - 1 bytes after encoding and the rest of the field is zero-padded;
    // width 21 and 30 encoded bytes store 20 bytes with length byte 20.
    if (static_cast<int>(s.size()) > width - 1) s.resize(static_cast<size_t>(width - 1));
    QByteArray field(width, '\0');
    field[0] = static_cast<char>(s.size());
    std::memcpy(field.data() + 1, s.data(), s.size());
    bytes(field);
}

}  // namespace drawing
