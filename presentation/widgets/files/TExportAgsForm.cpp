/*
 * A modal dialog editing AGS export options. On the left are the header edits; on the right, a
 * scrollable box holds one checkbox per exportable channel, placed at fixed pixel positions.
 * editExportOptions loads the caller's options through FormShow, runs the dialog and clears the
 * stored pointer. On OK, a copy built by entered() is checked for required fields. A missing field
 * warns and focuses its edit; otherwise the copy replaces the caller's options and the dialog
 * accepts. Cancel leaves the options unchanged.
 */
#include <presentation/widgets/files/TExportAgsForm.h>

#include <drawing/dialogs/DialogWidgets.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <platform/DialogButtons.h>
#include <platform/Prompter.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace presentation {

namespace {

QString form(int slot) { return lang::lng(lang::plotra::LfExportAgsFrm[slot]); }
QString unit(int slot) { return lang::lng(lang::plotra::LuExportAgsFrm[slot]); }

// Caption slot of each edit, in the order of TExportAgsForm::Field.
static_assert(TExportAgsForm::FieldCount == AgsHeaderValues::kCount);
// edits_[i] is labelled by texts_[kFieldCaptions[i]]; slots 12 to 14 are section headings placed
// separately.
constexpr std::array<int, TExportAgsForm::FieldCount> kFieldCaptions{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15};

// Row n has its top at 30 + 30n, with the checkbox at x 240 and its label at x 260. For example,
// the fourth row (n = 3) sits at 120.
constexpr int kRowTop = 30;
constexpr int kRowStep = 30;
constexpr int kCheckLeft = 240;
constexpr int kLabelLeft = 260;
constexpr int kLabelWidth = 220;

}  // namespace

TExportAgsForm::TExportAgsForm(const PresentationState& state, QWidget* parent) : QDialog(parent), state_(state) {
    for (QLabel*& t : texts_) t = new QLabel(this);
    for (QLineEdit*& e : edits_) e = new QLineEdit(this);
    // The comments edit accepts at most kAgsCommentsWidth characters.
    edits_[Comments]->setMaxLength(kAgsCommentsWidth);

    auto* headerForm = new QFormLayout;
    for (std::size_t i = 0; i < edits_.size(); ++i)
        headerForm->addRow(texts_[static_cast<std::size_t>(kFieldCaptions[i])], edits_[i]);
    auto* left = new QVBoxLayout;
    left->addWidget(texts_[12]);
    left->addLayout(headerForm);
    left->addWidget(texts_[13]);
    left->addStretch();

    rowsBox_ = new QWidget;
    auto* rowsScroll = new QScrollArea;
    rowsScroll->setWidget(rowsBox_);
    rowsScroll->setMinimumWidth(kLabelLeft + kLabelWidth + 24);
    auto* right = new QVBoxLayout;
    right->addWidget(texts_[14]);
    right->addWidget(rowsScroll, 1);

    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::LeftToDialog);
    ok_ = buttons.Ok;
    cancel_ = buttons.Cancel;

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons.Row);

    connect(ok_, &QPushButton::clicked, this, &TExportAgsForm::OkBtnClick);
}

bool TExportAgsForm::editExportOptions(AgsExportOptions& options) {
    FormShow(options);
    const bool confirmed = exec() == QDialog::Accepted;
    // The pointer is valid only during this call; clearing it makes a stray OK do nothing.
    options_ = nullptr;
    return confirmed;
}

// The box is not resized here; FormShow sizes it after rebuilding.
void TExportAgsForm::clearRows() {
    for (const ChannelRow& r : rows_) {
        delete r.Check;
        delete r.Label;
    }
    rows_.clear();
}

void TExportAgsForm::FormShow(AgsExportOptions& options) {
    options_ = &options;
    setWindowTitle(form(0));
    // Slot 0 is the window title, so labels start at slot 1.
    for (std::size_t slot = 1; slot < texts_.size(); ++slot) texts_[slot]->setText(form(static_cast<int>(slot)));
    clearRows();
    // Rows follow AgsExportChannels order, and entered() pairs them back by index.
    for (const TChannel& c : options.AgsExportChannels) {
        const int top = kRowTop + kRowStep * static_cast<int>(rows_.size());
        ChannelRow row{new QCheckBox(rowsBox_), new QLabel(rowsBox_)};
        row.Check->setChecked(c.Selected);
        row.Check->setEnabled(c.Code != 0);  // the depth is always written
        row.Check->move(kCheckLeft, top);
        row.Check->resize(row.Check->sizeHint());
        // Code 0 shows the depth label unit(0); any other code shows "[code], " and the name at
        // Settings.Names[code].
        row.Label->setText(c.Code == 0
                               ? unit(0)
                               : QStringLiteral("[%1], ").arg(c.Code) +
                                     platform::fromCp1250(state_.Settings.Names[static_cast<std::size_t>(c.Code)]));
        row.Label->setGeometry(kLabelLeft, top, kLabelWidth, row.Check->sizeHint().height());
        row.Check->show();
        row.Label->show();
        rows_.push_back(row);
    }
    // The height covers every row; with four channels it is 30 + 120 = 150.
    rowsBox_->resize(kLabelLeft + kLabelWidth, kRowTop + kRowStep * static_cast<int>(rows_.size()));
    const auto fields = options.fields();
    // fields() returns pointers in Field order, matching edits_.
    for (std::size_t i = 0; i < edits_.size(); ++i) edits_[i]->setText(platform::fromCp1250(*fields[i]));
}

AgsExportOptions TExportAgsForm::entered() const {
    // Working on a copy keeps members without a widget and leaves the caller's options untouched
    // until validation passes.
    AgsExportOptions o = *options_;
    const auto fields = o.fields();
    for (std::size_t i = 0; i < edits_.size(); ++i) *fields[i] = platform::toCp1250(edits_[i]->text());
    // Bounded by both sizes, so a mismatch updates only the common prefix.
    for (std::size_t i = 0; i < rows_.size() && i < o.AgsExportChannels.size(); ++i)
        o.AgsExportChannels[i].Selected = rows_[i].Check->isChecked();
    return o;
}

void TExportAgsForm::OkBtnClick() {
    // OK outside editExportOptions has no options to write, so it is ignored.
    if (options_ == nullptr) return;
    AgsExportOptions o = entered();
    // The first missing required field is reported and focused, and the dialog stays open; only
    // None goes on to commit.
    switch (AgsMissingRequiredField(o)) {
    case AgsRequiredField::TestNo:
        platform::prompter().warning(unit(1));
        edits_[TestNo]->setFocus();
        return;
    case AgsRequiredField::ProjectId:
        platform::prompter().warning(unit(2));
        edits_[ProjectId]->setFocus();
        return;
    case AgsRequiredField::None: break;
    }
    *options_ = std::move(o);
    accept();
}

}  // namespace presentation
