#include "presentation/files/TestLoad.h"

#include "presentation/PresentationState.h"
#include "presentation/files/CpdFile.h"
#include "presentation/files/DissipationFile.h"
#include "presentation/files/TerravaCpt.h"
#include "presentation/files/TextLines.h"
#include "presentation/model/DerivedChannels.h"

namespace presentation {

std::string columnFileName(const PresentationState& st) { return withExtension(st.CurrentFileName, st.ColumnFileExt); }

bool loadTest(PresentationState& st, const std::string& fileName, TestFormat format) {
    st.CurrentSounding.Clear();
    st.TestFlags.clear();
    st.SoilColumn.Samples.Clear();
    st.CurrentFileName = fileName;
    // The reader fills a copy; the current sounding changes only when the whole file was read.
    TDaneSondowania staged = st.CurrentSounding;
    const bool ok =
        format == TestFormat::Cpt ? ReadTerravaCpt(st, staged) : ReadCpd(staged, st.Settings, fileName, st.Texts);
    if (!ok) {
        st.CurrentFileName.clear();
        st.TestFlags.clear();
        st.DissipationTests.reset();
        return false;
    }
    st.CurrentSounding = std::move(staged);
    TDaneSondowania& s = st.CurrentSounding;
    ReadDissipationFile(fileName, st.DissipationTests, s);
    CalcDerivedChannels(s, st.Settings, st.Options.CalcCorrected, st.Options.AutoScale);
    st.SoilColumn.Read(columnFileName(st), st.Texts);
    st.EvaluationMethods.ReadChannels(st.ClassificationMethods.CurrentName(st.Texts));
    return true;
}

}  // namespace presentation
