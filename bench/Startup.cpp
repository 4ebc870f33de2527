/*
 * Compares the start-up of the main window with that of an empty one by running the launcher as a
 * child process. launchOnce times one child and reads the peak memory it prints, launchInTurn
 * alternates the two windows and sums up the figures, and MeasureStartup prints them. Only the
 * time decides the result; memory is just shown. A launch that fails throws and ends the
 * measurement.
 */
#include "Startup.h"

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

constexpr double kMaxTimesEmpty = 1.2;

struct Launch {
    double Ms = 0;
    long PeakKb = 0;
};

// The launcher prints its own peak memory: a spawned child's ru_maxrss starts from its parent's.
Launch launchOnce(const char* window) {
    char* const argv[] = {const_cast<char*>(DOTWRIGHT_LAUNCHER), const_cast<char*>(window), nullptr};
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("no pipe for the launcher");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end, and the read end is closed.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, DOTWRIGHT_LAUNCHER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the write end has to go before reading: while it is open, read never reports the
    // end and the loop below would hang.
    close(output[1]);
    if (spawned != 0) throw std::runtime_error("the launcher cannot be started");
    std::string printed;
    char buffer[64];
    // Reads until the child's end closes, before waiting for its exit, so the child cannot get
    // stuck on a full pipe.
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, size_t(got));
    close(output[0]);
    int status = 0;
    // A child ended by a signal counts as failed, as does one with a nonzero exit code.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the launcher failed");
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), std::stol(printed)};
}

struct Medians {
    Launch Program;
    Launch Empty;
};

// Needs at least one time, so runs must be above zero. An even count takes the upper of the middle
// two: 10, 20, 30, 40 gives 30.
double medianOf(std::vector<double> times) {
    const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

// The two programs take turns, so that the machine getting slower or faster for a while
// weighs on both alike.
Medians launchInTurn(int runs) {
    std::vector<double> programTimes, emptyTimes;
    Medians medians;
    for (int run = 0; run < runs; ++run) {
        const Launch program = launchOnce("main");
        const Launch empty = launchOnce("empty");
        programTimes.push_back(program.Ms);
        emptyTimes.push_back(empty.Ms);
        // Memory keeps the largest value of all runs, unlike the time, where the median evens out
        // a slow launch.
        medians.Program.PeakKb = std::max(medians.Program.PeakKb, program.PeakKb);
        medians.Empty.PeakKb = std::max(medians.Empty.PeakKb, empty.PeakKb);
    }
    medians.Program.Ms = medianOf(std::move(programTimes));
    medians.Empty.Ms = medianOf(std::move(emptyTimes));
    return medians;
}

}  // namespace

bool MeasureStartup(int runs) {
    const auto [program, empty] = launchInTurn(runs);
    // 118 ms against 100 ms gives 1.18 and passes; 130 ms gives 1.30 and does not.
    const double timesEmpty = program.Ms / empty.Ms;
    std::printf("\nstart-up to first paint, median of %d runs\n", runs);
    std::printf("%-34s %9s %12s\n", "window", "ms", "peak RSS KiB");
    std::printf("%-34s %9.1f %12ld\n", "main window", program.Ms, program.PeakKb);
    std::printf("%-34s %9.1f %12ld\n", "empty Qt window", empty.Ms, empty.PeakKb);
    std::printf("main / empty: time %.2f, memory %.2f  within limits: %s\n", timesEmpty,
                double(program.PeakKb) / double(empty.PeakKb), timesEmpty <= kMaxTimesEmpty ? "yes" : "NO");
    return timesEmpty <= kMaxTimesEmpty;
}
