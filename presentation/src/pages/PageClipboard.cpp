/*
 * Holds one copy of a text or line object and pastes fresh copies of it into a drawing list,
 * shifted by OffsetX and OffsetY. Copy stores a duplicate made by copyOf, and Paste duplicates
 * that again, so the held object is never handed out and can be pasted any number of times.
 */
#include "presentation/pages/PageClipboard.h"

#include <drawing/Shapes.h>

namespace presentation {

using namespace drawing;

TSchowek::TSchowek() : Text(0, 0, QString()) {}

std::unique_ptr<TObiektRysowany> TSchowek::copyOf(const TObiektRysowany& object) {
    std::unique_ptr<TObiektRysowany> copy;
    switch (object.Typ()) {
    case kTTekst: copy = std::make_unique<TTekst>(0, 0, QString()); break;
    case kTLinia: copy = std::make_unique<TLinia>(0, 0, 0, 0); break;
    // Only texts and lines can be duplicated; for any other type Copy returns false and keeps what
    // it held.
    default: return nullptr;
    }
    copy->Assign(object);
    copy->visible = object.visible;
    return copy;
}

bool TSchowek::Copy(const TObiektRysowany& object) {
    auto copy = copyOf(object);
    if (!copy) return false;
    if (object.Typ() == kTTekst) Text.Assign(object);
    held_ = std::move(copy);
    return true;
}

int TSchowek::Paste(TListaRysowana& list) const {
    // Nothing copied yet: -1, and the list is left alone.
    if (!held_) return -1;
    auto copy = copyOf(*held_);
    // A line is shifted by moving both end points; other objects use Move.
    if (auto* line = dynamic_cast<TLinia*>(copy.get())) {
        line->P1.x += OffsetX;
        line->P1.y += OffsetY;
        line->P2.x += OffsetX;
        line->P2.y += OffsetY;
    } else {
        copy->Move(OffsetX, OffsetY);
    }
    return list.Add(std::move(copy));
}

}  // namespace presentation
