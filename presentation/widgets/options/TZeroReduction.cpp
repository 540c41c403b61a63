/*
 * Lets the user tick cone resistance and friction channels, set a reduction level for each, and
 * set the maximum spike length, then run ReduceZeroSpikes on each ticked channel. Only channels
 * the sounding has are listed, and each list starts unticked. OK first lets numbersTaken check all
 * three fields, then apply() stores the levels in the options and the length in MaxSpikeLength
 * before reducing.
 */
#include <presentation/widgets/options/TZeroReduction.h>

#include <platform/DialogButtons.h>

#include <presentation/widgets/options/GraphChannelsDlg.h>
#include "presentation/options/ZeroSpikes.h"

#include <controls/NumEdit.h>
#include <drawing/dialogs/DialogWidgets.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>

namespace presentation {

namespace {
QString form(int slot) { return lang::lng(lang::plotra::LfZeroReductions[slot]); }
}  // namespace

TZeroReduction::TZeroReduction(PresentationState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(form(0));
    auto* channels = new QGroupBox(form(2), this);
    ChanSel = new QListWidget(channels);
    (new QVBoxLayout(channels))->addWidget(ChanSel);
    ch1 = new controls::TFEdit(this);
    ch2 = new controls::TFEdit(this);
    // Both level fields take numbers from -100000 to 100000 with three digits.
    for (controls::TFEdit* e : {ch1, ch2}) {
        e->SetDigits(3);
        e->SetMinimum(-100000);
        e->SetMaximum(100000);
    }
    // The level edits are labelled "1" and "2" under "Reduction level": their words name the level.
    ch1->SetFieldName(form(3) + QStringLiteral(" 1"));
    ch2->SetFieldName(form(3) + QStringLiteral(" 2"));
    LRedPom = new controls::TIEdit(this);
    LRedPom->SetMinimum(1);
    LRedPom->SetMaximum(99);  // two digits; no length limit, which would cut "2,5" to "2,", read as 2
    for (controls::NumberEdit* e : std::initializer_list<controls::NumberEdit*>{ch1, ch2, LRedPom})
        e->SetKeepsSeparators(true);  // confirmed with controls::numbersTaken
    auto* levels = new QGroupBox(form(3), this);
    auto* levelFields = new QFormLayout(levels);
    levelFields->addRow(QStringLiteral("1"), ch1);
    levelFields->addRow(QStringLiteral("2"), ch2);
    auto* length = new QFormLayout;
    length->addRow(form(1), LRedPom);
    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::LeftToDialog);
    OKBtn = buttons.Ok;
    CancelBtn = buttons.Cancel;
    auto* body = new QHBoxLayout;
    body->addWidget(channels);
    body->addWidget(levels);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(length);
    layout->addLayout(buttons.Row);
    prepare();
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // A refused field keeps the dialog open, and nothing is stored or reduced.
        if (!controls::numbersTaken({ch1, ch2, LRedPom})) return;
        apply();
        accept();
    });
}

// The item for each channel carries its number, so apply() does not depend on the item's row.
void TZeroReduction::prepare() {
    ChanSel->clear();
    for (int c : {ChannelQc, ChannelFs}) {
        if (!state_.CurrentSounding.has(c)) continue;
        auto* item = new QListWidgetItem(TGrafChannelDlg::GetString(state_, c), ChanSel);
        item->setData(Qt::UserRole, c);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    ch1->SetValue(state_.Options.QcReduced);
    ch2->SetValue(state_.Options.FsReduced);
    // The length edit starts from the shared MaxSpikeLength, so the last confirmed length is
    // offered again.
    LRedPom->SetValue(MaxSpikeLength);
}

void TZeroReduction::apply() {
    const int length = LRedPom->Value();
    // A value below 1 leaves MaxSpikeLength as it was.
    if (length >= 1) MaxSpikeLength = length;
    state_.Options.QcReduced = ch1->Value();
    state_.Options.FsReduced = ch2->Value();
    // Each item names its own channel: with cone resistance missing, the first item is the friction.
    for (int i = 0; i < ChanSel->count(); ++i) {
        if (ChanSel->item(i)->checkState() != Qt::Checked) continue;
        const int c = ChanSel->item(i)->data(Qt::UserRole).toInt();
        // ch1 always gives the level for ChannelQc and ch2 the level for ChannelFs.
        const double level = c == ChannelQc ? state_.Options.QcReduced : state_.Options.FsReduced;
        ReduceZeroSpikes(state_.CurrentSounding, c, level, MaxSpikeLength);
    }
}

}  // namespace presentation
