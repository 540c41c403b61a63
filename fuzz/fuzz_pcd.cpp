// Photo CD reader. A pack is far larger than a fuzz input, so the input describes one:
//   byte 0: the resolution number (1, 2, 3 or anything else), byte 1: the orientation byte,
//   bytes 2-4: the file's length (20 bits, little-endian, at most 1 MB), the rest: the pack's bytes, repeated.
#include "PictureFuzz.h"

#include <images/PcdFile.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const int resolution = data[0];
    const qsizetype length = qsizetype(data[2] | (data[3] << 8) | ((data[4] & 0x0F) << 16));
    QByteArray pack(length, '\0');
    if (size > 5 && length > 0) {
        // The pattern once, then the filled part copied after itself until the pack is full.
        const qsizetype pattern = std::min<qsizetype>(qsizetype(size - 5), length);
        std::memcpy(pack.data(), data + 5, std::size_t(pattern));
        for (qsizetype filled = pattern; filled < length; filled *= 2)
            std::memcpy(pack.data() + filled, pack.constData(), std::size_t(std::min(filled, length - filled)));
    }
    if (length > 72) pack[72] = char(data[1]);
    fuzz::checkPictureReader(
        [&] {
            images::TPCDFile file(images::pcdResolutionFromNumber(resolution));
            file.loadFromBytes(pack);
            return file.bitmap();
        },
        {images::kPcdError});
    return 0;
}
