/*
 * Builds the memory-read dialog and two helper windows as thin views over a SelectReadController.
 * TSelectRead owns the controller, forwards its button clicks to it, and redraws itself from the
 * controller's fields whenever the controller calls onChanged. TWaitTest shows a waiting count
 * pushed through onWaitCount, and TComSet chooses, connects or disconnects a serial port through
 * the same controller. The language texts are set on the first show, after which the controller's
 * FormShow runs. ShowSelectRead runs the dialog modally as a local object.
 */
#include "readout/widgets/SelectReadWindow.h"

#include <platform/DialogButtons.h>

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Cp1250.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "programinfo/Manual.h"
#include "readout/widgets/InterfaceSyncWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace readout {

namespace {
using lang::lng;
namespace T = lang::vardex;
}  // namespace

TWaitTest::TWaitTest(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TWaitTest"));
    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(lng(T::LfWait[0]), this);
    CountText = new QLabel(this);
    l->addWidget(Label1);
    l->addWidget(CountText);
}

// A count of zero or less hides the window. A positive count refreshes the label and shows the
// number: setCount(3) shows "3", and a later setCount(0) hides it again.
void TWaitTest::setCount(int count) {
    if (count <= 0) {
        hide();
        return;
    }
    Label1->setText(lng(T::LfWait[0]));
    CountText->setText(QString::number(count));
    show();
}

TComSet::TComSet(SelectReadController& controller, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), c_(controller) {
    setObjectName(QStringLiteral("TComSet"));
    setWindowTitle(lng(T::LfComSettings[0]));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(lng(T::LfComSettings[1]), this));
    ComSett = new QListWidget(this);
    for (const conelink::ComPortItem& p : conelink::ListComPorts()) {
        auto* item = new QListWidgetItem(QString::fromStdString(p.name), ComSett);
        // The port number rides in UserRole so that chosenPort and prepare can match rows by
        // number rather than by the displayed name.
        item->setData(Qt::UserRole, p.number);
    }
    l->addWidget(ComSett);
    auto* buttons = new QHBoxLayout;
    OkBtn = new QPushButton(lng(T::LfComSettings[2]), this);
    Con = new QPushButton(lng(T::LfComSettings[3]), this);
    Dis = new QPushButton(lng(T::LfComSettings[4]), this);
    Dis->setEnabled(false);
    buttons->addWidget(OkBtn);
    buttons->addWidget(Con);
    buttons->addWidget(Dis);
    l->addLayout(buttons);
    DrvStatus = new QLabel(lng(T::LfComSettings[5]), this);
    l->addWidget(DrvStatus);
    connect(Con, &QPushButton::clicked, this, [this] { ConClick(); });
    connect(Dis, &QPushButton::clicked, this, [this] { DisClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
}

int TComSet::chosenPort() const {
    const QListWidgetItem* item = ComSett->currentItem();
    // Gives 0 when no row is selected, and that 0 is what connectPort and choosePort then receive.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TComSet::prepare() {
    // Selects the row whose stored number equals the driver's port. If no row matches, the
    // previous selection stays. If several rows match, the last one wins.
    for (int i = 0; i < ComSett->count(); ++i)
        if (ComSett->item(i)->data(Qt::UserRole).toInt() == c_.ReadDriver.Port()) ComSett->setCurrentRow(i);
    // The buttons are set from the driver's state on every opening, since the connection can
    // change while this window is hidden.
    const bool open = c_.ReadDriver.Connected();
    Con->setEnabled(!open);
    Dis->setEnabled(open);
}

void TComSet::ConClick() {
    // The Connect and Disconnect buttons swap only on success. A failed connect changes the status
    // text alone.
    if (c_.connectPort(chosenPort())) {
        Con->setEnabled(false);
        Dis->setEnabled(true);
        DrvStatus->setText(lng(T::LuComSettings[0]));
    } else {
        DrvStatus->setText(lng(T::LuComSettings[1]));
    }
}

void TComSet::DisClick() {
    // With no open connection, the operator gets an information prompt and the buttons are left as
    // they are.
    if (c_.ReadDriver.Connected()) {
        c_.disconnectPort();
        DrvStatus->setText(lng(T::LuComSettings[2]));
        Con->setEnabled(true);
        Dis->setEnabled(false);
    } else {
        platform::prompter().info(lng(T::LuComSettings[3]));
    }
}

void TComSet::OkBtnClick() {
    // accept() ends the exec() started by the ComOpt handler, after the chosen port has been
    // stored.
    c_.choosePort(chosenPort());
    hide();
    accept();
}

TSelectRead::TSelectRead(const ReadOutParts& parts, QWidget* parent, conelink::WaitPresenter* waits)
    : QDialog(parent), c_(parts, waits) {
    setObjectName(QStringLiteral("TSelectRead"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* root = new QVBoxLayout(this);
    auto* lampRow = new QHBoxLayout;
    Shape1 = new QLabel(this);
    Shape1->setFixedSize(18, 18);
    Label2 = new QLabel(this);
    lampRow->addWidget(Shape1);
    lampRow->addWidget(Label2, 1);
    root->addLayout(lampRow);
    auto* mode = new QGroupBox(this);
    auto* ml = new QVBoxLayout(mode);
    readAll = new QRadioButton(mode);
    readLast = new QRadioButton(mode);
    // Only readAll's toggled signal writes readMode. Checking readLast unchecks readAll, whose
    // toggled(false) then selects LastTest.
    readLast->setChecked(true);
    ml->addWidget(readAll);
    ml->addWidget(readLast);
    root->addWidget(mode);
    pDump = new QWidget(this);
    auto* dl = new QHBoxLayout(pDump);
    dl->addWidget(new QLabel(QStringLiteral("Received:"), pDump));
    DumpCount = new QLabel(pDump);
    dl->addWidget(DumpCount);
    pDump->hide();
    root->addWidget(pDump);
    pErase = new QWidget(this);
    auto* el = new QVBoxLayout(pErase);
    auto* marks = new QHBoxLayout;
    marks->addWidget(new QLabel(QStringLiteral("0 kB"), pErase));
    marks->addStretch(1);
    marks->addWidget(new QLabel(QStringLiteral("1024 kB"), pErase));
    marks->addStretch(1);
    marks->addWidget(new QLabel(QStringLiteral("2048 kB"), pErase));
    el->addLayout(marks);
    EraseProgres = new QProgressBar(pErase);
    // The bar's range comes from the controller, and refresh sets its value from eraseProgress.
    // The kB marks above it are fixed labels.
    EraseProgres->setRange(0, SelectReadController::kEraseBarMax);
    EraseProgres->setTextVisible(false);
    el->addWidget(EraseProgres);
    pErase->hide();
    root->addWidget(pErase);
    // OK and Cancel take their captions with the other language texts; the reading's own buttons follow.
    const platform::OkCancelRow buttons =
        platform::okCancelRow(this, platform::OkClick::LeftToDialog, QString(), QString());
    OkBtn = buttons.Ok;
    CancelBtn = buttons.Cancel;
    EraseBtn = new QPushButton(this);
    SkipBtn = new QPushButton(this);
    ComOpt = new QPushButton(this);
    HelpBtn = new QPushButton(QStringLiteral("Help"), this);
    for (QPushButton* b : {EraseBtn, SkipBtn, ComOpt, HelpBtn}) buttons.Row->addWidget(b);
    root->addLayout(buttons.Row);
    Status = new QLabel(this);
    root->addWidget(Status);

    waitTest = new TWaitTest(this);
    comSet = new TComSet(c_, this);
    // The callbacks are set only after waitTest and comSet exist, because the lambdas dereference
    // them. refresh draws the initial state once at the end of the constructor.
    c_.onWaitCount = [this](int n) { waitTest->setCount(n); };
    c_.onChanged = [this] { refresh(); };
    c_.showSkora = [this] { ShowSkora(c_.session(), this); };
    connect(readAll, &QRadioButton::toggled, this, [this](bool on) {
        c_.readMode = on ? SelectReadController::ReadMode::All : SelectReadController::ReadMode::LastTest;
    });
    connect(OkBtn, &QPushButton::clicked, this, [this] { c_.OkBtnClick(); });
    connect(EraseBtn, &QPushButton::clicked, this, [this] { c_.EraseBtnClick(); });
    connect(SkipBtn, &QPushButton::clicked, this, [this] { c_.SkipBtnClick(); });
    connect(ComOpt, &QPushButton::clicked, this, [this] {
        comSet->prepare();
        comSet->exec();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] {
        // Nothing happens when the manual is missing.
        std::string error;
        // The program folder is converted to Windows-1250 for the manual lookup, and the result is
        // converted back for the URL. The error text is never shown.
        if (const auto manual = programinfo::manualPath(platform::toCp1250(platform::programFolder()), &error))
            QDesktopServices::openUrl(QUrl::fromLocalFile(platform::fromCp1250(*manual)));
    });
    refresh();
}

// When the window was closed through closeEvent, FormClose has already run once before this second
// call.
TSelectRead::~TSelectRead() { c_.FormClose(); }

void TSelectRead::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // shown_ makes the texts and FormShow run only on the first show, not when the dialog is shown
    // again.
    if (shown_) return;
    shown_ = true;
    setWindowTitle(lng(T::LfMemoryRead[0]));
    Label2->setText(lng(T::LfMemoryRead[1]));
    readAll->setText(lng(T::LfMemoryRead[2]));
    readLast->setText(lng(T::LfMemoryRead[3]));
    OkBtn->setText(lng(T::LfMemoryRead[4]));
    CancelBtn->setText(lng(T::LfMemoryRead[5]));
    ComOpt->setText(lng(T::LfMemoryRead[6]));
    EraseBtn->setText(lng(T::LfMemoryRead[7]));
    SkipBtn->setText(lng(T::LfMemoryRead[8]));
    c_.FormShow();
}

void TSelectRead::closeEvent(QCloseEvent* e) {
    c_.FormClose();
    QDialog::closeEvent(e);
}

void TSelectRead::refresh() {
    // The lamp value indexes this table: 0 is the button colour, 1 green, 2 red and 3 yellow. The
    // 9px radius on the 18x18 label draws a circle.
    static const char* const kColours[] = {"palette(button)", "#00c000", "#e00000", "#ffff00"};
    Shape1->setStyleSheet(
        QStringLiteral("border-radius: 9px; background: %1;").arg(QLatin1String(kColours[static_cast<int>(c_.lamp)])));
    Label2->setText(c_.stateText);
    Status->setText(c_.status);
    DumpCount->setText(c_.dumpCountText());
    EraseProgres->setValue(c_.eraseProgress);
    pDump->setVisible(c_.dumpPanel);
    pErase->setVisible(c_.erasePanel);
    // Cancel and Help are left out of this list, so they stay usable while the controller disables
    // the others.
    for (QPushButton* b : {OkBtn, EraseBtn, SkipBtn, ComOpt}) b->setEnabled(c_.buttonsEnabled);
}

void ShowSelectRead(const ReadOutParts& parts, QWidget* parent, conelink::WaitPresenter* waits) {
    // The dialog lives on the stack, so its destructor, and with it FormClose, runs as soon as
    // exec returns.
    TSelectRead w(parts, parent, waits);
    w.exec();
}

}  // namespace readout
