#pragma once
// The channels a test opened without questions is drawn with.

namespace presentation {
struct PresentationState;
}

namespace plotra {

// Keeps the stored choice of graph channels when it names a channel the open test holds; otherwise
// graph 1 shows cone resistance and graph 2 sleeve friction, those of them the test holds. True when
// some graph has a channel of the test to draw.
bool keepOrDefaultGraphChannels(presentation::PresentationState& st);

}  // namespace plotra
