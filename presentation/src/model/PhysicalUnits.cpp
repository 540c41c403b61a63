/*
 * Edits the channel parameter definitions through a table of text cells and scales channel values.
 * parameterTable turns the settings into rows, and applyParameterTable checks every decimals cell
 * before it writes any row back. typedCoefficient and multiplyByCoefficients scale channels by
 * factors the user typed. ConvertToPhysicalUnits scales the current sounding by the settings' unit
 * factors once the user confirms, then gives the file a .PHI extension.
 */
#include "presentation/model/PhysicalUnits.h"

#include "presentation/PresentationState.h"
#include "presentation/files/TextLines.h"

#include <platform/Cp1250.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>

namespace presentation {

namespace {

// Setting texts are CP1250 bytes and are converted for display.
QString text(const std::string& bytes) { return platform::fromCp1250(bytes); }

// Every sample of the channel times `factor`; missing samples stay missing.
void scaleChannel(float* v, int count, double factor) {
    for (int i = 0; i < count; ++i)
        if (!isMissing(v[i])) v[i] = static_cast<float>(v[i] * factor);
}

}  // namespace

ParameterTable parameterTable(const PresentationSettings& s) {
    ParameterTable t;
    for (std::size_t r = 1; r <= kParameterRows; ++r) {
        // Columns: row number, name, symbol, unit and decimals.
        t[r][0] = QString::number(r);
        t[r][1] = text(s.Names[r]);
        t[r][2] = text(s.Symbols[r]);
        t[r][3] = text(s.Units[r]);
        t[r][4] = QString::number(s.Decimals[r]);
    }
    return t;
}

std::optional<int> typedDecimals(const QString& cell) {
    const std::optional<int64_t> decimals = platform::parseTypedWhole(cell.toStdString());
    // Anything that is not a whole number from 0 to kMostDecimals is rejected.
    if (!decimals || *decimals < 0 || *decimals > kMostDecimals) return std::nullopt;
    return static_cast<int>(*decimals);
}

int applyParameterTable(const ParameterTable& table, PresentationState& st) {
    // Returns the first bad 1-based row and changes nothing; 0 means every row was applied.
    for (std::size_t r = 1; r <= kParameterRows; ++r)
        if (!typedDecimals(table[r][kDecimalsColumn])) return static_cast<int>(r);
    PresentationSettings& s = st.Settings;
    for (std::size_t r = 1; r <= kParameterRows; ++r)
        s.setDefinition(static_cast<int>(r), platform::toCp1250(table[r][1]), platform::toCp1250(table[r][2]),
                        platform::toCp1250(table[r][3]), *typedDecimals(table[r][kDecimalsColumn]), s.AuxBytes[r]);
    // What the user changed of the definitions the open test set for itself is the user's now.
    st.TestDefinitions.keepUsersChanges(s);
    return 0;
}

// The result has three cases: a blank cell holds an empty inner value (no factor), text that does
// not parse gives nullopt, and anything else gives the factor.
std::optional<std::optional<double>> typedCoefficient(const QString& cell) {
    if (cell.trimmed().isEmpty()) return std::optional<double>();
    const std::optional<double> k = platform::parseTypedFloat(cell.toStdString());
    if (!k) return std::nullopt;
    return k;
}

void multiplyByCoefficients(TDaneSondowania& s, const std::array<QString, kChannelCount + 1>& coefficients) {
    for (int c = 1; c <= kChannelCount; ++c) {
        float* v = s.channel(c);
        if (v == nullptr) continue;
        const auto k = typedCoefficient(coefficients[static_cast<std::size_t>(c)]);
        // Bad cells, blank cells and factors of exactly 1 are skipped; a factor of 0 is applied
        // and zeroes the channel.
        if (!k || !*k || **k == 1.0) continue;
        scaleChannel(v, s.Count, **k);
    }
}

bool ConvertToPhysicalUnits(PresentationState& st) {
    platform::Prompter& prompt = platform::prompter();
    const PresentationTexts& t = st.Texts;
    if (st.CurrentFileName.empty()) {
        prompt.message(platform::MsgKind::Error, text(t.ErrorCaption), text(t.PleaseLoadFile), platform::Buttons::Ok);
        return false;
    }
    // Only Yes goes on; No and Cancel both return false with nothing changed.
    if (prompt.message(platform::MsgKind::Confirmation, QString(), text(t.NewPhysicalValue),
                       platform::Buttons::YesNoCancel) != platform::Answer::Yes)
        return false;
    TDaneSondowania& s = st.CurrentSounding;
    for (int c = 1; c <= kChannelCount; ++c)
        if (float* v = s.channel(c)) scaleChannel(v, s.Count, st.Settings.UnitFactors[static_cast<std::size_t>(c)]);
    // Gives the file a .PHI extension.
    st.CurrentFileName = withExtension(st.CurrentFileName, ".PHI");
    prompt.info(text(t.Ready));
    return true;
}

}  // namespace presentation
