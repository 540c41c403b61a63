// The version library: two texts naming the product's version.
#include "vextor/Vextor.h"

#define VEXTOR_EXPORT __attribute__((visibility("default")))

namespace {
// TERRAVA_VERSION is the build's product version ("5.22"), the one the installer shows as well.
const char kVersionText[] = "Ver. " TERRAVA_VERSION;
const char kVersionNumber[] = TERRAVA_VERSION;
}  // namespace

extern "C" {
VEXTOR_EXPORT const char* WersjaVARDEX() { return kVersionText; }
VEXTOR_EXPORT const char* WersjaVARDEX2() { return kVersionNumber; }
}
