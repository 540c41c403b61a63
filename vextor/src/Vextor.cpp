// The version library: two texts naming the product's version.
#include "vextor/Vextor.h"

#define VEXTOR_EXPORT __attribute__((visibility("default")))

namespace {
const char kVersionText[] = "Ver. 4.00";
const char kVersionNumber[] = "4.00";
}  // namespace

extern "C" {
VEXTOR_EXPORT const char* WersjaVARDEX() { return kVersionText; }
VEXTOR_EXPORT const char* WersjaVARDEX2() { return kVersionNumber; }
}
