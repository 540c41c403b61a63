#include "PlotraMainWindow.h"

#include "PageCommands.h"

#include "plotra/FileFilters.h"
#include "plotra/ViewScale.h"

#include <ListDragController.h>
#include <controls/ExtViewPage.h>
#include <drawing/PainterCanvas.h>
#include <drawing/Shapes.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/IniFile.h>
#include <platform/LocalMessages.h>
#include <platform/Paths.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>
#include <platform/WidgetPrompter.h>
#include <presentation/PresentationState.h>
#include <presentation/files/TextLines.h>
#include <presentation/model/DerivedChannels.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <exception>

namespace T = lang::plotra;
using lang::lng;

namespace plotra {

namespace {

bool hasExtension(const QString& path) { return QFileInfo(path).fileName().contains(QLatin1Char('.')); }

}  // namespace

TPLOTRAF::TPLOTRAF(presentation::PresentationState& st, MainState& ms, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), st_(st), ms_(ms) {
    setObjectName(QStringLiteral("PLOTRAF"));
    ViewPage1 = new controls::TExtViewPage(this);
    ViewPage1->setObjectName(QStringLiteral("ViewPage1"));
    ViewPage1->SetMappingMode(controls::TMapMode::LO_METRIC);
    ViewPage1->SetViewScale(1.0);
    setCentralWidget(ViewPage1);
    ViewPage1->OnPaintPage = [this](QPainter& canvas, const QRect&) {
        // The screen's mapping is the one the mouse handlers convert with.
        Coordinates.ReadMapping(canvas.worldTransform());
        drawing::PainterCanvas page(canvas);
        PaintPage(page);
    };
    ViewPage1->viewport()->setMouseTracking(true);

    createActions();
    createMenus();
    createToolbars();
    createPopups();
    pageCommands_ = new PageCommands(*this, st_, ms_);
    for (int i = 0; i < 4; ++i) {
        static constexpr int kWidths[4] = {100, 75, 180, 200};
        panels_[std::size_t(i)] = new QLabel(this);
        panels_[std::size_t(i)]->setMinimumWidth(kWidths[i]);
        statusBar()->addWidget(panels_[std::size_t(i)]);
    }

    outside_ = new OutsidePrograms(this);
    // Dragging the user's objects; the page's own mouse handling (below) sees every event first.
    drag_ = new drawing::ListDragController(*ViewPage1, *st_.UserObjects, this);
    connect(drag_, &drawing::ListDragController::objectMoved, this, [this](const QRect&) { invalidate(); });
    ViewPage1->viewport()->installEventFilter(this);

    pageTexts_ = presentation::fillPageTextsFromLanguage();
    pieceOwner_ = connectPieces(pieces_, st_, ms_, *this);
    FormCreate(arguments);

    server_ = std::make_unique<platform::LocalMessageServer>();
    connect(server_.get(), &platform::LocalMessageServer::messageReceived, this,
            [this](const platform::LocalMessage& m, quint64) { onLocalMessage(m); });
    server_->listen(QString::fromLatin1(kMainWindowClass), QStringLiteral("Plotra"));
}

TPLOTRAF::~TPLOTRAF() {
    // The drag controller watches the view: it goes before the view does; the pieces before the window.
    delete drag_;
    drag_ = nullptr;
    pieceOwner_.reset();
}

QString TPLOTRAF::mainText(int slot) const { return lng(T::LuMAIN[slot]); }

QAction* TPLOTRAF::action(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

QString TPLOTRAF::statusText(int panel) const { return panels_[std::size_t(panel)]->text(); }

void TPLOTRAF::setStatus(int panel, const QString& text) { panels_[std::size_t(panel)]->setText(text); }

// ---------------------------------------------------------------------------------------------------
// Building the window.

void TPLOTRAF::createActions() {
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
    for (const Command& c : kCommands) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(c.name));
        if (c.handler) connect(a, &QAction::triggered, this, c.handler);
    }
    action("SledzenieBtn")->setCheckable(true);

    editModes_ = new QActionGroup(this);
    struct EditMode {
        const char* name;
        void (TPLOTRAF::*handler)();
    };
    static const EditMode kModes[] = {
        {"btnNormal", nullptr}, {"btnTekst", nullptr}, {"btnLamana", nullptr}, {"btnWielobok", nullptr}};
    for (const EditMode& m : kModes) {
        auto* a = new QAction(QString::fromLatin1(m.name), this);
        a->setObjectName(QString::fromLatin1(m.name));
        a->setCheckable(true);
        editModes_->addAction(a);
        // When a button goes down, the object being drawn is finished into the series list.
        connect(a, &QAction::toggled, this, [this, a](bool down) {
            if (!down) return;
            if (pieces_.FinishEditing && pieces_.Drawing && pieces_.Drawing())
                pieces_.FinishEditing(*st_.SeriesObjects);
            ViewPage1->viewport()->setCursor(a->objectName() == QLatin1String("btnNormal") ? Qt::ArrowCursor
                                                                                           : Qt::CrossCursor);
        });
    }
    action("btnNormal")->setChecked(true);
}

void TPLOTRAF::createMenus() {
    auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* n : names) menu->addAction(action(n));
    };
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
    GoraDolAction_ = ToolbarZomm->addWidget(GoraDolBtn_);
    GoraDolAction_->setVisible(false);
    ToolbarEdit = bar("ToolbarEdit");
    for (QAction* a : editModes_->actions()) ToolbarEdit->addAction(a);
    ToolbarEdit->setVisible(false);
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
    // The buttons the table has no text for.
    hint("AboutBtn", f(50));
    hint("BtnOpenKy", QStringLiteral("Keepsy"));

    mFile_->setTitle(f(22));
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
    if (!arguments.isEmpty()) ms_.PendingFileName = arguments.first().toStdString();
    SetButtonsNoTest();
    st_.Options.Page = drawing::TPageSetup();
    setPageSize();
    presentation::loadProgramSettings(st_);
    setPageSize();
    if (pieces_.ResetPageWindow) pieces_.ResetPageWindow();
    setPageSize();
    GoraDolAction_->setVisible(false);
    ms_.MonitoringOn = false;
    setStatus(2, mainText(3) + QString::fromStdString(st_.ClassificationMethods.CurrentName(st_.Texts)));
    setStatus(1, mainText(4));
    setStatus(0, mainText(5));
    if (pieces_.CreateLogoBox)
        pieces_.CreateLogoBox(st_.Options.Page.LeftMargin + 200, st_.Options.Page.BottomMargin + 100);
    ms_.PalliskPath = st_.ProgramDir + "Pallisk.exe";
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        ViewPage1->SetViewScale(ViewPage1->ViewScale() * startViewScaleFactor(screen->geometry().width()));
    ViewPage1->SetColor(drawing::qcolor(st_.Options.BackColour));

    Messages = registerProgramMessages();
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
    setTexts();
    if (pieces_.AttachEditView) pieces_.AttachEditView();
    schedulePendingOpen();
}

void TPLOTRAF::closeEvent(QCloseEvent* event) {
    // A window closed by the window system offers the open test as Quit does.
    if (!closeAsked_ && !askToSave(mainText(0), true)) {
        event->ignore();
        return;
    }
    closeAsked_ = false;
    QString settingsError;
    if (!presentation::saveProgramSettings(st_, &settingsError))
        platform::prompter().warning(QStringLiteral("The settings cannot be saved.\n") + settingsError);
    if (ms_.MonitoringOn && pieces_.HideMonitoringWindow) pieces_.HideMonitoringWindow();
    server_->close();
    event->accept();
    emit closed();
}

void TPLOTRAF::schedulePendingOpen() {
    if (pendingScheduled_ || ms_.PendingFileName.empty()) return;
    pendingScheduled_ = true;
    // The file is opened once the window has painted, outside the paint itself.
    QTimer::singleShot(0, this, [this] {
        pendingScheduled_ = false;
        if (isVisible()) openPending();
    });
}

void TPLOTRAF::afterLoad() {
    if (testOpen()) return;
    // A file that could not be read leaves no test: nothing of an earlier page stays on show.
    PageList.Clear();
    TitleList.Clear();
    GraphList.Clear();
    setStatus(0, mainText(5));
    SetButtonsNoTest();
    invalidate();
}

void TPLOTRAF::openPending() {
    if (ms_.PendingFileName.empty()) return;
    if (pieces_.OpenPendingFile) {
        pieces_.OpenPendingFile();
    } else if (pieces_.LoadTestFile && pieces_.DetectFileFormat) {
        const std::string name = ms_.PendingFileName;
        ms_.PendingFileName.clear();
        ms_.GraphType = 0;
        st_.DataDir = QFileInfo(QString::fromStdString(name)).absolutePath().toStdString() + "/";
        pieces_.LoadTestFile(pieces_.DetectFileFormat(name), name, true);
        st_.SeriesObjects->Clear();
        st_.UserObjects->Clear();
    }
    ms_.PendingFileName.clear();
    afterLoad();
}

void TPLOTRAF::onLocalMessage(const platform::LocalMessage& m) {
    if (m.message == platform::kCopyDataMessage) {
        WMCopyData(m.payload);
    } else if (m.message == platform::kActivateMessage) {
        showNormal();
        raise();
        activateWindow();
    }
}

void TPLOTRAF::WMCopyData(const QByteArray& data) {
    ms_.PendingFileName = fileNameFromCopyData(data);
    if (testOpen()) {
        if (platform::prompter().message(platform::MsgKind::Confirmation, QString(), mainText(16),
                                         platform::Buttons::YesNo) == platform::Answer::Yes &&
            pieces_.SaveTestFile)
            pieces_.SaveTestFile();
        CloseTest();
    }
    schedulePendingOpen();
}

// ---------------------------------------------------------------------------------------------------
// Command states.

void TPLOTRAF::applyControls() {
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
    action("SkalaBtn")->setVisible(c.userScaleButton);
    action("TytulBtn")->setVisible(c.titleButton);
    action("btnPrevPage")->setVisible(c.prevPageButton);
    action("btnNextPage")->setVisible(c.nextPageButton);
    ToolbarGraf->setVisible(c.toolbarGraf);
    ToolbarZomm->setVisible(c.toolbarZomm);
    ToolbarData->setVisible(c.toolbarData);
}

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
    if (!pieces_.Counters) return;
    const QString text = plotra::UpdatePageButtons(controls_, pieces_.Counters(), pageTexts_);
    applyControls();
    setStatus(1, text);
}

// ---------------------------------------------------------------------------------------------------
// The page.

bool TPLOTRAF::testOpen() const { return !st_.CurrentFileName.empty(); }

void TPLOTRAF::setPageSize() {
    ViewPage1->SetPageHeight(st_.Options.Page.PageHeight / 10);
    ViewPage1->SetPageWidth(st_.Options.Page.PageWidth / 10);
}

void TPLOTRAF::invalidate() { ViewPage1->viewport()->update(); }

void TPLOTRAF::invalidateLineStrip(int pageY) {
    const int y = ViewPage1->ConvertBackY(pageY);
    ViewPage1->viewport()->update(QRect(0, y - 2, ViewPage1->viewport()->width(), 5));
}

void TPLOTRAF::RebuildPage() {
    if (ms_.DissipationView) {
        if (pieces_.BuildDissipationPage) pieces_.BuildDissipationPage(ms_.SelectedDissipationTest, PageList);
    } else if (ms_.GraphType == 0) {
        buildInternationalPage();
    } else if (ms_.GraphType == 1) {
        PageList.Clear();
        GraphList.Clear();
        if (pieces_.BuildDutchPage) pieces_.BuildDutchPage(PageList);
    }
    // Every page carries the title block of the test, page and scale it shows now.
    if (testOpen() && pieces_.BuildTitleBlock) {
        pieces_.BuildTitleBlock(TitleList);
        if (pieces_.ShowLogo) pieces_.ShowLogo(true);
    }
    try {
        if (pieces_.MoveLogoBox) pieces_.MoveLogoBox();
    } catch (const std::exception&) {
        // The logo stays where it was.
    }
    invalidate();
}

void TPLOTRAF::buildInternationalPage() {
    if (!testOpen()) return;
    if (st_.Options.RecalcNeeded) {
        presentation::CalcCorrectedChannels(st_.CurrentSounding);
        presentation::CalcRfQc(st_.CurrentSounding);
    }
    if (st_.Options.ClassificationDone && ms_.Look.ColumnLayout) presentation::RunClassification(st_);
    PageList.Clear();
    GraphList.Clear();
    const drawing::TPageSetup& p = st_.Options.Page;
    auto frame = std::make_unique<drawing::TProstokat>(p.LeftMargin, p.BottomMargin, p.PageWidth - p.RightMargin,
                                                       p.PageHeight - p.TopMargin);
    frame->penWidth = 3;
    PageList.Add(std::move(frame));
    if (pieces_.BuildGraphPage) pieces_.BuildGraphPage(PageList);
    ms_.PageBuilt = true;
    st_.Options.RecalcNeeded = false;
}

void TPLOTRAF::PaintPage(drawing::TCanvas& canvas) {
    try {
        st_.SeriesObjects->Draw(canvas);
        PageList.Draw(canvas);
        TitleList.Draw(canvas);
        const drawing::TPageSetup& p = st_.Options.Page;
        canvas.pushClip(drawing::TRect{p.LeftMargin + 10, p.PageHeight - p.TopMargin - 10,
                                       p.PageWidth - p.RightMargin - 10, p.BottomMargin + 200});
        GraphList.Draw(canvas);
        canvas.popClip();
        st_.UserObjects->Draw(canvas);
        if (ms_.MonitoringOn && pieces_.DrawMonitoringLine) pieces_.DrawMonitoringLine(canvas, ms_.CursorY);
        if (pieces_.DrawLogo) pieces_.DrawLogo(canvas);
    } catch (const std::exception&) {
        // A failed paint leaves the page as it was; the caller goes on.
    }
}

void TPLOTRAF::recreateLogo() {
    if (pieces_.CreateLogoBox)
        pieces_.CreateLogoBox(st_.Options.Page.LeftMargin + 200, st_.Options.Page.BottomMargin + 100);
    try {
        if (pieces_.MoveLogoBox) pieces_.MoveLogoBox();
    } catch (const std::exception&) {}
    if (pieces_.ShowLogo) pieces_.ShowLogo(true);
}

void TPLOTRAF::CloseTest() {
    if (!testOpen()) return;
    PageList.Clear();
    st_.SeriesObjects->Clear();
    st_.UserObjects->Clear();
    TitleList.Clear();
    GraphList.Clear();
    st_.CurrentFileName.clear();
    setStatus(0, mainText(5));
    SetButtonsNoTest();
    invalidate();
}

void TPLOTRAF::ChooseGraphChannels() {
    // Without the channel dialog the stored channel choice stands; a cancelled dialog leaves the choice,
    // but the page shows the test now open.
    if (pieces_.GraphChannelsDialog && !pieces_.GraphChannelsDialog(this)) {
        if (ms_.PageBuilt) RebuildPage();
        return;
    }
    ms_.DissipationView = false;
    ms_.GraphType = 0;
    if (pieces_.ResetPageWindow) pieces_.ResetPageWindow();
    RebuildPage();
    setStatus(2, mainText(3) + QString::fromStdString(st_.ClassificationMethods.CurrentName(st_.Texts)));
    SetButtonsGraphChosen();
    UpdatePageButtons();
}

void TPLOTRAF::PrintPages() {
    if (!pieces_.StartPrint) return;
    const bool dissipation = ms_.DissipationView;
    const std::unique_ptr<PrintSession> job =
        pieces_.StartPrint(this, mainText(dissipation ? 12 : 10), mainText(dissipation ? 13 : 11));
    if (!job) return;
    // One job: every page from the first, as often as the copies the printer does not make itself.
    for (int round = 0; round < job->Rounds(); ++round) {
        if (pieces_.FirstPageWindow) pieces_.FirstPageWindow();
        do {
            RebuildPage();
            job->AddPage();
        } while (!dissipation && pieces_.NextPageWindow && pieces_.NextPageWindow());
    }
    UpdatePageButtons();
    invalidate();
}

// ---------------------------------------------------------------------------------------------------
// Commands.

bool TPLOTRAF::askToSave(const QString& question, bool withCancel) {
    if (!testOpen()) return true;
    const platform::Answer a =
        platform::prompter().message(platform::MsgKind::Confirmation, QString(), question,
                                     withCancel ? platform::Buttons::YesNoCancel : platform::Buttons::YesNo);
    if (a == platform::Answer::Cancel) return false;
    if (a == platform::Answer::Yes && pieces_.SaveTestFile) pieces_.SaveTestFile();
    return true;
}

void TPLOTRAF::mnLoad1Click() {
    ms_.GraphType = 0;
    if (!askToSave(mainText(6), true)) return;
    const QString filterText =
        pieces_.BuildOpenFilter ? platform::fromCp1250(pieces_.BuildOpenFilter()) : lng(T::LfMAIN[62]);
    const QStringList filters = fileDialogFilters(filterText);
    QFileDialog dialog(this, QString(), QString::fromStdString(st_.DataDir));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(filters);
    const int last = st_.Options.LastFilterIndex;
    if (last >= 1 && last <= filters.size()) dialog.selectNameFilter(filters[last - 1]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const int index = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    st_.Options.LastFilterIndex = index;
    const QString file = dialog.selectedFiles().first();
    st_.DataDir = QFileInfo(file).absolutePath().toStdString() + "/";
    const int code = pieces_.FormatFromFilterIndex ? pieces_.FormatFromFilterIndex(index)
                     : pieces_.DetectFileFormat    ? pieces_.DetectFileFormat(file.toStdString())
                                                   : 0;
    ms_.DissipationView = false;  // a new test shows its graph page
    if (pieces_.LoadTestFile) pieces_.LoadTestFile(code, file.toStdString(), true);
    st_.SeriesObjects->Clear();
    st_.UserObjects->Clear();
    afterLoad();
}

void TPLOTRAF::mnSave1Click() {
    if (pieces_.SaveTestFile) pieces_.SaveTestFile();
}

void TPLOTRAF::mnSaveAs1Click() {
    // The save dialog's own filter: it is never taken from the language table.
    static const QString kSaveFilter =
        QStringLiteral("CPTdata format (*.CPD)|*.CPD|GEF (*.GEF)|*.GEF|AGS (*.AGS)|*.AGS|[u=u+0.1 MPa] (*.CPT)|*.CPT");
    const QStringList filters = fileDialogFilters(kSaveFilter);
    QString preset = QString::fromStdString(st_.CurrentFileName);
    if (hasExtension(preset)) preset.chop(QFileInfo(preset).suffix().size() + 1);
    QFileDialog dialog(this, QString(), preset);
    dialog.setObjectName(QStringLiteral("SD1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString name = dialog.selectedFiles().first();
    const int index = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    static const char* const kExtensions[] = {"", ".CPD", ".GEF", ".AGS"};
    if (index >= 1 && index <= 3 && !hasExtension(name)) name += QString::fromLatin1(kExtensions[index]);
    switch (index) {
    case 1:
        st_.CurrentFileName = name.toStdString();
        setStatus(0, name);
        if (pieces_.SaveTestFile) pieces_.SaveTestFile();
        break;
    case 2:
        if (pieces_.ExportGef) pieces_.ExportGef(name.toStdString());
        break;
    case 3:
        if (pieces_.ExportAgs && !pieces_.ExportAgs(name.toStdString()))
            platform::prompter().message(platform::MsgKind::Information, QString(), mainText(7), platform::Buttons::Ok);
        break;
    case 4:
        if (pieces_.DetectFileFormat && pieces_.DetectFileFormat(st_.CurrentFileName) == 2 && pieces_.WriteCpt)
            pieces_.WriteCpt();
        break;
    default: break;
    }
}

void TPLOTRAF::mnCloseClick() {
    if (testOpen()) askToSave(mainText(16), false);
    CloseTest();
}

void TPLOTRAF::mnPageSetup1Click() {
    if (pieces_.PageSizeDialog) pieces_.PageSizeDialog(this);
    setPageSize();
    if (pieces_.ResetPageWindow) pieces_.ResetPageWindow();
    if (ms_.PageBuilt) {
        RebuildPage();
        if (pieces_.BuildTitleBlock) pieces_.BuildTitleBlock(TitleList);
        recreateLogo();
    }
    UpdatePageButtons();
    invalidate();
}

void TPLOTRAF::DrukujBtnClick() {
    if (pieces_.CopiesDialog && !pieces_.CopiesDialog(this)) return;
    PrintPages();
}

void TPLOTRAF::mnPrintSetup1Click() {
    if (pieces_.PrinterSetupDialog) pieces_.PrinterSetupDialog(this);
}

void TPLOTRAF::mnQuit1Click() {
    if (!askToSave(mainText(0), true)) return;
    closeAsked_ = true;
    close();
}

void TPLOTRAF::Copytoclipboard1Click() {
    RebuildPage();
    if (pieces_.CopyPageToClipboard) pieces_.CopyPageToClipboard();
}

void TPLOTRAF::mnHeader1Click() {
    if (!pieces_.HeaderDialog || !pieces_.HeaderDialog(this)) return;
    st_.Options.RecalcNeeded = true;
    presentation::TDaneSondowania& s = st_.CurrentSounding;
    const int samples = std::min(s.Count, presentation::kMaxSamples);
    auto zero = [&](int c) {
        if (float* v = s.channel(c)) std::fill(v, v + samples, 0.0f);
    };
    if (!platform::trimmed(s.WaterTable).empty()) {
        zero(presentation::ChannelHP);
        presentation::CalcHPAndDPPR(s);
    } else {
        zero(presentation::ChannelHP);
        zero(presentation::ChannelDPPR);
    }
    RebuildPage();
}

void TPLOTRAF::mnColorsClick() {
    if (pieces_.ColorsDialog) pieces_.ColorsDialog(this);
    ViewPage1->SetColor(drawing::qcolor(st_.Options.BackColour));
    if (ms_.PageBuilt) RebuildPage();
}

void TPLOTRAF::mnPhisicalValues1Click() {
    if (pieces_.UnitsDialog) pieces_.UnitsDialog(this);
    st_.Options.RecalcNeeded = true;
    RebuildPage();
}

void TPLOTRAF::mnRangeofValues1Click() {
    if (pieces_.RangeDialog && pieces_.RangeDialog(this) && ms_.PageBuilt) RebuildPage();
}

void TPLOTRAF::mnChannelsClick() { ChooseGraphChannels(); }

void TPLOTRAF::mnDutchstandardClick() {
    if (!pieces_.DutchOptionsDialog || !pieces_.DutchOptionsDialog(this)) return;
    ms_.DissipationView = false;
    ms_.GraphType = 1;
    RebuildPage();
}

void TPLOTRAF::WykresBtnClick() {
    if (ms_.GraphType == 0)
        ChooseGraphChannels();
    else if (ms_.GraphType == 1)
        mnDutchstandardClick();
}

void TPLOTRAF::mnDissipationTestClick() {
    const int index = pieces_.DissipationChoice ? pieces_.DissipationChoice(this) : 0;
    if (index <= 0) return;
    ms_.DissipationView = true;
    ms_.SelectedDissipationTest = index;
    GraphList.Clear();
    RebuildPage();
    HidePageButtons();
}

void TPLOTRAF::showScaleInCombo() {
    const QString scale = QString::number(ms_.Look.PageScale);
    if (cmbSkala->findText(scale) < 0) cmbSkala->addItem(scale);
    cmbSkala->setEditText(scale);
    cmbSkala->setEnabled(ms_.Look.UserScale);
}

void TPLOTRAF::mnScale1Click() {
    if (pieces_.ScaleDialog && pieces_.ScaleDialog(this)) {
        if (ms_.GraphType == 1 && pieces_.ResetPageWindow) pieces_.ResetPageWindow();
        RebuildPage();
        showScaleInCombo();
        UpdatePageButtons();
    }
    cmbSkala->setEnabled(ms_.Look.UserScale);
}

void TPLOTRAF::cmbSkalaChange() {
    const QString text = cmbSkala->currentText().trimmed();
    if (text == mainText(14)) {
        ms_.Look.UserScale = false;
    } else {
        bool ok = false;
        const int scale = text.toInt(&ok);
        if (!ok) return;  // not a number: nothing changes
        ms_.Look.PageScale = scale;
        ms_.Look.UserScale = true;
    }
    if (pieces_.ResetPageWindow) pieces_.ResetPageWindow();
    RebuildPage();
    UpdatePageButtons();
}

void TPLOTRAF::mnTitle1Click() {
    if (pieces_.TitleDialog && pieces_.TitleDialog(this) && pieces_.BuildTitleBlock) pieces_.BuildTitleBlock(TitleList);
    recreateLogo();
    invalidate();
}

void TPLOTRAF::Zerospikesreduction1Click() {
    if (!pieces_.ZeroReductionDialog || !pieces_.ZeroReductionDialog(this)) return;
    st_.Options.RecalcNeeded = true;
    RebuildPage();
}

void TPLOTRAF::mnZoomOut1Click() {
    ViewPage1->SetViewScale(zoomedOut(ViewPage1->ViewScale()));
    invalidate();
}

void TPLOTRAF::mnFullPage1Click() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ViewPage1->SetViewScale(fullPageScale(screen ? screen->geometry().width() : 1024));
    invalidate();
}

void TPLOTRAF::mnZoomIn1Click() {
    ViewPage1->SetViewScale(zoomedIn(ViewPage1->ViewScale()));
    invalidate();
}

void TPLOTRAF::Flags1Click() {
    if (pieces_.FlagsDialog && pieces_.FlagsDialog(this)) RebuildPage();
}

void TPLOTRAF::Manual1Click() {
    const ManualFile manual = findManual(st_.ProgramDir);
    if (manual.Path.isEmpty()) {
        platform::prompter().warning(manual.Problem);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(manual.Path)))
        platform::prompter().warning(QStringLiteral("No program opens the manual %1.").arg(manual.Path));
}

void TPLOTRAF::AboutBtnClick() {
    if (pieces_.AboutDialog) pieces_.AboutDialog(this);
}

void TPLOTRAF::btnPrevPageClick() {
    if (pieces_.PreviousPageWindow) pieces_.PreviousPageWindow();
    RebuildPage();
    UpdatePageButtons();
}

void TPLOTRAF::btnNextPageClick() {
    if (pieces_.NextPageWindow) pieces_.NextPageWindow();
    RebuildPage();
    UpdatePageButtons();
}

void TPLOTRAF::SledzenieBtnClick() {
    QAction* button = action("SledzenieBtn");
    if (!ms_.MonitoringOn) {
        button->setChecked(true);
        ms_.MonitoringOn = true;
        GoraDolAction_->setVisible(true);
        ViewPage1->viewport()->setCursor(Qt::CrossCursor);
        if (pieces_.ShowMonitoringWindow) pieces_.ShowMonitoringWindow(this);
    } else {
        button->setChecked(false);
        ms_.MonitoringOn = false;
        GoraDolAction_->setVisible(false);
        if (pieces_.HideMonitoringWindow) pieces_.HideMonitoringWindow();
        ViewPage1->viewport()->setCursor(Qt::ArrowCursor);
        invalidateLineStrip(ms_.CursorY);
    }
}

void TPLOTRAF::GoraDolBtnDownClick() {
    invalidateLineStrip(ms_.CursorY);
    --ms_.CursorY;
    invalidateLineStrip(ms_.CursorY);
}

void TPLOTRAF::GoraDolBtnUpClick() {
    invalidateLineStrip(ms_.CursorY);
    ++ms_.CursorY;
    invalidateLineStrip(ms_.CursorY);
}

void TPLOTRAF::popEdytujClick() {
    if (pieces_.EditSelected && pieces_.EditSelected(this, pageCommands_->pickedList())) invalidate();
}

void TPLOTRAF::popSkasujClick() {
    const QRect area = pageCommands_->pickedList().DeleteSelected(
        pieces_.ConfirmDelete ? drawing::ConfirmDelete(pieces_.ConfirmDelete) : drawing::ConfirmDelete());
    if (!area.isEmpty()) invalidate();
}

void TPLOTRAF::popKopiujClick() {
    const drawing::TObiektRysowany* selected = st_.UserObjects->GetItem(st_.UserObjects->SelectedIndex());
    if (selected && pieces_.CopyObject) pieces_.CopyObject(*selected);
}

void TPLOTRAF::popWklejClick() {
    if (pieces_.PasteObject) pieces_.PasteObject(*st_.UserObjects);
    invalidate();
}

void TPLOTRAF::pop2RezygnujClick() {
    if (pieces_.AbortEditing) pieces_.AbortEditing();
    invalidate();
}

void TPLOTRAF::pop2ZatwierdzClick() {
    if (pieces_.FinishEditing) pieces_.FinishEditing(*st_.SeriesObjects);
    invalidate();
}

void TPLOTRAF::btnCofnijClick() {
    if (pieces_.CancelLastPoint) pieces_.CancelLastPoint();
}

void TPLOTRAF::popPalliskClick() {
    auto* block = static_cast<char*>(SharedData.Data());
    const OutsidePrograms::SampleLink r =
        outside_->sendSampleReference(QString::fromStdString(ms_.PalliskPath), st_.CurrentFileName, ms_.ChosenSample,
                                      block, block ? SharedData.DataSize() : 0, Messages.BazaDanych);
    switch (r) {
    case OutsidePrograms::SampleLink::NoSampleProgram: platform::prompter().warning(mainText(17)); break;
    case OutsidePrograms::SampleLink::NoSampleFile: platform::prompter().warning(mainText(18)); break;
    case OutsidePrograms::SampleLink::NotWritten:
        platform::prompter().message(platform::MsgKind::Information, QString(), mainText(19), platform::Buttons::Ok);
        break;
    case OutsidePrograms::SampleLink::Sent: break;
    }
}

void TPLOTRAF::BtnOpenKyClick() {
    // Nothing is closed for a browser that cannot come.
    if (const QString missing = outside_->missingTestBrowser(QString::fromStdString(st_.ProgramDir));
        !missing.isEmpty()) {
        platform::prompter().warning(missing);
        return;
    }
    mnCloseClick();
    outside_->raiseOrStartTestBrowser(QString::fromStdString(st_.ProgramDir));
}

// ---------------------------------------------------------------------------------------------------
// The mouse on the page.

bool TPLOTRAF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ViewPage1->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            mouseMoveOnPage(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonPress) {
            const auto* e = static_cast<QMouseEvent*>(event);
            return mousePressOnPage(e->position().toPoint(), e->button());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TPLOTRAF::mouseMoveOnPage(QPoint p) {
    if (pieces_.Drawing && pieces_.Drawing() && pieces_.RubberBand) pieces_.RubberBand(p);
    if ((p.x() < 4 || p.y() < 4) && pieces_.EndRubberBand) pieces_.EndRubberBand();
    const int x = ViewPage1->ConvertX(p.x()) / 10;
    const int y = ViewPage1->ConvertY(p.y()) / 10;
    MyszLbl->setText(QString::asprintf("X = %7d, Y = %7d", x, y));
}

// True when the press is taken here (it then does not start a drag).
bool TPLOTRAF::mousePressOnPage(QPoint p, Qt::MouseButton button) {
    try {
        const int px = ViewPage1->ConvertX(p.x());
        const int py = ViewPage1->ConvertY(p.y());
        if (ms_.MonitoringOn) {
            invalidateLineStrip(ms_.CursorY);
            ms_.CursorX = px;
            ms_.CursorY = py;
            invalidateLineStrip(ms_.CursorY);
            return true;
        }
        if (button == Qt::LeftButton) {
            int mode = 0;
            if (action("btnTekst")->isChecked()) mode = 6;
            if (action("btnLamana")->isChecked()) mode = 15;
            if (action("btnWielobok")->isChecked()) mode = 16;
            if (mode == 0) return false;  // the drag controller takes it
            if (pieces_.EditClick) pieces_.EditClick(p, mode == 6 ? *st_.UserObjects : *st_.SeriesObjects, mode);
            invalidate();
            return true;
        }
        if (button != Qt::RightButton) return false;
        if (pieces_.EndRubberBand) pieces_.EndRubberBand();
        if (pieces_.Drawing && pieces_.Drawing()) {
            popupAt(PopupMenu2, p);
            return true;
        }
        for (const char* n : {"popEdytuj", "popSkasuj", "popKopiuj"}) action(n)->setEnabled(false);
        action("popWklej")->setEnabled(pieces_.ObjectCopied && pieces_.ObjectCopied());
        if (const drawing::TListaRysowana* list = pageCommands_->pick(px, py, Coordinates)) {
            for (const char* n : {"popEdytuj", "popSkasuj"}) action(n)->setEnabled(true);
            // The object clipboard takes the user's texts and lines.
            action("popKopiuj")->setEnabled(list == st_.UserObjects.get());
            action("popWklej")->setEnabled(false);
            popupAt(PopupMenu1, p);
            return true;
        }
        ms_.CursorX = px;
        ms_.CursorY = py;
        // The depth at the clicked height, where the page shows depths there.
        if (pieces_.DepthAtPageY)
            if (const std::optional<double> depth = pieces_.DepthAtPageY(py)) ms_.CursorDepth = *depth;
        int sample = -1;
        try {
            sample = st_.SoilColumn.Samples.FindByDepth(ms_.CursorDepth);
        } catch (const std::exception&) {
            sample = -1;
        }
        ms_.ChosenSample = sample;
        popupAt(sample == -1 ? PopupMenu1 : PopupMenu3, p);
    } catch (const std::exception&) {
        // The page stays as it was.
    }
    return true;
}

void TPLOTRAF::popupAt(QMenu* menu, QPoint viewPixel) {
    menu->popup(ViewPage1->viewport()->mapToGlobal(viewPixel + QPoint(0, 10)));
}

}  // namespace plotra
