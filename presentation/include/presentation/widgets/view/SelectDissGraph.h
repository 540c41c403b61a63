#pragma once
// TSelectDissGraph, "Select depth of dissipation test": one line per dissipation test of the sounding;
// OK with a line selected gives its number.
#include <QDialog>

#include "presentation/pages/PageLook.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace presentation {

struct PresentationState;

class TSelectDissGraph : public QDialog {
    Q_OBJECT
public:
    TSelectDissGraph(const PresentationState& state, const PageTexts& texts, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    QLabel* Label1() const { return label_; }
    QPushButton* OkButton() const { return ok_; }
    // The chosen test (1-based), 0 when none is selected.
    int Chosen() const;

private:
    const PresentationState& state_;
    const PageTexts& texts_;
    QListWidget* list_;
    QLabel* label_;
    QPushButton* ok_;
};

// Runs the choice modally; the chosen test number, 0 when none.
int ChooseDissipationTest(const PresentationState& state, const PageTexts& texts, QWidget* parent);

}  // namespace presentation
