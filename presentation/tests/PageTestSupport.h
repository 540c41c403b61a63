#pragma once
// What the page builders' tests share: the objects of one exact class in a page's list, and the
// eleven-sample test they build pages of.
#include "presentation/PresentationState.h"
#include "presentation/files/Dispatcher.h"

#include <drawing/DrawableList.h>

#include <typeinfo>
#include <vector>

namespace presentation::testing {

// The objects of exactly class T (not of classes derived from it), in list order.
template <class T>
std::vector<T*> objectsOf(const drawing::TListaRysowana& list) {
    std::vector<T*> out;
    for (int i = 0; i < list.Count(); ++i)
        if (auto* o = dynamic_cast<T*>(list.GetItem(i)); o && typeid(*o) == typeid(T)) out.push_back(o);
    return out;
}

// Eleven samples 0.5 m apart: qc (channel 1) with a run of three missing values and one value beyond
// the usual range, fs (channel 2) rising by 0.1, and, when asked, the inclination (channel 4) rising by
// 0.5; the missing-value runs are built as a load builds them.
inline void fillElevenSamples(PresentationState& state, bool inclination) {
    TDaneSondowania& s = state.CurrentSounding;
    const float qc[] = {3, 4, 5, 9999, 9999, 9999, 6, 30, 7, 8, 9};
    float* c1 = s.NeedChannel(1);
    float* c2 = s.NeedChannel(2);
    float* c4 = inclination ? s.NeedChannel(4) : nullptr;
    for (int i = 0; i < 11; ++i) {
        s.Depth()[i] = 0.5f * static_cast<float>(i + 1);
        c1[i] = qc[i];
        c2[i] = 0.1f * static_cast<float>(i);
        if (c4) c4[i] = 0.5f * static_cast<float>(i);
    }
    s.Count = 11;
    BuildMissingValueRuns(s, state.MissingRuns);
}

}  // namespace presentation::testing
