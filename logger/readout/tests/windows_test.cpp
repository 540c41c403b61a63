// The read-out windows offscreen: the memory wizard stepped through with the simulated cone, its
// Skip dump and Back rules, the Synchronization window and the Select mode of read window's state.
#include "ReadoutTestSupport.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Cp1250.h"
#include "platform/IniFile.h"
#include "platform/PortMap.h"
#include "readout/widgets/MemorySynchWizard.h"
#include "readout/widgets/SelectReadWindow.h"
#include "readout/widgets/InterfaceSyncWindow.h"
#include "recording/widgets/FocusCaptions.h"
#include "simcone/SimCone.h"
#include "simcone/SimMemory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <functional>
#include <memory>

namespace readout {
namespace {

class WindowsTest : public testing::ReadoutFixture {
protected:
    // Base setup runs first. The quiet clock then replaces the platform clock, and the empty port
    // map makes any port search find nothing until a test installs its own map of simulated cones.
    void SetUp() override {
        ReadoutFixture::SetUp();
        platform::setClock(&clock);
        simcone::installPortMap({});
    }
    // Cones are unwatched before the clock is detached. The global clock and port map are then
    // cleared, so the next test starts with none of this test's devices. The base teardown runs
    // last.
    void TearDown() override {
        clock.unwatchAll();
        platform::setClock(nullptr);
        platform::setPortMap(nullptr);
        ReadoutFixture::TearDown();
    }
    // Answers the next modal dialog that opens with `answer`.
    void whenModal(std::function<void(QWidget*)> answer) {
        // The timer polls every 5 ms because the caller opens the dialog with a blocking exec, and
        // the timer keeps firing inside that dialog's event loop. It has no parent and frees
        // itself with deleteLater once it has answered.
        auto* t = new QTimer;
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, [t, answer] {
            // A modal wizard can be the active modal widget, so wizards are passed over and only a
            // dialog opened on top is answered. Stopping before calling answer means a second
            // modal opened by answer is not caught by this same timer.
            if (QWidget* w = QApplication::activeModalWidget(); w && !qobject_cast<QWizard*>(w)) {
                t->stop();
                t->deleteLater();
                answer(w);
            }
        });
        t->start();
    }
    // A memory cone on COM5 whose memory holds the fixture dump.
    struct MemoryCone {
        // The memory is constructed from the cone, so the cone must stay declared first: member
        // order fixes construction order.
        simcone::SimCone cone{simcone::DeviceKind::UsbMemoryCone};
        simcone::SimMemory memory{cone, simcone::MemoryFraming::MemoryCone};
    };
    // The cone is returned on the heap so it keeps a fixed address. The clock watches it through a
    // pointer, and the port map names its slave path.
    std::unique_ptr<MemoryCone> memoryConeOnCom5();
    // "Skip dump" answered with "ORVA cone".
    void skipAsOrvaCone(TfrmMemorySynch& w) {
        // OK must start disabled because the test's ini holds no stored cone type of 0 or 1 to
        // preselect. Checking ORVA enables it. btnSkipClick opens the dialog with exec, so the
        // answer is queued before the call.
        whenModal([](QWidget* dialog) {
            auto* select = static_cast<TfrmSelectConeType*>(dialog);
            EXPECT_FALSE(select->OkBtn->isEnabled());
            select->orva->setChecked(true);
            select->OkBtn->click();
        });
        w.btnSkipClick();
    }
    // Installed as the platform clock in SetUp. Each simulated cone is attached with watch and
    // detached in TearDown.
    simcone::QuietClock clock;
};

// The fixture's first and last lines are dropped because the simulated cone sends its own serial
// line and adds the end line "B". The fixture must therefore hold at least those two lines. A
// failed read is reported through EXPECT_TRUE.
std::vector<std::string> memoryOfFixture() {
    std::vector<std::string> lines;
    EXPECT_TRUE(readLines(QString::fromStdString(testing::fixturePath("memory/dump.txt")), lines));
    lines.erase(lines.begin());  // the serial line: the cone sends its own
    lines.pop_back();            // the end line "B": the cone adds it
    return lines;
}

// The map sends COM5 to the new cone's slave path and replaces SetUp's empty map. A search over
// all ports can then find it only on port 5, which is why Step2's subtitle ends with 5.
std::unique_ptr<WindowsTest::MemoryCone> WindowsTest::memoryConeOnCom5() {
    auto m = std::make_unique<MemoryCone>();
    m->cone.serial = 123456;
    simcone::installPortMap({{5, m->cone.slavePath()}});
    clock.watch(&m->cone);
    m->memory.memory = memoryOfFixture();
    return m;
}

// Runs the whole wizard: a search over all ports, a dump from the simulated cone, a rebuild of the
// fixture test T1 into T1_m.cpt, and the settings saved on close.
TEST_F(WindowsTest, WizardDumpsAndRebuildsAndKeepsItsStepRules) {
    const auto cone = memoryConeOnCom5();
    const QString folder = path(QStringLiteral("tests"));
    testing::copyFixtureFolder("memory", folder);
    // With the copied dump.txt removed, the only dump available is the one the wizard reads from
    // the cone.
    QFile::remove(folder + QStringLiteral("/dump.txt"));

    TfrmMemorySynch w(readOutParts(), parts().dissipation, parts().measurements, dm());
    int syncs = 0;
    // The clock step only counts its calls. It must run exactly once, on Next from the dump step,
    // which the check of syncs at Step3 shows.
    w.logic().synchronizeClock = [&syncs] {
        ++syncs;
        return conelink::SyncOutcome::Synchronized;
    };
    // The database lookup is replaced by one that always finds nothing, so the run needs no
    // database rows.
    w.lookup = [](int, double, double, QString&) { return std::optional<ClockSyncPair>(); };
    w.show();
    // Every progress bar shows as a bar from the start: at its minimum, with its percentage.
    for (QProgressBar* bar : {w.pg1, w.pg2, w.pg3, w.pg4, w.pgErase}) {
        EXPECT_EQ(bar->value(), bar->minimum());
        EXPECT_EQ(bar->text(), QStringLiteral("0%"));
    }
    // Skip dump is CustomButton1. It hides once Next succeeds from any page up to Step3, and it
    // shows again when Back reaches Step1 or the welcome page.
    QAbstractButton* skip = w.button(QWizard::CustomButton1);
    ASSERT_EQ(w.currentId(), TfrmMemorySynch::Welcome);
    w.next();
    EXPECT_EQ(w.currentId(), TfrmMemorySynch::Step1);
    EXPECT_TRUE(skip->isHidden());
    // Back from Step1 lands on the welcome page, which is at or before Step1, so backClick shows
    // Skip dump again.
    w.button(QWizard::BackButton)->click();
    EXPECT_FALSE(skip->isHidden());
    w.next();
    w.rbSearchAll->setChecked(true);
    w.next();
    ASSERT_EQ(w.currentId(), TfrmMemorySynch::Step2);
    EXPECT_EQ(w.page(TfrmMemorySynch::Step2)->subTitle(),
              QStringLiteral("Press Next button to start dumping using cone conected on COM5"));
    // enableStates enables Erase only while the driver is connected and w_.ConeKind is 2, so this
    // shows the port opened by the search is still open.
    EXPECT_TRUE(w.btnErase->isEnabled());
    w.next();
    ASSERT_EQ(w.currentId(), TfrmMemorySynch::Step3);
    EXPECT_EQ(syncs, 1);
    w.rbFolderSelect->setChecked(true);
    w.edDirectory->setText(folder);
    w.next();
    ASSERT_EQ(w.currentId(), TfrmMemorySynch::Step4);
    // This run made a dump, so Step3 enabled and checked the default dump choice.
    EXPECT_TRUE(w.rbDefaultDump->isChecked());
    w.next();
    ASSERT_EQ(w.currentId(), TfrmMemorySynch::Step5);
    // One line for the single test file T1, then the completion line.
    ASSERT_EQ(w.lbStatus->count(), 2);
    EXPECT_TRUE(w.lbStatus->item(0)->text().startsWith(folder + QStringLiteral("/T1.cpt")));
    EXPECT_EQ(w.lbStatus->item(1)->text(), QStringLiteral("Synchronization completed"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/T1_m.cpt")));
    // accept goes through done, which saves the settings to the ini file and sets the tag to 0.
    w.accept();
    EXPECT_EQ(w.Tag(), 0);
    // The choices are kept for the next time.
    const WizardSettings kept = ReadWizardSettings(parts().session.IniFileName);
    EXPECT_EQ(QString::fromStdString(kept.folderPath), folder);
    EXPECT_FALSE(kept.manualPort);
}

TEST_F(WindowsTest, BackLeavesTheDumpStepOnlyWhileNothingIsDumped) {
    const auto cone = memoryConeOnCom5();

    TfrmMemorySynch w(readOutParts(), parts().dissipation, parts().measurements, dm());
    w.logic().synchronizeClock = [] { return conelink::SyncOutcome::Synchronized; };
    w.show();
    QAbstractButton* back = w.button(QWizard::BackButton);
    QAbstractButton* skip = w.button(QWizard::CustomButton1);
    w.next();
    w.rbSearchAll->setChecked(true);
    w.next();
    ASSERT_EQ(w.currentId(), TfrmMemorySynch::Step2);
    EXPECT_TRUE(skip->isHidden());
    // Before a dump Back returns to the search and offers "Skip dump" again.
    back->click();
    EXPECT_EQ(w.currentId(), TfrmMemorySynch::Step1);
    EXPECT_FALSE(skip->isHidden());
    w.next();
    ASSERT_EQ(w.currentId(), TfrmMemorySynch::Step2);
    w.next();
    ASSERT_EQ(w.currentId(), TfrmMemorySynch::Step3);
    // DumpDone is the flag backClick checks before leaving Step2.
    ASSERT_TRUE(w.logic().DumpDone);
    // From the file choice Back reaches the dump step, but a completed dump keeps it there.
    back->click();
    EXPECT_EQ(w.currentId(), TfrmMemorySynch::Step2);
    // The second Back is refused because the dump is done, and Skip dump stays hidden.
    back->click();
    EXPECT_EQ(w.currentId(), TfrmMemorySynch::Step2);
    EXPECT_TRUE(skip->isHidden());
    // The port was closed after the dump: a second Next fails without a message and counts as no dump,
    // so Back leads to the search again.
    const auto shown = prompter.shown.size();
    w.next();
    EXPECT_EQ(w.currentId(), TfrmMemorySynch::Step2);
    // The failed dump added no prompt.
    EXPECT_EQ(prompter.shown.size(), shown);
    EXPECT_FALSE(w.logic().DumpDone);
    back->click();
    EXPECT_EQ(w.currentId(), TfrmMemorySynch::Step1);
    EXPECT_FALSE(skip->isHidden());
    w.reject();
}

TEST_F(WindowsTest, BackFromTheFileChoiceAfterSkipDumpRunsTheSearchAgain) {
    TfrmMemorySynch w(readOutParts(), parts().dissipation, parts().measurements, dm());
    w.show();
    skipAsOrvaCone(w);
    ASSERT_EQ(w.currentId(), TfrmMemorySynch::Step3);
    w.button(QWizard::BackButton)->click();
    // Skipping goes from the welcome page straight to Step3, and back follows the visited pages,
    // so it lands on the welcome page. That is why the check is <= Step1.
    EXPECT_LE(w.currentId(), TfrmMemorySynch::Step1);
    EXPECT_FALSE(w.button(QWizard::CustomButton1)->isHidden());
    // Without a skip the search runs: no cone anywhere.
    while (w.currentId() < TfrmMemorySynch::Step1) w.next();
    w.rbSearchAll->setChecked(true);
    w.next();
    EXPECT_EQ(w.currentId(), TfrmMemorySynch::Step1);
    EXPECT_TRUE(prompter.shownTexts().contains(
        QStringLiteral("Cone or interface not found. Make sure that is propertly connected")));
    w.reject();
}

TEST_F(WindowsTest, SkipDumpWithAMemoryConeGoesToTheFileChoice) {
    TfrmMemorySynch w(readOutParts(), parts().dissipation, parts().measurements, dm());
    w.show();
    skipAsOrvaCone(w);
    EXPECT_EQ(w.currentId(), TfrmMemorySynch::Step3);
    EXPECT_TRUE(w.button(QWizard::CustomButton1)->isHidden());
    // The ORVA choice was stored as index 0.
    EXPECT_EQ(ReadLastSelectedConeType(parts().session.IniFileName), 0);
    // Without a dump of this window only a chosen dump file can be used.
    w.rbManualSelect->setChecked(true);
    // The list is filled directly rather than through the file dialog.
    w.lbFiles->addItem(QString::fromStdString(testing::fixturePath("memory/T1.cpt")));
    w.next();
    ASSERT_EQ(w.currentId(), TfrmMemorySynch::Step4);
    // No dump was made in this run, so Step3 disabled the default dump and forced the user dump.
    // With its path edit empty, Next from Step4 shows the prompt and stays.
    EXPECT_FALSE(w.rbDefaultDump->isEnabled());
    EXPECT_TRUE(w.rbUserDump->isChecked());
    w.next();
    EXPECT_EQ(w.currentId(), TfrmMemorySynch::Step4);
    EXPECT_TRUE(prompter.shownTexts().contains(QStringLiteral("Select dump file to load")));
    w.reject();
}

// An interface on COM2 ends the Step1 search with tag 'd' and a rejected wizard. RunBackupMemory
// reads that tag to open the select-read window afterwards.
TEST_F(WindowsTest, AnInterfaceOnlyClosesTheWizardForTheInterfaceReadOut) {
    simcone::SimCone cone(simcone::DeviceKind::Interface);
    simcone::installPortMap({{2, cone.slavePath()}});
    clock.watch(&cone);
    TfrmMemorySynch w(readOutParts(), parts().dissipation, parts().measurements, dm());
    w.show();
    w.next();
    w.rbSearchAll->setChecked(true);
    w.next();
    EXPECT_EQ(w.Tag(), 'd');
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(WindowsTest, SynchronizationWindowSearchesAndRebuilds) {
    const QString root = path(QStringLiteral("iface"));
    testing::copyFixtureFolder("interface", root);
    TSkora w(parts().session);
    // Synchronize waits for a successful search.
    EXPECT_FALSE(w.SynchroBtn->isEnabled());
    w.DumpFilePathE->setText(root + QStringLiteral("/dump.txt"));
    w.CPTFilesDirectoryE->setText(root + QStringLiteral("/tests"));
    EXPECT_TRUE(w.OKBtn->isEnabled());
    // Unchecking the box enables the memory folder edit. With that edit empty, searchEnabled
    // refuses, so Search is disabled.
    w.DumpFilesChBox->setChecked(false);
    EXPECT_TRUE(w.DumpFilesDirectoryE->isEnabled());
    EXPECT_FALSE(w.OKBtn->isEnabled());
    w.DumpFilesChBox->setChecked(true);
    w.OKBtn->click();
    // The dump holds two tests. The first, random number 00120007, matched exactly one file under
    // tests.
    ASSERT_EQ(w.CPTFilesInfo->topLevelItemCount(), 2);
    EXPECT_EQ(w.CPTFilesInfo->topLevelItem(0)->text(0), QStringLiteral("00120007"));
    EXPECT_EQ(w.CPTFilesInfo->topLevelItem(0)->text(1), QStringLiteral("1"));
    w.SynchroBtn->click();
    ASSERT_FALSE(prompter.shown.empty());
    // Both tests were rebuilt. The message begins with the completion line, two CRs and the count
    // 2/2.
    EXPECT_TRUE(prompter.shown.back().text.startsWith(QStringLiteral("Synchronization completed\r\r2/2")));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/tests/a/T7_m.cpt")));
}

// Only folder a is searched, so the second test (00120008) matches no file. The folder dialog then
// settles it in folder b.
TEST_F(WindowsTest, ATestWithoutItsFileIsSettledInAnotherFolder) {
    const QString root = path(QStringLiteral("iface"));
    testing::copyFixtureFolder("interface", root);
    TSkora w(parts().session);
    w.DumpFilePathE->setText(root + QStringLiteral("/dump.txt"));
    w.CPTFilesDirectoryE->setText(root + QStringLiteral("/tests/a"));
    w.OKBtn->click();
    ASSERT_EQ(w.CPTFilesInfo->topLevelItemCount(), 2);
    EXPECT_EQ(w.CPTFilesInfo->topLevelItem(1)->text(1), QStringLiteral("0"));
    w.CPTFilesInfo->setCurrentItem(w.CPTFilesInfo->topLevelItem(1));
    const QString other = root + QStringLiteral("/tests/b");
    QString before;
    whenModal([&before, other](QWidget* dialog) {
        auto* d = static_cast<TDirSelection*>(dialog);
        before = d->InfoLabel->text();
        EXPECT_FALSE(d->FindBtn->isEnabled());
        EXPECT_FALSE(d->Image1->isHidden());
        // A folder without the file keeps the picture; the one with it hides it.
        d->CPTFilesDirectoryE->setText(other + QStringLiteral("/../a"));
        d->FindBtn->click();
        EXPECT_FALSE(d->Image1->isHidden());
        EXPECT_FALSE(d->OkBtn->isEnabled());
        d->CPTFilesDirectoryE->setText(other);
        d->FindBtn->click();
        EXPECT_TRUE(d->Image1->isHidden());
        EXPECT_TRUE(d->Label2->isHidden());
        EXPECT_EQ(d->InfoLabel->text(),
                  QStringLiteral("There is 1 file fulfilling a purpose of Random number = 00120008"));
        d->OkBtn->click();
    });
    // CPTFilesInfoDblClick opens TDirSelection with exec, and the queued whenModal answer drives
    // it.
    w.CPTFilesInfoDblClick();
    EXPECT_EQ(before, QStringLiteral("There are no files fulfilling a purpose of Random number = 00120008"));
    EXPECT_EQ(w.CPTFilesInfo->topLevelItem(1)->text(2), other + QStringLiteral("/T8.cpt"));
    w.SynchroBtn->click();
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/T8_m.cpt")));
}

// Copying T7 into folder c gives the first test two candidate files.
TEST_F(WindowsTest, ATestWithSeveralFilesIsSettledByChoosingOne) {
    const QString root = path(QStringLiteral("iface"));
    testing::copyFixtureFolder("interface", root);
    // A second file with the same random number, in another folder.
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/tests/c")));
    ASSERT_TRUE(QFile::copy(root + QStringLiteral("/tests/a/T7.CPT"), root + QStringLiteral("/tests/c/T7b.cpt")));
    TSkora w(parts().session);
    w.DumpFilePathE->setText(root + QStringLiteral("/dump.txt"));
    w.CPTFilesDirectoryE->setText(root + QStringLiteral("/tests"));
    w.OKBtn->click();
    ASSERT_EQ(w.CPTFilesInfo->topLevelItemCount(), 2);
    QTreeWidgetItem* row = w.CPTFilesInfo->topLevelItem(0);
    ASSERT_EQ(row->text(1), QStringLiteral("2"));
    const QString proposed = row->text(2);
    w.CPTFilesInfo->setCurrentItem(row);

    // Cancel keeps the proposed file even after another was picked in the list.
    QString info;
    QStringList offered;
    QString shownFirst;
    whenModal([&](QWidget* dialog) {
        auto* d = static_cast<TFileSelection*>(dialog);
        info = d->InfoLabel->text();
        for (int i = 0; i < d->FilesCombo->count(); ++i) offered << d->FilesCombo->itemText(i);
        shownFirst = d->FilesCombo->currentText();
        // With two entries, 1 minus the index selects the other one before Cancel.
        d->FilesCombo->setCurrentIndex(1 - d->FilesCombo->currentIndex());
        d->CancelBtn->click();
    });
    w.CPTFilesInfoDblClick();
    EXPECT_EQ(info, QStringLiteral("There are 2 files fulfilling a purpose of Random number = 00120007"));
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(shownFirst, proposed);
    EXPECT_EQ(w.CPTFilesInfo->topLevelItem(0)->text(2), proposed);

    // OK takes the chosen file as the proposed one, and the rebuild writes beside it.
    const QString other = offered.at(offered.indexOf(proposed) == 0 ? 1 : 0);
    whenModal([other](QWidget* dialog) {
        auto* d = static_cast<TFileSelection*>(dialog);
        d->FilesCombo->setCurrentText(other);
        d->OkBtn->click();
    });
    w.CPTFilesInfoDblClick();
    EXPECT_EQ(w.CPTFilesInfo->topLevelItem(0)->text(2), other);
    w.SynchroBtn->click();
    const QFileInfo chosen(other);
    // The rebuilt file is named from the chosen file's complete base name plus _m.cpt, in the
    // chosen file's folder.
    EXPECT_TRUE(
        QFileInfo::exists(chosen.path() + QLatin1Char('/') + chosen.completeBaseName() + QStringLiteral("_m.cpt")));
    const QFileInfo notChosen(proposed);
    EXPECT_FALSE(QFileInfo::exists(notChosen.path() + QLatin1Char('/') + notChosen.completeBaseName() +
                                   QStringLiteral("_m.cpt")));
}

TEST_F(WindowsTest, TheFocusedControlShowsItsCaptionInRed) {
    TSkora w(parts().session);
    w.show();
    w.activateWindow();
    // Focus moves between the widgets only while the window is active, so the test waits for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLabel* dumpLabel = nullptr;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->buddy() == w.DumpFilePathE) dumpLabel = l;
    ASSERT_NE(dumpLabel, nullptr);
    EXPECT_EQ(dumpLabel->text(), QStringLiteral("Dump file path:"));

    w.DumpFilePathE->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(recording::FocusCaptions::isRed(dumpLabel));
    EXPECT_FALSE(recording::FocusCaptions::isRed(w.CloseBtn));
    w.CloseBtn->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(recording::FocusCaptions::isRed(dumpLabel));
    EXPECT_TRUE(recording::FocusCaptions::isRed(w.CloseBtn));
}

TEST_F(WindowsTest, SelectReadWindowFollowsItsController) {
    TSelectRead w(readOutParts());
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select mode of read"));
    EXPECT_TRUE(w.readLast->isChecked());
    EXPECT_EQ(w.SkipBtn->text(), QStringLiteral("&Skip dump"));
    SelectReadController& c = w.controller();
    c.buttonsEnabled = false;
    c.dumpPanel = true;
    c.ReadBytes = 42;
    // Fields set directly on the controller reach the widgets only when onChanged is called.
    c.onChanged();
    EXPECT_FALSE(w.OkBtn->isEnabled());
    EXPECT_FALSE(w.pDump->isHidden());
    EXPECT_EQ(w.DumpCount->text(), QStringLiteral("42 bytes"));
    // The radio button writes back into the controller's readMode.
    w.readAll->setChecked(true);
    EXPECT_EQ(c.readMode, SelectReadController::ReadMode::All);
    c.NoData = true;
    // A timer tick with NoData set shows the lack-of-data text.
    c.Timer1Timer();
    EXPECT_EQ(w.Label2->text(), QStringLiteral("Lack of data ..."));
}

// Collects the files the desktop is asked to open.
class FileOpener : public QObject {
    Q_OBJECT
public:
    // Collects every file URL passed to open, in order.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls the handler by method name, so open must stay a slot.
    void open(const QUrl& url) { opened << url; }
};

TEST_F(WindowsTest, HelpOpensTheManualNamedInManIni) {
    FileOpener opener;
    // File URLs now go to opener instead of the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    const QString prog = path(QStringLiteral("prog"));
    TSelectRead w(readOutParts());
    // Without man.ini, and with a manual that is missing, nothing opens.
    w.HelpBtn->click();
    // man.ini is looked up in the prog folder, and its path is converted to CP1250 for IniFile.
    platform::IniFile ini(platform::toCp1250(prog + QStringLiteral("/man.ini")));
    ini.writeString("Manual", "File", "Guide.pdf");
    ASSERT_TRUE(ini.save());
    w.HelpBtn->click();
    EXPECT_TRUE(opener.opened.isEmpty());
    ASSERT_TRUE(QDir().mkpath(prog + QStringLiteral("/Manual")));
    ASSERT_TRUE(platform::writeFileAtomically(prog + QStringLiteral("/Manual/Guide.pdf"), QByteArray("%PDF")));
    w.HelpBtn->click();
    // The handler is removed before opener goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(prog + QStringLiteral("/Manual/Guide.pdf"))});
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(WindowsTest, PortDialogConnectsTheChosenPort) {
    simcone::SimCone c1, c3, c4;
    // Three cones on COM1, COM3 and COM4, so the second row lists COM3.
    simcone::installPortMap({{1, c1.slavePath()}, {3, c3.slavePath()}, {4, c4.slavePath()}});
    TSelectRead w(readOutParts());
    SelectReadController& c = w.controller();
    c.InterfaceOk = true;
    TComSet dialog(c);
    ASSERT_EQ(dialog.ComSett->count(), 3);
    EXPECT_EQ(dialog.ComSett->item(1)->text(), QStringLiteral("COM3"));
    // prepare enables Connect and disables Disconnect while the driver is closed.
    dialog.prepare();
    EXPECT_TRUE(dialog.Con->isEnabled());
    EXPECT_FALSE(dialog.Dis->isEnabled());
    dialog.ComSett->setCurrentRow(1);
    dialog.Con->click();
    EXPECT_TRUE(c.ReadDriver.Connected());
    EXPECT_EQ(c.ReadDriver.Port(), 3);
    EXPECT_EQ(dialog.DrvStatus->text(), QStringLiteral("Connected"));
    EXPECT_FALSE(dialog.Con->isEnabled());
    // OK closes the port but keeps port 3 as the driver's port, and clears InterfaceOk.
    dialog.OkBtn->click();
    EXPECT_FALSE(c.ReadDriver.Connected());
    EXPECT_EQ(c.ReadDriver.Port(), 3);
    EXPECT_FALSE(c.InterfaceOk);
    // Disconnect with the port closed only says so.
    dialog.Dis->setEnabled(true);
    dialog.Dis->click();
    EXPECT_EQ(prompter.shownTexts().last(), QStringLiteral("Connect first !"));
}

}  // namespace
}  // namespace readout

#include "windows_test.moc"
