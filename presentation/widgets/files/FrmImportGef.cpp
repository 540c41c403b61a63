/*
 * A modal dialog that shows only a GefQuantityGrid, seeded from the header's GEF-to-channel map,
 * for confirming how imported quantities map to channels. On OK, takeGrid passes the cell texts,
 * together with the caller's header, settings and channel definitions, to applyImportGrid. Any
 * reported problem beeps, shows its message and keeps the dialog open.
 * GefImportDialogPrompt::confirmImport returns whether the dialog was accepted.
 */
#include <presentation/widgets/files/FrmImportGef.h>

#include <presentation/widgets/files/GefQuantityGrid.h>

#include <drawing/dialogs/DialogWidgets.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <platform/DialogButtons.h>
#include <platform/Prompter.h>
#include <platform/WidgetPrompter.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace presentation {

namespace {
// Caption for a slot of the localized import-dialog table; slot 0 is the title and slots 1 to 6
// are the grid captions.
QString form(int slot) { return lang::lng(lang::plotra::LfImport_GEFDlg[slot]); }
}  // namespace

TFrmImportGef::TFrmImportGef(TGEFHeader& header, PresentationSettings& settings, TestChannelDefinitions& own,
                             GefTexts texts, QWidget* parent)
    : QDialog(parent), header_(header), settings_(settings), own_(own), texts_(std::move(texts)) {
    setWindowTitle(form(0));
    grid_ =
        new GefQuantityGrid(header_.GefToChannel, texts_, {form(1), form(2), form(3), form(4), form(5), form(6)}, this);
    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::LeftToDialog);
    ok_ = buttons.Ok;
    cancel_ = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons.Row);
    // OK is wired here; Cancel closes without calling applyImportGrid.
    connect(ok_, &QPushButton::clicked, this, &TFrmImportGef::takeGrid);
    // As large as its grid, but never beyond the screen it opens on (the grid scrolls then).
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    QSize size = sizeHint();
    if (screen != nullptr) size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
}

void TFrmImportGef::takeGrid() {
    const platform::PromptOwner owner(this);
    // applyImportGrid works on the caller's objects through references, not on copies as the
    // export dialog does.
    if (const auto problem = applyImportGrid(grid_->cells(), header_, settings_, own_, texts_)) {
        // Unlike the export dialog, every import problem beeps.
        platform::prompter().beep();
        platform::prompter().error(platform::fromCp1250(problem->Message));
        return;
    }
    accept();
}

// Returns true only when applyImportGrid reported no problem and the dialog closed with Accepted.
bool GefImportDialogPrompt::confirmImport(TGEFHeader& header, PresentationSettings& settings,
                                          TestChannelDefinitions& own) {
    TFrmImportGef dialog(header, settings, own, texts_, parent_);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace presentation
