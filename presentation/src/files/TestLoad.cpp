/*
 * Loads a test file through a dispatcher bound to the state, choosing FormatCpt for
 * TestFormat::Cpt and FormatCpd otherwise; only ReadOutcome::Read counts as success.
 */
#include "presentation/files/TestLoad.h"

#include "presentation/PresentationState.h"
#include "presentation/files/Dispatcher.h"
#include "presentation/files/TextLines.h"

namespace presentation {

// The current file's path with its last extension replaced by the column-file extension.
std::string columnFileName(const PresentationState& st) { return withExtension(st.CurrentFileName, st.ColumnFileExt); }

bool loadTest(PresentationState& st, const std::string& fileName, TestFormat format) {
    TestFileDispatcher inout(st);
    return inout.LoadTestFile(format == TestFormat::Cpt ? FormatCpt : FormatCpd, fileName, false) == ReadOutcome::Read;
}

}  // namespace presentation
