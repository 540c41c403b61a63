#pragma once
// "VARDEX": the field logger's main window over vardex::MainMenu.
#include "vardex/MainMenu.h"
#include "conelink/DeviceLink.h"

#include <QMainWindow>
#include <QUrl>
#include <functional>

class QLabel;
class QWidget;

namespace conelink {
struct ConeSession;
}  // namespace conelink

namespace recording {
struct DisplaySettings;
class RecordingDialogs;
struct SiblingSettings;
class TNavButton;
}  // namespace recording

namespace vardex {

// What the main window does with the program's state, which only the program holds whole
// (vardex::LoggerTasks): the parts it shows and keeps, and the penetration test and the memory
// read-out, which the program runs with the parts they take.
class MainWindowTasks {
public:
    virtual ~MainWindowTasks() = default;
    virtual recording::SiblingSettings& sibling() = 0;
    virtual recording::DisplaySettings& display() = 0;
    virtual conelink::ConeSession& session() = 0;
    // The test buffers allocated, as the main window is made.
    virtual void allocateTestBuffers() = 0;
    // A penetration test in the state's frame (the buffers and the settings around it), `test` inside.
    virtual void runTest(const std::function<void()>& test) = 0;
    // The penetration test's window, shown modally while `mainWindow` is hidden (the cone's Normal.con
    // read before and written after). `dialogs`: those New and End open, the real windows when null.
    virtual void showTestWindow(QWidget* mainWindow, recording::RecordingDialogs* dialogs,
                                const conelink::DeviceLinkPresenters& deviceLink) = 0;
    // The read-out of the cone's memory.
    virtual void readOutMemory(QWidget* mainWindow, const conelink::DeviceLinkPresenters& deviceLink) = 0;
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // `tasks`, `dm`: what the window does with the program's state, and the data module; both outlive
    // the window. The window allocates the test's buffers as it is made.
    TMainForm(MainWindowTasks& tasks, recording::ConeDbConnection& dm, QWidget* parent = nullptr);

    MainMenu& menu() { return menu_; }

    recording::TNavButton *LMDSpeedButton2, *LMDSpeedButton3, *LMDSpeedButton4, *LMDSpeedButton5, *LMDSpeedButton6,
        *SoilBtn, *CrossBtn, *SDataBtn, *PrManBtn;
    QWidget* Panel3 = nullptr;
    QLabel* LMDSimpleLabel2 = nullptr;  // the version text
    // The maker's panel: name, street, town, telephone and fax, and the web and mail link labels.
    QWidget* PanelFirma = nullptr;
    QLabel *FirmaName = nullptr, *FirmaStreet = nullptr, *FirmaTown = nullptr, *FirmaPhone = nullptr;
    QLabel *Label7 = nullptr, *Label8 = nullptr;
    // The links the two labels open (from the main window's texts); an empty link opens nothing.
    QString Label7Link, Label8Link;
    void Label7Click();
    void Label8Click();
    // Opens a link in the desktop's browser or mail program (replaceable by tests).
    std::function<void(const QUrl&)> openUrl;

    // The dialogs that New and End of a penetration test open; the real windows when null.
    recording::RecordingDialogs* penetrationDialogs = nullptr;
    // The windows of the device link (waits, cone search, clock synchronisation, power-on) for the
    // penetration test and the memory read-out; unseen when null.
    conelink::DeviceLinkPresenters deviceLink;
    // A penetration test window is open (the main window is hidden meanwhile).
    bool testWindowOpen() const { return testWindowOpen_; }

signals:
    // The main window was closed: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applyCaptions();
    void runPenetrationTest();
    MainWindowTasks& tasks_;
    MainMenu menu_;
    bool shown_ = false;
    bool testWindowOpen_ = false;
    bool closeAfterTest_ = false;
};

}  // namespace vardex
