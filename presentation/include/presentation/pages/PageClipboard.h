#pragma once
// TSchowek: the clipboard of page objects. Copy keeps a copy of a text or line the user picked on the
// page; Paste adds a new copy of it to a list, moved by the paste offset so it does not hide the
// original.
#include <memory>

#include <drawing/DrawableList.h>
#include <drawing/TextObject.h>

namespace presentation {

class TSchowek {
public:
    TSchowek();

    drawing::TTekst Text;  // the text object copied last; empty at start
    int32_t Mode = 1;
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;

    // Keeps a copy of a text or a line; false (nothing kept) for other objects.
    bool Copy(const drawing::TObiektRysowany& object);
    bool HasObject() const { return held_ != nullptr; }
    // Adds a copy of the kept object to the list; its index, -1 when nothing is kept.
    int Paste(drawing::TListaRysowana& list) const;

private:
    static std::unique_ptr<drawing::TObiektRysowany> copyOf(const drawing::TObiektRysowany& object);
    std::unique_ptr<drawing::TObiektRysowany> held_;
};

}  // namespace presentation
