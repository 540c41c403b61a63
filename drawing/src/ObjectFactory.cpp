/*
 * Maps a stream type code to a new object of that type with fixed default geometry, which
 * LoadFromStream then fills through Wczytaj. Any other code gives null, and LoadFromStream checks
 * such codes against hasNoRecord.
 */
#include "drawing/DrawableList.h"
#include "drawing/DataSeries.h"
#include "drawing/Shapes.h"
#include "drawing/TextObject.h"

namespace drawing {

ObjectPtr TListaRysowana::CreateForStream(uint8_t typeCode) {
    switch (typeCode) {
    case kTSkrzynka: return std::make_unique<TSkrzynka>(0, 10, 10, 0);
    case kTTekst: return std::make_unique<TTekst>(0, 0, QString());
    case kTElipsa: return std::make_unique<TElipsa>(0, 10, 10, 0);
    case kTSeriaDanych: return std::make_unique<TSeriaDanych>();
    case kTLiniaLamanaDanych: return std::make_unique<TLiniaLamanaDanych>();
    case kTWielobokDanych: return std::make_unique<TWielobokDanych>();
    case kTKrzywaDanych: return std::make_unique<TKrzywaDanych>();
    case kTPowierzchniaDanych: return std::make_unique<TPowierzchniaDanych>();
    default: return nullptr;
    }
}

}  // namespace drawing
