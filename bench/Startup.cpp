/*
 * Times programs from just before their spawn to their exit and judges them in pairs. One launch
 * spawns the program, drains its output through a pipe, waits for it and yields the time and, for
 * the launcher, the peak memory it printed. The start-up measurement repeats such launches for
 * both programs of a pair and judges the median ratio; the picker measurement uses the same
 * launches but looks only at the peaks. A program that cannot be started or does not exit with
 * status 0 ends the whole measurement with a std::runtime_error.
 */
#include "Startup.h"

#include "PairTable.h"

#include <QFile>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

constexpr double kMaxTimes = 1.2;
// The command line, which reads one file and prints, beside a program that does only that.
constexpr double kMaxTimesMinimal = 1.1;
constexpr double kPickerKibPer10000 = 8 * 1024;

struct Launch {
    double Ms = 0;
    long PeakKb = 0;
};

// The launcher prints its own peak memory: a spawned child's ru_maxrss starts from its parent's.
// The other programs print what they were asked for; their peak is not known.
Launch launchOnce(const std::vector<std::string>& command) {
    // The pointers borrow the strings of command, which must stay unchanged until the spawn;
    // posix_spawn needs the null pointer at the end to know where the arguments stop.
    std::vector<char*> argv;
    for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const bool printsPeak = command.front() == DOTWRIGHT_LAUNCHER;
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("no pipe for " + command.front());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own copy of the writing end, or the read below would never see
    // the end of the output.
    close(output[1]);
    if (spawned != 0) throw std::runtime_error(command.front() + " cannot be started");
    std::string printed;
    char buffer[64];
    // The output is read to its end before the wait: a child that fills the pipe would otherwise
    // block in its write and never exit.
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, size_t(got));
    close(output[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(command.front() + " failed");
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), printsPeak ? std::stol(printed) : 0};
}

struct StartupPair {
    const char* Name;
    std::vector<std::string> Ours;
    std::vector<std::string> Reference;
    double Limit = kMaxTimes;
};

// The two programs take turns, the first changing from one run to the next, so that the machine
// getting slower or faster for a while weighs on both alike. Prints the pair's row and returns
// whether it kept within its limit.
bool launchInTurn(const StartupPair& pair, int runs) {
    std::vector<double> ours, reference, ratios;
    long oursPeakKb = 0, referencePeakKb = 0;
    for (int run = 0; run < runs; ++run) {
        Launch first = launchOnce(run % 2 == 0 ? pair.Ours : pair.Reference);
        Launch second = launchOnce(run % 2 == 0 ? pair.Reference : pair.Ours);
        // On odd runs the reference went first, so the swap makes first ours again before the
        // figures are stored.
        if (run % 2 != 0) std::swap(first, second);
        ours.push_back(first.Ms);
        reference.push_back(second.Ms);
        ratios.push_back(first.Ms / second.Ms);
        oursPeakKb = std::max(oursPeakKb, first.PeakKb);
        referencePeakKb = std::max(referencePeakKb, second.PeakKb);
    }
    // Each ratio comes from two launches made one after the other, so a slow spell cancels out:
    // 110 ms against 100 ms and later 220 ms against 200 ms both give 1.10.
    const bool within = Quantile(ratios, 0.5) <= pair.Limit;
    const auto peak = [](long kib) { return kib > 0 ? std::to_string(kib) : std::string("-"); };
    std::printf("%-44s %8.1f %8.1f %6.2f %5.2f-%-5.2f %5.2fx %4s %9s %9s\n", pair.Name,
                Quantile(ours, 0.5), Quantile(reference, 0.5), Quantile(ratios, 0.5),
                Quantile(ratios, 0.25), Quantile(ratios, 0.75), pair.Limit, within ? "yes" : "NO",
                peak(oursPeakKb).c_str(), peak(referencePeakKb).c_str());
    return within;
}

}  // namespace

bool MeasureStartup(int runs, const QString& grfPath, const QString& pngPath,
                    const QString& smallGrfPath) {
    const std::string grf = QFile::encodeName(grfPath).toStdString();
    const std::string png = QFile::encodeName(pngPath).toStdString();
    const std::string small = QFile::encodeName(smallGrfPath).toStdString();
    const std::string launcher = DOTWRIGHT_LAUNCHER;
    const StartupPair pairs[] = {
        {"main window / empty Qt window", {launcher, "main"}, {launcher, "empty"}},
        {"main window with a GRF / QLabel with its PNG", {launcher, "main", grf},
         {launcher, "label", png}},
        {"--info of a small GRF / minimal Qt program", {DOTWRIGHT_PROGRAM, "--info", small},
         {DOTWRIGHT_MINIMAL, small}, kMaxTimesMinimal},
    };
    std::printf("\nstart-up until painted, or until the command line's answer, in %d interleaved "
                "pairs; peak memory where the launcher tells it\n", runs);
    std::printf("%-44s %8s %8s %6s %11s %6s %4s %9s %9s\n", "ours / reference", "ours ms",
                "ref ms", "ratio", "quartiles", "limit", "in", "ours KiB", "ref KiB");
    bool allWithin = true;
    // The launches stand left of the && so that a pair over its limit does not keep the later
    // pairs from being measured and printed.
    for (const StartupPair& pair : pairs) allWithin = launchInTurn(pair, runs) && allWithin;
    return allWithin;
}

bool MeasurePickerMemory(int runs, const QString& jobPath, qint64 graphics) {
    const std::string job = QFile::encodeName(jobPath).toStdString();
    long withPicker = 0, alone = 0;
    for (int run = 0; run < runs; ++run) {
        withPicker = std::max(withPicker, launchOnce({DOTWRIGHT_LAUNCHER, "picker", job}).PeakKb);
        alone = std::max(alone, launchOnce({DOTWRIGHT_LAUNCHER, "main"}).PeakKb);
    }
    // The allowance grows in proportion to the job: 25,000 graphics may cost 8192 * 25000 / 10000
    // = 20480 KiB over the main window alone.
    const double limitKib = kPickerKibPer10000 * double(graphics) / 10000;
    const bool within = double(withPicker - alone) <= limitKib;
    std::printf("\npeak memory with the picker of a job of %lld graphics, mostly text: %ld KiB, "
                "the main window alone %ld KiB: %+ld KiB, at most %+.0f  within: %s\n",
                static_cast<long long>(graphics), withPicker, alone, withPicker - alone, limitKib,
                within ? "yes" : "NO");
    return within;
}
