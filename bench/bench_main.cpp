// Entry point of the benchmarks that draw: one application object for the whole run, on Qt's offscreen
// platform unless another is asked for. It is made before the first benchmark and destroyed after the
// last, before static destructors run (an application object destroyed among them crashes the program).
#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
