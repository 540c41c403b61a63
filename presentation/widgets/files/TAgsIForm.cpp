/*
 * A modal dialog confirming an AGS import. On the left, a scrollable box lists each data-column
 * heading beside the channel it maps to, with rows placed at fixed pixel positions. On the right,
 * a hole chooser sits above the header values of the chosen hole. confirmImport calls FormShow,
 * runs the dialog, hands back the chosen hole index and clears groups_. The caller's sections are
 * therefore referenced only during that call, and the chooser refreshes the values only while
 * groups_ is set. OK rejects when the sections have no data group.
 */
#include <presentation/widgets/files/TAgsIForm.h>

#include <drawing/dialogs/DialogWidgets.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <platform/DialogButtons.h>
#include <platform/Prompter.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace presentation {

namespace {

// form() gives captions and the title; unit() gives messages and the depth-channel label.
QString form(int slot) { return lang::lng(lang::plotra::LfInOutAgs[slot]); }
QString unit(int slot) { return lang::lng(lang::plotra::LuInOutAgs[slot]); }

// Caption slot of each header value, in the order of TAgsIForm::Value.
static_assert(TAgsIForm::ValueCount == AgsHeaderValues::kCount);
// values_[i] is labelled by texts_[kValueCaptions[i]]. Slots 14 to 16 are skipped here and hidden
// below.
constexpr std::array<int, TAgsIForm::ValueCount> kValueCaptions{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18};

// Row n of the heading box has its top at kRowTop + kRowStep * n; for example, the third row (n =
// 2) sits at 32 + 60 = 92 pixels.
constexpr int kRowTop = 32;
constexpr int kRowStep = 30;
constexpr int kHeadingLeft = 12;
constexpr int kHeadingWidth = 112;
constexpr int kChannelLeft = 132;
constexpr int kChannelWidth = 220;

}  // namespace

TAgsIForm::TAgsIForm(const PresentationState& state, QWidget* parent) : QDialog(parent), state_(state) {
    for (QLabel*& t : texts_) t = new QLabel(this);
    for (QLabel*& v : values_) v = new QLabel(this);
    // Values can be selected with the mouse for copying.
    for (QLabel* v : values_) v->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Left: the headings found, each beside its channel, under the two column titles.
    rowsBox_ = new QWidget;
    auto* titles = new QHBoxLayout;
    titles->addWidget(texts_[1]);
    titles->addWidget(texts_[2]);
    auto* rowsScroll = new QScrollArea;
    rowsScroll->setWidget(rowsBox_);
    // Wide enough for the channel column's right edge (132 + 220) plus 24 pixels.
    rowsScroll->setMinimumWidth(kChannelLeft + kChannelWidth + 24);
    auto* left = new QVBoxLayout;
    left->addLayout(titles);
    left->addWidget(rowsScroll, 1);

    // Right: the header values in a scroll box.
    auto* headerBox = new QWidget;
    auto* headerForm = new QFormLayout(headerBox);
    for (std::size_t i = 0; i < values_.size(); ++i)
        headerForm->addRow(texts_[static_cast<std::size_t>(kValueCaptions[i])], values_[i]);
    auto* headerScroll = new QScrollArea;
    headerScroll->setWidget(headerBox);
    headerScroll->setWidgetResizable(true);
    // Above them, the hole to import when the file holds several.
    holeCaption_ = new QLabel(QStringLiteral("Hole:"), this);
    holeChoice_ = new QComboBox(this);
    holeChoice_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    holeCaption_->setBuddy(holeChoice_);
    auto* holeRow = new QHBoxLayout;
    holeRow->addWidget(holeCaption_);
    holeRow->addWidget(holeChoice_, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(holeRow);
    right->addWidget(texts_[3]);
    right->addWidget(headerScroll, 1);

    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::LeftToDialog);
    ok_ = buttons.Ok;
    cancel_ = buttons.Cancel;

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons.Row);
    // Slots 14 to 16 repeat captions that the values overwrite; they are not shown.
    for (int slot : {14, 15, 16}) texts_[static_cast<std::size_t>(slot)]->hide();

    connect(ok_, &QPushButton::clicked, this, &TAgsIForm::OkBtnClick);
    // Another hole has its own test number, location and cone.
    connect(holeChoice_, &QComboBox::currentIndexChanged, this, [this] {
        // FormShow clears and refills the chooser while groups_ is null, and confirmImport nulls
        // it afterwards, so this guard keeps signals from reading stale sections.
        if (groups_ != nullptr) showHeaderValues();
    });
    // Only the starting size; the layouts still govern resizing.
    resize(720, 460);
}

bool TAgsIForm::confirmImport(const TAgsSections& groups, const std::vector<AgsHole>& holes, std::size_t& hole) {
    FormShow(groups, holes);
    // The hole is written even on cancel, and groups_ is cleared before returning so no later
    // signal uses the caller's sections.
    const bool confirmed = exec() == QDialog::Accepted;
    hole = chosenHole();
    groups_ = nullptr;
    return confirmed;
}

std::size_t TAgsIForm::chosenHole() const {
    // An empty chooser (index -1) maps to hole 0.
    return holeChoice_->currentIndex() < 0 ? 0 : static_cast<std::size_t>(holeChoice_->currentIndex());
}

void TAgsIForm::showHeaderValues() {
    // fields() yields pointers in Value order; its count must equal values_.size(), which the
    // static_assert ties to kCount.
    const AgsHeaderValues h = AgsHeaderLabels(*groups_, chosenHole());
    const auto shown = h.fields();
    for (std::size_t i = 0; i < values_.size(); ++i) values_[i]->setText(platform::fromCp1250(*shown[i]));
}

void TAgsIForm::clearRows() {
    // Row widgets are children of rowsBox_; deleting them also removes them from the box.
    for (const HeadingRow& r : rows_) {
        delete r.Heading;
        delete r.Channel;
    }
    rows_.clear();
    // The box shrinks back to the height of the first row's top.
    rowsBox_->resize(kChannelLeft + kChannelWidth, kRowTop);
}

void TAgsIForm::FormShow(const TAgsSections& groups, const std::vector<AgsHole>& holes) {
    groups_ = nullptr;  // no header refresh while the choice is rebuilt
    setWindowTitle(form(0));
    // Slot 0 is the window title, so only slots from 1 go to labels.
    for (std::size_t slot = 1; slot < texts_.size(); ++slot) texts_[slot]->setText(form(static_cast<int>(slot)));

    holeChoice_->clear();
    for (const AgsHole& hole : holes) holeChoice_->addItem(platform::fromCp1250(AgsHoleLabel(hole)));
    // With no holes there is no current item; chosenHole() then gives 0.
    holeChoice_->setCurrentIndex(holes.empty() ? -1 : 0);
    // The chooser appears only with two or more holes; a single hole is used implicitly as index
    // 0.
    holeCaption_->setVisible(holes.size() > 1);
    holeChoice_->setVisible(holes.size() > 1);
    groups_ = &groups;
    showHeaderValues();

    // The rows of the previous file go in every case, so a file without data shows none.
    clearRows();
    // Without a data group the warning is shown and the list stays empty; OK will then reject.
    const TAgsGroup* data = AgsDataGroup(groups);
    if (data == nullptr) {
        platform::prompter().warning(unit(2));
        return;
    }
    for (const TAgsColumn& c : data->Columns) {
        // Negative codes get no row, and the row position counts only shown rows, so there are no
        // gaps. For example, codes 0, -1 and 5 give rows at 32 and 62.
        if (c.ChannelCode < 0) continue;
        const int top = kRowTop + kRowStep * static_cast<int>(rows_.size());
        HeadingRow row{new QLineEdit(rowsBox_), new QLabel(rowsBox_)};
        row.Heading->setReadOnly(true);
        row.Heading->setText(platform::fromCp1250(c.Heading));
        row.Heading->setGeometry(kHeadingLeft, top, kHeadingWidth, row.Heading->sizeHint().height());
        // Painting the read-only edit's base in the button colour makes it look like a label.
        QPalette face = row.Heading->palette();
        face.setColor(QPalette::Base, face.color(QPalette::Button));
        row.Heading->setPalette(face);
        // Code 0 shows the depth label from unit(3); any other code shows "[code] " and then the
        // name from Settings.Names at that code, so codes must be valid indices there.
        row.Channel->setText(
            c.ChannelCode == 0
                ? unit(3)
                : QStringLiteral("[%1] ").arg(c.ChannelCode) +
                      platform::fromCp1250(state_.Settings.Names[static_cast<std::size_t>(c.ChannelCode)]));
        // The label takes the heading's height so both sit on the same line.
        row.Channel->setGeometry(kChannelLeft, top, kChannelWidth, row.Heading->sizeHint().height());
        row.Heading->show();
        row.Channel->show();
        rows_.push_back(row);
        // The box grows to the bottom of the newest row so the scroll area can reach every row.
        rowsBox_->resize(kChannelLeft + kChannelWidth, top + kRowStep);
    }
}

void TAgsIForm::OkBtnClick() {
    // With no data there is nothing to import, so OK acts as Cancel and confirmImport returns
    // false.
    if (groups_ == nullptr || AgsDataGroup(*groups_) == nullptr)
        reject();
    else
        accept();
}

}  // namespace presentation
