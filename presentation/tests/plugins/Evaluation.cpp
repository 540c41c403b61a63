// An evaluation method for the tests: number 3, a fixed name.
#include "presentation/plugins/PluginAbi.h"

#include <cstring>

extern "C" __attribute__((visibility("default"))) void GetEvaluationMethod(PlotraEvaluationMethod* method) {
    static const char kName[] = "Test settlement evaluation";
    method->Number = 3;
    method->Name[0] = static_cast<unsigned char>(sizeof kName - 1);
    std::memcpy(method->Name + 1, kName, sizeof kName - 1);
}
