#pragma once
// Loading a test of the program's own formats into the state: the reader fills a fresh sounding, and
// only a successful read replaces the current one; then the dissipation runs, the derived channels and
// the soil column follow. A failed load leaves an empty sounding and no open file name, so that nothing
// can later be saved over the file that failed. The same road as the dispatcher's non-interactive load
// (files/Dispatcher.h) without a main window.
#include <string>

namespace presentation {

struct PresentationState;

enum class TestFormat { Cpt, Cpd };

bool loadTest(PresentationState& st, const std::string& fileName, TestFormat format);
// The soil column's file for the open test: its base name with the column extension.
std::string columnFileName(const PresentationState& st);

}  // namespace presentation
