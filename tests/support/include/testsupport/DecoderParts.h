#pragma once
// The parts of the field logger's state that the decoder reads and fills, and nothing else: what a test
// of the decoder, the zero tests or the dissipation file builds instead of the whole state.
#include "recording/Decoder.h"

namespace testsupport {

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

}  // namespace testsupport
