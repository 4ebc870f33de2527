/*
 * Times short-lived child processes: each run spawns the program on a one-line GRF file, waits for
 * its exit, and does the same with the bare Qt program. The wall times go into two lists, whose
 * medians and ratio are printed at the end. A child that cannot start or does not exit with 0 ends
 * the measurement with an exception, so a quick failure is not taken for a quick start.
 */
#include "CommandLineStartup.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace {

// The child's output goes nowhere; its wall time from start to exit, in milliseconds.
double runOnce(std::vector<char*> argv) {
    // posix_spawn reads the arguments up to a null pointer; argv is a copy, so the caller's list
    // stays as it was.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("a command line cannot be started");
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("a command line failed");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Puts in place only the element at index size / 2: the third smallest of 5 times, the upper of
// the middle two of 4. The list must not be empty, as there would be nothing to read.
double medianOf(std::vector<double> times) {
    const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

}  // namespace

void MeasureCommandLineStartup(int runs) {
    const QTemporaryDir folder;
    QFile graphic(folder.filePath(QStringLiteral("logo.grf")));
    if (!graphic.open(QIODevice::WriteOnly) ||
        graphic.write("~DGR:LOGO.GRF,00002,001,F00F\r\n") < 0)
        throw std::runtime_error("the command line's file cannot be written");
    // Closing writes out what QFile still buffers, which the child would otherwise not find in the
    // file.
    graphic.close();
    QByteArray path = QFile::encodeName(graphic.fileName());
    char info[] = "--info";
    std::vector<double> program, bare;
    // In turn, so that the machine getting slower or faster for a while weighs on both alike.
    for (int run = 0; run < runs; ++run) {
        program.push_back(runOnce({const_cast<char*>(DOTWRIGHT_PROGRAM), info, path.data()}));
        bare.push_back(runOnce({const_cast<char*>(DOTWRIGHT_BARE_CORE)}));
    }
    const double programMs = medianOf(std::move(program));
    const double bareMs = medianOf(std::move(bare));
    std::printf("\ncommand line start-up to exit, median of %d runs\n", runs);
    std::printf("%-34s %9s\n", "program", "ms");
    std::printf("%-34s %9.1f\n", "dotwright --info FILE", programMs);
    std::printf("%-34s %9.1f\n", "Qt program without widgets", bareMs);
    std::printf("command line / bare: %.2f\n", programMs / bareMs);
}
