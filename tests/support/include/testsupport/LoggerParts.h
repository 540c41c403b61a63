#pragma once
// The parts of the field logger's state that a test, a benchmark or a fuzz target builds instead of the
// whole state: each bundle holds the parts one kind of code reads and writes, by their names in the state.
#include "conelink/ConeSession.h"
#include "recording/Decoder.h"
#include "recording/Settings.h"

namespace testsupport {

// What the decoder reads and fills (and the zero tests and the dissipation file with it).
struct DecoderParts {
    conelink::ConeSession session;
    recording::ConeSettings cone;
    recording::ChannelTable channels;
    recording::FlagTable flags;
    recording::TestRecord test;
    recording::AlarmSettings alarms;
    recording::DissipationSettings dissipation;
    recording::Measurements measurements;
    recording::DemoState demo;
    recording::DecodeFailureCount failures;

    // A decoder over these parts.
    recording::Decoder decoder() {
        return recording::Decoder(session, cone, channels, flags, test, alarms, dissipation, measurements, demo,
                                  failures);
    }
};

// What the test-file writer takes.
struct WriterParts {
    recording::TestRecord test;
    recording::Measurements measurements;
    recording::FlagTable flags;
    recording::ConeSettings cone;
    conelink::ConeSession session;
};

// What the live graph draws from.
struct GraphParts {
    recording::DisplaySettings display;
    recording::ChannelTable channels;
    recording::FlagTable flags;
    recording::TestRecord test;
    recording::ConeSettings cone;
    recording::Measurements measurements;
};

// What the settings files read and write, found and dated as the program does at its start (made after
// the data root and the program folder were set).
struct SettingsFileParts {
    SettingsFileParts() {
        recording::locateFiles(folders, session);
        test.TestDate = recording::cutTo(recording::todayDateText(), 12);
    }

    conelink::ConeSession session;
    recording::LoggerFolders folders;
    recording::ChannelTable channels;
    recording::FlagTable flags;
    recording::TestRecord test;
    recording::ConeSettings cone;
    recording::DisplaySettings display;
    recording::AlarmSettings alarms;
    recording::SiblingSettings sibling;
    recording::DissipationSettings dissipation;

    recording::SettingsParts settings() { return {channels, flags, test, cone, display, alarms, sibling}; }
    recording::ConstSettingsParts settings() const { return {channels, flags, test, cone, display, alarms, sibling}; }
};

}  // namespace testsupport
