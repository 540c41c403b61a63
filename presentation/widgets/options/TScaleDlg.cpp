/*
 * Edits the page scale and the flag that keeps it fixed, both held in the page look. OK stores
 * them only when numbersTaken accepts the scale field, which is limited to kLowestPageScale
 * through kHighestPageScale. typedPageScale() applies the same range to a typed text and builds
 * the refusal message that names this dialog's field.
 */
#include <presentation/widgets/options/TScaleDlg.h>

#include <controls/NumEdit.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/DialogButtons.h>
#include <platform/Numbers.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace presentation {

namespace {
QString form(int slot) { return lang::lng(lang::plotra::LfScaleopt[slot]); }
}  // namespace

TScaleDlg::TScaleDlg(PresentationState&, PageLook& look, QWidget* parent) : QDialog(parent), look_(look) {
    setWindowTitle(form(0));
    edScale = new controls::TIEdit(this);
    edScale->SetMinimum(kLowestPageScale);
    edScale->SetMaximum(kHighestPageScale);
    edScale->SetKeepsSeparators(true);  // confirmed with controls::numbersTaken
    edScale->SetFieldName(form(0));
    edScale->SetValue(look.PageScale);
    cbKeepScale = new QCheckBox(form(2), this);
    cbKeepScale->setChecked(look.UserScale);
    const platform::OkCancelRow row = platform::okCancelRow(this, platform::OkClick::LeftToDialog);
    OKBtn = row.Ok;
    CancelBtn = row.Cancel;
    auto* fields = new QFormLayout;
    fields->addRow(form(1), edScale);
    fields->addRow(cbKeepScale);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(row.Row);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (apply()) accept();
    });
}

bool TScaleDlg::apply() {
    if (!controls::numbersTaken({edScale})) return false;
    // The user-scale flag set here makes the channels dialog derive the window end from its start.
    look_.PageScale = edScale->Value();
    look_.UserScale = cbKeepScale->isChecked();
    return true;
}

// Returns the scale, or nullopt with refusal filled in. For example, "abc" gets only the
// whole-number phrase, while a whole number outside the limits also gets the " from … to …" range.
std::optional<int> typedPageScale(const QString& text, QString& refusal) {
    const std::optional<int64_t> scale = platform::parseTypedWhole(text.toStdString());
    if (scale && *scale >= kLowestPageScale && *scale <= kHighestPageScale) return static_cast<int>(*scale);
    // The range is named for a whole number outside it, as the scale dialog's field names it.
    QString takes = QString::fromStdString(platform::takesWhole());
    if (scale) takes += QStringLiteral(" from %1 to %2").arg(kLowestPageScale).arg(kHighestPageScale);
    refusal = platform::typedNumberRefusal(form(0), text, takes);
    return std::nullopt;
}

bool RunScaleDialog(PresentationState& state, PageLook& look, QWidget* parent) {
    TScaleDlg dialog(state, look, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace presentation
