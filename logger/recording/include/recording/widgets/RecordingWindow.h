#pragma once
// "VARDEX - Penetration": the window over RecordingController. It shows the controller's view (status
// and signal panels, channel values, the live graphs, the navigation buttons), forwards buttons, keys
// and menus to it, and answers the controller's dialogs with the real windows.
#include "conelink/DeviceLink.h"
#include "recording/LiveGraph.h"
#include "recording/RecordingController.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QHBoxLayout;
class QMenuBar;

namespace platform {
class PromptOwner;
}

namespace conelink {
class ComFormWindow;
}  // namespace conelink

namespace recording {

class LiveGraphView;
class TMaxTiltDlg;
class TNavButton;

class TRejForm : public QDialog {
    Q_OBJECT
public:
    // `controller`: the test's logic, which the window owns from now on (it goes with the window);
    // the window keeps the parts of the logger's state it shows and its dialogs edit. `dialogs`: the
    // dialogs New and End open; the real windows when null. `deviceLink`: the windows of the
    // interface's waits, the power-on synchronisation and the cone clock synchronisation. `dm`: the
    // data module of the program, which outlives the window.
    TRejForm(std::unique_ptr<RecordingController> controller, ConeDbConnection& dm, QWidget* parent = nullptr,
             RecordingDialogs* dialogs = nullptr, const conelink::DeviceLinkPresenters& deviceLink = {});
    ~TRejForm() override;

    RecordingController& controller() { return *controller_; }
    LiveGraph& graph() { return graph_; }
    // A close came while a command ran: the window closes once it has finished.
    bool closesWhenIdle() const { return closeWhenIdle_; }
    // The port monitor ("Show port (service only)"), hidden until that menu item shows it.
    conelink::ComFormWindow* portMonitor() const { return portMonitor_; }
    // The menu commands of the Options menu that open a window of their own, by their text.
    QAction* optionsAction(const QString& text) const;

    // Menu commands that talk to the interface (only while nothing streams).
    void togglePortMonitor();
    void setRodLength();        // "Set rod length"
    void pulseValueSettings();  // "Pulse value settings"

    TNavButton *BtnNew, *BtnStart, *BtnPause, *BtnEnd, *BtnGraphOptions, *BtnRanges, *BtnDissipation, *BtnExit;
    QLabel *PanelSatus, *pSignal, *PanelDepth, *PanelTilt, *PanelSpeed, *pnBattery, *pnTemperature, *pnConductivity,
        *pnIncomingqc, *pnIncomingFs, *pnIncomingU, *pnForce, *lbRN, *lbVer, *iCPTSave, *iDPTSave, *lbDemo,
        *lbUnsaved;

    // Shows the controller's state.
    void refresh();
    // The colour options: the bar behind the panels and the three incoming-value labels.
    void applyColors();

    QWidget* PanelBar = nullptr;
    // "<channel name> [<unit>]" of a channel, as the captions of the value panels show it.
    QString channelCaption(int channel) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    struct ChannelPanel {
        QLabel* panel;
        int channel;
    };
    // The value panels of the second row and their channels, in the order shown.
    std::vector<ChannelPanel> channelPanels() const;
    void showChannelCaptions();
    class Dialogs;
    class Graphs;
    void buildMenus(QMenuBar* bar);
    // The steps of the constructor.
    void buildPanelBar();
    QHBoxLayout* buildGraphAndButtons();
    void connectCommands(QMenuBar* bar);
    void viewOptions();
    void ranges();
    void openAlarm(const QString& text);
    double conePR() const;
    // The menu commands that talk to the interface on their own may run now.
    bool menuCommandAllowed() const;
    // The interface the test options may talk to (the rod length buttons): none while a test streams.
    conelink::TCOMForm* interfaceForOptions() const;

    conelink::ConeSession& link_;  // whether a dissipation test is timed, the rod length, the test file
    LoggerFolders& folders_;
    ChannelTable& channels_;
    FlagTable& flags_;
    TestRecord& test_;
    DisplaySettings& display_;
    AlarmSettings& alarms_;
    ConeSettings& cone_;
    DissipationSettings& dissipation_;
    ConeDbConnection& dm_;
    conelink::DeviceLinkPresenters deviceLink_;
    LiveGraph graph_;
    std::unique_ptr<Dialogs> ownDialogs_;
    std::unique_ptr<Graphs> graphs_;
    std::unique_ptr<RecordingController> controller_;
    LiveGraphView* view_ = nullptr;
    conelink::ComFormWindow* portMonitor_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QMenu* flagsMenu_ = nullptr;
    QAction* addNotes_ = nullptr;
    bool closing_ = false;
    // A close that came while a command ran: the window closes once the command has finished.
    bool closeWhenIdle_ = false;
    std::unique_ptr<platform::PromptOwner> promptOwner_;
    std::vector<QLabel*> channelCaptions_;
    QLabel* lbPanelDepth_ = nullptr;
    QLabel* lbPanelTilt_ = nullptr;
    QLabel* lbPanelSpeed_ = nullptr;
    QPointer<TMaxTiltDlg> alarm_;  // the alarm window while it is open
};

}  // namespace recording
