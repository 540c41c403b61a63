/*
 * Shows the header lines of a file in a list, with a correlation box and an auto-scale box beneath
 * it. The correlation box is created hidden. The empty extras_ layout sits between the list and
 * the boxes. showHeader refills the list and resets both boxes, so one dialog can be shown for
 * several files.
 */
#include <presentation/widgets/files/ForeignHeaderDialog.h>

#include <platform/Cp1250.h>
#include <platform/DialogButtons.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace presentation {

ForeignHeaderDialog::ForeignHeaderDialog(const Captions& captions, QWidget* parent) : QDialog(parent) {
    setWindowTitle(captions.Title);
    listBox_ = new QListWidget(this);
    correlation_ = new QCheckBox(captions.Correlation, this);
    // Hidden from the start; only this member can show it.
    correlation_->setVisible(false);
    autoScale_ = new QCheckBox(captions.AutoScale, this);
    const platform::OkCancelRow buttons =
        platform::okCancelRow(this, platform::OkClick::Accepts, captions.Ok, QStringLiteral("&Cancel"));
    ok_ = buttons.Ok;
    cancel_ = buttons.Cancel;

    // Left empty here, as a place for more widgets below the list.
    extras_ = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listBox_);
    layout->addLayout(extras_);
    layout->addWidget(correlation_);
    layout->addWidget(autoScale_);
    layout->addLayout(buttons.Row);
}

void ForeignHeaderDialog::showHeader(const std::vector<std::string>& lines, bool autoScale) {
    listBox_->clear();
    // The list is cleared first, so each call replaces the lines shown before.
    for (const std::string& line : lines) listBox_->addItem(platform::fromCp1250(line));
    // Correlation starts unchecked on every showing, while auto-scale takes the caller's value.
    correlation_->setChecked(false);
    autoScale_->setChecked(autoScale);
}

}  // namespace presentation
