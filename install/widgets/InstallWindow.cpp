/*
 * Builds the installer's main window from a framed panel that holds a title, two clickable maker
 * links, the maker's address and three buttons. The panel is placed by hand rather than by a
 * window layout. The two install buttons forward to the shared launcher, and the close button
 * closes the window. The launcher drives the window back: its running state turns the install
 * buttons on and off, and the end of an installer brings the window to the front. Each resize
 * re-centres the panel.
 */
#include "install/widgets/InstallWindow.h"

#include "platform/Maker.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace install {

namespace {

// The maker's links and address.
constexpr const char* kMakerWeb = platform::maker::kWeb;
constexpr const char* kMakerMail = platform::maker::kMail;

// Wraps the escaped URL and text in an anchor. Rich text is needed for the anchor to render, and
// external opening makes a click hand the URL to the desktop instead of only emitting a signal.
QLabel* linkLabel(const QString& text, const QString& url, QWidget* parent) {
    auto* label =
        new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()), parent);
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(true);
    label->setCursor(Qt::PointingHandCursor);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TfrmInstall::TfrmInstall(Launcher& launcher, QWidget* parent) : QWidget(parent), launcher_(launcher) {
    setObjectName(QStringLiteral("frmInstall"));
    setWindowTitle(QStringLiteral("Vardex install"));

    btnPanel = new QFrame(this);
    btnPanel->setObjectName(QStringLiteral("btnPanel"));
    btnPanel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(btnPanel);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);

    // TERRAVA_VERSION is pasted between two literals, so it must expand to a string literal.
    title = new QLabel(QStringLiteral("Vardex ver. " TERRAVA_VERSION " installation software"), btnPanel);
    QFont big = title->font();
    // The title is six points above the label's default font, so a 9-point default becomes 15.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    webLink = linkLabel(QString::fromLatin1(kMakerWeb), QString::fromLatin1(kMakerWeb), btnPanel);
    webLink->setObjectName(QStringLiteral("JvLabel2"));
    // The mail link's target gets a mailto: prefix, while its shown text stays the bare address.
    mailLink = linkLabel(QString::fromLatin1(kMakerMail), QStringLiteral("mailto:") + QString::fromLatin1(kMakerMail),
                         btnPanel);
    mailLink->setObjectName(QStringLiteral("JvLabel3"));
    address = new QLabel(QString::fromLatin1(platform::maker::kName) + QLatin1Char('\n') +
                             QString::fromLatin1(platform::maker::kStreet) + QLatin1Char('\n') +
                             QString::fromLatin1(platform::maker::kTown),
                         btnPanel);
    address->setAlignment(Qt::AlignCenter);
    layout->addWidget(webLink);
    layout->addWidget(mailLink);
    layout->addWidget(address);

    // Each call appends a button to the panel's layout, so the buttons stack below the address in
    // call order, each at least 40 pixels high.
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), btnPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(40);
        layout->addWidget(b);
        return b;
    };
    btnInstallVardex = button("btnInstallVardex", "Install Vardex software");
    btnInstallConeDrivers = button("btnInstallConeDrivers", "Install USB cone drivers");
    AdvGlowButton1 = button("AdvGlowButton1", "Close installation software");
    // The panel sits in no window layout, so it must size itself from its own layout here;
    // centrePanel reads this size.
    btnPanel->adjustSize();

    connect(btnInstallVardex, &QPushButton::clicked, &launcher_, [this] { launcher_.installSoftware(); });
    connect(btnInstallConeDrivers, &QPushButton::clicked, &launcher_, [this] { launcher_.installConeDrivers(); });
    connect(AdvGlowButton1, &QPushButton::clicked, this, &QWidget::close);
    // One installer at a time: the install buttons wait while one runs.
    connect(&launcher_, &Launcher::runningChanged, this, [this](bool running) {
        btnInstallVardex->setEnabled(!running);
        btnInstallConeDrivers->setEnabled(!running);
    });
    connect(&launcher_, &Launcher::installerEnded, this, &TfrmInstall::comeToFront);
}

void TfrmInstall::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    centrePanel();
}

// Passes the window's frame size and the panel's size to centredPanelPosition and moves the panel
// to the point it returns.
void TfrmInstall::centrePanel() { btnPanel->move(centredPanelPosition(frameGeometry().size(), btnPanel->size())); }

void TfrmInstall::comeToFront() {
    // A minimized window stays minimized after show(), so the minimized bit is cleared and the
    // active bit set first; other state bits, such as maximized, are kept.
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

}  // namespace install
