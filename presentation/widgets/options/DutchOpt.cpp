/*
 * A dialog for choosing which channels feed the two left Dutch graphs and the right one.
 * FillChannels lists, in each of the three combo boxes, the channels the current sounding holds
 * and preselects a distinct one per box. On OK, each box's text is mapped back to a channel
 * number, and the three must be nonzero and all different before they are stored in the shared
 * program options. The Left/Right getters return those stored options, not the boxes, so they
 * reflect the choice only after an accepted OK.
 */
#include <presentation/widgets/options/DutchOpt.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <platform/Cp1250.h>
#include <platform/DialogButtons.h>
#include <platform/Prompter.h>

#include "presentation/PresentationState.h"
#include "presentation/model/Channels.h"

#include <algorithm>
#include <vector>

namespace presentation {

namespace {
// Returns the group and hands its combo box back through the reference parameter.
QGroupBox* channelGroup(const QString& title, QComboBox*& combo, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    combo = new QComboBox(group);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(combo);
    return group;
}
}  // namespace

TDutchOpt::TDutchOpt(PresentationState& state, const PageTexts& texts, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("DutchOpt"));
    // Slot 0 of DutchOptions is the title, and slots 1 to 3 title the three boxes.
    setWindowTitle(texts.DutchOptions[0]);
    left1_ = channelGroup(texts.DutchOptions[1], left1Sel_, this);
    left2_ = channelGroup(texts.DutchOptions[2], left2Sel_, this);
    right1_ = channelGroup(texts.DutchOptions[3], right1Sel_, this);
    const platform::OkCancelRow buttons =
        platform::okCancelRow(this, platform::OkClick::LeftToDialog, QStringLiteral("&OK"), QStringLiteral("&Cancel"));
    connect(buttons.Ok, &QPushButton::clicked, this, &TDutchOpt::OkBtnClick);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(left1_), static_cast<QWidget*>(left2_), static_cast<QWidget*>(right1_)})
        layout->addWidget(w);
    layout->addLayout(buttons.Row);
}

// Channels outside 1 to kChannelCount give an empty string. Channel 3 gives "[3] " followed by
// Symbols[3]; channelOf matches on exactly this text.
QString TDutchOpt::ChannelDisplayName(const PresentationState& state, int channel) {
    if (channel < 1 || channel > kChannelCount) return {};
    return QStringLiteral("[%1] ").arg(channel) +
           platform::fromCp1250(state.Settings.Symbols[static_cast<std::size_t>(channel)]);
}

// The constructor leaves the boxes empty; this must run before the dialog is shown, and it
// rebuilds them from the current sounding each time.
void TDutchOpt::FillChannels() {
    const ProgramOptions& o = state_.Options;
    std::vector<int> held;
    // held lists the sounding's channels in ascending order, which is also the item order of every
    // box.
    for (int c = 1; c <= kChannelCount; ++c)
        if (state_.CurrentSounding.has(c)) held.push_back(c);
    // Each box shows its stored channel; where this test lacks it, the usual one of the box, else the first
    // channel no other box shows.
    struct Box {
        QComboBox* box;
        int stored, usual;
    };
    const Box boxes[] = {{left1Sel_, o.DutchLeft1, ChannelQc}, {left2Sel_, o.DutchLeft2, ChannelFs},
                         {right1Sel_, o.DutchRight, ChannelDPPR}};
    std::vector<int> shown;
    // A channel is free if the test holds it and no earlier box has taken it.
    const auto free = [&](int c) {
        return std::find(held.begin(), held.end(), c) != held.end() &&
               std::find(shown.begin(), shown.end(), c) == shown.end();
    };
    for (const Box& b : boxes) {
        b.box->clear();
        for (int c : held) b.box->addItem(ChannelDisplayName(state_, c));
        // The preference is the stored channel, then the box's usual one, then the first free held
        // channel. For example, with held {1, 2, 5} where Left1 stored 2, and Left2 also stored 2
        // with an unheld usual channel, Left1 gets 2 and Left2 gets 1.
        int pick = free(b.stored) ? b.stored : free(b.usual) ? b.usual : 0;
        for (std::size_t i = 0; pick == 0 && i < held.size(); ++i)
            if (free(held[i])) pick = held[i];
        const auto at = std::find(held.begin(), held.end(), pick);
        // When fewer channels are free than boxes, pick stays 0 and the box has no selection,
        // which OK then refuses.
        b.box->setCurrentIndex(at == held.end() ? -1 : int(at - held.begin()));
        shown.push_back(pick);
    }
}

// Searches every channel's display text; it returns 0 when none matches. The "[n]" prefix keeps
// texts distinct even when symbols repeat.
int TDutchOpt::channelOf(const QString& text) const {
    int found = 0;
    for (int c = 1; c <= kChannelCount; ++c)
        if (ChannelDisplayName(state_, c) == text) found = c;
    return found;
}

// These read the stored options, which change only in OkBtnClick.
int TDutchOpt::Left1Channel() const { return state_.Options.DutchLeft1; }
int TDutchOpt::Left2Channel() const { return state_.Options.DutchLeft2; }
int TDutchOpt::RightChannel() const { return state_.Options.DutchRight; }

void TDutchOpt::OkBtnClick() {
    const int a = left1Sel_->currentIndex(), b = left2Sel_->currentIndex(), c = right1Sel_->currentIndex();
    // A box without a selection maps to channel 0, which the check below rejects.
    const int l1 = a >= 0 ? channelOf(left1Sel_->currentText()) : 0;
    const int l2 = b >= 0 ? channelOf(left2Sel_->currentText()) : 0;
    const int r = c >= 0 ? channelOf(right1Sel_->currentText()) : 0;
    // Rejects any missing channel or any two boxes sharing one; the dialog stays open and the
    // options keep their old values.
    if (l1 == 0 || l2 == 0 || r == 0 || l1 == l2 || l1 == r || l2 == r) {
        platform::prompter().warning(QStringLiteral("Choose a different channel for each of the three graphs."));
        return;
    }
    state_.Options.DutchLeft1 = l1;
    state_.Options.DutchLeft2 = l2;
    state_.Options.DutchRight = r;
    accept();
}

}  // namespace presentation
