/*
 * Builds three modal zero-test dialogs (electric, mechanical and memory) that show a test object's
 * readings and let the user finish or abort it. The electric and mechanical windows each run a 300
 * ms timer: onTick advances the test with tick(), and refresh copies the test's ready-made text
 * fields into labels. The memory window has no polling; a single-shot timer enables its Complete
 * button once. WidgetZeroTestWindows creates each dialog on the stack and runs it with exec(). For
 * the electric and mechanical tests it calls abort() on every outcome except Accepted; for the
 * memory test it returns whether the dialog was accepted.
 */
#include "recording/widgets/ZeroTestForms.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Cp1250.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace recording {

namespace {
using lang::lng;
namespace T = lang::vardex;

// Green and Red get their colour plus bold. Every other value, Normal included, gets bold alone.
QString colourStyle(LabelColour c) {
    switch (c) {
    case LabelColour::Green: return QStringLiteral("color: green; font-weight: bold");
    case LabelColour::Red: return QStringLiteral("color: red; font-weight: bold");
    default: return QStringLiteral("font-weight: bold");
    }
}
// A dialog at least as wide as its title needs with the title bar's icon and buttons beside it, so
// that the window manager does not cut the title.
void widenForTitle(QDialog& dialog) {
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    const int bar = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    // Each of the five allowances for icon and buttons is the title bar height, but never less
    // than 24 px. For example, a 200 px title with a 20 px bar needs 200 + 5 × 24 = 320 px. A
    // larger existing minimum width is kept.
    const int needed = QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) + 5 * std::max(bar, 24);
    dialog.setMinimumWidth(std::max(dialog.minimumWidth(), needed));
}

}  // namespace

TZeroForm::TZeroForm(ElectricZeroTest& test, QWidget* parent) : QDialog(parent), test_(test) {
    setObjectName(QStringLiteral("ZeroForm"));
    // CustomizeWindowHint with only WindowTitleHint gives a title bar without close or other
    // buttons, so the window's own buttons end the test.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(lng(T::LfZEROFRM[0]));
    auto* root = new QVBoxLayout(this);
    waiting_ = new QLabel(this);
    root->addWidget(waiting_);
    auto* warn1 = new QLabel(lng(T::LfZEROFRM[5]), this);
    warn1->setStyleSheet(QStringLiteral("color: red"));
    auto* warn2 = new QLabel(lng(T::LfZEROFRM[7]), this);
    warn2->setStyleSheet(QStringLiteral("color: red"));
    root->addWidget(warn1);
    root->addWidget(warn2);
    auto* body = new QHBoxLayout;
    auto* grid = new QGridLayout;
    // Each reading: its name, the raw count, the value and the value's unit.
    auto row = [&](int r, const QString& name, QLabel** raw, QLabel*& value, const QString& unit,
                   const char* objectName) {
        // Each row's widgets get object names built from `objectName` ("lb" + name for the
        // caption, the name for the value, "unit" + name for the unit), so they can be found by
        // name.
        auto* caption = new QLabel(name, this);
        caption->setObjectName(QStringLiteral("lb") + QLatin1String(objectName));
        grid->addWidget(caption, r, 0);
        // Rows without a raw count (tilt, battery, temperature) pass nullptr and leave column 1
        // empty.
        if (raw) {
            *raw = new QLabel(this);
            grid->addWidget(*raw, r, 1);
        }
        value = new QLabel(this);
        value->setObjectName(QLatin1String(objectName));
        grid->addWidget(value, r, 2);
        auto* unitLabel = new QLabel(unit, this);
        unitLabel->setObjectName(QStringLiteral("unit") + QLatin1String(objectName));
        grid->addWidget(unitLabel, r, 3);
        // The caption, value and unit are returned so the caller can hide the whole row; only the
        // force row uses this.
        return std::array<QWidget*, 3>{caption, value, unitLabel};
    };
    row(0, lng(T::LfZEROFRM[2]), &rawQc_, qc_, QStringLiteral("[MPa]"), "Qc");
    row(1, lng(T::LfZEROFRM[3]), &rawU_, u_, QStringLiteral("[kPa]"), "U");
    row(2, lng(T::LfZEROFRM[4]), &rawFs_, fs_, QStringLiteral("[kPa]"), "Fs");
    const auto forceRow = row(3, QStringLiteral("Total force"), &rawForce_, force_, QStringLiteral("[kN]"), "Force");
    row(4, lng(T::LfZEROFRM[6]), nullptr, tilt_, QStringLiteral("[deg]"), "Tilt");
    row(5, lng(T::LfZEROFRM[8]), nullptr, battery_, QStringLiteral("[V]"), "Battery");
    row(6, QStringLiteral("Temperature"), nullptr, temp_, QString::fromUtf8("[\u00B0C]"), "Temperature");
    // When the test does not show total force, all four widgets of that row are hidden. refresh
    // still sets their text.
    const bool force = test_.totalForceShown();
    rawForce_->setVisible(force);
    for (QWidget* w : forceRow) w->setVisible(force);
    body->addLayout(grid);
    auto* list = new QVBoxLayout;
    list->addWidget(new QLabel(QStringLiteral("Detected cone channels:"), this));
    channels_ = new QListWidget(this);
    channels_->setObjectName(QStringLiteral("lbAvailable"));
    // Each item keeps its channel number in Qt::UserRole, so refresh asks channelGreen about the
    // right channel whatever the list order. Names arrive as Windows-1250 bytes.
    for (int c : ElectricZeroTest::kListedChannels) {
        auto* item = new QListWidgetItem(platform::fromCp1250(test_.channelName(c)));
        item->setData(Qt::UserRole, c);
        channels_->addItem(item);
    }
    list->addWidget(channels_);
    body->addLayout(list);
    root->addLayout(body);
    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(lng(T::LfZEROFRM[9]), this);
    AbortBtn = new QPushButton(lng(T::LfZEROFRM[10]), this);
    AbortBtn->setAutoDefault(false);  // Enter never aborts a test
    buttons->addWidget(OKBtn);
    buttons->addWidget(AbortBtn);
    root->addLayout(buttons);
    // OK accepts only when test_.ok() agrees; otherwise it rejects, and runElectric then aborts
    // the test.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (test_.ok())
            accept();
        else
            reject();
    });
    connect(AbortBtn, &QPushButton::clicked, this, [this] {
        test_.abort();
        reject();
    });
    timer_ = new QTimer(this);
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, &TZeroForm::onTick);
    timer_->start();
    // Filling the labels now means the window does not open empty for the first 300 ms.
    refresh();
}

void TZeroForm::onTick() {
    test_.tick();
    refresh();
}

void TZeroForm::refresh() {
    waiting_->setText(test_.waitingText);
    waiting_->setStyleSheet(colourStyle(test_.waitingColour));
    // The waiting line shows when the test asks for it, and also whenever it has a warning colour.
    waiting_->setVisible(test_.waitingVisible || test_.waitingColour != LabelColour::Normal);
    rawQc_->setText(test_.rawQc);
    rawU_->setText(test_.rawU);
    rawFs_->setText(test_.rawFs);
    rawForce_->setText(test_.rawForce);
    qc_->setText(test_.qc);
    u_->setText(test_.u);
    fs_->setText(test_.fs);
    force_->setText(test_.force);
    tilt_->setText(test_.tilt);
    temp_->setText(test_.temperature);
    battery_->setText(test_.battery);
    for (int i = 0; i < channels_->count(); ++i) {
        QListWidgetItem* item = channels_->item(i);
        // Backgrounds are set again on every tick, so a channel loses its green as soon as the
        // test stops reporting it.
        item->setBackground(test_.channelGreen(item->data(Qt::UserRole).toInt()) ? QBrush(Qt::green) : QBrush());
    }
}

TfrmMechanicalZero::TfrmMechanicalZero(MechanicalZeroTest& test, QWidget* parent) : QDialog(parent), test_(test) {
    setObjectName(QStringLiteral("frmMechanicalZero"));
    setWindowTitle(QStringLiteral("Mechanical cone zero test"));
    auto* root = new QVBoxLayout(this);
    waiting_ = new QLabel(this);
    root->addWidget(waiting_);
    auto* grid = new QGridLayout;
    // The raw count and the force it gives stand in columns of their own, headed, so that the count
    // is not read as part of the force.
    auto* rawHeading = new QLabel(QStringLiteral("Raw count"), this);
    rawHeading->setObjectName(QStringLiteral("lbRawCount"));
    auto* valueHeading = new QLabel(QStringLiteral("Value"), this);
    valueHeading->setObjectName(QStringLiteral("lbValue"));
    grid->addWidget(rawHeading, 0, 1);
    grid->addWidget(valueHeading, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Total force"), this), 1, 0);
    rawForce_ = new QLabel(this);
    rawForce_->setObjectName(QStringLiteral("RawForce"));
    force_ = new QLabel(this);
    force_->setObjectName(QStringLiteral("Force"));
    grid->addWidget(rawForce_, 1, 1);
    grid->addWidget(force_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("[kN]"), this), 1, 3);
    // The tilt and the battery, as the electric window shows them.
    const auto reading = [&](int r, const QString& name, QLabel*& value, const char* objectName, const QString& unit) {
        grid->addWidget(new QLabel(name, this), r, 0);
        value = new QLabel(this);
        value->setObjectName(QLatin1String(objectName));
        grid->addWidget(value, r, 2);
        grid->addWidget(new QLabel(unit, this), r, 3);
    };
    reading(2, lng(T::LfZEROFRM[6]), tilt_, "Tilt", QStringLiteral("[deg]"));
    reading(3, lng(T::LfZEROFRM[8]), battery_, "Battery", QStringLiteral("[V]"));
    grid->setHorizontalSpacing(12);
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(lng(T::LfZEROFRM[9]), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    auto* abort = new QPushButton(lng(T::LfZEROFRM[10]), this);
    abort->setObjectName(QStringLiteral("AbortBtn"));
    // Enter never aborts a test: OK is the default button, Abort never the default, and the window
    // opens with the focus on itself while OK is still disabled (not on Abort, the first button
    // that could take it); OK takes the focus once it is enabled.
    OKBtn->setDefault(true);
    abort->setAutoDefault(false);
    // StrongFocus lets the dialog itself hold the focus while OK is disabled.
    setFocusPolicy(Qt::StrongFocus);
    buttons->addWidget(OKBtn);
    buttons->addWidget(abort);
    root->addLayout(buttons);
    widenForTitle(*this);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // Unlike the electric window, a click while test_.ok() is false leaves the dialog open.
        if (test_.ok()) accept();
    });
    connect(abort, &QPushButton::clicked, this, [this] {
        test_.abort();
        reject();
    });
    timer_ = new QTimer(this);
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, &TfrmMechanicalZero::onTick);
    timer_->start();
    refresh();
}

void TfrmMechanicalZero::onTick() {
    test_.tick();
    // Once the test reports its timer stopped, polling ends. This last tick still refreshes, and
    // the labels stay frozen afterwards.
    if (!test_.timerRunning) timer_->stop();
    refresh();
}

void TfrmMechanicalZero::refresh() {
    waiting_->setText(test_.waitingText);
    waiting_->setStyleSheet(colourStyle(test_.waitingColour));
    rawForce_->setText(test_.rawForce);
    force_->setText(test_.force);
    tilt_->setText(test_.tilt);
    battery_->setText(test_.battery);
    // `enable` is true only on the refresh where OK turns from disabled to enabled. Focus
    // therefore moves to OK once, not on every tick, and is never taken back from the user later.
    const bool enable = test_.okEnabled && !OKBtn->isEnabled();
    OKBtn->setEnabled(test_.okEnabled);
    // Before the window is shown, showEvent places the focus instead.
    if (enable && isVisible()) OKBtn->setFocus();
}

void TfrmMechanicalZero::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // OK gets the focus if it is already enabled; otherwise the dialog keeps it, so Enter cannot
    // reach Abort.
    if (OKBtn->isEnabled())
        OKBtn->setFocus();
    else
        setFocus();
}

TfrmMemoryZeroTest::TfrmMemoryZeroTest(MemoryZeroTest& test, QWidget* parent) : QDialog(parent), test_(test) {
    setObjectName(QStringLiteral("frmMemoryZeroTest"));
    setWindowTitle(QStringLiteral("Zero test"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("Zero test\nbased on memory data."), this));
    auto* warn = new QLabel(QStringLiteral("MAKE SURE THAT CONE IS UNLOADED!"), this);
    warn->setStyleSheet(QStringLiteral("color: red"));
    root->addWidget(warn);
    CompleteBtn = new QPushButton(QStringLiteral("Complete zero test"), this);
    // Complete stays disabled until kEnableAfterMs has passed.
    CompleteBtn->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel zero test"), this);
    root->addWidget(CompleteBtn);
    root->addWidget(cancel);
    connect(CompleteBtn, &QPushButton::clicked, this, [this] {
        // If complete() fails, the dialog stays open and the test can be completed again or
        // cancelled.
        if (test_.complete()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Because the timer's context is the dialog, the lambda does not run after the dialog is gone.
    // It tells the test first, then enables and focuses Complete.
    QTimer::singleShot(MemoryZeroTest::kEnableAfterMs, this, [this] {
        test_.timerFired();
        CompleteBtn->setEnabled(true);
        CompleteBtn->setFocus();
    });
}

void WidgetZeroTestWindows::runElectric(ElectricZeroTest& test) {
    TZeroForm form(test, parent_);
    // exec() blocks until the dialog ends. Rejection, Escape and the Abort button all reach
    // abort() here.
    if (form.exec() != QDialog::Accepted) test.abort();
}

void WidgetZeroTestWindows::runMechanical(MechanicalZeroTest& test) {
    TfrmMechanicalZero form(test, parent_);
    if (form.exec() != QDialog::Accepted) test.abort();
}

bool WidgetZeroTestWindows::runMemory(MemoryZeroTest& test) {
    TfrmMemoryZeroTest form(test, parent_);
    // Cancelling the memory test calls nothing on it; the caller decides what to do from the
    // returned result.
    return form.exec() == QDialog::Accepted;
}

}  // namespace recording
