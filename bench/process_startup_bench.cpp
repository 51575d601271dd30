// Start-up of the real program, portable in a folder of the shipped files and
// offscreen: from the start of the process to the first paint of the film
// name, with the peak memory the process had reached then (the program
// reports it when QUORDVD_EXIT_AFTER_FIRST_PAINT is set). Further counters:
// the peak and CPU time of the whole process, which ends right after that
// paint, or three seconds later in the second run, so that its peak also
// holds what the program makes once its window is up (the sound player).
//
// Then, on a collection of 9999 titles: the program with sound on against
// sound off, and against the floor of any Qt program (startup_floor: the
// program's libraries loaded, its application object and style, a window of
// the size the folder's settings give with one text in the program's face,
// painted once). Each pair is taken in turns in one run, each side going
// first in every other turn, and its ratios printed; the start-up's time over
// the floor's, in the median of the turns, against its goal of 2.5, ends the
// run. A process that does not report its first paint and end by itself
// fails the run, named with how it ended; then nothing is judged.
//
// Every start is a real one: nothing runs before a start but the starts
// before it. The folders are filled by the program's own first start, as a
// new user's folder is, and the starts measured are the later ones.
#include "bench/BenchRun.h"
#include "bench/BenchTitles.h"
#include "bench/InTurns.h"
#include "bench/Median.h"
#include "data/clsDatentraegerList.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    std::string failure; // how a process that failed ended
    double secondsToPaint = 0;
    double peakAtPaintMiB = 0;
    double peakMiB = 0;
    double cpuMs = 0;
};

struct PortableFolder {
    QTemporaryDir dir;
    QString exe;
    std::string failure; // how its filling start failed
    // Sound is the 15th line of the settings; the shipped ones have it on.
    explicit PortableFolder(bool sound = true)
    {
        exe = dir.filePath(QStringLiteral("quordvd"));
        QFile::copy(QStringLiteral(QUORDVD_EXECUTABLE), exe);
        QFile in(QStringLiteral(QUORDVD_RESOURCES "/settings.aef"));
        in.open(QIODevice::ReadOnly);
        QList<QByteArray> lines = in.readAll().split('\n');
        if (!sound && lines.size() > 14)
            lines[14] = " 0 \r";
        QFile out(dir.filePath(QStringLiteral("settings.aef")));
        out.open(QIODevice::WriteOnly);
        out.write(lines.join('\n'));
    }
};

double ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

Run runProcess(const std::string& exe, const std::vector<std::string>& args, int stayMs);

Run runProgram(const PortableFolder& folder, int stayMs)
{
    return runProcess(QFile::encodeName(folder.exe).toStdString(), {}, stayMs);
}

// The floor shows a window of the size that the folder's settings give the program.
Run runFloor(const PortableFolder& folder)
{
    QFile settings(folder.dir.filePath(QStringLiteral("settings.aef")));
    settings.open(QIODevice::ReadOnly);
    const QList<QByteArray> lines = settings.readAll().split('\n');
    std::vector<std::string> size;
    for (int line : {4, 5}) // the window's width and height
        size.push_back(lines.value(line).trimmed().toStdString());
    return runProcess(QUORDVD_FLOOR, size, 0);
}

Run runProcess(const std::string& exe, const std::vector<std::string>& args, int stayMs)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("QUORDVD_EXIT_AFTER_FIRST_PAINT=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("QUORDVD_EXIT_AFTER_FIRST_PAINT=" + std::to_string(stayMs));
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    Run run;
    int out[2];
    if (pipe(out) != 0) {
        run.failure = std::string("no pipe for ") + exe + ": " + std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        run.failure = exe + " did not start: " + std::strerror(spawned);
        return run;
    }

    // The report of the first paint, read as it comes.
    std::string text;
    bool painted = false;
    bool timedOut = false;
    while (!painted) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 60000) <= 0) {
            timedOut = true;
            break;
        }
        char buffer[256];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
        const size_t at = text.find("first paint ");
        if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
            run.secondsToPaint = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.peakAtPaintMiB = std::stod(text.substr(at + 12)) / 1024.0;
            painted = true;
        }
    }
    close(out[0]);
    if (!painted)
        kill(pid, SIGKILL);

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.ok = painted && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMiB = usage.ru_maxrss / 1024.0;
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    if (timedOut)
        run.failure = exe + " reported no first paint within 60 s and was killed";
    else if (WIFSIGNALED(status))
        run.failure = exe + " died of signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) +
                      ")" + (painted ? " after its first paint" : "");
    else if (WEXITSTATUS(status) != 0)
        run.failure = exe + " failed with exit code " + std::to_string(WEXITSTATUS(status));
    else if (!painted)
        run.failure = exe + " ended without reporting its first paint";
    return run;
}

// Whether both runs of a pair are samples; the benchmark fails with the cause otherwise.
bool bothTaken(benchmark::State& state, const Run& a, const Run& b)
{
    for (const Run* run : {&a, &b})
        if (!run->ok) {
            state.SkipWithError(run->failure.c_str());
            return false;
        }
    return true;
}

// Whether the folder was filled by its first start; the benchmark fails with the cause otherwise.
bool filled(benchmark::State& state, const PortableFolder& folder)
{
    if (folder.failure.empty())
        return true;
    state.SkipWithError(("the first start that fills the folder failed: " + folder.failure).c_str());
    return false;
}

// The first start copies the shipped files.
void fill(PortableFolder& folder)
{
    const Run first = runProgram(folder, 0);
    if (!first.ok)
        folder.failure = first.failure;
}

struct FilledFolder : PortableFolder {
    FilledFolder() { fill(*this); }
};

PortableFolder& folder()
{
    static FilledFolder f;
    return f;
}

void measure(benchmark::State& state, int stayMs)
{
    PortableFolder& f = folder();
    if (!filled(state, f))
        return;
    double peakAtPaint = 0, peak = 0, cpu = 0;
    for (auto _ : state) {
        const Run run = runProgram(f, stayMs);
        if (!run.ok) {
            state.SkipWithError(run.failure.c_str());
            return;
        }
        state.SetIterationTime(run.secondsToPaint);
        peakAtPaint += run.peakAtPaintMiB;
        peak += run.peakMiB;
        cpu += run.cpuMs;
    }
    using C = benchmark::Counter;
    state.counters["peak_at_paint_MiB"] = C(peakAtPaint, C::kAvgIterations);
    state.counters["process_peak_MiB"] = C(peak, C::kAvgIterations);
    state.counters["process_cpu_ms"] = C(cpu, C::kAvgIterations);
}

void BM_ProcessStartToFirstPaintedTitle(benchmark::State& state) { measure(state, 0); }
BENCHMARK(BM_ProcessStartToFirstPaintedTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// The same start, the process kept three seconds after the paint.
void BM_ProcessStartToFirstPaintedTitleThenThreeSeconds(benchmark::State& state) { measure(state, 3000); }
BENCHMARK(BM_ProcessStartToFirstPaintedTitleThenThreeSeconds)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A folder with 9999 titles in place of the shipped list.
// Made once a run and removed at its end (each holds a copy of the program).
struct BigFolder : PortableFolder {
    explicit BigFolder(bool sound) : PortableFolder(sound)
    {
        fill(*this);
        std::mt19937 rng(7);
        clsDatentraegerList list;
        for (int i = 0; i < 9999; ++i)
            list.AddDVD(benchTitle(rng, i, QStringLiteral("cover")));
        list.Save(dir.filePath(QStringLiteral("lists/demo.adl")));
    }
};

PortableFolder& bigFolderSoundOn()
{
    static BigFolder f(true);
    return f;
}

PortableFolder& bigFolderSoundOff()
{
    static BigFolder f(false);
    return f;
}

double ratio(double a, double b) { return b > 0 ? a / b : 0; }

// Sound on and off in turns, each process kept a second after the paint so
// that its peak holds the sound made for the start sound.
void BM_SoundOnOverSoundOff_9999(benchmark::State& state)
{
    PortableFolder& on = bigFolderSoundOn();
    PortableFolder& off = bigFolderSoundOff();
    if (!filled(state, on) || !filled(state, off))
        return;
    double peakOn = 0, peakOff = 0, cpuOn = 0, cpuOff = 0;
    int turn = 0;
    for (auto _ : state) {
        Run a, b;
        inTurns(turn++, [&] { a = runProgram(on, 1000); }, [&] { b = runProgram(off, 1000); });
        if (!bothTaken(state, a, b))
            return;
        state.SetIterationTime(a.secondsToPaint);
        peakOn += a.peakMiB;
        peakOff += b.peakMiB;
        cpuOn += a.cpuMs;
        cpuOff += b.cpuMs;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["peak_on_MiB"] = peakOn / n;
    state.counters["peak_off_MiB"] = peakOff / n;
    state.counters["cpu_on_ms"] = cpuOn / n;
    state.counters["cpu_off_ms"] = cpuOff / n;
    state.counters["peak_ratio"] = ratio(peakOn, peakOff);
}
BENCHMARK(BM_SoundOnOverSoundOff_9999)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);


constexpr double kTimeGoal = 2.5;
double g_timeRatio = -1;
bool g_timeRatioFailed = false;

// The program (sound on, shipped settings) and the floor in turns: time to
// the first paint and the peak memory then, each over the floor's. The time
// ratio is the median of the turns' ratios, so that a turn the busy machine
// slowed does not decide it.
void BM_ProgramOverQtFloor_9999(benchmark::State& state)
{
    PortableFolder& on = bigFolderSoundOn();
    g_timeRatioFailed = true;
    if (!filled(state, on))
        return;
    std::vector<double> secProgram, secFloor, ratios;
    double peakProgram = 0, peakFloor = 0;
    int turn = 0;
    for (auto _ : state) {
        Run a, b;
        inTurns(turn++, [&] { a = runProgram(on, 0); }, [&] { b = runFloor(on); });
        if (!bothTaken(state, a, b))
            return;
        state.SetIterationTime(a.secondsToPaint);
        secProgram.push_back(a.secondsToPaint);
        secFloor.push_back(b.secondsToPaint);
        ratios.push_back(ratio(a.secondsToPaint, b.secondsToPaint));
        peakProgram += a.peakAtPaintMiB;
        peakFloor += b.peakAtPaintMiB;
    }
    const double n = static_cast<double>(state.iterations());
    g_timeRatio = median(ratios);
    state.counters["program_ms"] = median(secProgram) * 1e3;
    state.counters["floor_ms"] = median(secFloor) * 1e3;
    state.counters["program_MiB"] = peakProgram / n;
    state.counters["floor_MiB"] = peakFloor / n;
    state.counters["time_ratio"] = g_timeRatio;
    state.counters["time_goal"] = kTimeGoal;
    state.counters["peak_ratio"] = ratio(peakProgram, peakFloor);
    g_timeRatioFailed = false;
}
BENCHMARK(BM_ProgramOverQtFloor_9999)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    return runReportingErrors([&] {
        const bool measured = runBenchmarks(argc, argv);
        if (g_timeRatioFailed)
            std::printf("\nStart-up over the floor program, 9999 titles: not judged: a process failed (above)\n");
        else if (g_timeRatio >= 0)
            std::printf("\nStart-up over the floor program, 9999 titles, median of the turns: %.2f (goal: at most %.1f): %s\n",
                        g_timeRatio, kTimeGoal, g_timeRatio <= kTimeGoal ? "goal met" : "goal missed");
        return exitCode(measured);
    });
}
