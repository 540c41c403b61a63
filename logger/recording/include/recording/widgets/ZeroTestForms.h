/*
 * Declares the zero-test dialogs and the ZeroTestWindows implementation that opens them over a
 * parent widget. The electric and mechanical forms each keep a reference to their test object, a
 * timer, a public onTick and a private refresh for their value labels. The memory form keeps only
 * its test and a Complete button.
 */
#pragma once
// The zero-test windows "Test zero", "Mechanical cone zero test" and "Zero test" over
// recording/ZeroTest.h, and the ZeroTestWindows that shows them.
#include "recording/ZeroTest.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace recording {

class TZeroForm : public QDialog {
    Q_OBJECT
public:
    TZeroForm(ElectricZeroTest& test, QWidget* parent = nullptr);
    // Read-only view of the same test the form was built on, for callers that check it.
    const ElectricZeroTest& test() const { return test_; }
    void onTick();
    QPushButton* OKBtn = nullptr;
    QPushButton* AbortBtn = nullptr;

private:
    void refresh();
    ElectricZeroTest& test_;
    QTimer* timer_;
    QLabel* waiting_;
    QListWidget* channels_;
    QLabel *rawQc_, *rawU_, *rawFs_, *rawForce_, *qc_, *u_, *fs_, *force_, *temp_, *tilt_, *battery_;
};

class TfrmMechanicalZero : public QDialog {
    Q_OBJECT
public:
    TfrmMechanicalZero(MechanicalZeroTest& test, QWidget* parent = nullptr);
    void onTick();
    QPushButton* OKBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    MechanicalZeroTest& test_;
    QTimer* timer_;
    QLabel *waiting_, *rawForce_, *force_, *tilt_, *battery_;
};

class TfrmMemoryZeroTest : public QDialog {
    Q_OBJECT
public:
    TfrmMemoryZeroTest(MemoryZeroTest& test, QWidget* parent = nullptr);
    QPushButton* CompleteBtn = nullptr;

private:
    MemoryZeroTest& test_;
};

class WidgetZeroTestWindows : public ZeroTestWindows {
public:
    explicit WidgetZeroTestWindows(QWidget* parent) : parent_(parent) {}
    void runElectric(ElectricZeroTest& test) override;
    void runMechanical(MechanicalZeroTest& test) override;
    // Only the memory run returns a result; the electric and mechanical runs return nothing.
    bool runMemory(MemoryZeroTest& test) override;

private:
    QWidget* parent_;
};

}  // namespace recording
