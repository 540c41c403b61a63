#pragma once
// The version library libVextor.so. The programs link it directly; it lies beside them in the
// program folder. Both results stay valid while the library is loaded; copy them at once.

extern "C" {
// The version text for display, e.g. "Ver. 4.00".
const char* WersjaVARDEX();
// The version as a decimal number with "." as its point, e.g. "4.00".
const char* WersjaVARDEX2();
}
