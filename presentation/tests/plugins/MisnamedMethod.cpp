// A classification method whose name export is misspelt: the program finds no GetMethodName.
#include "presentation/plugins/PluginAbi.h"

#include <cstring>

extern "C" __attribute__((visibility("default"))) void GetMethodNam(unsigned char* name, int32_t) {
    name[0] = 8;
    std::memcpy(name + 1, "Misnamed", 8);
}
