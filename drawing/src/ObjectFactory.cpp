#include "drawing/ListaRysowana.h"
#include "drawing/Shapes.h"
#include "drawing/Tekst.h"

namespace drawing {

ObjectPtr TListaRysowana::CreateForStream(uint8_t typeCode) {
    switch (typeCode) {
        case kTSkrzynka: return std::make_unique<TSkrzynka>(0, 10, 10, 0);
        case kTTekst: return std::make_unique<TTekst>(0, 0, QString());
        case kTElipsa: return std::make_unique<TElipsa>(0, 10, 10, 0);
        default: return nullptr;
    }
}

}  // namespace drawing
