#include "RecordingCanvas.h"

namespace drawing::test {

Primitive& RecordingCanvas::add(Primitive::Kind k, std::vector<QPoint> pts) {
    log.push_back(Primitive{k, std::move(pts), QString(), pen, brush, font, textAlign, bkMode, QSize()});
    return log.back();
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
