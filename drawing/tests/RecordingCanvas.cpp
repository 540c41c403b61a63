/*
 * Implements the logging canvas: each drawing call becomes a Primitive carrying a copy of the
 * current pen, brush, font, alignment and background mode. count, of and texts filter that log for
 * assertions.
 */
#include "RecordingCanvas.h"

#include <images/Metafile.h>

#include <QPainter>

namespace drawing::test {

// The returned reference lets callers fill in text or imageSize. It is valid only until the next
// push_back.
Primitive& RecordingCanvas::add(Primitive::Kind k, std::vector<QPoint> pts) {
    log.push_back(Primitive{k, std::move(pts), QString(), pen, brush, font, textAlign, bkMode, QSize()});
    return log.back();
}

void RecordingCanvas::drawMetafile(const TRect& r, const images::TMetafile& metafile) {
    QImage scratch(16, 16, QImage::Format_RGB32);
    QPainter painter(&scratch);
    // The metafile is played before anything is logged, so if playing raises, no Metafile entry is
    // left behind.
    metafile.play(painter, QRectF(0, 0, 16, 16));
    add(Primitive::Metafile, {{r.Left, r.Top}, {r.Right, r.Bottom}}).imageSize = metafile.size();
}

int RecordingCanvas::count(Primitive::Kind k) const {
    int n = 0;
    for (const Primitive& p : log) n += p.kind == k;
    return n;
}

std::vector<Primitive> RecordingCanvas::of(Primitive::Kind k) const {
    std::vector<Primitive> out;
    for (const Primitive& p : log)
        if (p.kind == k) out.push_back(p);
    return out;
}

QStringList RecordingCanvas::texts() const {
    QStringList out;
    for (const Primitive& p : log)
        if (p.kind == Primitive::Text) out << p.text;
    return out;
}

}  // namespace drawing::test
