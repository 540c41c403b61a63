#pragma once
// JPEG pictures through libjpeg: best-quality decoding with smoothing, into 24 bits.
#include <images/GraphicFormat.h>

#include <QByteArrayView>
#include <QImage>

namespace images {

inline const QString kJpegError = QStringLiteral("JPEG loading error");

// The scale a logo is read at when it is fitted: 1/8 when width / 8 > 70, else 1/4 when width / 4 > 70,
// else 1/2 when width / 2 > 70, else full size (exact division). Returns the denominator (1, 2, 4 or 8).
int jpegFitDenominator(int width);

// Decodes a JPEG file held in memory (grey, colour, or CMYK and YCCK turned into RGB) into Format_RGB888, at full size or, when `fit` is set, at the
// fitted scale; a picture of no size gives one white pixel. Raises EGraphicFormat(kJpegError) on
// failure.
QImage readJpeg(QByteArrayView bytes, bool fit);

}  // namespace images
