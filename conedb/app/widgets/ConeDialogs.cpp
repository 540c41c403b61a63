#include "pelmora/widgets/ConeDialogs.h"

#include "controls/SelEdit.h"
#include "lang/PelmoraStrings.h"
#include "lang/Text.h"
#include "platform/DayDate.h"
#include "platform/DialogButtons.h"
#include "platform/Prompter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace pelmora {

namespace {
using lang::lng;
namespace T = lang::pelmora;

bool isRange(Field f) { return f >= Field::Pr && f <= Field::Ec; }
}  // namespace

TConeDialog::TConeDialog(Session& session, Mode mode, QWidget* parent)
    : QDialog(parent), session_(session), mode_(mode) {
    const char* const* captions = mode == Mode::Add ? T::LfAddFrm : T::LfEditFrm;
    setWindowTitle(lng(captions[0]));
    auto* grid = new QGridLayout(this);
    // Left column: name and date, the ranges, the geometric parameters; right column: the scaling
    // factors, the lengths and the serial number. Ranges and scaling factors share their names, so each
    // stands under its group's heading.
    auto group = [this](int slot) {
        auto* box = new QGroupBox(lng((mode_ == Mode::Add ? T::LfAddFrm : T::LfEditFrm)[slot]), this);
        new QGridLayout(box);
        return box;
    };
    QGroupBox* ranges = group(3);
    QGroupBox* geometry = group(10);
    QGroupBox* factors = group(15);
    factorsBox_ = factors;
    auto* top = new QGridLayout;
    auto* lengths = new QGridLayout;
    grid->addLayout(top, 0, 0);
    grid->addWidget(ranges, 1, 0);
    grid->addWidget(geometry, 2, 0);
    grid->addWidget(factors, 0, 1, 2, 1);
    grid->addLayout(lengths, 2, 1);
    addFields(captions, top, lengths, ranges, geometry);

    grid->addWidget(kindBox(captions), 3, 1);
    connect(kindList, &QComboBox::activated, this, [this] { kindChanged(); });

    grid->addLayout(buttonRow(), 4, 0, 1, 2);

    // Shown only for kinds other than the mechanical cone.
    for (Field f : {Field::Lf, Field::Pp, Field::Ts, Field::Ta, Field::Ec, Field::A, Field::B, Field::Sds, Field::Sdsok,
                    Field::Sdsnk, Field::Nppk}) {
        notMechanical_.push_back(edit(f));
        notMechanical_.push_back(labels_[f]);
    }
    notMechanical_.push_back(memoryLabel_);
    notMechanical_.push_back(memoryChoice);
    notMechanical_.push_back(readSerialBtn);
    applyScheme(this, session_.scheme, false);
}

// Closing the dialog takes the focus from its fields: what leaving a range does is not asked of a
// dialog that is going away.
TConeDialog::~TConeDialog() {
    for (QLineEdit* e : edits_) {
        if (!e) continue;
        e->removeEventFilter(this);
        disconnect(e, nullptr, this, nullptr);
    }
}

// The fields, each with its caption and unit, in the part of the dialog it belongs to (`top`: name and
// date, `lengths`: the lengths and the serial number, the group boxes: the ranges, the geometric
// parameters and the scaling factors), with the date picker and the serial number's reading.
void TConeDialog::addFields(const char* const* captions, QGridLayout* top, QGridLayout* lengths, QWidget* ranges,
                            QWidget* geometry) {
    const Mode mode = mode_;
    std::map<QGridLayout*, int> rows;  // the next free row of each part
    for (int i = 0; i < kTextFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        QWidget* owner = this;
        if (isRange(field))
            owner = ranges;
        else if (field >= Field::A && field <= Field::Sar)
            owner = geometry;
        else if (field >= Field::Prsf && field <= Field::Ecbsf)
            owner = factorsBox_;
        QLineEdit* e = nullptr;
        if (field == Field::Name) {
            e = new QLineEdit(owner);
            e->setMaxLength(conedb::kNameWidth);
        } else {
            // Typing into a number field replaces its value. Every key goes in as typed, so that the
            // field shows what was typed and no refused key lets the digits around it join into
            // another number; OK reads the text (a comma is the decimal point) or refuses it in words
            // (numberRefusal).
            auto* sel = new controls::TSelEdit(owner);
            sel->SetSelectOnEntry(field != Field::Date);
            e = sel;
        }
        edits_[static_cast<size_t>(i)] = e;
        const QString unit = fieldUnit(field);
        const int slot = fieldLabelSlot(field);
        QString caption = slot < 0 ? QStringLiteral("Serial number") : lng(captions[slot]);
        if (mode == Mode::Edit && (field == Field::Pr || field == Field::Prsf))
            caption = QStringLiteral("Point resistance");
        auto* label = new QLabel(caption + (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit), owner);
        labels_[field] = label;
        auto* layout =
            owner == this ? (field <= Field::Date ? top : lengths) : static_cast<QGridLayout*>(owner->layout());
        const int row = rows[layout]++;
        layout->addWidget(label, row, 0);
        layout->addWidget(e, row, 1);
        if (isRange(field)) {
            // Entering a range shows its scaling factors; leaving it empty hides them (eventFilter).
            e->installEventFilter(this);
            connect(e, &QLineEdit::editingFinished, this, [this, f = field] { rangeLeft(f); });
            connect(e, &QLineEdit::textEdited, this, [this, f = field] { showFactors(f, true); });
        }
        // The length counters follow from the tests and calibrations, a new cone's from its first
        // calibration: shown, never typed.
        if (field == Field::Nppk || field == Field::Sds || field == Field::Sdsok || field == Field::Sdsnk)
            e->setReadOnly(true);
    }
    edit(Field::Name)->setReadOnly(mode == Mode::Edit);
    datePicker = new QDateEdit(this);
    datePicker->setCalendarPopup(true);
    top->addWidget(datePicker, static_cast<int>(Field::Date), 2);
    connect(datePicker, &QDateEdit::userDateChanged, this,
            [this](const QDate& d) { edit(Field::Date)->setText(platform::shortDate(d)); });
    readSerialBtn = new QPushButton(QStringLiteral("Read from cone"), this);
    lengths->addWidget(readSerialBtn, rows[lengths] - 1, 2);
    connect(readSerialBtn, &QPushButton::clicked, this, &TConeDialog::readFromCone);
}

// The cone's kind and whether it has a memory.
QGroupBox* TConeDialog::kindBox(const char* const* captions) {
    auto* typeBox = new QGroupBox(lng(captions[27]), this);
    auto* tl = new QGridLayout(typeBox);
    kindList = new QComboBox(typeBox);
    fillKinds(0);
    memoryChoice = new QComboBox(typeBox);
    memoryChoice->addItems({QStringLiteral("Without memory"), QStringLiteral("With memory")});
    memoryChoice->setCurrentIndex(-1);
    memoryLabel_ = new QLabel(QStringLiteral("Memory options"), typeBox);
    tl->addWidget(kindList, 0, 0, 1, 2);
    tl->addWidget(memoryLabel_, 1, 0);
    tl->addWidget(memoryChoice, 1, 1);
    return typeBox;
}

// Import (adding) or Delete (editing) on the left, OK and Cancel on the right.
QHBoxLayout* TConeDialog::buttonRow() {
    QPushButton* left = nullptr;
    if (mode_ == Mode::Add) {
        left = new QPushButton(lng(T::LfAddFrm[30]), this);
        left->setEnabled(false);
    } else {
        deleteBtn = new QPushButton(lng(T::LfEditFrm[28]), this);
        connect(deleteBtn, &QPushButton::clicked, this, &TConeDialog::deleteCone);
        left = deleteBtn;
    }
    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::Accepts);
    okBtn = buttons.Ok;
    buttons.Row->insertWidget(0, left);
    return buttons.Row;
}

QWidget* TConeDialog::widgetOf(Field f) const {
    if (f == Field::Kind) return kindList;
    if (f == Field::Memory) return memoryChoice;
    return edit(f);
}

void TConeDialog::setText(Field f, const QString& text) {
    edit(f)->setText(text);
    if (isRange(f)) rangeLeft(f);
}

void TConeDialog::chooseKind(int kind) {
    kindList->setCurrentIndex(kindList->findData(kind));
    kindChanged();
}

void TConeDialog::chooseMemory(int index) { memoryChoice->setCurrentIndex(index); }

ConeFormValues TConeDialog::values() const {
    ConeFormValues v;
    for (int i = 0; i < kTextFieldCount; ++i) v.text[static_cast<size_t>(i)] = edits_[static_cast<size_t>(i)]->text();
    v.kind = kindList->currentIndex() < 0 ? 0 : kindList->currentData().toInt();
    v.memory = memoryChoice->currentIndex();
    return v;
}

void TConeDialog::startAdd(const QStringList& existingNames) {
    existingNames_ = existingNames;
    base_ = conedb::newConeDefaults();
    ConeFormValues v = formValues(base_);
    v[Field::Date] = platform::shortDate(platform::nowLocal().date());
    for (int i = 0; i < kTextFieldCount; ++i) edits_[static_cast<size_t>(i)]->setText(v.text[static_cast<size_t>(i)]);
    datePicker->setDate(platform::nowLocal().date());
    for (Field f : {Field::Prsf, Field::Lfsf, Field::Ppsf, Field::Tssf, Field::Tasf, Field::Ecasf, Field::Ecbsf}) {
        edit(f)->setVisible(false);
        labels_[f]->setVisible(false);
    }
    updateFactorsBox();
}

void TConeDialog::fillKinds(int ownKind) {
    kindList->clear();
    for (const KindItem& item : kindsOffered(ownKind)) kindList->addItem(item.text, item.kind);
    kindList->setCurrentIndex(-1);
}

void TConeDialog::startEdit(const conedb::Cone& cone) {
    base_ = cone;
    const ConeFormValues v = formValues(cone);
    fillKinds(v.kind);
    showValues(v);
}

void TConeDialog::showValues(const ConeFormValues& v) {
    for (int i = 0; i < kTextFieldCount; ++i) edits_[static_cast<size_t>(i)]->setText(v.text[static_cast<size_t>(i)]);
    const auto date = parseDateText(v[Field::Date]);
    datePicker->setDate(date ? *date : platform::nowLocal().date());
    kindList->setCurrentIndex(v.kind ? kindList->findData(v.kind) : -1);
    memoryChoice->setCurrentIndex(v.kind ? v.memory : -1);
    layOut();
    for (Field r : {Field::Pr, Field::Lf, Field::Pp, Field::Ts, Field::Ta, Field::Ec}) rangeLeft(r);
}

void TConeDialog::kindChanged() {
    ConeFormValues v = values();
    applyKind(v, v.kind, true);
    edit(Field::Serial)->setText(v[Field::Serial]);
    edit(Field::Pr)->setText(v[Field::Pr]);
    layOut();
    rangeLeft(Field::Pr);
}

void TConeDialog::layOut() {
    const int kind = kindList->currentIndex() < 0 ? 0 : kindList->currentData().toInt();
    const KindLayout l = layoutForKind(kind);
    edit(Field::Serial)->setEnabled(l.serialEnabled);
    for (QWidget* w : notMechanical_) w->setVisible(l.othersVisible);
}

void TConeDialog::showFactors(Field range, bool visible) {
    for (Field f : scalingFactorsOf(range)) {
        edit(f)->setVisible(visible);
        labels_[f]->setVisible(visible);
    }
    updateFactorsBox();
}

void TConeDialog::updateFactorsBox() {
    // The heading stands only over scaling factors that are shown.
    bool any = false;
    for (Field f : {Field::Prsf, Field::Lfsf, Field::Ppsf, Field::Tssf, Field::Tasf, Field::Ecasf, Field::Ecbsf})
        any |= !edit(f)->isHidden();
    factorsBox_->setVisible(any);
}

bool TConeDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        for (Field f : {Field::Pr, Field::Lf, Field::Pp, Field::Ts, Field::Ta, Field::Ec}) {
            if (watched != edit(f)) continue;
            if (e->type() == QEvent::FocusIn)
                showFactors(f, true);
            else
                rangeLeft(f);
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TConeDialog::rangeLeft(Field range) {
    ConeFormValues v = values();
    leaveRange(v, range);
    for (Field f : scalingFactorsOf(range)) edit(f)->setText(v[f]);
    showFactors(range, !v[range].trimmed().isEmpty());
}

void TConeDialog::readFromCone() {
    if (const auto serial = readSerialFromCone(*session_.link)) edit(Field::Serial)->setText(*serial);
}

void TConeDialog::accept() {
    failedField_ = nullptr;
    ConeSaver saver(session_.db, *session_.link);
    const QDateTime now = platform::nowLocal();
    const SaveResult r =
        mode_ == Mode::Add ? saver.addCone(values(), existingNames_, now) : saver.editCone(values(), base_, now);
    if (r.elsewhere) {
        // Nothing was written: the user sees what changed there before anything of it is undone.
        platform::prompter().warning(changedElsewhereText(base_, *r.elsewhere, values()));
        if (r.elsewhere->state == conedb::StoredCone::State::Deleted) {
            reject();
            return;
        }
        const ConeFormValues rebased = rebasedForm(values(), base_, r.elsewhere->stored);
        base_ = r.elsewhere->stored;
        showValues(rebased);
        return;
    }
    if (!r.saved) {
        if (r.failure) {
            platform::prompter().error(r.failure->message);
            failedField_ = widgetOf(r.failure->focus);
            failedField_->setFocus();
            if (r.selectSerial) edit(Field::Serial)->selectAll();
        }
        return;
    }
    savedId_ = r.coneId;
    QDialog::accept();
}

void TConeDialog::deleteCone() {
    TDeleteForm confirm(this);
    if (runModal(confirm) != QDialog::Accepted) return;
    // A failed delete is shown over this dialog, which stays open.
    if (!session_.db.deleteCone(base_.id)) {
        platform::prompter().error(QStringLiteral("Cannot delete the cone.\r") + session_.db.lastError());
        return;
    }
    reject();
}

TDeleteForm::TDeleteForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(lng(T::LfDeleteFrm[0]));
    setWindowFlags(windowFlags() & ~Qt::WindowSystemMenuHint);
    auto* grid = new QGridLayout(this);
    warning = new QLabel(lng(T::LfDeleteFrm[1]), this);
    QFont f = warning->font();
    f.setBold(true);
    warning->setFont(f);
    picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    picture->setVisible(false);
    grid->addWidget(warning, 0, 0);
    grid->addWidget(picture, 0, 0, Qt::AlignCenter);
    grid->addWidget(new QLabel(lng(T::LfDeleteFrm[2]).replace(QLatin1String("\r\n"), QLatin1String("\n")), this), 1, 0);
    yesBtn = new QPushButton(QStringLiteral("&Yes"), this);
    noBtn = new QPushButton(QStringLiteral("&No"), this);
    yesBtn->setAutoDefault(false);
    noBtn->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(yesBtn);
    buttons->addWidget(noBtn);
    grid->addLayout(buttons, 2, 0);
    connect(yesBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(noBtn, &QPushButton::clicked, this, &QDialog::reject);
    noBtn->setFocus();
    timer = new QTimer(this);
    timer->setInterval(300);
    connect(timer, &QTimer::timeout, this, [this] {
        warning->setHidden(!warning->isHidden());
        picture->setHidden(!warning->isHidden());
    });
    timer->start();
}

}  // namespace pelmora
