/*
 * A frameless, always-on-top tool window that shows a caption and a progress bar with no text
 * while a cone search runs. showSearch resets the bar, centres the window on centreOn_ when one is
 * given, shows it and handles pending events. setSearchProgress moves the bar, and hideSearch
 * hides the window.
 */
#include "conelink/widgets/ConeSearchWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace conelink {

ConeSearchWindow::ConeSearchWindow(QWidget* centreOn)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), centreOn_(centreOn) {
    label = new QLabel(TfrmSearchForCone::caption(), this);
    label->setAlignment(Qt::AlignCenter);
    pg1 = new QProgressBar(this);
    pg1->setRange(0, TfrmSearchForCone::kProgressMax);
    pg1->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(pg1);
    setFixedWidth(260);
}

void ConeSearchWindow::showSearch() {
    pg1->setValue(0);
    adjustSize();
    // With no centreOn_, the window is left wherever the window system places it.
    if (centreOn_) {
        const QRect r = centreOn_->frameGeometry();
        move(r.center() - rect().center());
    }
    show();
    // Pending non-input events are handled so the window can appear before showSearch returns;
    // clicks and keys are not handled here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ConeSearchWindow::setSearchProgress(int position) { pg1->setValue(position); }

void ConeSearchWindow::hideSearch() { hide(); }

}  // namespace conelink
