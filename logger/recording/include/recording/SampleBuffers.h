#pragma once
// Operations on the test's sample buffers (the buffers themselves are in LoggerState) and the depth-axis
// division of the live graphs.
//
// Preparing a new test empties the test data in four places; the recording window does all four:
//   clearTestData(state)               the samples, line times, depths and record letters;
//   its own last flag-check depth      := -1.0;
//   CptWriter/DptWriter::setSaveState  (SaveState::Saved) for both files (which refreshes the icons);
//   SiblingLink::clearSharedData()     the data lines handed to the sibling product.
#include "recording/LoggerState.h"

namespace recording {

// Empties the buffer of channel 10 and the two dissipation buffers (counts and cells 0).
void clearDissipationBuffers(LoggerState& s);

// For a new test: empties RecordLetters, MaxDepth and CurrentDepth 0, LineTimes empty, all 15 channel
// buffers empty (counts and accumulators 0) with the value of sample 1 set to the missing value 9999.
void clearTestData(LoggerState& s);

// The depth-axis division of the live graphs.
struct DepthAxisDivision {
    double First = 0;  // value of the first labelled depth (m, or ft when DepthInFeet)
    double Step = 1;   // value between labels
    int Row = 0;       // pixel row of the first label
    int Pixels = 0;    // pixels between labels
};

// The division of the shown depth range (DepthAxisFrom..DepthAxisTo, in feet when the channel table's
// DepthInFeet); the pixel values use graph window 1's depth scale and offset.
DepthAxisDivision niceAxisStep(const DisplaySettings& display, const ChannelTable& channels);

// The pixel row of a depth (mm below the surface) in a graph window.
int depthRow(const TGraphWindow& w, double depthMm);

}  // namespace recording
