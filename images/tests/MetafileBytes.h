#pragma once
// Small hand-made metafiles for tests: a 16-bit writer (with or without the placeable header) and an
// enhanced writer, each taking records as lists of their little-endian values.
#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <initializer_list>

namespace images::testing {

inline void putLe(QByteArray& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}

// Values of 16 bits each.
inline QByteArray words(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) putLe(out, uint32_t(v), 2);
    return out;
}
// Values of 32 bits each.
inline QByteArray longs(std::initializer_list<int64_t> values) {
    QByteArray out;
    for (int64_t v : values) putLe(out, uint32_t(v), 4);
    return out;
}

class WmfWriter {
public:
    // With `placeable`, the header names the box (left, top, right, bottom) at `unitsPerInch`.
    explicit WmfWriter(bool placeable, QRect box = QRect(), int unitsPerInch = 96) {
        if (!placeable) return;
        putLe(head_, 0x9AC6CDD7, 4);
        head_ += words({0, box.left(), box.top(), box.left() + box.width(), box.top() + box.height(), unitsPerInch});
        putLe(head_, 0, 4);
        head_ += words({0});
    }
    // A record of the function with its parameters as given.
    WmfWriter& record(uint16_t function, const QByteArray& params) {
        QByteArray p = params;
        if (p.size() % 2) p.append('\0');
        putLe(records_, uint32_t(3 + p.size() / 2), 4);
        putLe(records_, function, 2);
        records_ += p;
        return *this;
    }
    WmfWriter& record(uint16_t function, std::initializer_list<int> params) { return record(function, words(params)); }
    // Bytes appended as they are (a damaged record).
    WmfWriter& raw(const QByteArray& bytes) {
        records_ += bytes;
        return *this;
    }
    QByteArray finish(bool withEnd = true) const {
        QByteArray body = records_;
        if (withEnd) body += words({3, 0, 0});
        QByteArray out = head_;
        out += words({1, 9, 0x0300});
        putLe(out, uint32_t((18 + body.size()) / 2), 4);
        out += words({0});
        putLe(out, 0, 4);
        out += words({0});
        return out + body;
    }

private:
    QByteArray head_;
    QByteArray records_;
};

class EmfWriter {
public:
    // The frame in 0.01 mm; the reference device `device` pixels over `millimetres`.
    explicit EmfWriter(QRect frame, QSize device = QSize(1000, 1000), QSize millimetres = QSize(100, 100))
        : frame_(frame), device_(device), mm_(millimetres) {}
    EmfWriter& record(uint32_t type, const QByteArray& params) {
        QByteArray p = params;
        while (p.size() % 4) p.append('\0');
        putLe(records_, type, 4);
        putLe(records_, uint32_t(8 + p.size()), 4);
        records_ += p;
        ++count_;
        return *this;
    }
    EmfWriter& record(uint32_t type, std::initializer_list<int64_t> params) { return record(type, longs(params)); }
    EmfWriter& raw(const QByteArray& bytes) {
        records_ += bytes;
        return *this;
    }
    QByteArray finish(bool withEnd = true) const {
        QByteArray body = records_;
        if (withEnd) body += longs({14, 20, 0, 16, 20});
        QByteArray out = longs({1, 88, 0, 0, 0, 0, frame_.left(), frame_.top(), frame_.left() + frame_.width(),
                                frame_.top() + frame_.height(), 0x464D4520, 0x10000});
        putLe(out, uint32_t(88 + body.size()), 4);
        putLe(out, uint32_t(count_ + 2), 4);
        out += words({16, 0});
        out += longs({0, 0, 0, device_.width(), device_.height(), mm_.width(), mm_.height()});
        return out + body;
    }

private:
    QRect frame_;
    QSize device_, mm_;
    QByteArray records_;
    int count_ = 0;
};

// A 16-bit string with its terminating zero, as the enhanced records hold face names and texts.
inline QByteArray utf16(const QString& s, int minChars = 0) {
    QByteArray out;
    for (QChar c : s) putLe(out, c.unicode(), 2);
    for (int i = int(s.size()); i < minChars; ++i) putLe(out, 0, 2);
    return out;
}

}  // namespace images::testing
