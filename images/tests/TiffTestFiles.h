#pragma once
// Small TIFF pictures for the reader's tests and the comparison with libtiff.
#include "TestFiles.h"

#include <string>

namespace images::testing {

struct TiffPicture {
    std::string name;
    bool bigEndian;
    int width;
    int height;
    int bits;  // 0: no bits-per-sample tag
    int samples;
    int photometric;
    int compression;  // 1 none, 5 LZW, 32773 PackBits
    int predictor;    // 1 none, 2 horizontal differencing
    int rowsPerStrip;
    Bytes raw;                     // the rows as decoded, in the file's byte order
    std::vector<TiffEntry> extra;  // further tags; each replaces a tag of the same number
};

// The file: rows split into strips, differenced and compressed as the picture says.
Bytes tiffFileOf(const TiffPicture& p);

// The pictures every TIFF test reads, with their expected pixels (0xAARRGGBB, top row first).
struct TiffCase {
    TiffPicture picture;
    std::vector<QRgb> expected;
    // Whether libtiff reads these pixels the same way (it converts CIE L*a*b* and YCbCr its own way).
    bool libtiffAgrees = true;
};
const std::vector<TiffCase>& tiffCases();

}  // namespace images::testing
