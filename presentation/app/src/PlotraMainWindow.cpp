/*
 * Builds the presentation program's main window and sets its startup and closing order. Every
 * command is a QAction made once under a fixed object name. The menus, toolbars, popups and texts
 * then look it up by that name with findChild, so each of them shares the same action and its
 * enabled state. The command states live in controls_: the SetButtons and page-button helpers
 * change them, and applyControls copies them onto the actions, menus and toolbars. The page view's
 * paint callback reads the screen mapping, paints the page and then calls schedulePendingOpen;
 * closing the window asks to save, writes the settings and emits closed.
 */
#include "PlotraMainWindow.h"

#include "PageCommands.h"
#include "StatusPanel.h"

#include <presentation/widgets/edit/DrawingDialogTexts.h>

#include "plotra/FileFilters.h"
#include "plotra/ViewScale.h"

#include <controls/ExtViewPage.h>
#include <drawing/PainterCanvas.h>
#include <drawing/widgets/ListDragController.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/LocalMessages.h>
#include <platform/Paths.h>
#include <platform/Prompter.h>
#include <platform/WidgetPrompter.h>
#include <presentation/PresentationState.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <exception>

namespace T = lang::plotra;
using lang::lng;

namespace plotra {

// Members are initialised in the header's declaration order, not in this list's order.
// editDialogs_ is declared before editModes_, so it exists when editModes_ is given it; page_,
// printer_ and files_ get the window itself through *this before its body has run.
TPLOTRAF::TPLOTRAF(presentation::PresentationState& st, MainState& ms, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent),
      st_(st),
      ms_(ms),
      pageTexts_(presentation::fillPageTextsFromLanguage()),
      page_(st, ms, *this),
      printer_(st, pageTexts_, *this),
      files_(st, *this, *this),
      objectEditor_(this, presentation::objectDialogTextsFromLanguage()),
      editDialogs_(this, presentation::objectDialogTextsFromLanguage()),
      editModes_(editDialogs_) {
    setObjectName(QStringLiteral("PLOTRAF"));
    ViewPage1 = new controls::TExtViewPage(this);
    ViewPage1->setObjectName(QStringLiteral("ViewPage1"));
    ViewPage1->SetMappingMode(controls::TMapMode::LO_METRIC);
    ViewPage1->SetViewScale(1.0);
    setCentralWidget(ViewPage1);
    // Runs on every paint of the view. It stores the painter's world transform in Coordinates
    // before anything is drawn, so that mouse positions are converted with the same mapping that
    // was last painted.
    ViewPage1->OnPaintPage = [this](QPainter& canvas, const QRect&) {
        // The screen's mapping is the one the mouse handlers convert with.
        Coordinates.ReadMapping(canvas.worldTransform());
        drawing::PainterCanvas page(canvas);
        PaintPage(page);
        // A file named on the command line opens once the window has painted: by then it has its place
        // and size on the screen, and the boxes of the load are centred on it.
        schedulePendingOpen();
    };
    ViewPage1->viewport()->setMouseTracking(true);

    // The order matters: the later steps call action(name), so the actions must exist first.
    // createToolbars also adds the toolbar checks to mToolbars_, which createMenus makes.
    createActions();
    createMenus();
    createToolbars();
    createPopups();
    pageCommands_ = new PageCommands(*this, st_, ms_);
    // Four panels with widths 100, 75, 180 and 200. Panel 0 gets stretch factor 1, so it takes the
    // status bar's spare width while the other three keep their widths. Panel 1 receives the page
    // text from UpdatePageButtons and panel 2 the classification method.
    for (int i = 0; i < 4; ++i) {
        static constexpr int kWidths[4] = {100, 75, 180, 200};
        // The file's name keeps its end, the other fields their start.
        panels_[std::size_t(i)] = new StatusPanel(kWidths[i], i == 0 ? Qt::ElideLeft : Qt::ElideRight, this);
        panels_[std::size_t(i)]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusBar()->addWidget(panels_[std::size_t(i)], i == 0 ? 1 : 0);
    }

    outside_ = new OutsidePrograms(this);
    // Dragging the user's objects; the page's own mouse handling (below) sees every event first.
    drag_ = new drawing::ListDragController(*ViewPage1, *st_.UserObjects, this);
    connect(drag_, &drawing::ListDragController::objectMoved, this, [this](const QRect&) { invalidate(); });
    // This is installed after the drag controller is made; Qt calls the most recently installed
    // event filter of an object first.
    ViewPage1->viewport()->installEventFilter(this);

    // This is set before FormCreate, so anything built during startup already uses the language's
    // page texts.
    ms_.Look.Texts = pageTexts_;
    // FormCreate runs only after all widgets and actions exist, because SetButtonsNoTest there
    // goes through applyControls, which touches them all.
    FormCreate(arguments);

    // The message server is made last, so a message from another program cannot reach
    // onLocalMessage before the window is set up. The quint64 sent with each message is ignored.
    server_ = std::make_unique<platform::LocalMessageServer>();
    connect(server_.get(), &platform::LocalMessageServer::messageReceived, this,
            [this](const platform::LocalMessage& m, quint64) { onLocalMessage(m); });
    server_->listen(QString::fromLatin1(kMainWindowClass), QStringLiteral("Plotra"));
}

// Qt deletes a window's children in their creation order, and ViewPage1 was made before drag_.
// Without this delete the view would go first. Deleting a child also takes it out of the parent's
// list, so the base destructor does not delete it again.
TPLOTRAF::~TPLOTRAF() {
    // The drag controller watches the view: it goes before the view does.
    delete drag_;
    drag_ = nullptr;
}

// slot must be a valid index of LuMAIN; it is not checked here.
QString TPLOTRAF::mainText(int slot) const { return lng(T::LuMAIN[slot]); }

// Returns null when no child action has this name. The callers in this file use the result
// directly, so every name they pass must be one made in createActions or createToolbars.
QAction* TPLOTRAF::action(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

// panel must be 0 to 3, the four panels made in the constructor.
QString TPLOTRAF::statusText(int panel) const { return panels_[std::size_t(panel)]->fullText(); }

void TPLOTRAF::setStatus(int panel, const QString& text) { panels_[std::size_t(panel)]->setFullText(text); }

// ---------------------------------------------------------------------------------------------------
// Building the window.

void TPLOTRAF::createActions() {
    // A name paired with the member function its triggered signal calls. Several names share one
    // handler, such as btnCzytaj and mnLoad1 both loading, so a button and its menu item run the
    // same command.
    struct Command {
        const char* name;
        void (TPLOTRAF::*handler)();
    };
    static const Command kCommands[] = {
        {"AboutBtn", &TPLOTRAF::AboutBtnClick},
        {"BtnOpenKy", &TPLOTRAF::BtnOpenKyClick},
        {"btnCzytaj", &TPLOTRAF::mnLoad1Click},
        {"BtnZachowaj", &TPLOTRAF::mnSave1Click},
        {"btnSetup", &TPLOTRAF::mnPrintSetup1Click},
        {"btnPageSetup", &TPLOTRAF::mnPageSetup1Click},
        {"DrukujBtn", &TPLOTRAF::DrukujBtnClick},
        {"HeaderBtn", &TPLOTRAF::mnHeader1Click},
        {"SkalaBtn", &TPLOTRAF::mnScale1Click},
        {"btnZakresy", &TPLOTRAF::mnRangeofValues1Click},
        {"TytulBtn", &TPLOTRAF::mnTitle1Click},
        {"WykresBtn", &TPLOTRAF::WykresBtnClick},
        {"ZomInBtn", &TPLOTRAF::mnZoomIn1Click},
        {"ZomOutBtn", &TPLOTRAF::mnZoomOut1Click},
        {"btnPrevPage", &TPLOTRAF::btnPrevPageClick},
        {"btnNextPage", &TPLOTRAF::btnNextPageClick},
        {"SledzenieBtn", &TPLOTRAF::SledzenieBtnClick},
        {"mnLoad1", &TPLOTRAF::mnLoad1Click},
        {"mnSave1", &TPLOTRAF::mnSave1Click},
        {"mnSaveAs1", &TPLOTRAF::mnSaveAs1Click},
        {"mnClose", &TPLOTRAF::mnCloseClick},
        {"mnPageSetup1", &TPLOTRAF::mnPageSetup1Click},
        {"mnPrint1", &TPLOTRAF::DrukujBtnClick},
        {"mnPrintSetup1", &TPLOTRAF::mnPrintSetup1Click},
        {"mnQuit1", &TPLOTRAF::mnQuit1Click},
        {"Copytoclipboard1", &TPLOTRAF::Copytoclipboard1Click},
        {"mnHeader1", &TPLOTRAF::mnHeader1Click},
        {"mnColors", &TPLOTRAF::mnColorsClick},
        {"mnPhisicalValues1", &TPLOTRAF::mnPhisicalValues1Click},
        {"mnRangeofValues1", &TPLOTRAF::mnRangeofValues1Click},
        {"mnChannels", &TPLOTRAF::mnChannelsClick},
        {"mnDutchstandard", &TPLOTRAF::mnDutchstandardClick},
        {"mnDissipationTest", &TPLOTRAF::mnDissipationTestClick},
        {"mnScale1", &TPLOTRAF::mnScale1Click},
        {"mnTitle1", &TPLOTRAF::mnTitle1Click},
        {"Zerospikesreduction1", &TPLOTRAF::Zerospikesreduction1Click},
        {"mnZoomOut1", &TPLOTRAF::mnZoomOut1Click},
        {"mnFullPage1", &TPLOTRAF::mnFullPage1Click},
        {"mnZoomIn1", &TPLOTRAF::mnZoomIn1Click},
        {"Flags1", &TPLOTRAF::Flags1Click},
        {"Manual1", &TPLOTRAF::Manual1Click},
        {"mnAbout1", &TPLOTRAF::AboutBtnClick},
        {"popEdytuj", &TPLOTRAF::popEdytujClick},
        {"popSkasuj", &TPLOTRAF::popSkasujClick},
        {"popKopiuj", &TPLOTRAF::popKopiujClick},
        {"popWklej", &TPLOTRAF::popWklejClick},
        {"popDalej", nullptr},
        {"pop2Rezygnuj", &TPLOTRAF::pop2RezygnujClick},
        {"pop2Zatwierdz", &TPLOTRAF::pop2ZatwierdzClick},
        {"btnCofnij", &TPLOTRAF::btnCofnijClick},
        {"pop2Dalej", nullptr},
        {"popPallisk", &TPLOTRAF::popPalliskClick},
        {"popCancel", nullptr},
    };
    // Each action is parented to the window, which is how action() finds it later. Entries with a
    // null handler, such as popDalej, pop2Dalej and popCancel, get an action with no connection:
    // it can hold text and a menu place, but triggering it does nothing here.
    for (const Command& c : kCommands) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(c.name));
        if (c.handler) connect(a, &QAction::triggered, this, c.handler);
    }
    action("SledzenieBtn")->setCheckable(true);

    // A QActionGroup is exclusive by default, so checking one mode button unchecks the one that
    // was down. That button's toggled(false) then returns early in the handler.
    editModeButtons_ = new QActionGroup(this);
    struct EditMode {
        const char* name;
        void (TPLOTRAF::*handler)();
    };
    // The handler field is null for every mode, and the loop below does not read it; all four
    // buttons share the lambda.
    static const EditMode kModes[] = {
        {"btnNormal", nullptr}, {"btnTekst", nullptr}, {"btnLamana", nullptr}, {"btnWielobok", nullptr}};
    for (const EditMode& m : kModes) {
        auto* a = new QAction(QString::fromLatin1(m.name), this);
        a->setObjectName(QString::fromLatin1(m.name));
        a->setCheckable(true);
        editModeButtons_->addAction(a);
        // When a button goes down, the object being drawn is finished into the series list.
        connect(a, &QAction::toggled, this, [this, a](bool down) {
            if (!down) return;
            if (editModes_.IsDrawing()) editModes_.FinishEditing(*st_.SeriesObjects);
            ViewPage1->viewport()->setCursor(a->objectName() == QLatin1String("btnNormal") ? Qt::ArrowCursor
                                                                                           : Qt::CrossCursor);
        });
    }
    // Checking the button now fires its toggled handler once, which sets the arrow cursor on the
    // view at startup.
    action("btnNormal")->setChecked(true);
}

void TPLOTRAF::createMenus() {
    auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* n : names) menu->addAction(action(n));
    };
    // Menus are made with empty titles; setTexts gives them their language texts each time the
    // window shows.
    mFile_ = menuBar()->addMenu(QString());
    add(mFile_, {"mnLoad1", "mnSave1", "mnSaveAs1", "mnClose", "mnPageSetup1", "mnPrint1", "mnPrintSetup1"});
    mFile_->addSeparator();
    add(mFile_, {"mnQuit1"});
    mEdit_ = menuBar()->addMenu(QString());
    add(mEdit_, {"Copytoclipboard1", "mnHeader1"});
    mFormat_ = menuBar()->addMenu(QString());
    add(mFormat_, {"mnColors", "mnPhisicalValues1", "mnRangeofValues1"});
    mGraph_ = menuBar()->addMenu(QString());
    add(mGraph_,
        {"mnChannels", "mnDutchstandard", "mnDissipationTest", "mnScale1", "mnTitle1", "Zerospikesreduction1"});
    mView_ = menuBar()->addMenu(QString());
    add(mView_, {"mnZoomOut1", "mnFullPage1", "mnZoomIn1", "Flags1"});
    mView_->addSeparator();
    // This submenu stays empty here: createToolbars fills it with one check per toolbar.
    mToolbars_ = mView_->addMenu(QString());
    mToolbars_->setObjectName(QStringLiteral("mnToolbars"));
    mAbout_ = menuBar()->addMenu(QString());
    add(mAbout_, {"mnAbout1", "Manual1"});
    mFile_->setObjectName(QStringLiteral("mnFile"));
    mEdit_->setObjectName(QStringLiteral("mnEdit"));
    mFormat_->setObjectName(QStringLiteral("mnFormat"));
    mGraph_->setObjectName(QStringLiteral("mnGraph"));
    mView_->setObjectName(QStringLiteral("mnView"));
    mAbout_->setObjectName(QStringLiteral("mnAboutMenu"));
}

void TPLOTRAF::createToolbars() {
    auto bar = [this](const char* name) {
        auto* t = new QToolBar(this);
        t->setObjectName(QString::fromLatin1(name));
        addToolBar(Qt::TopToolBarArea, t);
        return t;
    };
    ToolbarFile = bar("ToolbarFile");
    for (const char* n : {"AboutBtn", "BtnOpenKy", "btnCzytaj", "BtnZachowaj", "btnSetup", "btnPageSetup", "DrukujBtn"})
        ToolbarFile->addAction(action(n));
    ToolbarData = bar("ToolbarData");
    ToolbarData->addAction(action("HeaderBtn"));
    ToolbarGraf = bar("ToolbarGraf");
    Label1 = new QLabel(ToolbarGraf);
    Label1->setObjectName(QStringLiteral("Label1"));
    ToolbarGraf->addWidget(Label1);
    cmbSkala = new QComboBox(ToolbarGraf);
    cmbSkala->setObjectName(QStringLiteral("cmbSkala"));
    // An editable combo emits textActivated when an item is picked or typed text is confirmed with
    // Enter, not on each keystroke. So cmbSkalaChange runs once per confirmed scale.
    cmbSkala->setEditable(true);
    for (const char* s : {"10", "25", "50", "100", "150", "200", "500", "1000"})
        cmbSkala->addItem(QString::fromLatin1(s));
    cmbSkala->setEditText(QStringLiteral("100"));
    connect(cmbSkala, &QComboBox::textActivated, this, [this] { cmbSkalaChange(); });
    ToolbarGraf->addWidget(cmbSkala);
    for (const char* n : {"SkalaBtn", "btnZakresy", "TytulBtn", "WykresBtn"}) ToolbarGraf->addAction(action(n));
    ToolbarZomm = bar("ToolbarZomm");
    for (const char* n : {"ZomInBtn", "ZomOutBtn", "btnPrevPage", "btnNextPage", "SledzenieBtn"})
        ToolbarZomm->addAction(action(n));
    // The data-monitoring button is offered beside the page buttons; its spin shows while the line does.
    GoraDolBtn_ = new QSpinBox(ToolbarZomm);
    GoraDolBtn_->setObjectName(QStringLiteral("GoraDolBtn"));
    GoraDolBtn_->setRange(-1000000, 1000000);
    connect(GoraDolBtn_, &QSpinBox::valueChanged, this, [this](int v) {
        if (v > lastSpin_)
            GoraDolBtnUpClick();
        else if (v < lastSpin_)
            GoraDolBtnDownClick();
        lastSpin_ = v;
    });
    // A widget inside a toolbar is shown or hidden through the action addWidget returns, so
    // GoraDolAction_ is kept to toggle the spin box.
    GoraDolAction_ = ToolbarZomm->addWidget(GoraDolBtn_);
    GoraDolAction_->setVisible(false);
    ToolbarEdit = bar("ToolbarEdit");
    for (QAction* a : editModeButtons_->actions()) ToolbarEdit->addAction(a);
    ToolbarEdit->setVisible(false);
    // This order, File, Data, Graf, Zomm, Edit, is the index into Options.ToolbarShown and into
    // the offered flags of applyControls; the three must stay in step.
    toolbars_ = {ToolbarFile, ToolbarData, ToolbarGraf, ToolbarZomm, ToolbarEdit};
    for (std::size_t t = 0; t < toolbars_.size(); ++t) {
        auto* check = new QAction(this);
        check->setObjectName(QStringLiteral("mn") + toolbars_[t]->objectName());
        check->setCheckable(true);
        // t is captured by value, so each check writes its own ToolbarShown entry before the
        // visibility is re-applied.
        connect(check, &QAction::toggled, this, [this, t](bool on) {
            st_.Options.ToolbarShown[t] = on;
            applyControls();
        });
        toolbarChecks_[t] = check;
        mToolbars_->addAction(check);
    }
    MyszLbl = new QLabel(this);
    MyszLbl->setObjectName(QStringLiteral("MyszLbl"));
    MyszLbl->setVisible(false);
}

void TPLOTRAF::createPopups() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (const char* n : {"popEdytuj", "popSkasuj", "popKopiuj", "popWklej"}) PopupMenu1->addAction(action(n));
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(action("popDalej"));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->addAction(action("pop2Rezygnuj"));
    PopupMenu2->addAction(action("pop2Zatwierdz"));
    PopupMenu2->addSeparator();
    PopupMenu2->addAction(action("btnCofnij"));
    PopupMenu2->addSeparator();
    PopupMenu2->addAction(action("pop2Dalej"));
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    PopupMenu3->addAction(action("popPallisk"));
    PopupMenu3->addSeparator();
    PopupMenu3->addAction(action("popCancel"));
}

// Every visible text from the window's language table, in the table's order.
void TPLOTRAF::setTexts() {
    // f reads slot i of the LfMAIN table. Slot 50 is used twice: as the About button's text and as
    // the About menu's title.
    auto f = [](int slot) { return lng(T::LfMAIN[slot]); };
    setWindowTitle(f(0));
    ToolbarFile->setWindowTitle(f(1));
    auto hint = [this](const char* name, const QString& text) {
        QAction* a = action(name);
        a->setText(text);
        a->setToolTip(text);
    };
    hint("btnCzytaj", f(2));
    hint("BtnZachowaj", f(3));
    hint("btnSetup", f(4));
    hint("btnPageSetup", f(5));
    hint("DrukujBtn", f(6));
    ToolbarGraf->setWindowTitle(f(7));
    hint("SkalaBtn", f(8));
    hint("TytulBtn", f(9));
    hint("WykresBtn", f(10));
    Label1->setText(f(11));
    hint("btnZakresy", f(12));
    ToolbarZomm->setWindowTitle(f(13));
    hint("ZomOutBtn", f(14));
    hint("ZomInBtn", f(15));
    hint("SledzenieBtn", f(16));
    hint("btnPrevPage", f(17));
    hint("btnNextPage", f(18));
    ToolbarData->setWindowTitle(f(19));
    hint("HeaderBtn", f(20));
    ToolbarEdit->setWindowTitle(f(21));
    // The toolbars' names as their checks show them, a word each ("ToolbarEdit" reads "Toolbar Edit").
    static const QRegularExpression kWordStart(QStringLiteral("([a-z])([A-Z])"));
    for (std::size_t t = 0; t < toolbars_.size(); ++t) {
        const QString name = toolbars_[t]->windowTitle().replace(kWordStart, QStringLiteral("\\1 \\2"));
        toolbars_[t]->setWindowTitle(name);
        toolbarChecks_[t]->setText(name);
    }
    // The buttons the table has no text for.
    hint("AboutBtn", f(50));
    hint("BtnOpenKy", QStringLiteral("Keepsy"));

    mFile_->setTitle(f(22));
    // These eight items take slots 23 to 30, so the Edit menu starts at 31. Likewise the Graph
    // items take 39 to 44 and the View items 46 to 49.
    static const char* const kFileItems[] = {"mnLoad1",      "mnSave1",  "mnSaveAs1",     "mnClose",
                                             "mnPageSetup1", "mnPrint1", "mnPrintSetup1", "mnQuit1"};
    int slot = 23;
    for (const char* n : kFileItems) action(n)->setText(f(slot++));
    mEdit_->setTitle(f(31));
    action("Copytoclipboard1")->setText(f(32));
    action("mnHeader1")->setText(f(33));
    mFormat_->setTitle(f(34));
    action("mnColors")->setText(f(35));
    action("mnPhisicalValues1")->setText(f(36));
    action("mnRangeofValues1")->setText(f(37));
    mGraph_->setTitle(f(38));
    slot = 39;
    for (const char* n :
         {"mnChannels", "mnDutchstandard", "mnDissipationTest", "mnScale1", "mnTitle1", "Zerospikesreduction1"})
        action(n)->setText(f(slot++));
    mView_->setTitle(f(45));
    mToolbars_->setTitle(QStringLiteral("Toolbars"));
    slot = 46;
    for (const char* n : {"mnZoomOut1", "mnFullPage1", "mnZoomIn1", "Flags1"}) action(n)->setText(f(slot++));
    mAbout_->setTitle(f(50));
    action("Manual1")->setText(f(51));
    action("mnAbout1")->setText(f(52));
    slot = 53;
    for (const char* n : {"popEdytuj", "popSkasuj", "popKopiuj", "popWklej", "popDalej", "pop2Rezygnuj",
                          "pop2Zatwierdz", "btnCofnij", "pop2Dalej"})
        action(n)->setText(f(slot++));
    action("popPallisk")->setText(f(66));
    action("popCancel")->setText(f(67));
}

// ---------------------------------------------------------------------------------------------------
// Creation, showing, closing.

void TPLOTRAF::FormCreate(const QStringList& arguments) {
    // Only the first argument is used. It is kept as pending and opened from the paint callback,
    // not here.
    if (!arguments.isEmpty()) ms_.PendingFileName = arguments.first().toStdString();
    SetButtonsNoTest();
    // The default page setup is put in place before the settings load, so values saved in the
    // settings can replace it. The page size is set again after each of these startup steps.
    st_.Options.Page = drawing::TPageSetup();
    setPageSize();
    presentation::loadProgramSettings(st_);
    // This runs after the settings load, so the toolbar checks and visibility follow the loaded
    // ToolbarShown.
    showToolbarChoice();
    setPageSize();
    page_.resetPageWindow();
    setPageSize();
    GoraDolAction_->setVisible(false);
    ms_.MonitoringOn = false;
    setStatus(2, mainText(3) + QString::fromStdString(st_.ClassificationMethods.CurrentName(st_.Texts)));
    setStatus(1, mainText(4));
    setStatus(0, mainText(5));
    page_.createLogoBox();
    // ProgramDir is joined with no separator added, so it is expected to end with one.
    ms_.PalliskPath = st_.ProgramDir + "Pallisk.exe";
    // The view scale starts at 1.0 and is multiplied by a factor chosen from the primary screen's
    // width. With no primary screen it stays 1.0.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        ViewPage1->SetViewScale(ViewPage1->ViewScale() * startViewScaleFactor(screen->geometry().width()));
    ViewPage1->SetColor(drawing::qcolor(st_.Options.BackColour));

    Messages = registerProgramMessages();
    // The shared block's name, size, access and auto-open are all set before Loaded() is called.
    SharedData.SetSectionName(platform::localObjectName(QString::fromLatin1(kSharedSectionName)));
    SharedData.SetDataSize(kSharedSectionSize);
    SharedData.SetDesiredAccess(controls::TSharedDataAccess::acc_AllAccess);
    SharedData.SetAutoOpen(true);
    try {
        SharedData.Loaded();
    } catch (const std::exception&) {
        // The sample link reports a block it cannot write when it is used.
    }
}

void TPLOTRAF::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The texts are set on every show, not just the first.
    setTexts();
    if (!editView_) {
        // The edit modes draw on the page view once it shows.
        editView_ = std::make_unique<presentation::PageEditView>(*ViewPage1);
        editModes_.SetView(editView_.get());
    }
}

// closeAsked_ is true when the close comes from a command that has already asked. It is reset so
// that a later close from the window system asks again.
void TPLOTRAF::closeEvent(QCloseEvent* event) {
    // A window closed by the window system offers the open test as Quit does.
    if (!closeAsked_ && !askToSave(mainText(0), true)) {
        // Ignoring the event keeps the window open when the user cancels or the test could not be
        // saved.
        event->ignore();
        return;
    }
    closeAsked_ = false;
    QString settingsError;
    // A failure to write the settings is reported, but the close still goes ahead.
    if (!presentation::saveProgramSettings(st_, &settingsError))
        platform::prompter().warning(QStringLiteral("The settings cannot be saved.\n") + settingsError);
    if (ms_.MonitoringOn) page_.hideMonitoringWindow();
    server_->close();
    event->accept();
    // closed is emitted only after the settings are written and the server is shut.
    emit closed();
}

// ---------------------------------------------------------------------------------------------------
// Command states.

void TPLOTRAF::applyControls() {
    // Copies each field of controls_ onto its action or menu. Some fields set visibility and
    // others enabled state, and a hidden toolbar button is not disabled by being hidden.
    const MainControls& c = controls_;
    action("BtnZachowaj")->setEnabled(c.saveButton);
    mEdit_->menuAction()->setEnabled(c.editMenu);
    mGraph_->menuAction()->setEnabled(c.graphMenu);
    action("mnChannels")->setEnabled(c.internationalItem);
    action("mnDissipationTest")->setEnabled(c.dissipationItem);
    action("mnSave1")->setEnabled(c.saveItem);
    action("mnSaveAs1")->setEnabled(c.saveAsItem);
    action("mnScale1")->setEnabled(c.scaleItem);
    action("mnTitle1")->setEnabled(c.titleItem);
    mView_->menuAction()->setEnabled(c.viewMenu);
    action("btnPrevPage")->setEnabled(c.prevPageEnabled);
    action("btnNextPage")->setEnabled(c.nextPageEnabled);
    action("ZomOutBtn")->setVisible(c.zoomOutButton);
    action("ZomInBtn")->setVisible(c.zoomInButton);
    action("DrukujBtn")->setVisible(c.printButton);
    // Printing needs a page: without a graph chosen File > Print is off, as the button is hidden.
    action("DrukujBtn")->setEnabled(c.printButton);
    action("mnPrint1")->setEnabled(c.printButton);
    action("SkalaBtn")->setVisible(c.userScaleButton);
    action("TytulBtn")->setVisible(c.titleButton);
    action("btnPrevPage")->setVisible(c.prevPageButton);
    action("btnNextPage")->setVisible(c.nextPageButton);
    // A toolbar shows when the user has it shown and, for those of a test, while a test is open.
    const std::array<bool, presentation::kToolbarCount> offered{true, c.toolbarData, c.toolbarGraf, c.toolbarZomm,
                                                                true};
    for (std::size_t t = 0; t < toolbars_.size(); ++t)
        toolbars_[t]->setVisible(offered[t] && st_.Options.ToolbarShown[t]);
}

void TPLOTRAF::showToolbarChoice() {
    for (std::size_t t = 0; t < toolbars_.size(); ++t) {
        // Blocking signals stops each check's toggled handler from writing back to the settings
        // and calling applyControls once per toolbar. A single applyControls follows the loop.
        const QSignalBlocker quiet(toolbarChecks_[t]);
        toolbarChecks_[t]->setChecked(st_.Options.ToolbarShown[t]);
    }
    applyControls();
}

QMenu* TPLOTRAF::createPopupMenu() {
    // The menu is new on each call and belongs to the caller. Its checks are the same actions as
    // in the Toolbars submenu, so both show the same state, and the actions stay with the window
    // when the menu is deleted.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ToolbarsPopup"));
    for (QAction* check : toolbarChecks_) menu->addAction(check);
    return menu;
}

// Each of these command-state methods lets a plotra helper change controls_ and then applies the
// result to the widgets.
void TPLOTRAF::SetButtonsNoTest() {
    plotra::SetButtonsNoTest(controls_);
    applyControls();
}

void TPLOTRAF::SetButtonsAfterLoad() {
    plotra::SetButtonsAfterLoad(controls_, st_.DissipationTests.Count());
    applyControls();
}

void TPLOTRAF::SetButtonsGraphChosen() {
    plotra::SetButtonsGraphChosen(controls_);
    applyControls();
}

void TPLOTRAF::HidePageButtons() {
    plotra::HidePageButtons(controls_);
    applyControls();
}

void TPLOTRAF::UpdatePageButtons() {
    // The helper sets the page buttons from the page counters and returns the text shown in status
    // panel 1.
    const QString text = plotra::UpdatePageButtons(controls_, page_.counters(), pageTexts_);
    applyControls();
    setStatus(1, text);
}

// ---------------------------------------------------------------------------------------------------
// What a test load changes in the window.

void TPLOTRAF::ResetPageWindow() { page_.resetPageWindow(); }

void TPLOTRAF::FillTitleBlock() { presentation::FillTitleBlock(st_.TitleData, st_.CurrentSounding); }

void TPLOTRAF::ShowPageView() { ViewPage1->show(); }

void TPLOTRAF::SetStatusText(int field, const QString& text) { setStatus(field, text); }

void TPLOTRAF::ClearGraphType() {
    // Resets the graph type to 0 before a new test's page is built.
    ms_.GraphType = 0;
    ms_.DissipationView = false;  // a new test shows its graph page
}

// The counters passed in are ignored; the other overload reads them again from page_.
void TPLOTRAF::UpdatePageButtons(const presentation::PageCounters&) { UpdatePageButtons(); }

}  // namespace plotra
