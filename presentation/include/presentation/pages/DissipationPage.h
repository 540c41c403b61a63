#pragma once
// The dissipation page: one dissipation test's pore pressure against a logarithmic time axis.
#include <QStringList>

#include <drawing/DrawableList.h>

#include "presentation/pages/PageLook.h"

namespace presentation {

struct PresentationState;

inline constexpr int kMaxDissipationPoints = 3600;

// The page of dissipation test k (1-based) with its frame; an unknown k gives the frame alone. The
// caller adds the title block and marks the logo visible.
void BuildDissipationPage(int k, const PresentationState& st, const PageLook& look, drawing::TListaRysowana& list);

// The lines of the test choice: n + ". Depth = " + depth + " m".
QStringList DissipationChoiceLines(const PresentationState& st, const PageTexts& texts);
// The label under the list for test k: "Draw dissipation graph for depth " + depth + " m".
QString DissipationChoiceLabel(const PresentationState& st, const PageTexts& texts, int k);

}  // namespace presentation
