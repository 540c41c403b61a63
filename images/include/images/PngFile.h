#pragma once
// PNG pictures through libpng, decoded from memory.
#include <images/GraphicFile.h>

namespace images {

inline const QString kPngReadError = QStringLiteral("Error reading PNG-file!");
// "Error opening PNG-file " + the file's name + "!"; for a stream the name is empty.
QString pngOpenError(const QString& fileName);

// Decodes into Format_RGB888: palette, grey and grey-with-alpha pictures are expanded to RGB,
// 16-bit samples keep their high byte, and a pixel with alpha is blended onto white
// (channel = ((255 - alpha) * 255 + alpha * value) / 255).
class TPNGFile : public TGraphicFile {
protected:
    QImage decode(QByteArrayView bytes) override;
    QString openError(const QString& fileName) const override { return pngOpenError(fileName); }
};

}  // namespace images
