// The launcher's window offscreen: its captions, the centred panel, the real message box for a
// missing installer answered from the keyboard, and the window coming back when an installer ends.
#include "install/widgets/InstallWindow.h"
#include "TestSystems.h"

#include "platform/WidgetPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace install;

using install::testing::kLinux;

TEST(InstallWindow, CaptionsAndTheCentredPanel) {
    QTemporaryDir medium;
    Launcher launcher(medium.path(), kLinux);
    TfrmInstall window(launcher);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vardex install"));
    EXPECT_EQ(window.title->text(), QStringLiteral("Vardex ver. 5.22 installation software"));
    EXPECT_EQ(window.btnInstallVardex->text(), QStringLiteral("Install Vardex software"));
    EXPECT_EQ(window.btnInstallConeDrivers->text(), QStringLiteral("Install USB cone drivers"));
    EXPECT_EQ(window.AdvGlowButton1->text(), QStringLiteral("Close installation software"));
    EXPECT_EQ(window.webLink->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(window.mailLink->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(window.mailLink->text().contains(QStringLiteral("mailto:")));

    // Two sizes check that the panel is re-centred on resize, measured against the window's frame
    // size.
    window.resize(1001, 777);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.btnPanel->pos(), centredPanelPosition(window.frameGeometry().size(), window.btnPanel->size()));
    window.resize(640, 900);
    // Lets the resize be delivered before the panel is measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.btnPanel->pos(), centredPanelPosition(window.frameGeometry().size(), window.btnPanel->size()));

    // The close button hides the window.
    window.AdvGlowButton1->click();
    EXPECT_FALSE(window.isVisible());
}

TEST(InstallWindow, AMissingSetupIsShownInAMessageBoxThatEnterCloses) {
    // A real prompter shows a modal QMessageBox, so the click below blocks until the box is
    // closed.
    platform::WidgetPrompter prompter;
    platform::ScopedPrompter scoped(&prompter);
    QTemporaryDir medium;
    Launcher launcher(medium.path(), kLinux);
    TfrmInstall window(launcher);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QString shown;
    bool answered = false;
    // Polls for the modal box every 10 ms, up to 500 more tries, because it appears only once the
    // click has entered its modal loop. When found, it records the text and presses Return.
    std::function<void(int)> answer = [&](int triesLeft) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (triesLeft > 0) QTimer::singleShot(10, [&answer, triesLeft] { answer(triesLeft - 1); });
            return;
        }
        shown = box->text();
        QTest::keyClick(box, Qt::Key_Return);
        answered = true;
    };
    // Queued before the click, so it runs inside the box's event loop.
    QTimer::singleShot(0, [&answer] { answer(500); });
    window.btnInstallVardex->click();  // returns when the box is closed

    EXPECT_TRUE(answered);
    // The shown path is the medium's folder joined with Setup/setup, without ".exe".
    EXPECT_EQ(shown, QStringLiteral("File: ") + medium.path() + QStringLiteral("/Setup/setup not found"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // A failed start leaves the button usable.
    EXPECT_TRUE(window.btnInstallVardex->isEnabled());
}

TEST(InstallWindow, TheButtonsWaitForTheInstallerAndTheWindowComesBackWhenItEnds) {
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scoped(&prompter);
    QTemporaryDir medium;
    QDir().mkpath(medium.filePath(QStringLiteral("Setup")));
    QFile setup(medium.filePath(QStringLiteral("Setup/setup")));
    ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
    // The script runs in the Setup folder, so ../end is the end file made beside Setup below.
    setup.write("#!/bin/sh\nwhile [ ! -e ../end ]; do sleep 0.02; done\n");
    setup.close();
    setup.setPermissions(setup.permissions() | QFileDevice::ExeOwner);

    Launcher launcher(medium.path(), kLinux);
    TfrmInstall window(launcher);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.btnInstallVardex->click();
    // On failure, prints whatever the scripted prompter was asked to show.
    ASSERT_TRUE(launcher.installerRunning()) << prompter.shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(window.btnInstallVardex->isEnabled());
    EXPECT_FALSE(window.btnInstallConeDrivers->isEnabled());
    EXPECT_TRUE(window.AdvGlowButton1->isEnabled());

    // Minimised so the test can check that the installer's end restores the window.
    window.showMinimized();
    QSignalSpy ended(&launcher, &Launcher::installerEnded);
    QFile end(medium.filePath(QStringLiteral("end")));
    ASSERT_TRUE(end.open(QIODevice::WriteOnly));
    end.close();
    // Waits up to 10 s for installerEnded once the end file exists.
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.btnInstallVardex->isEnabled());
    EXPECT_TRUE(window.btnInstallConeDrivers->isEnabled());
}
