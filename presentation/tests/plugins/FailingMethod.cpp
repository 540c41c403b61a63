// A classification method that cannot load: it needs a function no library provides, and the program
// binds every symbol when it loads a plug-in.
#include "presentation/plugins/PluginAbi.h"

#include <cstring>

extern "C" void plotra_test_function_that_does_not_exist();

extern "C" __attribute__((visibility("default"))) void GetMethodName(unsigned char* name, int32_t) {
    plotra_test_function_that_does_not_exist();
    name[0] = 4;
    std::memcpy(name + 1, "Fail", 4);
}
