// The programs' start as a user waits for it: from exec to the first painted main window, for the field
// logger Vardex, the cone database program Pelmora and the presentation program Plotra, each against a
// minimal Qt Widgets program (bench/start_minimal_window.cpp: a QMainWindow shown maximised, as the
// programs show theirs) started alternately with it in the same run. A program reports its first paint
// on a pipe (platform/FirstPaint.h) and then closes its main window, so that it ends its usual way,
// outside the measure.
//
// Each benchmark runs on Qt's offscreen platform and on an X server (Xvfb, started here for the run).
// Its time is the program's; the counters are the medians of the program (program_ms) and of the
// minimal program (minimal_ms) and their ratio (ratio = program_ms / minimal_ms). Goal: a ratio of at
// most 1.3 for every program. The same is measured for the minimal window showing one word in a label
// (OneLabel, start_label_window): no goal of its own, it tells how much of the ratio any text in a
// first window takes, as the empty window reads no font configuration before it paints. The programs
// inherit the benchmark's processor affinity, so `taskset -c 3 scripts/bench start` pins them all to
// one core.
//
// The programs run in a data folder of their own: the cone database holds one cone, the first run after
// the installation is done, the settings folder is empty.
#include "conedb/ConeDatabase.h"
#include "conedb/DatabaseFile.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kReportFd = 3;  // the descriptor a started program reports its first paint on
constexpr auto kStartLimit = std::chrono::seconds(30);
constexpr auto kEndLimit = std::chrono::seconds(30);
constexpr int kRuns = 21;  // starts of each program (and as many of the minimal one) per benchmark

// A pipe whose ends are closed with it.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
    ~Pipe() {
        closeWrite();
        if (read >= 0) ::close(read);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool ok() const { return read >= 0 && write >= 0; }
    void closeWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

// Reads from `fd` until `line` has come, the writer has closed it or `deadline` has passed; true when
// the line came.
bool awaitLine(int fd, const std::string& line, Clock::time_point deadline, std::string& got) {
    char buffer[256];
    while (got.find(line) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// Waits for `pid` to end, at most `limit`; ends it by force after that. True when it ended by itself
// with exit code 0.
bool reap(pid_t pid, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (r < 0 && errno != EINTR) return false;
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string lastLines(const QString& logFile) {
    QFile f(logFile);
    if (!f.open(QIODevice::ReadOnly)) return "(no output)";
    const QByteArray all = f.readAll();
    return all.right(600).toStdString();
}

// An environment: the benchmark's own with some variables replaced.
class Environment {
public:
    Environment() {
        for (char** e = environ; *e != nullptr; ++e) entries_.emplace_back(*e);
    }
    void set(const std::string& name, const std::string& value) {
        unset(name);
        entries_.push_back(name + "=" + value);
    }
    void unset(const std::string& name) {
        const std::string prefix = name + "=";
        std::erase_if(entries_, [&](const std::string& e) { return e.starts_with(prefix); });
    }
    std::vector<char*> pointers() {
        std::vector<char*> p;
        for (std::string& e : entries_) p.push_back(e.data());
        p.push_back(nullptr);
        return p;
    }

private:
    std::vector<std::string> entries_;
};

// An X server of its own for the run, on the first free display.
class XServer {
public:
    XServer() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) {
            error_ = "Xvfb was not found (Debian package xvfb)";
            return;
        }
        Pipe display;
        if (!display.ok()) {
            error_ = std::string("no pipe: ") + std::strerror(errno);
            return;
        }
        const std::string path = program.toStdString();
        const std::string fd = std::to_string(kReportFd);
        // -noreset: a user's X server runs on from one program to the next; without it the server
        // resets whenever its last client leaves, and every start would wait for that as well.
        std::vector<std::string> args = {path,       "-displayfd", fd,  "-nolisten",   "tcp",
                                         "-noreset", "-screen",    "0", "1920x1080x24"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, display.write, kReportFd);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = ::posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        display.closeWrite();
        if (rc != 0) {
            pid_ = -1;
            error_ = "Xvfb could not be started: " + std::string(std::strerror(rc));
            return;
        }
        std::string got;
        if (!awaitLine(display.read, "\n", Clock::now() + kStartLimit, got)) {
            error_ = "Xvfb did not say its display";
            return;
        }
        display_ = ":" + got.substr(0, got.find('\n'));
    }
    ~XServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            reap(pid_, std::chrono::seconds(10));
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& error() const { return error_; }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

// The folders the started programs work in, and the starts themselves.
class Starter {
public:
    Starter() {
        if (!root_.isValid()) {
            error_ = "no temporary folder";
            return;
        }
        const QString data = root_.filePath(QStringLiteral("data"));
        const QString runtime = root_.filePath(QStringLiteral("runtime"));
        const QString config = root_.filePath(QStringLiteral("config"));
        for (const QString& f : {data, runtime, config})
            if (!QDir().mkpath(f)) error_ = "cannot make " + f.toStdString();
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        log_ = root_.filePath(QStringLiteral("program.log"));
        env_.set("TERRAVA_DATA_ROOT", data.toStdString());
        env_.set("XDG_CONFIG_HOME", config.toStdString());
        env_.set("XDG_RUNTIME_DIR", runtime.toStdString());
        env_.set("TERRAVA_IPC_SCOPE", "start_bench" + std::to_string(::getpid()));
        env_.set("TERRAVA_FIRST_PAINT_FD", std::to_string(kReportFd));
        if (error_.empty()) error_ = prepareData(data);
    }

    const std::string& error() const { return error_; }

    // The time from the program's exec to its first painted main window, on Qt's platform `platform`
    // (with `display` for an X server); nothing when it did not paint or did not end well afterwards
    // (`error` says why).
    std::optional<double> start(const std::string& program, const std::string& platform, const std::string& display,
                                std::string& error) {
        env_.set("QT_QPA_PLATFORM", platform);
        if (display.empty())
            env_.unset("DISPLAY");
        else
            env_.set("DISPLAY", display);
        std::vector<char*> environment = env_.pointers();
        std::string path = program;
        char* argv[] = {path.data(), nullptr};
        const std::string log = log_.toStdString();

        Pipe report;
        if (!report.ok()) {
            error = std::string("no pipe: ") + std::strerror(errno);
            return std::nullopt;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, report.write, kReportFd);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = -1;
        const auto begin = Clock::now();
        const int rc = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environment.data());
        posix_spawn_file_actions_destroy(&actions);
        report.closeWrite();
        if (rc != 0) {
            error = program + " could not be started: " + std::strerror(rc);
            return std::nullopt;
        }
        std::string got;
        const bool painted = awaitLine(report.read, "painted\n", begin + kStartLimit, got);
        const auto end = Clock::now();
        const bool ended = reap(pid, painted ? kEndLimit : Clock::duration::zero());
        if (!painted || !ended) {
            error = program + (painted ? " did not end well after its first paint: " : " painted no main window: ") +
                    lastLines(log_);
            return std::nullopt;
        }
        return std::chrono::duration<double>(end - begin).count();
    }

private:
    // The data folder of a field computer in use: the database with one cone, the first run done.
    static std::string prepareData(const QString& data) {
        qputenv("TERRAVA_DATA_ROOT", data.toUtf8());
        const QString db = conedb::databasePath();
        if (!QDir().mkpath(QFileInfo(db).absolutePath())) return "cannot make the database folder";
        if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/emptyvardex.kdb"), db))
            return "no generated empty database beside the benchmark";
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        conedb::Database database;
        if (!database.open(db)) return database.lastError().toStdString();
        conedb::Cone cone = conedb::newConeDefaults();
        cone.name = QStringLiteral("C1");
        cone.serial = 4711;
        cone.type = QStringLiteral("30");
        if (!database.addCone(cone)) return database.lastError().toStdString();
        database.close();
        platform::IniFile ini(platform::dataFolder().toStdString() + "/Vardex.ini");
        ini.writeBool("Flags", "FirstRun", false);
        if (!ini.save()) return "cannot write Vardex.ini";
        return {};
    }

    QTemporaryDir root_;
    QString log_;
    Environment env_;
    std::string error_;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Run {
    Starter& starter;
    const XServer* x;  // null: Qt's offscreen platform
    std::string program;
    std::string minimal;
};

void BM_StartToFirstPaint(benchmark::State& state, const Run& run) {
    if (!run.starter.error().empty()) {
        state.SkipWithError(run.starter.error().c_str());
        return;
    }
    if (run.x && !run.x->error().empty()) {
        state.SkipWithError(run.x->error().c_str());
        return;
    }
    const std::string platform = run.x ? "xcb" : "offscreen";
    const std::string display = run.x ? run.x->display() : std::string();
    std::string error;
    // Once each before the measure: the files they read are in the page cache as on a second start.
    if (!run.starter.start(run.minimal, platform, display, error) ||
        !run.starter.start(run.program, platform, display, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> programTimes;
    std::vector<double> minimalTimes;
    bool minimalFirst = true;
    for (auto _ : state) {
        std::optional<double> minimal;
        std::optional<double> program;
        // Alternately first, so that neither has the other's traces in the caches every time.
        if (minimalFirst) {
            minimal = run.starter.start(run.minimal, platform, display, error);
            if (minimal) program = run.starter.start(run.program, platform, display, error);
        } else {
            program = run.starter.start(run.program, platform, display, error);
            if (program) minimal = run.starter.start(run.minimal, platform, display, error);
        }
        minimalFirst = !minimalFirst;
        if (!minimal || !program) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(*program);
        programTimes.push_back(*program);
        minimalTimes.push_back(*minimal);
    }
    const double programMs = median(programTimes) * 1e3;
    const double minimalMs = median(minimalTimes) * 1e3;
    state.counters["program_ms"] = programMs;
    state.counters["minimal_ms"] = minimalMs;
    state.counters["ratio"] = programMs / minimalMs;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QCoreApplication application(argc, argv);
    Starter starter;
    XServer x;
    const std::string folder = QCoreApplication::applicationDirPath().toStdString() + "/";
    const std::string minimal = folder + "start_minimal_window";
    std::vector<Run> runs;
    struct Program {
        const char* name;
        const char* file;
    };
    constexpr Program kPrograms[] = {
        {"Vardex", "Vardex"}, {"Pelmora", "Pelmora"}, {"Plotra", "Plotra"}, {"OneLabel", "start_label_window"}};
    runs.reserve(2 * std::size(kPrograms));
    for (const char* platform : {"offscreen", "xcb"}) {
        for (const Program& program : kPrograms) {
            runs.push_back(
                Run{starter, std::string(platform) == "xcb" ? &x : nullptr, folder + program.file, minimal});
            const Run& run = runs.back();
            benchmark::RegisterBenchmark(
                (std::string("BM_StartToFirstPaint/") + program.name + "/" + platform).c_str(),
                [&run](benchmark::State& state) { BM_StartToFirstPaint(state, run); })
                ->Iterations(kRuns)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
