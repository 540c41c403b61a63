/*
 * Edits the colours and line styles of channels 1 to 20, plus printing and palette options, on two
 * tabs that each show ten channels at a time. The constructor copies all twenty colours and styles
 * into working arrays. A radio pair on each tab picks channels 1 to 10 or 11 to 20. Switching
 * first saves the ten shown panels into the working arrays at the old offset, then loads the other
 * ten. OK saves the visible group the same way and copies every working value back to the state
 * and the look.
 */
#include <presentation/widgets/options/GraphColorsDlg.h>

#include <controls/PenStyleCombo.h>
#include <drawing/dialogs/DialogWidgets.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <platform/DialogButtons.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace presentation {

namespace {

QString form(int slot) { return lang::lng(lang::plotra::LfKoloryCPT[slot]); }

// Channels per page: the groups run from 1 to 10 and from 11 to 20, and the arrays are indexed
// from 1 to 20.
constexpr int kPerGroup = 10;

// Builds the two-button group and returns the buttons through the reference arguments. The low
// group starts checked, which matches the showColourGroup(1) and showStyleGroup(1) calls in the
// constructor.
QGroupBox* groupChoice(const QString& title, QRadioButton*& low, QRadioButton*& high, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    low = new QRadioButton(QStringLiteral("1 - 10"), box);
    high = new QRadioButton(QStringLiteral("11 - 20"), box);
    low->setChecked(true);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(low);
    layout->addWidget(high);
    return box;
}

}  // namespace

TKoloryCPTDlg::TKoloryCPTDlg(PresentationState& state, PageLook& look, QWidget* parent)
    : QDialog(parent), state_(state), look_(look) {
    setWindowTitle(form(0));
    // The working arrays use slots 1 to 20 as the state does; slot 0 is neither read nor written.
    for (int c = 1; c <= 2 * kPerGroup; ++c) {
        colours_[static_cast<std::size_t>(c)] = state.Options.Colours[static_cast<std::size_t>(c)];
        styles_[static_cast<std::size_t>(c)] = look.ChannelLineStyles[static_cast<std::size_t>(c)];
    }
    auto* pages = new QTabWidget(this);

    auto* colourPage = new QWidget(pages);
    auto* colourGrid = new QGridLayout(colourPage);
    colourGrid->addWidget(groupChoice(form(12), colourGroupLow, colourGroupHigh, colourPage), 0, 0, 1, 2);
    for (int i = 0; i < kPerGroup; ++i) {
        Label[static_cast<std::size_t>(i)] = new QLabel(colourPage);
        // Each panel starts with colour 0; showColourGroup() sets the real colour before the
        // dialog is shown.
        ColorComboBox[static_cast<std::size_t>(i)] = new drawing::dialogs::ColourPanel(0, colourPage);
        colourGrid->addWidget(Label[static_cast<std::size_t>(i)], i + 1, 0);
        colourGrid->addWidget(ColorComboBox[static_cast<std::size_t>(i)], i + 1, 1);
    }
    pages->addTab(colourPage, form(1));

    auto* stylePage = new QWidget(pages);
    auto* styleGrid = new QGridLayout(stylePage);
    styleGrid->addWidget(groupChoice(form(24), styleGroupLow, styleGroupHigh, stylePage), 0, 0, 1, 2);
    for (int i = 0; i < kPerGroup; ++i) {
        Lab[static_cast<std::size_t>(i)] = new QLabel(stylePage);
        PenStyleCombo[static_cast<std::size_t>(i)] = new controls::TPenStyleCombo(stylePage);
        styleGrid->addWidget(Lab[static_cast<std::size_t>(i)], i + 1, 0);
        styleGrid->addWidget(PenStyleCombo[static_cast<std::size_t>(i)], i + 1, 1);
    }
    pages->addTab(stylePage, form(13));

    CheckBoxColor = new QCheckBox(form(27), this);
    CheckBoxColor->setChecked(look.ColourPrinting);
    CheckBoxLine = new QCheckBox(form(28), this);
    CheckBoxLine->setChecked(look.LineStyles);
    // Line styles can only be chosen while colour printing is off; the toggled connection below
    // keeps this in step.
    CheckBoxLine->setEnabled(!look.ColourPrinting);
    cbZachPalete = new QCheckBox(form(29), this);
    cbZachPalete->setChecked(state.Options.SavePalette);
    BackColor = new drawing::dialogs::ColourPanel(state.Options.BackColour, this);
    LineWidthE = new QSpinBox(this);
    // The line width spin box is limited to 0 through 10.
    LineWidthE->setRange(0, 10);
    LineWidthE->setValue(state.Options.LineWidth);
    auto* options = new QFormLayout;
    options->addRow(CheckBoxColor);
    options->addRow(CheckBoxLine);
    options->addRow(cbZachPalete);
    options->addRow(form(25), BackColor);
    options->addRow(form(26), LineWidthE);

    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::LeftToDialog);
    OKBtn = buttons.Ok;
    CancelBtn = buttons.Cancel;
    auto* side = new QVBoxLayout;
    side->addLayout(options);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(pages);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons.Row);

    showColourGroup(1);
    showStyleGroup(1);
    // Only the high button is connected, since it toggles on both switches. The visible group is
    // saved before the other is shown; shown the other way round, the panel edits would be lost.
    // For example, moving to the high group saves the panels into slots 1 to 10, then shows slots
    // 11 to 20.
    connect(colourGroupHigh, &QRadioButton::toggled, this, [this](bool high) {
        keepColourGroup();
        showColourGroup(high ? kPerGroup + 1 : 1);
    });
    connect(styleGroupHigh, &QRadioButton::toggled, this, [this](bool high) {
        keepStyleGroup();
        showStyleGroup(high ? kPerGroup + 1 : 1);
    });
    connect(CheckBoxColor, &QCheckBox::toggled, CheckBoxLine, [this](bool on) { CheckBoxLine->setEnabled(!on); });
    // OK has nothing to validate, so apply() is always followed by accept().
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        apply();
        accept();
    });
}

// colourFirst_ records the offset of the ten panels, so keepColourGroup() writes them back to the
// right slots. Each label shows the channel number and its symbol.
void TKoloryCPTDlg::showColourGroup(int first) {
    colourFirst_ = first;
    for (int i = 0; i < kPerGroup; ++i) {
        const auto c = static_cast<std::size_t>(first + i);
        Label[static_cast<std::size_t>(i)]->setText(QString::number(first + i) + QStringLiteral(")  ") +
                                                    platform::fromCp1250(state_.Settings.Symbols[c]));
        ColorComboBox[static_cast<std::size_t>(i)]->setColour(colours_[c]);
    }
}

void TKoloryCPTDlg::showStyleGroup(int first) {
    styleFirst_ = first;
    for (int i = 0; i < kPerGroup; ++i) {
        const auto c = static_cast<std::size_t>(first + i);
        Lab[static_cast<std::size_t>(i)]->setText(QString::number(first + i) + QStringLiteral(")  ") +
                                                  platform::fromCp1250(state_.Settings.Symbols[c]));
        // The stored style is reduced modulo 5 to fit the combo; a stored 7 shows as style 2 and
        // comes back as 2 if this group is saved.
        PenStyleCombo[static_cast<std::size_t>(i)]->SetStyleValue(static_cast<controls::TPenStyle>(styles_[c] % 5));
    }
}

// Both keep functions must run while the same group is still shown, because they write at the
// current offset.
void TKoloryCPTDlg::keepColourGroup() {
    for (int i = 0; i < kPerGroup; ++i)
        colours_[static_cast<std::size_t>(colourFirst_ + i)] = ColorComboBox[static_cast<std::size_t>(i)]->colour();
}

void TKoloryCPTDlg::keepStyleGroup() {
    for (int i = 0; i < kPerGroup; ++i)
        styles_[static_cast<std::size_t>(styleFirst_ + i)] =
            static_cast<uint8_t>(PenStyleCombo[static_cast<std::size_t>(i)]->StyleValue());
}

// The visible groups are saved first, then all twenty slots are copied back. Slots in a group that
// was never shown keep their original values.
void TKoloryCPTDlg::apply() {
    keepColourGroup();
    keepStyleGroup();
    for (int c = 1; c <= 2 * kPerGroup; ++c) {
        state_.Options.Colours[static_cast<std::size_t>(c)] = colours_[static_cast<std::size_t>(c)];
        look_.ChannelLineStyles[static_cast<std::size_t>(c)] = styles_[static_cast<std::size_t>(c)];
    }
    look_.ColourPrinting = CheckBoxColor->isChecked();
    look_.LineStyles = CheckBoxLine->isChecked();
    state_.Options.SavePalette = cbZachPalete->isChecked();
    state_.Options.BackColour = BackColor->colour();
    state_.Options.LineWidth = LineWidthE->value();
}

bool RunColourDialog(PresentationState& state, PageLook& look, QWidget* parent) {
    TKoloryCPTDlg dialog(state, look, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace presentation
