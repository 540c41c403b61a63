#pragma once
// Photo CD pictures: one of the three lowest resolutions of the image pack, in 24-bit colour.
#include <images/GraphicFile.h>

namespace images {

inline const QString kPcdError = QStringLiteral("Invalid PCD-File");

// The resolutions a Photo CD file is read at.
enum class PcdResolution {
    Base16 = 1,  // 192 x 128
    Base4 = 2,   // 384 x 256
    Base = 3,    // 768 x 512
};

// The resolution for a number given by a caller: 1, 2 or 3; any other number gives the full base size.
PcdResolution pcdResolutionFromNumber(int number);

// Decodes into Format_RGB888; a portrait picture (orientation byte's low six bits other than 8) is
// turned a quarter counter-clockwise, so that its width and height are exchanged.
class TPCDFile : public TGraphicFile {
public:
    explicit TPCDFile(PcdResolution resolution = PcdResolution::Base) : resolution_(resolution) {}
    void setResolution(PcdResolution resolution) { resolution_ = resolution; }
    PcdResolution resolution() const { return resolution_; }

protected:
    QImage decode(QByteArrayView bytes) override;

private:
    PcdResolution resolution_;
    QImage canvas_;  // the last picture read, written over by the next read of the same size when not shared
};

}  // namespace images
