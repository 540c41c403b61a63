/*
 * Builds the dialog that chooses which sounding channels each of four graphs draws, plus the depth
 * axis reference and unit, two level texts, water visibility and the depth window of the page. The
 * constructor copies everything from the presentation state and page look into widgets. Nothing is
 * written back until OK runs apply(). apply() checks the levels, that at least one channel is
 * ticked and that the window is a real range, and only then stores the values. A refusal leaves
 * the dialog open. relabelDepthAxis() and followFrom() keep labels and the window end in step
 * while the user edits.
 */
#include <presentation/widgets/options/GraphChannelsDlg.h>

#include <presentation/widgets/options/DutchOpt.h>

#include "presentation/pages/GraphPage.h"

#include <controls/NumEdit.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <platform/DialogButtons.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

namespace presentation {

namespace {

// Form and unit strings are looked up by slot in the language tables; the slot numbers must match
// those tables.
QString form(int slot) { return lang::lng(lang::plotra::LfGRAFDLG[slot]); }
QString unit(int slot) { return lang::lng(lang::plotra::LuGRAFDLG[slot]); }

constexpr int kListedGraphs = 4;
// Flag rows 1 to 5 are cleared on OK, but only rows 1 to 4 get a list, so graph 5 always ends with
// no channels set.
constexpr int kCheckedGraphs = 5;  // OK clears graph 5 as well

// Beeps, then shows a modal error with a single OK button; callers return false right after it.
void refuse(const QString& text) {
    platform::prompter().beep();
    platform::prompter().message(platform::MsgKind::Error, QStringLiteral(" ERROR"), text, platform::Buttons::Ok);
}

}  // namespace

// Channel captions are shared with other dialogs, such as the zero-reduction one, through this
// static helper.
QString TGrafChannelDlg::GetString(const PresentationState& state, int channel) {
    return TDutchOpt::ChannelDisplayName(state, channel);
}

TGrafChannelDlg::TGrafChannelDlg(PresentationState& state, PageLook& look, QWidget* parent)
    : QDialog(parent), state_(state), look_(look) {
    setWindowTitle(form(0));
    const TDaneSondowania& s = state.CurrentSounding;
    const PresentationSettings& settings = state.Settings;

    auto* graphs = new QHBoxLayout;
    for (int g = 1; g <= kListedGraphs; ++g) {
        auto* box = new QGroupBox(form(g), this);
        auto* list = new QListWidget(box);
        for (int c = 1; c <= kChannelCount; ++c) {
            if (!s.has(c)) continue;
            auto* item = new QListWidgetItem(GetString(state, c), list);
            // Absent channels are skipped, so a row index is not a channel number; the channel is
            // stored in the item for tick() and apply() to read back.
            item->setData(Qt::UserRole, c);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // GraphChannelFlags is indexed [graph][channel], both from 1; row 0 and column 0 are
            // never read here.
            const bool on = settings.GraphChannelFlags[static_cast<std::size_t>(g)][static_cast<std::size_t>(c)] != 0;
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
        (new QVBoxLayout(box))->addWidget(list);
        clbPic[static_cast<std::size_t>(g - 1)] = list;
        graphs->addWidget(box);
    }

    auto* axis = new QGroupBox(form(5), this);
    rbBelowGround = new QRadioButton(form(6), axis);
    rbToReference = new QRadioButton(form(7), axis);
    (s.DepthToReference ? rbToReference : rbBelowGround)->setChecked(true);
    // The radio button checked just above follows the sounding's DepthToReference flag; the texts
    // set at construction are replaced by relabelDepthAxis() at the end.
    auto* axisLayout = new QVBoxLayout(axis);
    axisLayout->addWidget(rbBelowGround);
    axisLayout->addWidget(rbToReference);

    auto* unitBox = new QGroupBox(form(8), this);
    rbtMeter = new QRadioButton(form(9), unitBox);
    rbtFeet = new QRadioButton(form(10), unitBox);
    (look.DepthInFeet ? rbtFeet : rbtMeter)->setChecked(true);
    auto* unitLayout = new QVBoxLayout(unitBox);
    unitLayout->addWidget(rbtMeter);
    unitLayout->addWidget(rbtFeet);

    cbWodaWidoczna = new QCheckBox(form(11), this);
    cbWodaWidoczna->setChecked(state.Options.VisibleWater);
    edTopLevel = new QLineEdit(platform::fromCp1250(s.TopLevel), this);
    edZ = new QLineEdit(platform::fromCp1250(s.Z), this);
    cbTopIsGround = new QCheckBox(form(14), this);
    cbTopIsGround->setChecked(s.TopIsGround);
    auto* levels = new QFormLayout;
    levels->addRow(form(12), edTopLevel);
    levels->addRow(form(13), edZ);
    // The two row captions are kept so a refused level can be named in apply()'s error message.
    levelNames_ = {form(12), form(13)};
    levels->addRow(cbTopIsGround);
    levels->addRow(cbWodaWidoczna);

    auto* range = new QGroupBox(form(15), this);
    FEditOd = new controls::TFEdit(range);
    FEditDo = new controls::TFEdit(range);
    for (controls::TFEdit* e : {FEditOd, FEditDo}) {
        e->SetDigits(3);
        e->SetMinimum(-100000);
        e->SetMaximum(100000);
        e->SetKeepsSeparators(true);  // confirmed with controls::numbersTaken
        e->SetTakes(QString::fromStdString(platform::takesDecimal("metres")));
    }
    // The window edits hold the stored start and end as numbers; a refused edit is reported by
    // controls::numbersTaken in apply().
    FEditOd->SetValue(settings.PageWindowStart);
    FEditDo->SetValue(settings.PageWindowEnd);
    lblDo = new QLabel(form(16), range);
    lblDo->setBuddy(FEditDo);
    auto* rangeLayout = new QFormLayout(range);
    rangeLayout->addRow(form(17), FEditOd);
    rangeLayout->addRow(lblDo, FEditDo);
    // With a user scale the end is derived from the start by followFrom(), so it is not editable.
    if (look.UserScale) {
        FEditDo->setEnabled(false);
        lblDo->setEnabled(false);
    }

    const platform::OkCancelRow row = platform::okCancelRow(this, platform::OkClick::LeftToDialog);
    OKBtn = row.Ok;
    CancelBtn = row.Cancel;
    auto* lower = new QGridLayout;
    lower->addWidget(axis, 0, 0);
    lower->addWidget(unitBox, 0, 1);
    lower->addLayout(levels, 1, 0);
    lower->addWidget(range, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(graphs);
    layout->addLayout(lower);
    layout->addLayout(row.Row);
    // Called once here so the axis texts match the unit checked before any toggle happens.
    relabelDepthAxis();

    // Only the metre button is connected: the two buttons are exclusive within their group box, so
    // every switch toggles it either on or off.
    connect(rbtMeter, &QRadioButton::toggled, this, &TGrafChannelDlg::relabelDepthAxis);
    FEditOd->OnChange = [this](controls::NumberEdit*) { followFrom(); };
    // The click is handled here so that a refusal in apply() keeps the dialog open instead of
    // closing it.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (apply()) accept();
    });
}

// Unit slots 4 and 5 give the metre texts and slots 6 and 7 the feet texts for the two axis
// choices.
void TGrafChannelDlg::relabelDepthAxis() {
    const bool feet = rbtFeet->isChecked();
    rbBelowGround->setText(unit(feet ? 6 : 4));
    rbToReference->setText(unit(feet ? 7 : 5));
}

// The end is the start plus the graph area height scaled by the page scale, over 10000. For
// example, a start of 2.0, a height of 1500 and a scale of 100 give 2.0 + 1500 * 100 / 10000 =
// 17.0.
void TGrafChannelDlg::followFrom() {
    if (!look_.UserScale) return;
    FEditDo->SetValue(FEditOd->Value() + static_cast<double>(GraphAreaHeight(state_)) * look_.PageScale / 10000);
}

// Ticks or unticks a channel in graph 1 to 4. It returns false for a graph outside that range or
// for a channel the sounding lacks, since such a channel has no item.
bool TGrafChannelDlg::tick(int graph, int channel, bool on) {
    if (graph < 1 || graph > kListedGraphs) return false;
    QListWidget* list = clbPic[static_cast<std::size_t>(graph - 1)];
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole).toInt() != channel) continue;
        list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        return true;
    }
    return false;
}

bool TGrafChannelDlg::apply() {
    // The trimmed texts are what get stored, so surrounding spaces are never saved.
    QString top = edTopLevel->text().trimmed();
    QString z = edZ->text().trimmed();
    // A level typed is a number as typed (a comma as its point); both are when both are filled, as their
    // order is checked.
    const bool both = !top.isEmpty() && !z.isEmpty();
    // Copies of the stored texts, so an untouched single level is skipped instead of being parsed
    // again.
    const std::string shownTop = state_.CurrentSounding.TopLevel, shownZ = state_.CurrentSounding.Z;
    std::optional<double> topValue, zValue;
    // The tuples hold pointers, so the loop writes the parsed value and the normalised text back
    // into the locals above.
    for (auto [edit, text, shown, name, value] :
         {std::tuple{edTopLevel, &top, &shownTop, &levelNames_[0], &topValue},
          std::tuple{edZ, &z, &shownZ, &levelNames_[1], &zValue}}) {
        // Skips an empty field, and a lone field still equal to its stored text. For example, top
        // "12,5" unchanged with Z empty is stored as it is, without a check.
        if (text->isEmpty() || (!both && platform::toCp1250(*text) == *shown)) continue;
        *value = platform::parseTypedFloat(text->toStdString());
        if (!*value) {
            platform::prompter().beep();
            platform::prompter().error(
                unit(0) + u'\n' +
                platform::typedNumberRefusal(*name, *text, QString::fromStdString(platform::takesDecimal("metres"))));
            edit->setFocus();
            edit->selectAll();
            return false;
        }
        *text = QString::fromStdString(*platform::commaAsDecimalPoint(text->toStdString()));
    }
    // When both were filled, neither was skipped above, so both optionals hold values here. For
    // example, top 10 with Z 12.5 is refused.
    if (both) {
        if (*topValue < *zValue) {
            platform::prompter().beep();
            platform::prompter().error(unit(1));
            return false;
        }
    }
    // At least one tick across all four lists is required; ticks in a single graph are enough.
    bool anyChannel = false;
    for (QListWidget* list : clbPic)
        for (int i = 0; i < list->count(); ++i) anyChannel = anyChannel || list->item(i)->checkState() == Qt::Checked;
    if (!anyChannel) {
        refuse(unit(2));
        return false;
    }
    // numbersTaken reports its own refusal for a field it cannot read.
    if (!controls::numbersTaken({FEditOd, FEditDo})) return false;
    const double from = FEditOd->Value();
    const double to = FEditDo->Value();
    // A range upside down is no range either.
    if (!(from < to)) {
        refuse(unit(3));
        return false;
    }

    PresentationSettings& settings = state_.Settings;
    settings.PageWindowStart = from;
    settings.PageWindowEnd = to;
    // Rows are cleared first, so channels without a tick, or missing from the sounding, end at 0.
    for (int g = 1; g <= kCheckedGraphs; ++g) settings.GraphChannelFlags[static_cast<std::size_t>(g)].fill(0);
    for (int g = 1; g <= kListedGraphs; ++g) {
        QListWidget* list = clbPic[static_cast<std::size_t>(g - 1)];
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->checkState() != Qt::Checked) continue;
            const int c = list->item(i)->data(Qt::UserRole).toInt();
            settings.GraphChannelFlags[static_cast<std::size_t>(g)][static_cast<std::size_t>(c)] = 1;
        }
    }
    TDaneSondowania& s = state_.CurrentSounding;
    s.TopLevel = platform::toCp1250(top);
    s.Z = platform::toCp1250(z);
    s.DepthToReference = rbToReference->isChecked();
    s.TopIsGround = cbTopIsGround->isChecked();
    // Column layout is switched off whenever this dialog is confirmed.
    look_.ColumnLayout = false;
    look_.DepthInFeet = !rbtMeter->isChecked();
    state_.Options.VisibleWater = cbWodaWidoczna->isChecked();
    return true;
}

// Returns true only after apply() succeeded and the dialog was accepted; on Cancel the state is
// untouched.
bool RunGraphDialog(PresentationState& state, PageLook& look, QWidget* parent) {
    TGrafChannelDlg dialog(state, look, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace presentation
