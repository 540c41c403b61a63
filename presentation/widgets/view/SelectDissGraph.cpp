/*
 * Lists the dissipation tests described by the state in a modal dialog. Clicking a line shows that
 * test's label below the list, and the result is the 1-based line chosen, or 0 for none or cancel.
 */
#include <presentation/widgets/view/SelectDissGraph.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/PresentationState.h"
#include "presentation/pages/DissipationPage.h"

namespace presentation {

TSelectDissGraph::TSelectDissGraph(const PresentationState& state, const PageTexts& texts, QWidget* parent)
    : QDialog(parent), state_(state), texts_(texts) {
    setWindowTitle(texts.DissDialogCaption);
    list_ = new QListWidget(this);
    list_->addItems(DissipationChoiceLines(state, texts));
    label_ = new QLabel(this);
    label_->hide();
    ok_ = new QPushButton(texts.Ok, this);
    // The label stays hidden until the first click, then follows each later click.
    connect(list_, &QListWidget::itemClicked, this, [this] {
        label_->setText(DissipationChoiceLabel(state_, texts_, Chosen()));
        label_->show();
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(label_);
    layout->addWidget(ok_);
}

int TSelectDissGraph::Chosen() const {
    const int row = list_->currentRow();
    // The row counts only while its item is selected, e.g. the third line selected gives 3; no
    // current line or a cleared selection gives 0.
    return row >= 0 && list_->currentItem() && list_->currentItem()->isSelected() ? row + 1 : 0;
}

int ChooseDissipationTest(const PresentationState& state, const PageTexts& texts, QWidget* parent) {
    TSelectDissGraph dialog(state, texts, parent);
    // A cancel gives 0, the same as no choice.
    if (dialog.exec() != QDialog::Accepted) return 0;
    return dialog.Chosen();
}

}  // namespace presentation
