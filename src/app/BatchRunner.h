#pragma once

#include <optional>

// Runs the command that the arguments name (--export, --info ...) without a window and without
// a display, and gives its exit status: 0 done, 1 failed, 2 for a wrong command line. None when
// the arguments name no such command.
std::optional<int> RunBatchCommandLine(int argc, char* argv[]);
