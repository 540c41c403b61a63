#pragma once
// What the metafile fuzz targets check: the header is read or refused with the player's own message;
// a metafile that is read replays onto a small picture, to its end or to the player's error for a
// record that does not fit; nothing else (no other exception, no crash, no read past the input).
// The picture is made once and painted white before every input, each input with a painter of its own.
#include "FuzzSupport.h"
#include "GuiFuzz.h"

#include <images/Metafile.h>

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <optional>

namespace fuzz {

inline void checkMetafile(const uint8_t* data, std::size_t size, images::TMetafile::Kind kind) {
    const QStringList messages{images::kWmfDamagedError, images::kEmfDamagedError, images::kWmfNoSizeError};
    std::optional<images::TMetafile> metafile;
    try {
        metafile = images::TMetafile::fromBytes(QByteArrayView(data, qsizetype(size)));
    } catch (const images::EGraphicFormat& e) {
        FUZZ_CHECK(messages.contains(e.message()), "unexpected message: " + e.message().toStdString());
        return;
    }
    ensureGuiApplication();
    // Each target plays its own form; the other form's inputs only have their header read.
    if (metafile->kind() != kind) return;
    FUZZ_CHECK(
        images::pictureSizeAllowed(metafile->size().width(), metafile->size().height()),
        "metafile of " + std::to_string(metafile->size().width()) + " x " + std::to_string(metafile->size().height()));
    static QImage canvas(64, 64, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    const QTransform before = painter.transform();
    try {
        metafile->play(painter, QRectF(4, 4, 56, 56));
    } catch (const images::EGraphicFormat& e) {
        FUZZ_CHECK(messages.contains(e.message()), "unexpected message: " + e.message().toStdString());
    }
    FUZZ_CHECK(painter.transform() == before, "the painter's state was not restored");
}

}  // namespace fuzz
