#pragma once
// Truevision TGA pictures: colour-mapped, true-colour and grey, raw or run-length encoded.
#include <images/GraphicFile.h>

namespace images {

inline const QString kTgaError = QStringLiteral("Not supported or invalid TGA-File");

// Decodes into: 1-bit grey -> Format_Mono (black and white); 8-bit colour-mapped or grey ->
// Format_Indexed8 with the file's colour map or a grey ramp; 16-, 24- and 32-bit true colour ->
// Format_RGB888 (a 32-bit pixel's fourth byte is dropped).
class TTGAFile : public TGraphicFile {
protected:
    QImage decode(QByteArrayView bytes) override;
};

}  // namespace images
