#pragma once
// Binary records of the drawing objects: little-endian, field by field. A record that ends before
// its last field raises EPodst (the reader never reads on with made-up values).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class QIODevice;

namespace drawing {

// Reads the fields of drawing object records from a device.
class RecordReader {
public:
    explicit RecordReader(QIODevice& device);

    uint8_t u8();
    uint16_t u16();
    int32_t i32();
    uint32_t u32();
    float f32();
    double f64();
    // Exactly n bytes.
    QByteArray bytes(qint64 n);
    // A short string stored in `width` bytes: a length byte and up to width - 1 characters
    // (Windows-1250), padded. A length byte beyond the field's width is cut to the field.
    QString shortString(int width);
    // The next n bytes without consuming them (fewer at the end of the stream).
    QByteArray peek(qint64 n);
    bool atEnd() const;

    // Problems that did not stop reading (a picture that could not be decoded), in order.
    QStringList warnings;

private:
    void readExact(char* to, qint64 n);
    QIODevice& device_;
};

// Writes the fields of drawing object records to a device.
class RecordWriter {
public:
    explicit RecordWriter(QIODevice& device);

    void u8(uint8_t v);
    void u16(uint16_t v);
    void i32(int32_t v);
    void u32(uint32_t v);
    void f32(float v);
    void f64(double v);
    void bytes(const QByteArray& b);
    // A short string at full width: length byte, characters (Windows-1250), zero padding; the text is
    // cut to width - 1 characters.
    void shortString(const QString& text, int width);

private:
    QIODevice& device_;
};

}  // namespace drawing
