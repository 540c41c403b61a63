// A classification method for the tests. METHOD_NAME sets the name it reports (undefined: it leaves
// the preset name untouched); METHOD_NAME_LONG reports a name of 200 characters. The classification
// writes into the result area what it was given: the sample count, qc of sample 0 (x 1000), the
// pre-drilling depth (x 100) and whether the depths follow the channels, and copies them into channel
// 100 when the sounding has it; its parameters mark the first and last byte of the parameter area.
#include "presentation/plugins/PluginAbi.h"

#include <cstring>

#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

PLUGIN_EXPORT void GetMethodName(unsigned char* name, int32_t maxLength) {
#if defined(METHOD_NAME_LONG)
    name[0] = static_cast<unsigned char>(maxLength < 200 ? maxLength : 200);
    std::memset(name + 1, 'L', name[0]);
#elif defined(METHOD_NAME)
    const char* text = METHOD_NAME;
    const std::size_t n = std::strlen(text);
    name[0] = static_cast<unsigned char>(n);
    std::memcpy(name + 1, text, n);
    (void)maxLength;
#else
    (void)name;
    (void)maxLength;
#endif
}

PLUGIN_EXPORT void GetMethodParam(PlotraClassificationMethod* method) {
    method->Parameters[0] = 0x5A;
    method->Parameters[PLOTRA_METHOD_PARAM_BYTES - 1] = 0xA5;
}

PLUGIN_EXPORT void FunkcjaKlasyfikacji(PlotraChannelTable* channels, PlotraClassificationParams* params) {
    params->Results[0] = static_cast<int32_t>(channels->Count);
    const float* qc = channels->Channels[params->Integers[1]];
    params->Results[1] = qc != nullptr && channels->Count > 0 ? static_cast<int32_t>(qc[0] * 1000.0f + 0.5f) : -1;
    params->Results[2] = static_cast<int32_t>(params->Reals[1] * 100.0 + 0.5);
    // The depths are reachable both at entry 0 and after the channels.
    params->Results[3] = channels->Channels[0] == channels->Channels[102] ? 1 : 0;
    // When the sounding has channel 100, the results go there too, for the tests to see.
    if (float* out = channels->Channels[100])
        for (int i = 0; i < 4; ++i) out[i] = static_cast<float>(params->Results[i]);
}
