// Photo CD reader. A pack is far larger than a fuzz input, so the input describes one:
//   byte 0: the resolution number: bytes 0-251 give 1, 2 and 3 equally often (byte % 3 + 1), bytes 252-255
//   the numbers outside, 0, -1, 4 and 1000; byte 1: the orientation byte,
//   bytes 2-4: the file's length (20 bits, little-endian, at most 1 MB), the rest: the pack's bytes, repeated.
// The pack is built in one buffer of the largest length, made once; what lies beyond the input's length
// is poisoned for AddressSanitizer, so that a read past the pack is caught as in a buffer of its size.
// One file object per resolution and orientation reads every input of its kind, as a program reading
// picture after picture with one object would: the picture of the last input is written over by the next
// (the reader writes over a picture of the same size only).
#include "PictureFuzz.h"

#include <images/PcdFile.h>

#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define FUZZ_ASAN 1
#endif
#endif

namespace {

constexpr std::size_t kMaxLength = std::size_t{1} << 20;

void setReadable(char* buffer, std::size_t length) {
#ifdef FUZZ_ASAN
    ASAN_UNPOISON_MEMORY_REGION(buffer, length);
    ASAN_POISON_MEMORY_REGION(buffer + length, kMaxLength - length);
#else
    (void)buffer, (void)length;
#endif
}

int resolutionNumber(uint8_t byte) {
    constexpr int kOutside[] = {0, -1, 4, 1000};
    return byte < 252 ? byte % 3 + 1 : kOutside[byte - 252];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    static const std::unique_ptr<char[]> buffer(new char[kMaxLength]);
    static images::TPCDFile files[2][3] = {
        {images::TPCDFile(images::PcdResolution::Base16), images::TPCDFile(images::PcdResolution::Base4),
         images::TPCDFile(images::PcdResolution::Base)},
        {images::TPCDFile(images::PcdResolution::Base16), images::TPCDFile(images::PcdResolution::Base4),
         images::TPCDFile(images::PcdResolution::Base)}};
    const images::PcdResolution resolution = images::pcdResolutionFromNumber(resolutionNumber(data[0]));
    const std::size_t length = std::size_t(data[2] | (data[3] << 8) | ((data[4] & 0x0F) << 16));
    char* pack = buffer.get();
    setReadable(pack, length);
    if (length > 0) {
        if (size > 5) {
            // The pattern once, then the filled part copied after itself until the pack is full.
            const std::size_t pattern = std::min(size - 5, length);
            std::memcpy(pack, data + 5, pattern);
            for (std::size_t filled = pattern; filled < length; filled *= 2)
                std::memcpy(pack + filled, pack, std::min(filled, length - filled));
        } else {
            std::memset(pack, 0, length);
        }
    }
    if (length > 72) pack[72] = char(data[1]);
    fuzz::checkPictureReader(
        [&] {
            images::TPCDFile& file = files[(data[1] & 0x3F) == 8][int(resolution) - 1];
            file.loadFromBytes(QByteArrayView(pack, qsizetype(length)));
            return file.bitmap();
        },
        {images::kPcdError});
    return 0;
}
