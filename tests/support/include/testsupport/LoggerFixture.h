#pragma once
// The set-up every field-logger test starts from: a private data root and program folder, a fresh
// logger state made after they were set, and a scripted prompter answering every question.
#include "recording/LoggerState.h"
#include "testsupport/FolderFixture.h"

#include <memory>

namespace testsupport {

class LoggerFixture : public FolderFixture {
protected:
    void SetUp() override {
        FolderFixture::SetUp();
        *state_ = recording::LoggerState();
    }

    // The test's own logger state, made afresh after the folders above were set (in place, so that
    // members made with the fixture keep it).
    recording::LoggerState& state() { return *state_; }
    // The device link's session of that state.
    conelink::ConeSession& linkSession() { return state_->session; }
    std::unique_ptr<recording::LoggerState> state_ = std::make_unique<recording::LoggerState>();
};

}  // namespace testsupport
