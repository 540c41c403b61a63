#pragma once
// ZSoft PCX pictures of version 5, run-length encoded.
#include <images/GraphicFile.h>

namespace images {

inline const QString kPcxVersionError = QStringLiteral("Invalid PCX Version (Ver.5 needed)");
inline const QString kPcxError = QStringLiteral("PCX Error");

// Decodes into: 8 bits in 3 planes -> Format_RGB888; 8 bits in 1 plane -> Format_Indexed8 with the
// 256-colour palette at the end of the file (a grey ramp when there is none); 1 bit in 4 planes ->
// Format_Indexed8 with the header's 16 colours. Other kinds raise kPcxError.
class TPCXFile : public TGraphicFile {
protected:
    QImage decode(QByteArrayView bytes) override;
};

}  // namespace images
