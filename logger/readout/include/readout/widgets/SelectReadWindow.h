#pragma once
// The interface read-out's windows: "Select mode of read" (TSelectRead), the port dialog TComSet and
// the interface-test count-down TWaitTest. They show SelectReadController's state and forward clicks.
#include "readout/SelectRead.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QWidget;

namespace readout {

class TWaitTest : public QDialog {
public:
    explicit TWaitTest(QWidget* parent = nullptr);
    void setCount(int count);
    QLabel* Label1 = nullptr;
    QLabel* CountText = nullptr;
};

class TComSet : public QDialog {
public:
    TComSet(SelectReadController& controller, QWidget* parent = nullptr);
    // Selects the entry of the controller's port and sets the buttons to the port's state.
    void prepare();
    QListWidget* ComSett = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* Con = nullptr;
    QPushButton* Dis = nullptr;
    QLabel* DrvStatus = nullptr;

private:
    int chosenPort() const;
    void ConClick();
    void DisClick();
    void OkBtnClick();
    SelectReadController& c_;
};

class TSelectRead : public QDialog {
public:
    // `waits`: the presenter of the read-out's wait windows (null: unseen).
    explicit TSelectRead(const ReadOutParts& parts, QWidget* parent = nullptr,
                         conelink::WaitPresenter* waits = nullptr);
    ~TSelectRead() override;

    SelectReadController& controller() { return c_; }

    QLabel* Shape1 = nullptr;
    QLabel* Label2 = nullptr;
    QRadioButton* readAll = nullptr;
    QRadioButton* readLast = nullptr;
    QWidget* pDump = nullptr;
    QLabel* DumpCount = nullptr;
    QWidget* pErase = nullptr;
    QProgressBar* EraseProgres = nullptr;
    QLabel* Status = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* EraseBtn = nullptr;
    QPushButton* SkipBtn = nullptr;
    QPushButton* ComOpt = nullptr;
    QPushButton* HelpBtn = nullptr;
    TWaitTest* waitTest = nullptr;
    TComSet* comSet = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void refresh();
    SelectReadController c_;
    bool shown_ = false;
};

// Creates the interface read-out window, shows it modally and frees it.
void ShowSelectRead(const ReadOutParts& parts, QWidget* parent, conelink::WaitPresenter* waits = nullptr);

}  // namespace readout
