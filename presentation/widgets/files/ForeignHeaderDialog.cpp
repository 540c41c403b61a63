#include <files/ForeignHeaderDialog.h>

#include <platform/Cp1250.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace presentation {

ForeignHeaderDialog::ForeignHeaderDialog(const Captions& captions, QWidget* parent) : QDialog(parent) {
    setWindowTitle(captions.Title);
    listBox_ = new QListWidget(this);
    correlation_ = new QCheckBox(captions.Correlation, this);
    correlation_->setVisible(false);
    autoScale_ = new QCheckBox(captions.AutoScale, this);
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(captions.Ok, QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    extras_ = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listBox_);
    layout->addLayout(extras_);
    layout->addWidget(correlation_);
    layout->addWidget(autoScale_);
    layout->addWidget(buttons);
}

void ForeignHeaderDialog::showHeader(const std::vector<std::string>& lines, bool autoScale) {
    listBox_->clear();
    for (const std::string& line : lines) listBox_->addItem(platform::fromCp1250(line));
    correlation_->setChecked(false);
    autoScale_->setChecked(autoScale);
}

}  // namespace presentation
