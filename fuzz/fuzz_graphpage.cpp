// Page builders over any test: the input makes a sounding (samples, depths in any order, values including
// 9999, NaN and infinities), its header texts, flags, a dissipation test and the page's settings.
// Properties:
//  - the international, Dutch and dissipation pages build without raising anything;
//  - page windows always end up at least 1 m long and within the page count.
#include "GuiFuzz.h"
#include "PresentationFuzz.h"

#include "presentation/files/Dispatcher.h"
#include "presentation/pages/DissipationPage.h"
#include "presentation/pages/DutchPage.h"
#include "presentation/pages/GraphPage.h"
#include "presentation/pages/Paging.h"

#include <cstring>
#include <string>

namespace {

class Bytes {
public:
    Bytes(const uint8_t* data, std::size_t size) : p_(data), n_(size) {}
    uint8_t u8() { return i_ < n_ ? p_[i_++] : 0; }
    float f32() {
        uint32_t bits = 0;
        for (int k = 0; k < 4; ++k) bits |= uint32_t(u8()) << (8 * k);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // A value: mostly tame numbers, sometimes any bit pattern.
    float value() {
        const uint8_t kind = u8();
        if (kind < 200) return static_cast<float>(int(u8()) - 100) / 4.0f;
        if (kind < 230) return 9999.0f;
        return f32();
    }
    std::string text() {
        const int len = u8() % 8;
        std::string s;
        for (int k = 0; k < len; ++k) s.push_back(static_cast<char>("0123456789.-e x"[u8() % 15]));
        return s;
    }

private:
    const uint8_t* p_;
    std::size_t n_;
    std::size_t i_ = 0;
};

}  // namespace

// The page builders measure their labels.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::scratchFolder();
    fuzz::ensureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace presentation;
    // The page builders write no file: the state is reset, its folder left as it is.
    PresentationState& st = fuzz::presentationRun("graphpage").state();
    st.reset();
    Bytes in(data, size);

    TDaneSondowania& s = st.CurrentSounding;
    const int count = in.u8() % 40;
    const int channels[] = {1, 2, 4, 15, in.u8() % 100 + 1};
    for (int c : channels) s.NeedChannel(c);
    float depth = 0;
    for (int i = 0; i < count; ++i) {
        depth += (in.u8() < 240) ? 0.02f * in.u8() : in.value();
        s.Depth()[i] = depth;
        for (int c : channels) s.channel(c)[i] = in.value();
    }
    s.Count = count;
    s.Z = in.text();
    s.WaterTable = in.text();
    s.DepthToReference = in.u8() & 1;
    s.Predriling = in.value();
    BuildMissingValueRuns(s, st.MissingRuns);
    for (int k = in.u8() % 4; k > 0; --k) st.TestFlags.push_back({in.text(), in.value(), "flag"});

    auto& set = st.Settings;
    for (int g = 1; g <= 5; ++g)
        for (int k = in.u8() % 5; k > 0; --k) set.GraphChannelFlags[g][static_cast<std::size_t>(in.u8() % 101)] = 1;
    for (int c : channels) {
        set.Maxima[static_cast<std::size_t>(c)] = in.value();
        set.Minima[static_cast<std::size_t>(c)] = in.value();
        set.AxisSteps[static_cast<std::size_t>(c)] = in.text();
    }
    set.PageWindowStart = in.value();
    set.PageWindowEnd = in.value();
    st.Options.DepthGridAuto = in.u8() & 1;
    st.Options.DepthGridStep = in.value();
    st.Options.DutchRight = in.u8() % 100 + 1;

    // A fresh look is a copy of one made once: its flag pictures and texts are shared, not drawn again.
    static const PageLook fresh;
    PageLook look = fresh;
    look.PageScale = static_cast<int>(in.u8()) * 4 - 20;
    look.UserScale = in.u8() & 1;
    look.ColumnLayout = in.u8() & 1;
    look.DepthInFeet = in.u8() & 1;
    look.FlagViewMode = in.u8() % 5;

    DissipationRun& run = st.DissipationTests.Runs.emplace_back();
    run.Depth = in.value();
    const int readings = in.u8() % 20;
    run.Times.reserve(static_cast<std::size_t>(readings));
    run.Values.reserve(static_cast<std::size_t>(readings));
    for (int k = readings; k > 0; --k) {
        run.Times.push_back(in.value());
        run.Values.push_back(in.value());
    }

    PageCounters counters;
    PageWindowContext ctx{st, look, counters, nullptr};
    switch (in.u8() % 4) {
    case 0: ResetPageWindow(ctx); break;
    case 1: NextPageWindow(ctx); break;
    case 2: PrevPageWindow(ctx); break;
    default: FirstPageWindow(ctx); break;
    }
    CountPages(ctx);
    FUZZ_CHECK(set.PageWindowEnd - set.PageWindowStart >= 1 - 1e-9, "page window shorter than 1 m");
    FUZZ_CHECK(counters.CurrentPage >= 1 && counters.CurrentPage <= counters.PageCount, "page outside the count");

    // The pages are built into lists kept from input to input, as the program's page view rebuilds its
    // page into the list it has.
    static drawing::TListaRysowana list;
    static drawing::TListaRysowana dutch;
    static drawing::TListaRysowana diss;
    const GraphLayout layout = BuildGraphPage(st, look, list);
    MonitoringValuesAt(st, look, layout, in.u8() * 12);
    BuildDutchPage(st, look, dutch);
    BuildDissipationPage(1, st, look, diss);
    // What the input made is freed before it ends (the lists reset, the run dropped): libFuzzer runs an
    // input again, and looks for leaks, whenever it ends with more allocations than it freed.
    list.Reset();
    dutch.Reset();
    diss.Reset();
    st.DissipationTests.Runs.clear();
    return 0;
}
