// The main window's Format and Graph commands: the option dialogs of the page's look, the graph's
// channels, the Dutch page, the dissipation tests, the scale, the title, the zero spikes and the flags.
#include "PlotraMainWindow.h"

#include <controls/ExtViewPage.h>
#include <drawing/PainterCanvas.h>
#include <presentation/PresentationState.h>
#include <presentation/widgets/edit/TitleBlockDlg.h>
#include <presentation/widgets/options/DutchOpt.h>
#include <presentation/widgets/options/ParametersDlg.h>
#include <presentation/widgets/options/TFlagForm.h>
#include <presentation/widgets/options/GraphChannelsDlg.h>
#include <presentation/widgets/options/GraphColorsDlg.h>
#include <presentation/widgets/options/TScaleDlg.h>
#include <presentation/widgets/options/ValueRangeDlg.h>
#include <presentation/widgets/options/TZeroReduction.h>
#include <presentation/widgets/view/SelectDissGraph.h>
#include <presentation/widgets/view/TAboutForm.h>
#include <platform/Prompter.h>

#include <QComboBox>

namespace plotra {

void TPLOTRAF::mnColorsClick() {
    presentation::RunColourDialog(st_, ms_.Look, this);
    // The background follows the dialog's colour even when no page has been built; the rebuild
    // waits until one exists.
    ViewPage1->SetColor(drawing::qcolor(st_.Options.BackColour));
    if (ms_.PageBuilt) RebuildPage();
}

void TPLOTRAF::mnPhisicalValues1Click() {
    presentation::ShowParametersDialog(st_, this);
    // No cancel result is checked here: derived values are marked for recalculation and the page
    // rebuilt after every use of the dialog.
    st_.Options.RecalcNeeded = true;
    RebuildPage();
}

void TPLOTRAF::mnRangeofValues1Click() {
    // The page is rebuilt only when the dialog was accepted and a page already exists.
    if (presentation::RunRangeDialog(st_, this) && ms_.PageBuilt) RebuildPage();
}

void TPLOTRAF::mnChannelsClick() { ChooseGraphChannels(); }

void TPLOTRAF::ChooseGraphChannels() {
    // A cancelled dialog leaves the choice, but the page shows the test now open.
    if (!presentation::RunGraphDialog(st_, ms_.Look, this)) {
        if (ms_.PageBuilt) RebuildPage();
        return;
    }
    // The page shows the depth range the dialog took.
    page_.keepPageWindow();
    // showChosenGraph rebuilds the page after keepPageWindow, so the kept window applies to the
    // new page.
    showChosenGraph();
}

void TPLOTRAF::showChosenGraph() {
    // Switches to the channel graph (GraphType 0) and leaves any dissipation view. It shows the
    // classification method's name in status field 2 and updates the page buttons last, after the
    // rebuild.
    ms_.DissipationView = false;
    ms_.GraphType = 0;
    RebuildPage();
    setStatus(2, mainText(3) + QString::fromStdString(st_.ClassificationMethods.CurrentName(st_.Texts)));
    SetButtonsGraphChosen();
    UpdatePageButtons();
}

void TPLOTRAF::mnDutchstandardClick() {
    presentation::TDutchOpt& dialog = dutchOptions();
    // The channel lists are refilled on every use, because the dialog object is kept between uses.
    dialog.FillChannels();
    if (dialog.exec() != QDialog::Accepted) return;
    ms_.DissipationView = false;
    // GraphType 1 marks the Dutch page, so WykresBtnClick reopens this same dialog.
    ms_.GraphType = 1;
    RebuildPage();
}

void TPLOTRAF::WykresBtnClick() {
    // Any GraphType other than 0 or 1 does nothing.
    if (ms_.GraphType == 0)
        ChooseGraphChannels();
    else if (ms_.GraphType == 1)
        mnDutchstandardClick();
}

void TPLOTRAF::mnDissipationTestClick() {
    const int index = presentation::ChooseDissipationTest(st_, pageTexts_, this);
    // An index of zero or below means nothing was chosen, and the view stays as it was.
    if (index <= 0) return;
    ms_.DissipationView = true;
    ms_.SelectedDissipationTest = index;
    // The graph list is cleared before the rebuild, and the page buttons are hidden for this view.
    GraphList.Clear();
    RebuildPage();
    HidePageButtons();
}

void TPLOTRAF::showScaleInCombo() {
    const QString scale = QString::number(ms_.Look.PageScale);
    // A scale not yet in the list is added once, as findText keeps duplicates out; the box can be
    // used only with a user scale.
    if (cmbSkala->findText(scale) < 0) cmbSkala->addItem(scale);
    cmbSkala->setEditText(scale);
    cmbSkala->setEnabled(ms_.Look.UserScale);
}

void TPLOTRAF::mnScale1Click() {
    if (presentation::RunScaleDialog(st_, ms_.Look, this)) {
        // A new scale resets the page window only on the Dutch page.
        if (ms_.GraphType == 1) page_.resetPageWindow();
        RebuildPage();
        showScaleInCombo();
        UpdatePageButtons();
    }
    // This runs whether or not the dialog was accepted, so after every call the box's enabled
    // state matches UserScale.
    cmbSkala->setEnabled(ms_.Look.UserScale);
}

void TPLOTRAF::cmbSkalaChange() {
    const QString text = cmbSkala->currentText().trimmed();
    // Choosing the text mainText(14) turns the user scale off and leaves PageScale as it was.
    if (text == mainText(14)) {
        ms_.Look.UserScale = false;
    } else {
        QString refusal;
        const std::optional<int> scale = presentation::typedPageScale(text, refusal);
        if (!scale) {
            // Nothing changes: the box shows the scale of the page again, and offers no item of the text.
            platform::prompter().warning(refusal);
            // The rejected text is removed if the box added it as an item, before showScaleInCombo
            // puts the page's scale back.
            if (const int item = cmbSkala->findText(cmbSkala->currentText()); item >= 0) cmbSkala->removeItem(item);
            showScaleInCombo();
            return;
        }
        ms_.Look.PageScale = *scale;
        ms_.Look.UserScale = true;
    }
    page_.resetPageWindow();
    RebuildPage();
    UpdatePageButtons();
}

void TPLOTRAF::mnTitle1Click() {
    if (presentation::RunTitleDialog(st_, ms_.Look.UserScale, ms_.Look.PageScale, this)) {
        // The title block is rebuilt only after an accepted dialog, but the logo is recreated and
        // the page repainted either way.
        page_.buildTitleBlock(TitleList);
    }
    recreateLogo();
    invalidate();
}

void TPLOTRAF::Zerospikesreduction1Click() {
    presentation::TZeroReduction& dialog = zeroReduction();
    dialog.prepare();
    // Only an accepted dialog marks the values for recalculation and rebuilds the page.
    if (dialog.exec() != QDialog::Accepted) return;
    st_.Options.RecalcNeeded = true;
    RebuildPage();
}

void TPLOTRAF::Flags1Click() {
    presentation::TFlagForm& dialog = flags();
    dialog.prepare();
    if (dialog.exec() == QDialog::Accepted) RebuildPage();
}

void TPLOTRAF::AboutBtnClick() {
    presentation::TAboutForm about(this);
    about.exec();
}

presentation::TDutchOpt& TPLOTRAF::dutchOptions() {
    // The dialog is created on first use with this window as parent, so the same dialog and its
    // settings are reused and are deleted with the window.
    if (!dutchOptions_) dutchOptions_ = new presentation::TDutchOpt(st_, pageTexts_, this);
    return *dutchOptions_;
}

presentation::TZeroReduction& TPLOTRAF::zeroReduction() {
    if (!zeroReduction_) zeroReduction_ = new presentation::TZeroReduction(st_, this);
    return *zeroReduction_;
}

presentation::TFlagForm& TPLOTRAF::flags() {
    if (!flags_) flags_ = new presentation::TFlagForm(st_, ms_.Look, this);
    return *flags_;
}

}  // namespace plotra
