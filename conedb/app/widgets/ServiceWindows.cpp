/*
 * A dialog that pages through one cone's services and calibrations, each in its own pane with
 * first, previous, next and last buttons, plus a dialog to add a dated service or calibration.
 * reload rebuilds both panes from the database and keeps each pane on the record it showed, by ID.
 * showService and showCalibration clamp the index, fill the fields and enable the navigator.
 * Adding runs TNewDatedDialog, which checks the typed date against the last one, saves the row and
 * closes only on success. The dialog then reloads and moves to the row that was not there before.
 */
#include "pelmora/widgets/ServiceWindows.h"

#include <platform/DialogButtons.h>

#include "lang/PelmoraStrings.h"
#include "lang/Text.h"
#include "pelmora/ConeForm.h"
#include "pelmora/ServiceCalibration.h"
#include "platform/DayDate.h"
#include "platform/Prompter.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace pelmora {

namespace {
using lang::lng;
namespace T = lang::pelmora;

// Every shown field is read-only: records are viewed here, not edited.
QLineEdit* field(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    markDataField(e);
    return e;
}

// The ID of the record at `index` (-1: none).
template <class Row>
int idAt(const std::vector<Row>& rows, int index) {
    return index >= 0 && index < static_cast<int>(rows.size()) ? rows[size_t(index)].id : -1;
}

// Where the record `id` is now; the first record when it is gone.
template <class Row>
int indexOf(const std::vector<Row>& rows, int id) {
    const auto found = std::find_if(rows.begin(), rows.end(), [id](const Row& r) { return r.id == id; });
    // An id of -1 finds nothing and gives 0, so a pane that showed nothing starts on its first
    // record.
    return found != rows.end() ? static_cast<int>(found - rows.begin()) : 0;
}

// The record that is in `now` but was not in `before` (-1: none).
template <class Row>
int added(const std::vector<Row>& now, const std::vector<Row>& before) {
    // Rows are compared by ID because `now` and `before` come from separate reads; the first
    // unmatched row is returned.
    for (size_t i = 0; i < now.size(); ++i)
        if (std::none_of(before.begin(), before.end(), [&](const Row& r) { return r.id == now[i].id; }))
            return static_cast<int>(i);
    return -1;
}

}  // namespace

TServForm::TServForm(Session& session, int coneId, QWidget* parent)
    : QDialog(parent), session_(session), coneId_(coneId) {
    setWindowTitle(lng(T::LfServFrm[0]));
    auto* grid = new QGridLayout(this);
    auto* sBox = new QGroupBox(lng(T::LfServFrm[1]), this);
    auto* sg = new QGridLayout(sBox);
    sg->addWidget(new QLabel(lng(T::LfServFrm[3]), sBox), 0, 0);
    serviceDate = field(sBox);
    sg->addWidget(serviceDate, 0, 1);
    sg->addWidget(new QLabel(lng(T::LfServFrm[2]), sBox), 1, 0);
    serviceText = new QPlainTextEdit(sBox);
    serviceText->setReadOnly(true);
    markDataField(serviceText);
    sg->addWidget(serviceText, 1, 1);
    // The navigator's buttons are wired in navigator().
    sg->addLayout(navigator(sBox, Records::Services, serviceNavigator), 2, 0, 1, 2);
    auto* cBox = new QGroupBox(lng(T::LfServFrm[6]), this);
    auto* cg = new QGridLayout(cBox);
    cg->addWidget(new QLabel(lng(T::LfServFrm[4]), cBox), 0, 0);
    calibrationDate = field(cBox);
    cg->addWidget(calibrationDate, 0, 1);
    cg->addWidget(new QLabel(lng(T::LfServFrm[5]), cBox), 1, 0);
    calibrationLength = field(cBox);
    cg->addWidget(calibrationLength, 1, 1);
    cg->addLayout(navigator(cBox, Records::Calibrations, calibrationNavigator), 2, 0, 1, 2);
    grid->addWidget(sBox, 0, 0);
    grid->addWidget(cBox, 0, 1);
    auto* buttons = new QHBoxLayout;
    newServiceBtn = new QPushButton(lng(T::LfServFrm[7]), this);
    newCalibrationBtn = new QPushButton(lng(T::LfServFrm[8]), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    buttons->addWidget(newServiceBtn);
    buttons->addWidget(newCalibrationBtn);
    buttons->addStretch();
    buttons->addWidget(ok);
    grid->addLayout(buttons, 1, 0, 1, 2);
    connect(newServiceBtn, &QPushButton::clicked, this, &TServForm::newService);
    connect(newCalibrationBtn, &QPushButton::clicked, this, &TServForm::newCalibration);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    applyScheme(this, session_.scheme, true);
    // Fills both panes on opening.
    reload();
}

QHBoxLayout* TServForm::navigator(QWidget* parent, Records records, Navigator& buttons) {
    QHBoxLayout* l = navigatorRow(parent, buttons);
    for (int i = 0; i < 4; ++i) {
        // Buttons 0 to 3 go to the first, previous, next and last record. Targets out of range are
        // clamped by the show methods, so "next" on the last of 5 records (index 4, target 5)
        // stays on 4.
        connect(buttons[size_t(i)], &QPushButton::clicked, this, [this, records, i] {
            const bool services = records == Records::Services;
            const int n = services ? int(services_.size()) : int(calibrations_.size());
            const int index = services ? serviceIndex_ : calibrationIndex_;
            const int targets[] = {0, index - 1, index + 1, n - 1};
            showRecord(records, targets[i]);
        });
    }
    return l;
}

void TServForm::showRecord(Records records, int index) {
    if (records == Records::Services)
        showService(index);
    else
        showCalibration(index);
}

void TServForm::reload() {
    // Each pane stays on its record while it is there.
    const int serviceId = idAt(services_, serviceIndex_), calibrationId = idAt(calibrations_, calibrationIndex_);
    services_ = session_.db.services(coneId_);
    calibrations_ = session_.db.calibrations(coneId_);
    // A failed services read is reported and ends the check, so calibrations are checked only
    // after services succeed; the panes are filled either way from whatever rows came back.
    readSucceeded(session_, services_.error) && readSucceeded(session_, calibrations_.error);
    showService(indexOf(services_, serviceId));
    showCalibration(indexOf(calibrations_, calibrationId));
}

void TServForm::showService(int index) {
    const int n = static_cast<int>(services_.size());
    // An empty list gives index -1 and empty fields; otherwise the index is clamped into 0..n-1.
    serviceIndex_ = n == 0 ? -1 : std::clamp(index, 0, n - 1);
    const conedb::ServiceRow* r = serviceIndex_ < 0 ? nullptr : &services_[static_cast<size_t>(serviceIndex_)];
    // A service without a date shows an empty date field.
    serviceDate->setText(r && r->date ? dateText(*r->date) : QString());
    serviceText->setPlainText(r ? r->text : QString());
    enableNavigator(serviceNavigator, serviceIndex_, n);
}

void TServForm::showCalibration(int index) {
    const int n = static_cast<int>(calibrations_.size());
    calibrationIndex_ = n == 0 ? -1 : std::clamp(index, 0, n - 1);
    const conedb::CalibrationRow* r =
        calibrationIndex_ < 0 ? nullptr : &calibrations_[static_cast<size_t>(calibrationIndex_)];
    calibrationDate->setText(r && r->date ? dateText(*r->date) : QString());
    // The length is shown with kCalibrationDaysDecimals decimals.
    calibrationLength->setText(r ? fixedText(r->length, kCalibrationDaysDecimals) : QString());
    enableNavigator(calibrationNavigator, calibrationIndex_, n);
}

void TServForm::newService() {
    // Read again rather than taken from services_, so the date bound and the later comparison
    // reflect the database as it is now.
    const conedb::Rows<conedb::ServiceRow> before = session_.db.services(coneId_);
    // The last service's date bounds the new one: without it nothing is added.
    if (!readSucceeded(session_, before.error)) return;
    TNewDatedDialog d(session_, TNewDatedDialog::Kind::Service, coneId_, lastServiceDate(before), this);
    const bool saved = runModal(d) == QDialog::Accepted;
    // Reloads even after Cancel, in which case the pane stays on its record.
    reload();
    // The services pane moves to the service just added.
    if (const int index = added(services_, before); saved && index >= 0) showService(index);
}

void TServForm::newCalibration() {
    const conedb::Rows<conedb::CalibrationRow> before = session_.db.calibrations(coneId_);
    if (!readSucceeded(session_, before.error)) return;
    TNewDatedDialog d(session_, TNewDatedDialog::Kind::Calibration, coneId_, lastCalibrationDate(before), this);
    const bool saved = runModal(d) == QDialog::Accepted;
    reload();
    // Moves only when the dialog saved and a new ID appeared.
    if (const int index = added(calibrations_, before); saved && index >= 0) showCalibration(index);
}

TNewDatedDialog::TNewDatedDialog(Session& session, Kind kind, int coneId, double lastDate, QWidget* parent)
    : QDialog(parent), session_(session), kind_(kind), coneId_(coneId), lastDate_(lastDate) {
    // Each kind has its own caption table: slot 0 is the title, slot 1 a label and slot 2 the add
    // button's text.
    const char* const* captions = kind == Kind::Service ? T::LfNewServFrm : T::LfNewCalFrm;
    setWindowTitle(lng(captions[0]));
    auto* grid = new QGridLayout(this);
    // The service date label comes from the service form's table.
    grid->addWidget(new QLabel(kind == Kind::Service ? lng(T::LfServFrm[3]) : lng(captions[1]), this), 0, 0);
    dateEdit = new QLineEdit(this);
    grid->addWidget(dateEdit, 0, 1);
    datePicker = new QDateEdit(this);
    datePicker->setCalendarPopup(true);
    // The date field and its picker start on today and follow each other: a picked date goes into the
    // field, a typed date moves the picker.
    const QDate today = platform::nowLocal().date();
    datePicker->setDate(today);
    dateEdit->setText(platform::shortDate(today));
    grid->addWidget(datePicker, 0, 2);
    connect(datePicker, &QDateEdit::userDateChanged, this,
            [this](const QDate& d) { dateEdit->setText(platform::shortDate(d)); });
    connect(dateEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Text that does not parse as a date leaves the picker where it was.
        if (const auto d = parseDateTimeText(text)) {
            // Signals are blocked so moving the picker does not write its own format back into the
            // field being typed in.
            const QSignalBlocker quiet(datePicker);
            datePicker->setDate(platform::fromDayNumber(*d).date());
        }
    });
    // Only a service has text; textEdit stays null for a calibration, and accept reads it only for
    // services.
    if (kind == Kind::Service) {
        grid->addWidget(new QLabel(lng(captions[1]), this), 1, 0);
        textEdit = new QPlainTextEdit(this);
        grid->addWidget(textEdit, 1, 1, 1, 2);
    }
    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::Accepts, lng(captions[2]));
    addBtn = buttons.Ok;
    grid->addLayout(buttons.Row, 2, 0, 1, 3);
    applyScheme(this, session_.scheme, false);
}

void TNewDatedDialog::accept() {
    // The typed text, not the picker, is what gets checked and saved.
    const DateCheck check = kind_ == Kind::Service ? checkServiceDate(dateEdit->text(), lastDate_)
                                                   : checkCalibrationDate(dateEdit->text(), lastDate_);
    if (!check.date) {
        platform::prompter().error(check.message);
        // A bad date keeps the dialog open, with the cursor in the date field.
        dateEdit->setFocus();
        return;
    }
    QString error;
    const bool ok = kind_ == Kind::Service
                        ? addService(session_.db, coneId_, *check.date, textEdit->toPlainText(), &error)
                        : addCalibration(session_.db, coneId_, *check.date, &error);
    // A failed save keeps the dialog open, so the entry is not lost.
    if (!ok) {
        platform::prompter().error(QStringLiteral("Cannot save the new row.\r") + error);
        return;
    }
    // A saved calibration gets one more message before the dialog closes.
    if (kind_ == Kind::Calibration) platform::prompter().info(lng(T::LuNewCalFrm[2]));
    QDialog::accept();
}

}  // namespace pelmora
