// The try-out without hardware, recorded as a new user records it: the try-out's data folder and the
// streaming simulated cone on COM1, the field logger's start-up, "Penetration", and New, Start and End
// in the recording window with the program's own timers running in real time. The test file that
// results holds the sounding the cone streamed.
#include "RecordingE2eSupport.h"

#include "TryOutFolder.h"
#include "recording/widgets/NavButtonsWidget.h"
#include "recording/widgets/RecordingWindow.h"
#include "vardex/MainForm.h"
#include "vardex/MainMenu.h"
#include "vardex/Program.h"

#include "platform/Clock.h"
#include "platform/PortMap.h"
#include "recording/CptWriter.h"
#include "simcone/StreamingCone.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace recording;
using namespace recording::testing;

namespace {

template <class W>
void whenModal(std::function<void(W&)> act, int triesLeft = 500) {
    QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
        if (auto* w = dynamic_cast<W*>(QApplication::activeModalWidget())) {
            act(*w);
            return;
        }
        if (triesLeft > 0) whenModal<W>(std::move(act), triesLeft - 1);
    });
}

// The program's clock running twenty times as fast as the real one, like the simulated cone's sounding:
// the program's waits and fixed delays pass quickly, its window timers run in real time.
class FastClock : public platform::Clock {
public:
    static constexpr int kSpeed = 20;
    FastClock() { real_.start(); }
    int64_t tickMs() const override { return 100000 + real_.elapsed() * kSpeed; }
    QDateTime now() const override { return start_.addMSecs(real_.elapsed() * kSpeed); }

private:
    QElapsedTimer real_;
    QDateTime start_ = QDateTime::currentDateTime();
};

}  // namespace

class TryOutTest : public RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        platform::setClock(&clock);
    }
    void TearDown() override {
        platform::setClock(nullptr);
        platform::setPortMap(nullptr);
        RecordingFixture::TearDown();
    }
    // The test's own data module, as the program owns one.
    recording::ConeDbConnection& dm() { return dm_; }
    FastClock clock;
    recording::ConeDbConnection dm_;
};

TEST_F(TryOutTest, ANewUserRecordsATestFromTheSimulatedCone) {
    simcone::StreamingCone cone;
    ASSERT_TRUE(cone.isOpen());
    cone.timeScale = FastClock::kSpeed;  // 40 cm of sounding a second
    cone.setIntervalMs(50);
    // The depths of the readings the cone sent. The cone's timer shares the event loop with the
    // program's, so under load a reading can come late and a whole 2 cm step or more further down:
    // the lines it reaches past carry that reading, and are compared with it.
    std::vector<double> sentDepthsMm;
    QObject::connect(&cone, &simcone::StreamingCone::readingSent,
                     [&sentDepthsMm](double depthMm) { sentDepthsMm.push_back(depthMm); });
    const QString root = QString::fromLocal8Bit(qgetenv("TERRAVA_DATA_ROOT"));
    QString error;
    ASSERT_TRUE(tryout::makeDataFolder(root, cone.devicePath(),
                                       QCoreApplication::applicationDirPath() + QStringLiteral("/emptyvardex.kdb"),
                                       cone.calibration, &error))
        << error.toStdString();
    platform::reloadPortMap();
    ASSERT_EQ(platform::portMap().devicePath(1), cone.devicePath());

    vardex::initialiseUnits(state());
    ASSERT_TRUE(vardex::createDataModule(state().session, dm()))
        << shownTexts().join(QStringLiteral(" | ")).toStdString();
    const auto cones = dm().db().conesInUse();
    ASSERT_EQ(cones.size(), 1u);
    EXPECT_EQ(cones[0].name, QString::fromLatin1(tryout::kConeName));

    ScriptedDialogs dialogs(state(), dm());
    dialogs.coneId = cones[0].id;
    dialogs.preDrilling = 0;
    dialogs.zero.tickMs = 300;
    dialogs.testFile = tryout::testFolder(root) + QStringLiteral("/TRY1.cpt");

    double depthReached = 0;
    bool recorded = false;
    {
        vardex::ProgramWindows windows(state(), dm());
        vardex::TMainForm& main = windows.mainForm();
        main.penetrationDialogs = &dialogs;
        main.show();
        whenModal<TRejForm>([&](TRejForm& form) {
            QTest::mouseClick(form.BtnNew, Qt::LeftButton);
            ASSERT_TRUE(form.controller().testPrepared()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
            QTest::mouseClick(form.BtnStart, Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return cone.soundingStream(); }, 5000));
            // Forty centimetres of sounding, written to the test file as it comes.
            EXPECT_TRUE(QTest::qWaitFor([&] { return form.controller().cpt().writtenLineCount() >= 20; }, 20000));
            // Pause stops the push; End ends the test.
            QTest::mouseClick(form.BtnPause, Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !cone.streaming(); }, 5000));
            depthReached = cone.profile.at(cone.soundingSeconds()).depthMm;
            QTest::mouseClick(form.BtnEnd, Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !cone.streaming(); }, 5000));  // reset after the end zero
            EXPECT_EQ(cone.soundingSeconds(), 0);  // the end zero test took the cone out
            EXPECT_TRUE(shownTexts().contains(
                QStringLiteral("Pull off the cone, make sure that cone is unloaded and press OK to begin Zero Test")));
            recorded = true;
            form.close();
        });
        main.LMDSpeedButton2->click();  // "&1 Penetration"
        ASSERT_TRUE(recorded);
        main.LMDSpeedButton6->click();  // "&5 Exit"
    }
    EXPECT_TRUE(vardex::finishProgram(dm()));

    // The test file: its header names the cone, its data lines follow the sounding down at the 2 cm
    // depth grid to where it was paused, with the cone resistance, sleeve friction and pore pressure
    // that the cone streamed.
    QFile cpt(dialogs.testFile);
    ASSERT_TRUE(cpt.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = cpt.readAll().split('\n');
    ASSERT_GT(lines.size(), 2);
    EXPECT_TRUE(lines[1].contains("HN=4711")) << lines[1].toStdString();
    const QRegularExpression data(QStringLiteral("^D=([0-9.]+),QC=([-0-9.]+),FS=([-0-9.]+),U=([-0-9.]+),"));
    std::sort(sentDepthsMm.begin(), sentDepthsMm.end());
    // The reading that reached a line's depth: the first one the cone sent at or below it (records carry
    // whole millimetres).
    const auto readingFor = [&](double depthM) {
        const auto it = std::lower_bound(sentDepthsMm.begin(), sentDepthsMm.end(), depthM * 1000 - 0.5);
        return cone.profile.pushedAt(it == sentDepthsMm.end() ? depthM * 1000 : *it);
    };
    std::vector<double> depths;
    for (const QByteArray& line : lines) {
        const auto m = data.match(QString::fromLatin1(line));
        if (!m.hasMatch()) continue;
        const double depth = m.captured(1).toDouble();
        const double qc = m.captured(2).toDouble();
        const double fs = m.captured(3).toDouble();
        const double u = m.captured(4).toDouble();
        depths.push_back(depth);
        if (depth >= 0.1) {
            const simcone::SoundingReading expected = readingFor(depth);
            EXPECT_NEAR(qc, expected.qcMPa, 0.35 * expected.qcMPa + 0.05) << line.toStdString();
            EXPECT_NEAR(fs, expected.fsMPa * 1000, 0.35 * expected.fsMPa * 1000 + 1) << line.toStdString();
            EXPECT_NEAR(u, expected.uMPa * 1000, 0.35 * expected.uMPa * 1000 + 1) << line.toStdString();
        }
    }
    ASSERT_GE(depths.size(), 20u);
    for (std::size_t i = 1; i < depths.size(); ++i) EXPECT_NEAR(depths[i] - depths[i - 1], 0.02, 1e-9) << i;
    EXPECT_LE(depths.back() * 1000, depthReached + 1e-6);

    // The test is entered in the cone database.
    ASSERT_TRUE(dm().OpenConeTables());
    EXPECT_EQ(dm().db().tests(cones[0].id).size(), 1u);
    dm().CloseConeTables();
}
