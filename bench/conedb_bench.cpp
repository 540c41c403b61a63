// The cone database at the scale of a long-used field computer: 200 cones and 100,000 test rows.
// Measures opening the file (with its checks), listing the cones in use and one cone's zero readings
// since its last calibration, and stops with an error when the zero-readings query does not use the
// index on ID_CONE.
#include "ConeRegister.h"
#include "conedb/ConeDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

namespace {

constexpr int kCones = 200;
constexpr int kTests = 100000;

struct BenchDatabase {
    std::unique_ptr<QCoreApplication> app;
    QTemporaryDir dir;
    QString path;
    QString error;
    int probeCone = 0;
};

// Builds the database once for every benchmark of the run.
BenchDatabase& benchDatabase() {
    static BenchDatabase* b = [] {
        auto* d = new BenchDatabase;
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "conedb_bench";
            static char* argv[] = {name, nullptr};
            d->app = std::make_unique<QCoreApplication>(argc, argv);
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
            c.type = i % 4 == 0 ? QStringLiteral("21") : QStringLiteral("10");
            c.usbCone = i % 4 == 0;
            c.deleted = i % 10 == 9;
            c.data = 43000.0 + i;
            const std::optional<int> id = db.addCone(c);
            if (!id) {
                d->error = db.lastError();
                return d;
            }
            ids.push_back(*id);
        }
        // Tests spread over the cones, interleaved in time as a real register fills up.
        QSqlQuery begin(db.sqlDatabase());
        begin.exec(QStringLiteral("BEGIN"));
        QSqlQuery insert = bench::testInsert(db.sqlDatabase());
        for (int t = 0; t < kTests; ++t) {
            insert.addBindValue(ids[std::size_t(t % kCones)]);
            insert.addBindValue(44000.0 + t * 0.02);
            insert.addBindValue(12.5);
            insert.addBindValue(QStringLiteral("Operator"));
            insert.addBindValue(0.01 * (t % 7));
            insert.addBindValue(0.001 * (t % 5));
            insert.addBindValue(0.002 * (t % 3));
            if (!insert.exec()) {
                d->error = insert.lastError().text();
                return d;
            }
        }
        QSqlQuery calibrations(db.sqlDatabase());
        calibrations.exec(
            QStringLiteral("INSERT INTO \"cone_3\" (\"ID_CONE\",\"DATEK\",\"LENGTH\") "
                           "SELECT \"ID\", 45000.0, 30 FROM \"cone\""));
        QSqlQuery commit(db.sqlDatabase());
        commit.exec(QStringLiteral("COMMIT"));
        QSqlQuery analyze(db.sqlDatabase());
        analyze.exec(QStringLiteral("ANALYZE"));
        d->probeCone = ids[100];

        const QString plan =
            db.queryPlan(conedb::Database::zeroReadingsSql(), {d->probeCone, d->probeCone}).join(QLatin1Char('\n'));
        if (!plan.contains(QStringLiteral("SEARCH cone_1 USING INDEX cone_1_ID_CONE (ID_CONE=? AND DATE>?)")))
            d->error = QStringLiteral("the zero-readings query does not use the index: ") + plan;
        return d;
    }();
    return *b;
}

#define REQUIRE_DATABASE(state, b)                              \
    if (!(b).error.isEmpty()) {                                 \
        (state).SkipWithError((b).error.toStdString().c_str()); \
        return;                                                 \
    }

// Opening (with the check of the tables), listing the cones in use and one cone's zero readings.
void BM_OpenListAndZeroReadings(benchmark::State& state) {
    BenchDatabase& b = benchDatabase();
    REQUIRE_DATABASE(state, b);
    std::size_t rows = 0;
    for (auto _ : state) {
        conedb::Database db;
        if (!db.open(b.path)) {
            state.SkipWithError(db.lastError().toStdString().c_str());
            return;
        }
        const std::vector<conedb::Cone> cones = db.conesInUse();
        const std::vector<conedb::TestRow> zeros = db.zeroReadings(b.probeCone);
        rows = zeros.size();
        benchmark::DoNotOptimize(cones.data());
    }
    state.counters["zero_rows"] = double(rows);
}
BENCHMARK(BM_OpenListAndZeroReadings)->Unit(benchmark::kMillisecond);

void BM_ConesInUse(benchmark::State& state) {
    BenchDatabase& b = benchDatabase();
    REQUIRE_DATABASE(state, b);
    conedb::Database db;
    db.open(b.path);
    for (auto _ : state) benchmark::DoNotOptimize(db.conesInUse().size());
}
BENCHMARK(BM_ConesInUse)->Unit(benchmark::kMicrosecond);

void BM_ZeroReadingsOfOneCone(benchmark::State& state) {
    BenchDatabase& b = benchDatabase();
    REQUIRE_DATABASE(state, b);
    conedb::Database db;
    db.open(b.path);
    for (auto _ : state) benchmark::DoNotOptimize(db.zeroReadings(b.probeCone).size());
}
BENCHMARK(BM_ZeroReadingsOfOneCone)->Unit(benchmark::kMicrosecond);

}  // namespace
