// The drift window ("Adjustment check") of a busy cone, as the user waits for it: each action with the
// charts and the Values grid painted afterwards, on the offscreen platform. The busy cone has 5,000 or
// 50,000 zero readings since its last calibration (the argument); a quiet cone with ten readings is the
// one switched from. Goal: each action within 100 ms at 50,000 readings, growing no faster than the
// readings.
//   Open:        the window made and shown, its Values tab chosen
//   Switch:      the busy cone chosen in the window's list (from the quiet cone)
//   Refresh:     the Values navigator's Refresh
//   Edit:        one zero reading typed into the grid and written (the charts and the preview follow)
//   EditRefused: a value that is no number typed into the grid and refused
#include "ConeRegister.h"
#include "conedb/ConeDatabase.h"
#include "pelmora/widgets/DriftWindow.h"
#include "platform/Prompter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <map>
#include <memory>

namespace {

constexpr int kQuietReadings = 10;

struct Register {
    QTemporaryDir dir;
    QString path;
    QString error;
    int quietCone = 0;
    std::map<int64_t, int> busyCone;  // by its number of readings
};

// A cone register with the quiet cone and one busy cone per benchmark argument, built once for the
// run and removed at its end.
Register& cones() {
    static const std::unique_ptr<Register> r = [] {
        auto d = std::make_unique<Register>();
        d->path = d->dir.filePath(QStringLiteral("vardex.kdb"));
        conedb::Database db;
        d->error = bench::openEmptyRegister(db, d->path);
        if (!d->error.isEmpty()) return d;
        auto addCone = [&](const QString& name, int serial) {
            conedb::Cone c = conedb::newConeDefaults();
            c.name = name;
            c.serial = serial;
            c.type = QStringLiteral("10");
            c.data = 43000.0;
            c.pr = 100;
            c.prsf = 3500;
            return db.addCone(c).value_or(-1);
        };
        d->quietCone = addCone(QStringLiteral("Quiet"), 100);
        for (int64_t n : {5000, 50000}) d->busyCone[n] = addCone(QStringLiteral("Busy %1").arg(n), int(n / 100));
        if (d->quietCone < 0 || d->busyCone[5000] < 0 || d->busyCone[50000] < 0) {
            d->error = db.lastError();
            return d;
        }
        QSqlQuery q(db.sqlDatabase());
        q.exec(QStringLiteral("BEGIN"));
        QSqlQuery insert = bench::testInsert(db.sqlDatabase());
        // Reading t of a cone: two years of tests, zero readings that zigzag from test to test.
        auto addReadings = [&](int cone, int count) {
            for (int t = 0; t < count; ++t) {
                insert.addBindValue(cone);
                insert.addBindValue(45000.0 + 730.0 * t / count);
                insert.addBindValue(12.5);
                insert.addBindValue(QStringLiteral("Operator"));
                insert.addBindValue(0.01 * (t % 7));
                insert.addBindValue(0.1 * (t % 5));
                insert.addBindValue(0.2 * (t % 3));
                if (!insert.exec()) d->error = QStringLiteral("the readings cannot be written");
            }
        };
        addReadings(d->quietCone, kQuietReadings);
        for (const auto& [n, cone] : d->busyCone) addReadings(cone, int(n));
        q.exec(QStringLiteral("COMMIT"));
        q.exec(QStringLiteral("ANALYZE"));
        return d;
    }();
    return *r;
}

// What the user looks at after an action: the charts and the Values grid, painted.
void paintCharts(pelmora::TfrmAdjCheck& w, QImage& charts) {
    w.chartsView->render(&charts);
    benchmark::DoNotOptimize(w.grid->grab());
}

enum class Action { Open, Switch, Refresh, Edit, EditRefused };

void DriftWindow(benchmark::State& state, Action action) {
    Register& r = cones();
    if (!r.error.isEmpty()) {
        state.SkipWithError(r.error.toStdString().c_str());
        return;
    }
    const int busy = r.busyCone.at(state.range(0));
    platform::ScriptedPrompter prompter;
    const platform::ScopedPrompter answers(&prompter);
    pelmora::Session session;
    session.databasePath = r.path;
    if (!session.db.open(r.path)) {
        state.SkipWithError(session.db.lastError().toStdString().c_str());
        return;
    }
    if (QString error; !session.printing.load(&error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    auto open = [&](int cone) {
        auto w = std::make_unique<pelmora::TfrmAdjCheck>(session, cone);
        w->show();
        return w;
    };
    auto w = open(action == Action::Switch ? r.quietCone : busy);
    QImage charts(w->chartsView->size(), QImage::Format_RGB32);
    w->tabs->setCurrentWidget(w->grid->parentWidget());
    const int quietIndex = w->coneList->findData(r.quietCone), busyIndex = w->coneList->findData(busy);
    QAbstractItemModel* values = w->grid->model();
    int edits = 0;
    for (auto _ : state) {
        switch (action) {
        case Action::Open: {
            state.PauseTiming();
            w.reset();
            state.ResumeTiming();
            w = open(busy);
            w->tabs->setCurrentWidget(w->grid->parentWidget());
            paintCharts(*w, charts);
            break;
        }
        case Action::Switch:
            w->coneList->setCurrentIndex(busyIndex);
            paintCharts(*w, charts);
            state.PauseTiming();
            w->coneList->setCurrentIndex(quietIndex);
            state.ResumeTiming();
            break;
        case Action::Refresh:
            w->navigator[pelmora::TfrmAdjCheck::Refresh]->click();
            paintCharts(*w, charts);
            break;
        case Action::Edit:
            values->setData(values->index(1, 5), ++edits % 2 ? QStringLiteral("0.5") : QStringLiteral("0.25"));
            paintCharts(*w, charts);
            break;
        case Action::EditRefused:
            values->setData(values->index(1, 5), QStringLiteral("1.2.3"));
            paintCharts(*w, charts);
            break;
        }
    }
    const size_t readings = session.db.zeroReadings(busy).size();
    state.counters["readings"] = double(readings);
    if (readings != size_t(state.range(0))) state.SkipWithError("the busy cone has not all its readings");
    if (action == Action::EditRefused && prompter.shown.size() != size_t(state.iterations()))
        state.SkipWithError("the value was not refused");
    if (action == Action::Edit && !prompter.shown.empty())
        state.SkipWithError(prompter.shownTexts().front().toStdString().c_str());
}

BENCHMARK_CAPTURE(DriftWindow, Open, Action::Open)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DriftWindow, Switch, Action::Switch)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DriftWindow, Refresh, Action::Refresh)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DriftWindow, Edit, Action::Edit)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DriftWindow, EditRefused, Action::EditRefused)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
