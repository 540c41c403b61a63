// Drawable-list streams: the input is a list stream as LoadFromStream reads it.
// Properties:
//  - the load either succeeds or raises EPodst (an unknown type code, a record cut short, a wrong type
//    byte); nothing else escapes and nothing is read past the input;
//  - whatever was loaded, the list's own stream loads again without error and writes the same bytes
//    (the writer and the reader agree).
#include "FuzzSupport.h"

#include <drawing/DrawingError.h>
#include <drawing/DrawableList.h>

#include <QBuffer>
#include <QByteArray>

#include <string>

namespace {

QByteArray streamOf(const drawing::TListaRysowana& list) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    list.SaveToStream(buffer);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&input);
    buffer.open(QIODevice::ReadOnly);
    drawing::TListaRysowana list;
    try {
        list.LoadFromStream(buffer);
    } catch (const drawing::EPodst&) {}
    FUZZ_CHECK(buffer.pos() <= input.size(), "read past the input");

    const QByteArray first = streamOf(list);
    drawing::TListaRysowana again;
    QByteArray copy = first;
    QBuffer reread(&copy);
    reread.open(QIODevice::ReadOnly);
    try {
        again.LoadFromStream(reread);
    } catch (const drawing::EPodst& e) {
        fuzz::fail(__FILE__, __LINE__, "the list's own stream does not load: " + std::string(e.what()));
    }
    FUZZ_CHECK(again.Count() == list.Count(), "object count differs after a reload");
    FUZZ_CHECK(streamOf(again) == first, "the list's own stream reloads differently");
    return 0;
}
