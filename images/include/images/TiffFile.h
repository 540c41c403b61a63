#pragma once
// TIFF pictures: the first image of a file in either byte order, uncompressed, LZW or PackBits, in
// strips, with horizontal differencing undone.
#include <images/GraphicFile.h>

namespace images {

inline const QString kTiffVersionError = QStringLiteral("TIFF: Unsupported version");
inline const QString kTiffDimensionsError = QStringLiteral("TIFF: Illegal image dimensions");
inline const QString kTiffBitsError = QStringLiteral("TIFF: Unsupported Bits Per Sample");
inline const QString kTiffPhotometricError = QStringLiteral("TIFF: Unsupported photometric interpretation");
inline const QString kTiffCompressionError = QStringLiteral("TIFF: Unsupported compression scheme");
inline const QString kTiffLzwError = QStringLiteral("TIF LZW: invalid opcode.");
// Raised for a header, directory or strip that does not fit the file, and for strips that end early.
inline const QString kTiffDamagedError = QStringLiteral("TIFF: Invalid or damaged file");
// Raised for samples stored in separate planes and for more than four samples per pixel.
inline const QString kTiffLayoutError = QStringLiteral("TIFF: Unsupported sample layout");
// Raised for pictures stored in tiles rather than strips.
inline const QString kTiffTilesError = QStringLiteral("TIFF: Unsupported tiled layout");

// Decodes into: one sample of 1 bit -> Format_Mono; of 4, 8 or 16 bits -> Format_Indexed8 (16-bit
// samples keep their high byte), with grey levels or the colour map; RGB, YCbCr, CIE L*a*b* and CMYK ->
// Format_RGB888; RGB with alpha -> Format_ARGB32 (Format_ARGB32_Premultiplied for associated alpha).
class TTIFFFile : public TGraphicFile {
protected:
    QImage decode(QByteArrayView bytes) override;
};

}  // namespace images
