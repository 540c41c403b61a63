/*
 * TRejForm is the recording window. It owns the RecordingController and builds the coloured panel
 * bar, the live graph view, a column of buttons and the menus, all wired to controller commands.
 * The nested Dialogs and Graphs classes hand the controller the real dialogs and the drawing on
 * graph_, and every draw schedules a repaint of the view. Whenever the controller emits
 * viewChanged, refresh copies its whole view into the widgets. Closing is gated in two ways: a
 * busy controller defers the close until its idle signal, and controller->close() may keep the
 * window open.
 */
#include "recording/widgets/RecordingWindow.h"

#include "conelink/widgets/ComFormWindow.h"
#include "conelink/widgets/InterfaceSettingsDialogs.h"
#include "conelink/widgets/PortOptionsDlg.h"
#include "recording/widgets/AboutForm.h"
#include "recording/widgets/AlarmDlg.h"
#include "recording/widgets/ConeChoiceDialog.h"
#include "recording/widgets/DisplayOptionsDlgs.h"
#include "recording/widgets/DissOptionsDlg.h"
#include "recording/widgets/EndCodeDialogs.h"
#include "recording/widgets/LiveGraphView.h"
#include "recording/widgets/NavButtonsWidget.h"
#include "recording/widgets/SiblingLinkWindows.h"
#include "recording/widgets/TestOptionsDlg.h"
#include "recording/widgets/ZeroTestForms.h"

#include "programinfo/Manual.h"
#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Cp1250.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/WidgetPrompter.h"
#include "conelink/ClockSync.h"
#include "recording/ConeDbConnection.h"
#include "conelink/DelayForm.h"
#include "conelink/InterfaceSettings.h"
#include "conelink/PowerOn.h"
#include "recording/Settings.h"
#include "recording/SiblingLink.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace recording {

namespace {
using lang::lng;
namespace T = lang::vardex;

// The panel's colour becomes the stylesheet background; ButtonFace uses palette(button) so it
// follows the system theme, and whiteText picks white or black text.
QString panelStyle(const StatusPanel& p) {
    QString bg;
    switch (p.colour) {
    case PanelColour::Red: bg = QStringLiteral("red"); break;
    case PanelColour::Green: bg = QStringLiteral("lime"); break;
    case PanelColour::Yellow: bg = QStringLiteral("yellow"); break;
    case PanelColour::White: bg = QStringLiteral("white"); break;
    case PanelColour::ButtonFace: bg = QStringLiteral("palette(button)"); break;
    }
    return QStringLiteral("QLabel { background: %1; color: %2; font-weight: bold; padding: 4px }")
        .arg(bg, p.whiteText ? QStringLiteral("white") : QStringLiteral("black"));
}

// The label is created on the window, but adding it to the bar's grid layout reparents it to
// PanelBar.
QLabel* panel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(90);
    return l;
}
}  // namespace

// The real windows of New and End.
class TRejForm::Dialogs : public RecordingDialogs {
public:
    // The zero-test windows are created with the form as their parent.
    explicit Dialogs(TRejForm& form) : form_(form), zero_(&form) {}
    bool chooseCone() override { return ShowConeParameters(form_.dm_, form_.cone_, form_.link_, T::LfCONEPAR, &form_); }
    // For a new test, the dialog's answer is returned. When an existing test is edited, the result
    // is ignored and true is returned. com is null whenever the interface options are not allowed.
    bool testOptions(bool newTest) override {
        conelink::TCOMForm* com = form_.interfaceForOptions();
        if (newTest)
            return ShowTestOptionsForNewTest(form_.test_, form_.channels_, form_.alarms_, form_.folders_, form_.link_,
                                             &form_, form_.conePR(), form_.link_.RodLengthState, com);
        ShowTestOptions(form_.test_, form_.channels_, form_.alarms_, form_.folders_, form_.link_, &form_,
                        form_.conePR(), form_.link_.RodLengthState, com);
        return true;
    }
    std::optional<std::string> powerOnSynchronisation() override {
        conelink::TPowerOnFrm frm(form_.controller().com(), form_.deviceLink_.powerOn);
        // Abort yields no serial, and the caller reads that as a cancelled synchronisation; any
        // other result returns the serial read by the form.
        if (frm.ShowModal() == conelink::TPowerOnFrm::ModalResult::Abort) return std::nullopt;
        return frm.serial();
    }
    bool synchronisationAbortedConfirmed() override {
        // Only Ok confirms; Cancel or a closed box returns false.
        return platform::prompter().message(platform::MsgKind::Warning, QString(),
                                            QStringLiteral("Synchronization aborted"),
                                            platform::Buttons::OkCancel) == platform::Answer::Ok;
    }
    void countDown(int64_t durationMs, const QString& text, uint32_t colour) override {
        conelink::ShowCountDown(form_.deviceLink_.waits, durationMs, text, colour);
    }
    bool endCode() override { return ShowTestEnd(form_.flags_, form_.test_, &form_); }
    ZeroTestWindows& zeroTestWindows() override { return zero_; }
    std::optional<QString> chooseFolder(const QString& start) override {
        // An empty folder is how the directory dialog reports a cancel, so it becomes nullopt.
        const QString folder = QFileDialog::getExistingDirectory(&form_, QStringLiteral("Save the test in"), start);
        if (folder.isEmpty()) return std::nullopt;
        return folder;
    }

private:
    TRejForm& form_;
    WidgetZeroTestWindows zero_;
};

// The live graphs on the window's picture.
class TRejForm::Graphs : public RecordingGraphs {
public:
    // Layout, range and axis calls only change graph_. The three draw calls also schedule a
    // repaint of the view so the new pixels reach the screen.
    explicit Graphs(TRejForm& form) : form_(form) {}
    void layoutGraphWindows() override { form_.graph_.layoutGraphWindows(); }
    void layoutDissipationGraph() override { form_.graph_.layoutDissipationGraph(); }
    void drawBackground() override {
        form_.graph_.drawBackground(form_.link_.DissipationTiming);
        update();
    }
    void drawNewSamples() override {
        form_.graph_.drawNewSamples();
        update();
    }
    void drawNewDissipationSamples() override {
        form_.graph_.drawNewDissipationSamples();
        update();
    }
    void clearChannelFlags() override { form_.graph_.clearChannelFlags(); }
    void resetRanges() override { form_.graph_.resetRanges(); }
    void niceAxisStep() override { form_.graph_.niceAxisStep(); }
    void resetDissipationDrawn() override { form_.graph_.clearDissipationDrawn(); }

private:
    // Does nothing while view_ is null; the controller gets this object in the constructor before
    // buildGraphAndButtons creates the view.
    void update() {
        if (form_.view_) form_.view_->update();
    }
    TRejForm& form_;
};

// Every reference member is taken from the parameter controller, so it must be bound before
// controller_ takes ownership; the controller is moved in last.
TRejForm::TRejForm(std::unique_ptr<RecordingController> controller, ConeDbConnection& dm, QWidget* parent,
                   RecordingDialogs* dialogs, const conelink::DeviceLinkPresenters& deviceLink)
    : QDialog(parent),
      link_(controller->session()),
      folders_(controller->folders()),
      channels_(controller->channels()),
      flags_(controller->flags()),
      test_(controller->test()),
      display_(controller->display()),
      alarms_(controller->alarms()),
      cone_(controller->cone()),
      dissipation_(controller->dissipation()),
      dm_(dm),
      deviceLink_(deviceLink),
      graph_(controller->display(), controller->channels(), controller->flags(), controller->test(),
             controller->cone(), controller->measurements()),
      controller_(std::move(controller)) {
    setObjectName(QStringLiteral("RejForm"));
    // The boxes of a test belong to this window (the main window is hidden meanwhile).
    promptOwner_ = std::make_unique<platform::PromptOwner>(this);
    ownDialogs_ = std::make_unique<Dialogs>(*this);
    graphs_ = std::make_unique<Graphs>(*this);
    // Dialogs supplied by the caller replace the window's own, but ownDialogs_ is created either
    // way.
    controller_->setDialogs(dialogs ? *dialogs : *ownDialogs_);
    controller_->setGraphs(graphs_.get());
    installSiblingLinkWindows(controller_->link(), this);
    // The port monitor of the command layer: created with the window, shown only on request.
    portMonitor_ = new conelink::ComFormWindow(controller_->com(), this);
    portMonitor_->setObjectName(QStringLiteral("COMForm"));
    portMonitor_->setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* root = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    root->setMenuBar(bar);

    // The build order matters. The panels and buttons must exist before connectCommands wires
    // them, and buildMenus creates flagsMenu_ and addNotes_, which refresh uses. applyColors needs
    // PanelBar and the incoming panels.
    buildPanelBar();
    root->addWidget(PanelBar);
    root->addLayout(buildGraphAndButtons(), 1);

    connectCommands(bar);
    resize(1000, 700);
    applyColors();
    refresh();
}

// The coloured bar of panels: status and signal, depth, tilt and speed, then each channel's value under
// its name and unit, the test's number, version and save marks, and the lines waiting for the disk.
void TRejForm::buildPanelBar() {
    PanelBar = new QWidget(this);
    PanelBar->setObjectName(QStringLiteral("PanelBar"));
    // Without the auto-filled background, the Window colour that applyColors sets on the bar would
    // not be painted.
    PanelBar->setAutoFillBackground(true);
    auto* panels = new QGridLayout(PanelBar);
    PanelSatus = panel(this, "PanelSatus");
    pSignal = panel(this, "pSignal");
    PanelDepth = panel(this, "PanelDepth");
    PanelTilt = panel(this, "PanelTilt");
    PanelSpeed = panel(this, "PanelSpeed");
    pnBattery = panel(this, "pnBattery");
    pnTemperature = panel(this, "pnTemperature");
    pnConductivity = panel(this, "pnConductivity");
    pnIncomingqc = panel(this, "pnIncomingqc");
    pnIncomingFs = panel(this, "pnIncomingFs");
    pnIncomingU = panel(this, "pnIncomingU");
    pnForce = panel(this, "pnForce");
    // Row 0 holds the captions. The status panel spans columns 0 and 1 of row 1, and the signal
    // panel takes column 2.
    panels->addWidget(new QLabel(lng(T::LfREJFRM[15]), PanelBar), 0, 0);
    panels->addWidget(PanelSatus, 1, 0, 1, 2);
    panels->addWidget(pSignal, 1, 2);
    // The first row: depth, tilt and speed, each captioned with its unit (set by showChannelCaptions).
    const auto firstRowCaption = [&](QLabel* panel, int column) {
        auto* caption = new QLabel(PanelBar);
        caption->setObjectName(QStringLiteral("lb") + panel->objectName());
        panels->addWidget(caption, 0, column);
        panels->addWidget(panel, 1, column);
        return caption;
    };
    lbPanelDepth_ = firstRowCaption(PanelDepth, 3);
    lbPanelTilt_ = firstRowCaption(PanelTilt, 4);
    lbPanelSpeed_ = firstRowCaption(PanelSpeed, 5);
    // The second row: each value under its channel's name and unit.
    int col = 0;
    // Rows 2 and 3 follow the order of channelPanels, so channelCaptions_[i] belongs to the i-th
    // entry: qc in column 0 through force in column 6.
    for (const ChannelPanel& p : channelPanels()) {
        auto* caption = new QLabel(PanelBar);
        caption->setObjectName(QStringLiteral("lb") + p.panel->objectName());
        caption->setAlignment(Qt::AlignCenter);
        channelCaptions_.push_back(caption);
        panels->addWidget(caption, 2, col);
        panels->addWidget(p.panel, 3, col++);
    }
    // This needs the first-row captions and channelCaptions_ built above.
    showChannelCaptions();
    lbRN = new QLabel(this);
    lbRN->setObjectName(QStringLiteral("lbRN"));
    lbVer = new QLabel(this);
    lbVer->setObjectName(QStringLiteral("lbVer"));
    iCPTSave = new QLabel(this);
    iCPTSave->setObjectName(QStringLiteral("iCPTSave"));
    iDPTSave = new QLabel(this);
    iDPTSave->setObjectName(QStringLiteral("iDPTSave"));
    lbDemo = new QLabel(QStringLiteral("DEMO"), this);
    lbDemo->setObjectName(QStringLiteral("lbDemo"));
    lbDemo->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    panels->addWidget(lbRN, 4, 0);
    panels->addWidget(lbVer, 4, 1);
    panels->addWidget(iCPTSave, 4, 2);
    panels->addWidget(iDPTSave, 4, 3);
    panels->addWidget(lbDemo, 4, 4);
    // Lines waiting for the disk, in words: how many, the file and the reason.
    lbUnsaved = new QLabel(this);
    lbUnsaved->setObjectName(QStringLiteral("lbUnsaved"));
    lbUnsaved->setWordWrap(true);
    lbUnsaved->setStyleSheet(QStringLiteral("background: red; color: white; font-weight: bold"));
    lbUnsaved->hide();
    // A column span of -1 stretches the unsaved-lines label to the grid's last column.
    panels->addWidget(lbUnsaved, 5, 0, 1, -1);
}

// The live graph, with the test's buttons in a column on its right.
QHBoxLayout* TRejForm::buildGraphAndButtons() {
    auto* body = new QHBoxLayout;
    view_ = new LiveGraphView(graph_, this);
    view_->setMinimumSize(480, 360);
    // On every resize, the graph image takes the view's size. It is then laid out as the
    // dissipation graph or the graph windows, depending on DissipationTiming, and the axis step
    // and background are recomputed for the new size.
    view_->onResized = [this](int w, int h) {
        graph_.resize(w, h);
        if (link_.DissipationTiming)
            graph_.layoutDissipationGraph();
        else
            graph_.layoutGraphWindows();
        graph_.niceAxisStep();
        graph_.drawBackground(link_.DissipationTiming);
    };
    body->addWidget(view_, 1);
    auto* buttons = new QVBoxLayout;
    auto button = [&](TNavButton*& b, int slot, const char* name) {
        b = new TNavButton(lng(T::LfREJFRM[slot]), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    button(BtnNew, 5, "BtnNew");
    button(BtnStart, 6, "BtnStart");
    button(BtnPause, 7, "BtnPause");
    button(BtnEnd, 8, "BtnEnd");
    button(BtnGraphOptions, 9, "BtnGraphOptions");
    button(BtnRanges, 10, "BtnRanges");
    button(BtnDissipation, 11, "BtnDissipation");
    // The stretch pushes Exit to the bottom of the column, away from the test commands.
    buttons->addStretch(1);
    button(BtnExit, 12, "BtnExit");
    body->addLayout(buttons);
    return body;
}

// The buttons and menus, the keys that must not reach a button, and the controller's signals.
void TRejForm::connectCommands(QMenuBar* bar) {
    // The test commands go straight to the controller; graph options and ranges go through
    // viewOptions and ranges, which check viewMenusAllowed first.
    connect(BtnNew, &QPushButton::clicked, this, [this] { controller_->New(); });
    connect(BtnStart, &QPushButton::clicked, this, [this] { controller_->Start(); });
    connect(BtnPause, &QPushButton::clicked, this, [this] { controller_->Pause(); });
    connect(BtnEnd, &QPushButton::clicked, this, [this] { controller_->End(); });
    connect(BtnDissipation, &QPushButton::clicked, this, [this] { controller_->toggleDissipation(); });
    connect(BtnGraphOptions, &QPushButton::clicked, this, &TRejForm::viewOptions);
    connect(BtnRanges, &QPushButton::clicked, this, &TRejForm::ranges);
    // Exit uses close(), so the button passes through the same checks in closeEvent as any other
    // close.
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::close);

    buildMenus(bar);
    // Space is the sibling key wherever the focus is (a focused button would otherwise take it), and
    // Escape does nothing: a stray key must not pause or end a running test.
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    connect(space, &QShortcut::activated, this, [this] { controller_->siblingKey(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [] {});
    // Each viewChanged redraws the whole panel bar and button column through refresh.
    connect(controller_.get(), &RecordingController::viewChanged, this, &TRejForm::refresh);
    connect(controller_.get(), &RecordingController::alarmOpened, this, &TRejForm::openAlarm);
    // An update only changes the text of a window already open; it never opens one.
    connect(controller_.get(), &RecordingController::alarmUpdated, this, [this](const QString& text) {
        if (alarm_) alarm_->setAlarmText(text);
    });
    connect(controller_.get(), &RecordingController::idle, this, [this] {
        // Closing asks for End's confirmation: not from a timer, from the event loop once the
        // command has returned.
        if (closeWhenIdle_)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The flag is cleared before close() so that, if the close is deferred again,
                    // closeEvent sets it anew.
                    closeWhenIdle_ = false;
                    close();
                },
                Qt::QueuedConnection);
    });
}

// The order is fixed. The first three entries (qc, fs, u) are the ones the F9 action toggles by
// index into channelCaptions_.
std::vector<TRejForm::ChannelPanel> TRejForm::channelPanels() const {
    return {{pnIncomingqc, ch::Qc},   {pnIncomingFs, ch::Fs},           {pnIncomingU, ch::U},
            {pnBattery, ch::Battery}, {pnTemperature, ch::Temperature}, {pnConductivity, ch::Conductivity},
            {pnForce, ch::Force}};
}

// Names and units are stored in CP1250. For example, a name "Force" with no unit gives "Force
// [kN]", and "Qc" with unit "MPa" gives "Qc [MPa]"; any other channel without a unit shows the
// name alone.
QString TRejForm::channelCaption(int channel) const {
    const auto c = static_cast<std::size_t>(channel);
    QString caption = platform::fromCp1250(channels_.ChannelNames[c]);
    QString unit = platform::fromCp1250(channels_.UserUnits[c].ShortCut);
    if (unit.isEmpty() && channel == ch::Force)
        unit = QStringLiteral("kN");  // the total force has no unit of its own to choose
    if (!unit.isEmpty()) caption += QStringLiteral(" [") + unit + QLatin1Char(']');
    return caption;
}

void TRejForm::showChannelCaptions() {
    const auto withUnit = [](const QString& name, const QString& unit) {
        return unit.isEmpty() ? name : name + QStringLiteral(" [") + unit + QLatin1Char(']');
    };
    lbPanelDepth_->setText(
        withUnit(lng(T::LfREJFRM[14]), channels_.DepthInFeet ? QStringLiteral("ft") : QStringLiteral("m")));
    // Tilt and speed take the user's unit shortcut; the depth unit is only feet or metres.
    lbPanelTilt_->setText(withUnit(lng(T::LfREJFRM[13]), platform::fromCp1250(channels_.UserUnits[ch::Tilt].ShortCut)));
    lbPanelSpeed_->setText(
        withUnit(lng(T::LfREJFRM[16]), platform::fromCp1250(channels_.UserUnits[ch::Speed].ShortCut)));
    const auto list = channelPanels();
    // Both lists are bounded, so a missing caption is skipped. Each caption's visibility follows
    // its panel's, which keeps the F9 state across refreshes.
    for (std::size_t i = 0; i < list.size() && i < channelCaptions_.size(); ++i) {
        channelCaptions_[i]->setText(channelCaption(list[i].channel));
        channelCaptions_[i]->setVisible(!list[i].panel->isHidden());
    }
}

void TRejForm::applyColors() {
    QPalette bar = PanelBar->palette();
    const QColor barColor = toQColor(display_.PanelColor);
    bar.setColor(QPalette::Window, barColor);
    // The captions on the bar stay readable on a dark or a light bar.
    bar.setColor(QPalette::WindowText, barColor.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black));
    PanelBar->setPalette(bar);
    // Only the three incoming panels take the label colours; when LabelTransparent is set, their
    // background is not filled and the bar shows through.
    for (QLabel* l : {pnIncomingqc, pnIncomingFs, pnIncomingU}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, toQColor(display_.LabelColor));
        p.setColor(QPalette::WindowText, toQColor(display_.LabelFontColor));
        l->setPalette(p);
        l->setAutoFillBackground(!display_.LabelTransparent);
    }
}

TRejForm::~TRejForm() {
    // The monitor shows the command layer, which goes with the controller.
    delete portMonitor_;
    portMonitor_ = nullptr;
    // The controller is destroyed here, inside the destructor body, before any member is
    // destroyed.
    controller_.reset();
}

// The lookup matches the exact shown text in the options menu and returns nullptr if no action
// matches; optionsMenu_ must already be set by buildMenus.
QAction* TRejForm::optionsAction(const QString& text) const {
    for (QAction* a : optionsMenu_->actions())
        if (a->text() == text) return a;
    return nullptr;
}

void TRejForm::togglePortMonitor() {
    if (portMonitor_->isVisible()) {
        portMonitor_->hide();
        return;
    }
    // The monitor is refreshed before it is shown, so it opens on the current state; a second call
    // hides it.
    portMonitor_->refresh();
    portMonitor_->show();
    portMonitor_->raise();
}

void TRejForm::setRodLength() {
    if (!menuCommandAllowed()) return;
    conelink::TCOMForm& com = controller_->com();
    // The dialog is built for the current interface and then handed to EditRodLength; nothing
    // happens when menu commands are not allowed.
    conelink::EditRodLength(com, conelink::rodLengthDialog(com, this));
}

void TRejForm::pulseValueSettings() {
    if (!menuCommandAllowed()) return;
    conelink::TCOMForm& com = controller_->com();
    // The confirmation appears only when EditPulseValue reports a change.
    if (conelink::EditPulseValue(com, conelink::pulseValueDialog(this)))
        platform::prompter().info(QStringLiteral("Pulse value changed OK."));
}

bool TRejForm::menuCommandAllowed() const {
    // Not while the stream runs, nor inside a command that waits (a key held back during its wait
    // arrives in its next dialog's loop).
    return controller_->interfaceOptionsAllowed() && !controller_->busy();
}

conelink::TCOMForm* TRejForm::interfaceForOptions() const {
    // A null result tells the options dialogs that interface settings cannot be edited now.
    return controller_->interfaceOptionsAllowed() ? &controller_->com() : nullptr;
}

double TRejForm::conePR() const {
    // With no current cone, or a cone without pr, the value is 0.
    if (auto cone = dm_.currentCone()) return cone->pr.value_or(0);
    return 0;
}

void TRejForm::buildMenus(QMenuBar* bar) {
    RecordingController* c = controller_.get();
    QMenu* files = bar->addMenu(lng(T::LfREJFRM[18]));
    // Ctrl+X closes the window through the same checks as the Exit button.
    files->addAction(lng(T::LfREJFRM[19]), QKeySequence(Qt::CTRL | Qt::Key_X), this, &QDialog::close);

    QMenu* drilling = bar->addMenu(lng(T::LfREJFRM[33]));
    // F1 to F4 mirror the New, Start, Pause and End buttons, and F10 toggles dissipation. These
    // actions call the controller directly.
    drilling->addAction(lng(T::LfREJFRM[34]), QKeySequence(Qt::Key_F1), this, [c] { c->New(); });
    drilling->addAction(lng(T::LfREJFRM[35]), QKeySequence(Qt::Key_F2), this, [c] { c->Start(); });
    drilling->addAction(lng(T::LfREJFRM[36]), QKeySequence(Qt::Key_F3), this, [c] { c->Pause(); });
    drilling->addAction(lng(T::LfREJFRM[37]), QKeySequence(Qt::Key_F4), this, [c] { c->End(); });
    drilling->addAction(lng(T::LfREJFRM[38]), QKeySequence(Qt::Key_F10), this, [c] { c->toggleDissipation(); });

    QMenu* options = bar->addMenu(lng(T::LfREJFRM[20]));
    optionsMenu_ = options;
    options->addAction(lng(T::LfREJFRM[21]), QKeySequence(Qt::Key_F5), this, &TRejForm::viewOptions);
    options->addAction(lng(T::LfREJFRM[22]), QKeySequence(Qt::Key_F6), this, &TRejForm::ranges);
    options->addAction(lng(T::LfREJFRM[23]), QKeySequence(Qt::Key_F7), this, [this, c] {
        // The settings are saved only when the cone dialog is accepted.
        if (ShowConeParameters(dm_, cone_, link_, T::LfCONEPAR, this)) c->saveSettings();
    });
    options->addAction(lng(T::LfREJFRM[24]), QKeySequence(Qt::Key_F8), this, [this, c] {
        // The settings are saved whatever the test options dialog returns.
        ShowTestOptions(test_, channels_, alarms_, folders_, link_, this, conePR(), link_.RodLengthState,
                        interfaceForOptions());
        c->saveSettings();
    });
    options->addAction(lng(T::LfREJFRM[25]), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F1), this, [this, c] {
        // The port options are refused while the stream runs or a command waits, like the other
        // interface commands.
        if (!menuCommandAllowed()) return;
        ShowComOptions(c->com().CommPortDriver, this);
        c->saveSettings();
    });
    options->addAction(lng(T::LfREJFRM[26]), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F2), this,
                       &TRejForm::togglePortMonitor);
    options->addAction(lng(T::LfREJFRM[27]), QKeySequence(Qt::Key_F9), this, [this] {
        // The new state is the opposite of the qc panel's visibility, and fs, u and the first
        // three captions are set to match it.
        const bool v = !pnIncomingqc->isVisible();
        for (QLabel* l : {pnIncomingqc, pnIncomingFs, pnIncomingU}) l->setVisible(v);
        for (std::size_t i = 0; i < 3 && i < channelCaptions_.size(); ++i) channelCaptions_[i]->setVisible(v);
    });
    options->addAction(lng(T::LfREJFRM[28]), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F3), this,
                       [this] { ShowDissipationOptions(dissipation_, link_.ExeFolder, this); });
    options->addAction(lng(T::LfREJFRM[29]), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F4), this, [this, c] {
        // Colours are reapplied and saved only when the dialog is accepted, but refresh runs
        // either way.
        if (ShowColorOptions(display_, this)) {
            applyColors();
            c->saveSettings();
        }
        refresh();
    });
    options->addAction(lng(T::LfREJFRM[30]), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F5), this, [this, c] {
        // After accepted flag options, the first ten actions of the flags menu are renamed to the
        // new flag texts before the view is recomputed and saved.
        if (ShowFlagsOptions(flags_, c->TestRunning, this)) {
            const auto actions = flagsMenu_->actions();
            for (int i = 0; i < actions.size() && i < 10; ++i)
                actions[i]->setText(platform::fromCp1250(flags_.FlagTexts[static_cast<std::size_t>(i)]));
            c->afterViewOptions();
            c->saveSettings();
        }
    });
    options->addAction(QStringLiteral("Miravo communication"), this, [c] {
        c->link().showSettings();
        c->saveSettings();
    });
    options->addAction(QStringLiteral("Units"), this, [this, c] {
        // The units are written to the ini file named by the session; the captions are updated
        // first so the panel bar shows the new units at once.
        if (ShowChannelUnits(channels_, this)) {
            showChannelCaptions();
            c->afterViewOptions();
            WriteUserUnits(channels_, link_.IniFileName);
        }
    });
    options->addAction(QStringLiteral("Cone synchronization"), this, [this, c] { c->synchronizeConeClock(deviceLink_); });
    options->addAction(QStringLiteral("Set rod length"), this, &TRejForm::setRodLength);
    options->addAction(QStringLiteral("Pulse value settings"), this, &TRejForm::pulseValueSettings);
    options->addAction(QStringLiteral("Show interface software version"), this, [c] { c->showInterfaceVersion(); });
    options->addAction(QStringLiteral("End test code descriptions"), this, [this, c] {
        if (ShowEndCodeEditor(flags_, this)) c->saveSettings();
    });

    flagsMenu_ = bar->addMenu(lng(T::LfREJFRM[42]));
    for (int i = 0; i < 10; ++i) {
        // The keys 1 to 9 go to flags 0 to 8, and 0 goes to the tenth: i = 0 gives Key_1, i = 9
        // gives Key_0.
        const int key = i == 9 ? Qt::Key_0 : Qt::Key_1 + i;
        flagsMenu_->addAction(platform::fromCp1250(flags_.FlagTexts[static_cast<std::size_t>(i)]), QKeySequence(key),
                              this, [c, i] { c->userFlag(i); });
    }

    QMenu* notes = bar->addMenu(lng(T::LfREJFRM[31]));
    addNotes_ = notes->addAction(lng(T::LfREJFRM[32]), this, [this] { ShowNotes(link_, this); });

    QMenu* about = bar->addMenu(lng(T::LfREJFRM[39]));
    about->addAction(lng(T::LfREJFRM[40]), this, [] {
        std::string error;
        // manualPath fills error when it finds no manual, and that error is shown instead of
        // opening a file.
        const auto path = programinfo::manualPath(platform::toCp1250(platform::programFolder()), &error);
        if (!path)
            platform::prompter().error(platform::fromCp1250(error));
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(platform::fromCp1250(*path)));
    });
    about->addAction(lng(T::LfREJFRM[41]), this, [this] { ShowAbout(display_.VersionText, this); });
    // The end-of-test dialog is opened directly here; the controller is not involved.
    about->addAction(QStringLiteral("Test"), this, [this] { ShowTestEnd(flags_, test_, this); });
}

void TRejForm::viewOptions() {
    // The method returns without doing anything if the view menus are not allowed or the dialog is
    // cancelled. Otherwise the controller recomputes the view from the new options before they are
    // saved.
    if (!controller_->viewMenusAllowed()) return;
    if (!ShowViewOptions(display_, channels_, this)) return;
    controller_->afterViewOptions();
    controller_->saveSettings();
}

void TRejForm::ranges() {
    if (!controller_->viewMenusAllowed()) return;
    if (!ShowRanges(channels_, this)) return;
    // afterRanges applies the new ranges before saveSettings stores them.
    controller_->afterRanges();
    controller_->saveSettings();
}

void TRejForm::refresh() {
    // Every label, panel and button is set from the controller's current view and decoder values,
    // so a partial change still redraws all of them.
    const RecordingView& v = controller_->view();
    setWindowTitle(v.caption);
    PanelSatus->setText(v.status.text);
    PanelSatus->setStyleSheet(panelStyle(v.status));
    pSignal->setText(v.signal.text);
    pSignal->setStyleSheet(panelStyle(v.signal));
    PanelDepth->setText(v.depthText);
    showChannelCaptions();  // the depth unit follows the test options
    lbRN->setText(v.serialText);
    lbRN->setVisible(v.serialVisible);
    lbVer->setText(v.versionText);
    lbDemo->setVisible(v.demo);
    // A saving or failed file gets text such as "CPT file saving ..." or "DPT file save error!";
    // any other state clears the text. The tooltip repeats the text so a clipped label can still
    // be read.
    const auto saveText = [](const char* file, SaveState st) {
        switch (st) {
        case SaveState::Saving: return QString::fromLatin1(file) + QStringLiteral("saving ...");
        case SaveState::Error: return QString::fromLatin1(file) + QStringLiteral("save error!");
        default: return QString();
        }
    };
    iCPTSave->setText(saveText("CPT file ", v.cptSave));
    iCPTSave->setToolTip(iCPTSave->text());
    iDPTSave->setText(saveText("DPT file ", v.dptSave));
    iDPTSave->setToolTip(iDPTSave->text());
    lbUnsaved->setText(v.unsaved);
    // The unsaved-lines label is shown only when the controller has text for it.
    lbUnsaved->setVisible(!v.unsaved.isEmpty());
    const DecoderPanels& p = controller_->decoder().panels();
    const auto fixed = [](double x, int d) { return QString::number(x, 'f', d); };
    PanelTilt->setText(fixed(p.tilt, 1));
    PanelSpeed->setText(fixed(p.speed, 1));
    pnBattery->setText(fixed(p.battery, 1));
    pnTemperature->setText(fixed(p.temperature, 1));
    pnConductivity->setText(fixed(p.conductivity, 2));
    // Cone resistance, friction and pore pressure with their screen decimals: a friction of 0.021 MPa
    // must not read 0.0.
    pnIncomingqc->setText(fixed(p.qc, ChannelDecimals[0][ch::Qc]));
    pnIncomingFs->setText(fixed(p.fs, ChannelDecimals[0][ch::Fs]));
    pnIncomingU->setText(fixed(p.u, ChannelDecimals[0][ch::U]));
    pnForce->setText(fixed(p.force, 2));
    // The tilt style changes only when tiltColoured is set; otherwise the panel keeps the style it
    // had last.
    if (p.tiltColoured)
        PanelTilt->setStyleSheet(p.tiltAlarm ? QStringLiteral("background: red; color: white")
                                             : QStringLiteral("background: white; color: black"));
    BtnNew->setLook(v.btnNew.look);
    BtnStart->setLook(v.btnStart.look);
    BtnPause->setLook(v.btnPause.look);
    BtnEnd->setLook(v.btnEnd.look);
    BtnEnd->setDown(v.btnEnd.down);
    BtnDissipation->setLook(v.btnDissipation.look);
    BtnDissipation->setDown(v.btnDissipation.down);
    // The Exit look is derived from the controller's look together with the display options.
    BtnExit->setLook(exitButtonLook(v.btnExit.look, display_));
    // Graph options and ranges are disabled while a dissipation runs, matching the
    // viewMenusAllowed checks in viewOptions and ranges.
    const bool dissipation = controller_->dissipationRunning();
    BtnGraphOptions->setEnabled(!dissipation);
    BtnRanges->setEnabled(!dissipation);
    flagsMenu_->setEnabled(v.flagsMenuEnabled);
    addNotes_->setEnabled(v.addNotesEnabled);
}

void TRejForm::keyPressEvent(QKeyEvent* event) {
    // A Space that reaches the window itself is the sibling key as well.
    if (event->key() == Qt::Key_Space) {
        controller_->siblingKey();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // The accepted Escape never reaches QDialog, whose default would reject and close the
        // window.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The alarm window is opened, never run in an event loop of its own: the test records on while it is
// shown. It keeps the keys of this window from the test until the operator closes it.
void TRejForm::openAlarm(const QString& text) {
    // A second alarm while the window is open only replaces its text.
    if (alarm_) {
        alarm_->setAlarmText(text);
        return;
    }
    alarm_ = new TMaxTiltDlg(alarms_, link_, text, conePR(), this);
    // The window deletes itself when closed, and alarm_ is cleared in the finished handler below.
    alarm_->setAttribute(Qt::WA_DeleteOnClose);
    // A closed window is deleted only later, from the event loop: it stops being this window's alarm
    // window as it closes, so that an alarm before its deletion opens a new one.
    connect(alarm_, &QDialog::finished, this, [this, dlg = alarm_.data()] {
        if (alarm_ == dlg) alarm_.clear();
        controller_->alarmWindowClosed(dlg->pauseRequested());
    });
    // open() shows the dialog as window-modal and returns at once; exec() would not return until
    // the window closed.
    alarm_->open();
}

// Every reject, whatever its source, goes through closeEvent and its checks.
void TRejForm::reject() { close(); }

void TRejForm::closeEvent(QCloseEvent* event) {
    // While closing_ is set, a further close event is accepted without asking the controller
    // again.
    if (!closing_) {
        // A command under way (End waiting in its zero test, New in its dialogs) finishes first; the
        // window closes after it.
        if (controller_->busy()) {
            closeWhenIdle_ = true;
            event->ignore();
            return;
        }
        closing_ = true;
        // What the disk has not taken is asked about first; the window may stay open for it.
        if (!controller_->close()) {
            // The controller refused, so closing_ is reset and a later close asks again.
            closing_ = false;
            event->ignore();
            return;
        }
    }
    event->accept();
    // The dialog ends with the Rejected result once the close is accepted.
    QDialog::done(QDialog::Rejected);
}

}  // namespace recording
