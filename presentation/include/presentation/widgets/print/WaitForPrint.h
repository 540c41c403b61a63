#pragma once
// The wait window shown while pages print: a pie gauge that runs round and two blinking lines.
// TWaitForPrint is the main window's component that shows and frees it.
#include <QDialog>
#include <QPointer>

class QLabel;
class QTimer;

namespace presentation {

class TPieGauge : public QWidget {
    Q_OBJECT
public:
    explicit TPieGauge(QWidget* parent = nullptr);
    void SetProgress(int percent);
    int Progress() const { return progress_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int progress_ = 0;
};

class TWaitForPrintFrm : public QDialog {
    Q_OBJECT
public:
    TWaitForPrintFrm(const QString& line1, const QString& line2, QWidget* parent = nullptr);

    QLabel* Line1() const { return line1_; }
    QLabel* Line2() const { return line2_; }
    TPieGauge* Gauge() const { return gauge_; }
    int Count() const { return count_; }
    // One tick of the 500 ms timer.
    void Tick();

private:
    void showCount();
    TPieGauge* gauge_;
    QLabel* line1_;
    QLabel* line2_;
    QTimer* timer_;
    int count_ = 0;
};

class TWaitForPrint : public QObject {
    Q_OBJECT
public:
    explicit TWaitForPrint(QWidget* owner);
    ~TWaitForPrint() override;
    // Creates and shows the wait window with two lines and paints it at once.
    void Show(const QString& line1, const QString& line2);
    void Hide();
    TWaitForPrintFrm* Window() const { return window_; }

private:
    QWidget* owner_;
    QPointer<TWaitForPrintFrm> window_;
};

}  // namespace presentation
