#pragma once
// What every picture reader's fuzz target checks: the reader gives a picture within the limits, or
// raises EGraphicFormat with one of its own messages; nothing else (no other exception, no crash, no
// read past the input, which the sanitizers catch).
#include "FuzzSupport.h"

#include <images/GraphicFormat.h>

#include <QImage>
#include <QStringList>

#include <functional>

namespace fuzz {

inline void checkPictureReader(const std::function<QImage()>& read, const QStringList& messages) {
    QImage image;
    try {
        image = read();
    } catch (const images::EGraphicFormat& e) {
        FUZZ_CHECK(messages.contains(e.message()), "unexpected message: " + e.message().toStdString());
        return;
    }
    FUZZ_CHECK(!image.isNull(), "a picture was read but is empty");
    FUZZ_CHECK(images::pictureSizeAllowed(image.width(), image.height()),
               "picture of " + std::to_string(image.width()) + " x " + std::to_string(image.height()));
    // Every pixel can be looked at (the colour table covers every index).
    volatile QRgb sink = 0;
    for (int y = 0; y < image.height(); y += 1 + image.height() / 64)
        for (int x = 0; x < image.width(); x += 1 + image.width() / 64) sink = sink ^ image.pixel(x, y);
}

// The input as a whole file for the file object `File`.
template <class File>
void checkGraphicFile(const uint8_t* data, std::size_t size, const QStringList& messages) {
    checkPictureReader(
        [&] {
            File file;
            file.loadFromBytes(QByteArrayView(data, qsizetype(size)));
            return file.bitmap();
        },
        messages);
}

}  // namespace fuzz
