/*
 * Builds the logger's main window in two columns: its own commands (product text, version label,
 * five buttons, the maker's contact panel) and the sibling product's four buttons above Panel3,
 * which shows only when that product is missing. Clicks go to MainMenu for the cone-table check,
 * presentation, cone database and sibling programs, or to MainWindowTasks for the memory read-out
 * and the test. Captions come from the LfMAIN and LuMAIN texts and are set in the constructor and
 * again on the first show, which also records the version. While a test window runs modally, a
 * close of the main window waits in closeAfterTest_ until that window has gone.
 */
#include "vardex/MainForm.h"

#include "recording/widgets/AboutForm.h"
#include "recording/widgets/NavButtonsWidget.h"
#include "recording/widgets/RecordingWindow.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Maker.h"
#include "recording/DisplayOptions.h"
#include "recording/LoggerSettings.h"
#include "conelink/ConeSession.h"
#include "vextor/VersionNumber.h"
#include "vextor/Vextor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace vardex {

namespace {
using lang::lng;
namespace T = lang::vardex;
using recording::TNavButton;

// A label that reports a click with the left button.
class ClickLabel : public QLabel {
public:
    explicit ClickLabel(QWidget* parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }
    std::function<void()> onClick;

protected:
    // A click counts only when the left button is released inside the label, so pressing and then
    // dragging out does nothing; the base handler runs first, and an unset onClick is skipped.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick) onClick();
    }
};
}  // namespace

TMainForm::TMainForm(MainWindowTasks& tasks, recording::ConeDbConnection& dm, QWidget* parent)
    : QMainWindow(parent), tasks_(tasks), menu_(dm) {
    setObjectName(QStringLiteral("MainForm"));
    // Allocated before any widget is made, right after the members are set.
    tasks_.allocateTestBuffers();
    auto* central = new QWidget(this);
    auto* root = new QHBoxLayout(central);

    auto* own = new QVBoxLayout;  // Panel1: the own commands and the product panel
    auto* product = new QLabel(lng(T::LfMAIN[8]), central);
    product->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: bold; color: navy"));
    own->addWidget(product);
    own->addWidget(new QLabel(lng(T::LfMAIN[7]), central));
    LMDSimpleLabel2 = new QLabel(central);
    LMDSimpleLabel2->setObjectName(QStringLiteral("LMDSimpleLabel2"));
    own->addWidget(LMDSimpleLabel2);
    // Each button is made without text, named and added to its column; applyCaptions gives it its
    // caption later.
    auto button = [&](QVBoxLayout* box, TNavButton*& b, const char* name) {
        b = new TNavButton(QString(), central);
        b->setObjectName(QString::fromLatin1(name));
        box->addWidget(b);
    };
    button(own, LMDSpeedButton2, "LMDSpeedButton2");
    button(own, LMDSpeedButton3, "LMDSpeedButton3");
    button(own, LMDSpeedButton4, "LMDSpeedButton4");
    button(own, LMDSpeedButton5, "LMDSpeedButton5");
    button(own, LMDSpeedButton6, "LMDSpeedButton6");

    // PanelFirma: the maker's contact texts and links.
    PanelFirma = new QWidget(central);
    PanelFirma->setObjectName(QStringLiteral("PanelFirma"));
    auto* firma = new QVBoxLayout(PanelFirma);
    auto text = [&](QLabel*& l, const char* name) {
        l = new QLabel(PanelFirma);
        l->setObjectName(QString::fromLatin1(name));
        firma->addWidget(l);
    };
    text(FirmaName, "FirmaName");
    FirmaName->setStyleSheet(QStringLiteral("font-weight: bold"));
    text(FirmaStreet, "FirmaStreet");
    text(FirmaTown, "FirmaTown");
    text(FirmaPhone, "FirmaPhone");
    // The click calls the member through a pointer-to-member with this captured; the label is a
    // child of PanelFirma inside the window, so it goes with the window and the capture stays
    // valid.
    auto link = [&](QLabel*& l, const char* name, void (TMainForm::*click)()) {
        auto* c = new ClickLabel(PanelFirma);
        c->setObjectName(QString::fromLatin1(name));
        c->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
        c->onClick = [this, click] { (this->*click)(); };
        firma->addWidget(c);
        l = c;
    };
    link(Label7, "Label7", &TMainForm::Label7Click);
    link(Label8, "Label8", &TMainForm::Label8Click);
    // Addresses from LuMAIN[3] and LuMAIN[4]; applyCaptions puts the maker's web or mail address
    // in place of an empty one.
    Label7Link = lng(T::LuMAIN[3]);
    Label8Link = lng(T::LuMAIN[4]);
    openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    own->addWidget(PanelFirma);

    own->addStretch(1);
    root->addLayout(own);

    auto* sibling = new QVBoxLayout;  // Panel: the sibling product's commands
    button(sibling, SoilBtn, "SoilBtn");
    button(sibling, CrossBtn, "CrossBtn");
    button(sibling, SDataBtn, "SDataBtn");
    button(sibling, PrManBtn, "PrManBtn");
    Panel3 = new QWidget(central);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* p3 = new QVBoxLayout(Panel3);
    p3->addWidget(new QLabel(lng(T::LfMAIN[21]), Panel3));
    auto* shellPro = new QLabel(QStringLiteral("<a href='#'>") + lng(T::LfMAIN[23]) + QStringLiteral("</a>"), Panel3);
    p3->addWidget(shellPro);
    p3->addWidget(new QLabel(lng(T::LfMAIN[22]), Panel3));
    sibling->addWidget(Panel3);
    sibling->addStretch(1);
    root->addLayout(sibling);
    setCentralWidget(central);

    // The sibling product: its buttons are enabled only when its interpretation program is there.
    menu_.readSibling(tasks_.sibling());
    const recording::NavButtonColors colors = recording::navButtonColors(tasks_.display());
    // Each look is changed in place (enabled from the sibling check, image 0, then the nav
    // colours) and setLook hands it back to its button.
    for (TNavButton* b : {SoilBtn, CrossBtn, SDataBtn, PrManBtn}) {
        b->look().enabled = menu_.siblingInstalled();
        b->look().imageIndex = 0;
    }
    // The opposite of the buttons: visible only when the interpretation program was not found.
    Panel3->setVisible(!menu_.siblingInstalled());
    for (TNavButton* b : {SoilBtn, CrossBtn, SDataBtn, PrManBtn})
        recording::setNavButtonsEnabled({&b->look()}, true, colors);
    for (TNavButton* b : {SoilBtn, CrossBtn, SDataBtn, PrManBtn}) b->setLook(b->look());

    connect(LMDSpeedButton2, &QPushButton::clicked, this, [this] {
        // The test's chain: the menu checks the cone table and then calls this, and tasks_.runTest
        // runs runPenetrationTest in the state's frame, which opens the test window.
        menu_.penetration([this] { tasks_.runTest([this] { runPenetrationTest(); }); });
    });
    connect(LMDSpeedButton3, &QPushButton::clicked, this, [this] { menu_.presentation(); });
    connect(LMDSpeedButton4, &QPushButton::clicked, this, [this] { tasks_.readOutMemory(this, deviceLink); });
    connect(LMDSpeedButton5, &QPushButton::clicked, this, [this] { menu_.coneDatabase(); });
    connect(LMDSpeedButton6, &QPushButton::clicked, this, &QWidget::close);
    connect(SoilBtn, &QPushButton::clicked, this,
            [this] { menu_.startSibling(QString::fromLatin1(kSiblingInterpretation)); });
    connect(CrossBtn, &QPushButton::clicked, this,
            [this] { menu_.startSibling(QString::fromLatin1(kSiblingCrossSection)); });
    connect(SDataBtn, &QPushButton::clicked, this,
            [this] { menu_.startSibling(QString::fromLatin1(kSiblingSampleDatabase)); });
    connect(PrManBtn, &QPushButton::clicked, this,
            [this] { menu_.startSibling(QString::fromLatin1(kSiblingProjectManager)); });
    connect(shellPro, &QLabel::linkActivated, this, [this] {
        // Panel3 shows when the interpretation program is missing, yet a folder may still have
        // been read; the shell starts only when there is one.
        if (!menu_.miravoFolder().isEmpty()) menu_.startSibling(QString::fromLatin1(kSiblingShell));
    });
    menu_.minimize = [this] { showMinimized(); };
    // Back as it was before the cone database program ran: maximised stays maximised.
    menu_.restore = [this] {
        // Only the minimized bit is cleared, so a window that was maximised comes back maximised.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    };
    menu_.quit = [] { QApplication::exit(0); };
    applyCaptions();
}

// Sets every visible text: LfMAIN[0] the title, 2 to 6 the own buttons, 11 to 16 the maker lines
// and link prefixes, 17 to 20 the sibling buttons; it runs twice, so each step must give the same
// result when repeated.
void TMainForm::applyCaptions() {
    setWindowTitle(lng(T::LfMAIN[0]));
    LMDSpeedButton2->setText(lng(T::LfMAIN[2]));
    LMDSpeedButton3->setText(lng(T::LfMAIN[3]));
    LMDSpeedButton4->setText(lng(T::LfMAIN[4]));
    LMDSpeedButton5->setText(lng(T::LfMAIN[5]));
    LMDSpeedButton6->setText(lng(T::LfMAIN[6]));
    // The maker's lines: the language's text, else the maker's own details; a line with neither is not
    // shown, nor is a link without an address.
    const auto makerLine = [](QLabel* label, const QString& text, const char* fallback) {
        // Example: an empty LfMAIN[14] with the empty fallback leaves the phone label empty, so it
        // is hidden.
        label->setText(text.isEmpty() ? QString::fromUtf8(fallback) : text);
        label->setVisible(!label->text().isEmpty());
    };
    makerLine(FirmaName, lng(T::LfMAIN[11]), platform::maker::kName);
    makerLine(FirmaStreet, lng(T::LfMAIN[12]), platform::maker::kStreet);
    makerLine(FirmaTown, lng(T::LfMAIN[13]), platform::maker::kTown);
    makerLine(FirmaPhone, lng(T::LfMAIN[14]), "");
    // Only an empty link is replaced, so a second call keeps the address chosen by the first; each
    // label shows its prefix followed by the address.
    if (Label7Link.isEmpty()) Label7Link = QString::fromLatin1(platform::maker::kWeb);
    if (Label8Link.isEmpty()) Label8Link = QString::fromLatin1(platform::maker::kMail);
    Label7->setText(lng(T::LfMAIN[15]) + Label7Link);
    Label8->setText(lng(T::LfMAIN[16]) + Label8Link);
    SoilBtn->setText(lng(T::LfMAIN[17]));
    CrossBtn->setText(lng(T::LfMAIN[18]));
    PrManBtn->setText(lng(T::LfMAIN[19]));
    SDataBtn->setText(lng(T::LfMAIN[20]));
    // Copies each button's text into its look, so the caption the look carries matches the button.
    for (TNavButton* b : {LMDSpeedButton2, LMDSpeedButton3, LMDSpeedButton4, LMDSpeedButton5, LMDSpeedButton6, SoilBtn,
                          CrossBtn, SDataBtn, PrManBtn})
        b->look().caption = b->text();
}

void TMainForm::Label7Click() {
    // addressUrl turns the stored text into a URL; an empty URL or an unset openUrl opens nothing.
    const QUrl url = recording::addressUrl(Label7Link);
    if (!url.isEmpty() && openUrl) openUrl(url);
}

void TMainForm::Label8Click() {
    const QUrl url = recording::addressUrl(Label8Link);
    if (!url.isEmpty() && openUrl) openUrl(url);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Everything below runs on the first show only; later shows, such as after a test window had
    // hidden the main window, stop here.
    if (shown_) return;
    shown_ = true;
    applyCaptions();
    const QString version = QString::fromLatin1(WersjaVARDEX());
    LMDSimpleLabel2->setText(version);
    tasks_.display().VersionText = version;
    // WersjaVARDEX goes to the label and the display settings, while the session's ProgramVersion
    // is parsed from WersjaVARDEX2.
    tasks_.session().ProgramVersion = vextor::ProgramVersionFromText(WersjaVARDEX2());
    QApplication::processEvents();
}

void TMainForm::runPenetrationTest() {
    // Set for the whole modal call, which is how closeEvent knows a test window is open.
    testWindowOpen_ = true;
    tasks_.showTestWindow(this, penetrationDialogs, deviceLink);
    testWindowOpen_ = false;
    // The program was closed while the test ran: it ends now that the test window has closed.
    if (closeAfterTest_) {
        closeAfterTest_ = false;
        // Queued with a zero timer instead of closing here, so the close runs from the event loop
        // after runTest and penetration have returned.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Closing the program while a test runs closes the test window first, which ends the test the
    // way its own close does (End with its confirmation, after any command under way); the program
    // ends once that window has gone.
    if (testWindowOpen_) {
        // The flag makes runPenetrationTest repeat the close once showTestWindow has returned.
        event->ignore();
        closeAfterTest_ = true;
        // The test window stays open when the user chose to try again what it could not write yet:
        // the program goes on then too.
        if (auto* form = findChild<recording::TRejForm*>(QString(), Qt::FindDirectChildrenOnly))
            if (!form->close() && !form->closesWhenIdle()) closeAfterTest_ = false;
        return;
    }
    // Outside a test the base handler decides, and closed() is emitted only when the close was
    // accepted.
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) emit closed();
}

}  // namespace vardex
