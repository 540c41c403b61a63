#pragma once
// "VARDEX": the field logger's main window over vardex::MainMenu.
#include "vardex/MainMenu.h"
#include "conelink/DeviceLink.h"

#include <QMainWindow>
#include <QUrl>
#include <functional>

class QLabel;
class QWidget;

namespace recording {
struct LoggerState;
class RecordingDialogs;
class TNavButton;
}  // namespace recording

namespace vardex {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // `s`, `dm`: the program's state and data module, which outlive the window. The window holds the
    // whole state: it hands it on to the penetration test (the recording controller) and the memory
    // read-out, and allocates the test's buffers in it.
    TMainForm(recording::LoggerState& s, recording::ConeDbConnection& dm, QWidget* parent = nullptr);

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
    recording::LoggerState& s_;
    recording::ConeDbConnection& dm_;
    MainMenu menu_;
    bool shown_ = false;
    bool testWindowOpen_ = false;
    bool closeAfterTest_ = false;
};

}  // namespace vardex
