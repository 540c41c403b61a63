/*
 * Widgets for the device link's waits. TDelayFormWindow shows one line of text, either bordered or
 * borderless with zero width. TDelFrmWindow shows a coloured countdown text above a 0 to 100 bar.
 * WidgetWaitPresenter creates one delay window, one abort window (a second TDelayFormWindow with
 * its own caption, always shown borderless) and one countdown window, all parented to the given
 * widget, and passes each show, hide and position call to the matching one.
 */
#include "conelink/widgets/DelayFormWindows.h"

#include "conelink/widgets/ClockSyncWindow.h"
#include "conelink/widgets/ConeSearchWindow.h"
#include "conelink/widgets/PowerOnWindow.h"

#include <QColor>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace conelink {

namespace {

// Unpacks a colour whose low byte is red, the next green and the next blue: 0x0000FF gives pure
// red and 0xFF0000 gives pure blue.
QColor fromBgr(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace

TDelayFormWindow::TDelayFormWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(delayFormCaption());
    setWindowModality(Qt::ApplicationModal);
    label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

void TDelayFormWindow::showText(const QString& text, bool bordered) {
    label->setText(text);
    if (bordered) {
        // setWindowFlags hides a visible widget, which is why show() follows at the end in both
        // cases.
        setWindowFlags(Qt::Dialog);
        // Both width limits are set on every call, so a bordered showing after a borderless one
        // gets back its 260 minimum.
        setMinimumWidth(260);
        setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        // The invisible wait: no border and no width.
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setMinimumWidth(0);
        setMaximumWidth(0);
    }
    show();
}

TDelFrmWindow::TDelFrmWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(countDownCaption());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    TEd = new QLabel(this);
    TEd->setAlignment(Qt::AlignHCenter);
    Pr = new QProgressBar(this);
    // Positions passed to setCountDownPosition are measured against this 0 to 100 range.
    Pr->setRange(0, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TEd);
    layout->addWidget(Pr);
    setMinimumWidth(300);
}

WidgetWaitPresenter::WidgetWaitPresenter(QWidget* parent)
    : delay_(new TDelayFormWindow(parent)),
      abort_(new TDelayFormWindow(parent)),
      countDown_(new TDelFrmWindow(parent)) {
    // The abort window is built as a delay window, so its caption is replaced here after
    // construction.
    abort_->setWindowTitle(abortFormCaption());
}

void WidgetWaitPresenter::showDelay(const QString& text, bool bordered) { delay_->showText(text, bordered); }
void WidgetWaitPresenter::hideDelay() { delay_->hide(); }
void WidgetWaitPresenter::showAbort() { abort_->showText(abortFormLabel(), false); }
void WidgetWaitPresenter::hideAbort() { abort_->hide(); }

void WidgetWaitPresenter::showCountDown(const QString& text, uint32_t colour) {
    countDown_->TEd->setText(text);
    QPalette p = countDown_->TEd->palette();
    p.setColor(QPalette::WindowText, fromBgr(colour));
    countDown_->TEd->setPalette(p);
    // Each new countdown starts the bar again from 0.
    countDown_->Pr->setValue(0);
    countDown_->show();
}

void WidgetWaitPresenter::setCountDownPosition(int position) { countDown_->Pr->setValue(position); }
void WidgetWaitPresenter::hideCountDown() { countDown_->hide(); }

DeviceLinkWindows::DeviceLinkWindows(QWidget* parent)
    : waits_(parent), search_(std::make_unique<ConeSearchWindow>(parent)), clock_(parent), powerOn_(parent) {}

}  // namespace conelink
