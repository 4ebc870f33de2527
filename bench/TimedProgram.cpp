/*
 * Spawns a program with its standard output sent to /dev/null and watches it from outside, so that
 * one that hangs can be killed and still be reaped.
 */
#include "TimedProgram.h"

#include "PaintTimer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

extern char** environ;

std::optional<double> RunTimed(const std::vector<std::string>& command, double longestMs,
                               std::string& error) {
    std::vector<char*> argv;
    for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return error = command.front() + " cannot be started", std::nullopt;
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs, which leaves room to check the
    // deadline between looks. The sleep of 200 microseconds keeps the loop from taking a whole
    // core, at the price of noticing the end about that much late.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (MsSince(start) > longestMs) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return error = command.front() + " did not end", std::nullopt;
        }
        ::usleep(200);
    }
    const double ms = MsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return error = command.front() + " failed", std::nullopt;
    return ms;
}
