/*
 * Shows a small wait window while printing goes on. It holds a pie gauge driven by a counter that
 * a half-second timer advances, and two text lines that turn red when WaitLabelsRed says so.
 * TWaitForPrint keeps at most one window: Show replaces any open one, and Hide, also run by the
 * destructor, deletes it.
 */
#include <presentation/widgets/print/WaitForPrint.h>

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "presentation/pages/PrintOut.h"

namespace presentation {

TPieGauge::TPieGauge(QWidget* parent) : QWidget(parent) { setMinimumSize(60, 60); }

void TPieGauge::SetProgress(int percent) {
    // Values are clamped to a percentage, e.g. 130 draws a full pie and -5 an empty one.
    progress_ = std::clamp(percent, 0, 100);
    update();
}

void TPieGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height()) - 4;
    const QRect r((width() - side) / 2, (height() - side) / 2, side, side);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawEllipse(r);
    p.setBrush(Qt::blue);
    // Angles are in sixteenths of a degree. The slice starts at twelve o'clock, and the negative
    // span runs clockwise; e.g. 25 percent gives -1440, a quarter turn.
    p.drawPie(r, 90 * 16, -progress_ * 360 * 16 / 100);
}

TWaitForPrintFrm::TWaitForPrintFrm(const QString& line1, const QString& line2, QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setWindowTitle(QString());
    gauge_ = new TPieGauge(this);
    line1_ = new QLabel(line1, this);
    line2_ = new QLabel(line2, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gauge_, 0, Qt::AlignHCenter);
    layout->addWidget(line1_, 0, Qt::AlignHCenter);
    layout->addWidget(line2_, 0, Qt::AlignHCenter);
    timer_ = new QTimer(this);
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &TWaitForPrintFrm::Tick);
    timer_->start();
    showCount();
}

void TWaitForPrintFrm::Tick() {
    // NextWaitCount gives the counter's next value; the gauge shows it clamped to 0..100.
    count_ = NextWaitCount(count_);
    showCount();
}

void TWaitForPrintFrm::showCount() {
    gauge_->SetProgress(count_);
    const QString colour = WaitLabelsRed(count_) ? QStringLiteral("color: red") : QStringLiteral("color: black");
    line1_->setStyleSheet(colour);
    line2_->setStyleSheet(colour);
}

TWaitForPrint::TWaitForPrint(QWidget* owner) : QObject(owner), owner_(owner) {}

TWaitForPrint::~TWaitForPrint() { Hide(); }

void TWaitForPrint::Show(const QString& line1, const QString& line2) {
    Hide();
    window_ = new TWaitForPrintFrm(line1, line2, owner_);
    window_->show();
    // repaint draws at once instead of waiting for the event loop, so the window shows even if the
    // caller blocks right after Show.
    window_->repaint();
}

// Deleting a null pointer does nothing, so Hide with no window open has no effect.
void TWaitForPrint::Hide() { delete window_.data(); }

}  // namespace presentation
