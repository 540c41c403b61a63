/*
 * Builds and runs a modal clock-synchronisation dialog for a TfrmSynchro: a bold caption, a
 * progress bar and an Abort button. runSync blocks in the dialog's exec until either the one-shot
 * timer or Abort ends it. While exec runs, dialog_, pg_ and abort_ point into that stack dialog,
 * so setSyncProgress moves the bar during a sync and does nothing before or after one.
 */
#include "conelink/widgets/ClockSyncWindow.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace conelink {

void ClockSyncWindow::runSync(TfrmSynchro* d) {
    // The dialog lives on the stack, and the label, bar, button and layout are its children, so
    // all of them are destroyed when runSync returns.
    QDialog dlg(parent_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dlg.setWindowTitle(TfrmSynchro::caption());
    auto* label = new QLabel(TfrmSynchro::label(), &dlg);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    pg_ = new QProgressBar(&dlg);
    pg_->setRange(0, TfrmSynchro::kProgressMax);
    abort_ = new QPushButton(QStringLiteral("Abort"), &dlg);
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(label);
    layout->addWidget(pg_);
    layout->addWidget(abort_, 0, Qt::AlignHCenter);
    // Capturing dlg by reference holds because dlg is also the connection's context, so the
    // connection ends when dlg is destroyed.
    QObject::connect(abort_, &QPushButton::clicked, &dlg, [d, &dlg] {
        d->Abort();
        dlg.reject();
    });
    // The timer fires once after the dialog is shown; its handler sets the clock.
    QTimer::singleShot(d->Timer1Interval, &dlg, [d, &dlg] {
        d->Timer1Timer();
        // Synchronized, as Timer1Timer leaves it, picks the outcome: true accepts the dialog,
        // false rejects it.
        if (d->Synchronized)
            dlg.accept();
        else
            dlg.reject();
    });
    // Centred on the screen (the screen of the window it belongs to).
    dlg.adjustSize();
    if (QScreen* screen = parent_ ? parent_->screen() : QGuiApplication::primaryScreen())
        dlg.move(screen->availableGeometry().center() - dlg.rect().center());
    dialog_ = &dlg;
    dlg.exec();
    // These are cleared because the widgets they point to are about to be destroyed;
    // setSyncProgress relies on pg_ being null after this.
    dialog_ = nullptr;
    pg_ = nullptr;
    abort_ = nullptr;
}

void ClockSyncWindow::setSyncProgress(int position) {
    if (pg_) pg_->setValue(position);
}

}  // namespace conelink
