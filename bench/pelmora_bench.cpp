// The cone database program at the scale of a long-used field computer: 200 cones and 100,000 test
// rows, one cone with 5,000 zero readings since its last calibration. Measures the start up to the
// first cone shown (open, list, the first cone's fields and tests), the drift chart of the busy cone
// (query, series, the printed page painted) and its report (lines and pages). Goals: the start 10 ms,
// the drift chart and the report 20 ms each.
#include "ConeRegister.h"
#include "conedb/ConeDatabase.h"
#include "lang/PelmoraStrings.h"
#include "pelmora/ConeForm.h"
#include "pelmora/ConeReport.h"
#include "pelmora/DriftChart.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

namespace {

constexpr int kCones = 200;
constexpr int kTests = 100000;
constexpr int kBusyTests = 5000;
constexpr int kBusiestTests = 50000;  // a cone ten times as busy: the drift chart grows linearly

struct Bench {
    std::unique_ptr<QGuiApplication> app;
    QTemporaryDir dir;
    QString path;
    QString error;
    int busyCone = 0;
    int busiestCone = 0;
};

Bench& bench() {
    static Bench* b = [] {
        auto* d = new Bench;
        if (!QCoreApplication::instance()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "pelmora_bench";
            static char* argv[] = {name, nullptr};
            d->app = std::make_unique<QGuiApplication>(argc, argv);
        }
        d->path = d->dir.filePath(QStringLiteral("vardex.kdb"));
        conedb::Database db;
        d->error = bench::openEmptyRegister(db, d->path);
        if (!d->error.isEmpty()) return d;
        std::vector<int> ids;
        for (int i = 0; i < kCones; ++i) {
            conedb::Cone c = conedb::newConeDefaults();
            c.name = QStringLiteral("Cone %1").arg(i);
            c.serial = 1000 + i;
            c.type = QStringLiteral("10");
            c.data = 43000.0 + i;
            c.pr = 100;
            c.prsf = 3500;
            ids.push_back(db.addCone(c).value_or(-1));
        }
        d->busyCone = ids[0];
        conedb::Cone busiest = conedb::newConeDefaults();
        busiest.name = QStringLiteral("Busiest");
        busiest.serial = 999;
        busiest.type = QStringLiteral("10");
        busiest.data = 43000.0;
        d->busiestCone = db.addCone(busiest).value_or(-1);
        QSqlQuery q(db.sqlDatabase());
        q.exec(QStringLiteral("BEGIN"));
        QSqlQuery insert = bench::testInsert(db.sqlDatabase());
        // Test t of a cone: zero readings that zigzag from test to test.
        auto addTest = [&insert](int cone, int t) {
            insert.addBindValue(cone);
            insert.addBindValue(45100.0 + t * 0.01);
            insert.addBindValue(12.5);
            insert.addBindValue(QStringLiteral("Operator"));
            insert.addBindValue(0.01 * (t % 7));
            insert.addBindValue(0.001 * (t % 5));
            insert.addBindValue(0.002 * (t % 3));
            insert.exec();
        };
        for (int t = 0; t < kTests; ++t) {
            // The busy cone's tests all come after its calibrations; the others share the rest.
            addTest(t < kBusyTests ? ids[0] : ids[size_t(1 + t % (kCones - 1))], t);
        }
        for (int t = 0; t < kBusiestTests; ++t) addTest(d->busiestCone, t);
        q.exec(QStringLiteral("COMMIT"));
        q.exec(QStringLiteral("ANALYZE"));
        return d;
    }();
    return *b;
}

#define REQUIRE(state, b)                                       \
    if (!(b).error.isEmpty()) {                                 \
        (state).SkipWithError((b).error.toStdString().c_str()); \
        return;                                                 \
    }

// Start to the first cone shown: connect, list the cones in use, the first cone's panel and tests.
void BM_StartToFirstCone(benchmark::State& state) {
    Bench& b = bench();
    REQUIRE(state, b);
    for (auto _ : state) {
        conedb::Database db;
        db.open(b.path);
        const auto cones = db.conesInUse();
        const pelmora::ConeFormValues panel = pelmora::formValues(cones.front());
        const auto tests = db.tests(cones.front().id);
        benchmark::DoNotOptimize(panel.text.data());
        benchmark::DoNotOptimize(tests.data());
    }
}
BENCHMARK(BM_StartToFirstCone)->Unit(benchmark::kMillisecond);

// The drift chart of a cone with 5,000 (50,000) zero readings: query, series and the page painted.
void driftChart(benchmark::State& state, int coneId) {
    Bench& b = bench();
    REQUIRE(state, b);
    conedb::Database db;
    db.open(b.path);
    const conedb::Cone cone = *db.cone(coneId);
    QImage page(1240, 1754, QImage::Format_RGB32);  // A4 at 150 dpi
    for (auto _ : state) {
        const auto rows = db.zeroReadings(coneId);
        const pelmora::DriftCharts charts = pelmora::driftCharts(cone, rows);
        QPainter p(&page);
        pelmora::paintDriftPage(p, page.rect(), 150, 150, charts);
    }
    state.counters["points"] = double(db.zeroReadings(coneId).size());
}
void BM_DriftChart5000(benchmark::State& state) { driftChart(state, bench().busyCone); }
BENCHMARK(BM_DriftChart5000)->Unit(benchmark::kMillisecond);
void BM_DriftChart50000(benchmark::State& state) { driftChart(state, bench().busiestCone); }
BENCHMARK(BM_DriftChart50000)->Unit(benchmark::kMillisecond);

// The report of that cone with all its tests: the lines and their pages.
void BM_Report5000(benchmark::State& state) {
    Bench& b = bench();
    REQUIRE(state, b);
    conedb::Database db;
    db.open(b.path);
    const conedb::Cone cone = *db.cone(b.busyCone);
    QImage page(1240, 1754, QImage::Format_RGB32);
    int pages = 0;
    for (auto _ : state) {
        const pelmora::ReportLines r =
            pelmora::buildReport(cone, db.tests(cone.id), db.services(cone.id), db.calibrations(cone.id),
                                 pelmora::ReportOptions(), QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        QPainter p(&page);
        const auto split = pelmora::paginate(r, page.height(), pelmora::painterLineHeight(p));
        pelmora::paintReportPage(p, page.rect(), r, split.front().first, split.front().second);
        pages = int(split.size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Report5000)->Unit(benchmark::kMillisecond);

}  // namespace
