#pragma once
// Shared set-up of the recording tests: a scripted prompter per test, a private data root and program
// folder, and the parts of the logger's state a test works with.
#include "lang/VardexStrings.h"
#include "recording/Settings.h"
#include "testsupport/FolderFixture.h"

namespace recording::testing {

// A test's own parts of the logger's state (`Parts`, a struct of parts by their names in the state),
// made fresh for each test. The files are found in the test's own folders and the test is dated today,
// as the program does at its start, where the parts hold them.
template <class Parts>
class PartsFixture : public testsupport::FolderFixture {
protected:
    void SetUp() override {
        FolderFixture::SetUp();
        if constexpr (requires { parts_.folders, parts_.session; }) locateFiles(parts_.folders, parts_.session);
        if constexpr (requires { parts_.test; }) parts_.test.TestDate = cutTo(todayDateText(), 12);
    }

    // The parts as the program leaves them when it allocates a test's buffers, where the parts hold
    // them: default levels, the buffers allocated, one graph window, the tally restarted.
    void allocTestBuffers() {
        if constexpr (requires { parts_.channels; }) parts_.channels.resetLevels();
        if constexpr (requires { parts_.measurements; }) parts_.measurements.allocateBuffers();
        if constexpr (requires { parts_.display; }) parts_.display.resetGraphWindows();
        if constexpr (requires { parts_.test; }) {
            parts_.test.TallyNumber = 1;
            parts_.test.TallyNumberDate = cutTo(todayDateText(), 16);
        }
    }

    Parts& parts() { return parts_; }
    Parts parts_;
};

}  // namespace recording::testing
