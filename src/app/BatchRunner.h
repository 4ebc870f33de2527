#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

// Runs the command that the arguments name (--export, --info ...) without a window and without
// a display, and gives its exit status: 0 done, 1 failed, 2 for a wrong command line. None when
// the arguments name no such command.
std::optional<int> RunBatchCommandLine(int argc, char* argv[]);

// Runs a command line to its exit status, telling on standard error why it stopped: a wrong
// command line gives 2, running out of memory (told as a window's command tells it) and any
// other error 1.
int RunReportingErrors(const std::function<int()>& run);
// The same, with every message meanwhile about the file that the argument names.
int RunReportingErrorsAbout(const QByteArray& argument, const std::function<int()>& run);
