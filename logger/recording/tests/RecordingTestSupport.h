#pragma once
// Shared set-up of the recording tests: a fresh logger state and a scripted prompter per test, a
// private data root and program folder.
#include "lang/VardexStrings.h"
#include "testsupport/LoggerFixture.h"

namespace recording::testing {

// The shared set-up under this library's name.
using RecordingFixture = testsupport::LoggerFixture;

}  // namespace recording::testing
