#include "batch/BatchRunner.h"
#include "batch/CommandLine.h"
#include "raster/PictureMemory.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The window is a program of its own beside this one, so that a command line run loads no
// widget library; it takes the same arguments, the program's name first.
int runWindowProgram(char* argv[]) {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length < 0) {
        std::fprintf(stderr, "dotwright: %s\n", std::strerror(errno));
        return 1;
    }
    std::string window(self, std::size_t(length));
    window.resize(window.rfind('/') + 1);
    window += DOTWRIGHT_WINDOW_PROGRAM;
    execv(window.c_str(), argv);
    std::fprintf(stderr, "dotwright: %s: %s\n", window.c_str(), std::strerror(errno));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A write past the file-size limit then fails as a full disk does, and the save puts the old
    // content back and says so, instead of the program being killed half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    KeepPictureMemory();
    if (const std::optional<int> status = RunBatchCommandLine(argc, argv)) return *status;
    // Help, version and a wrong line are answered before the window's program is started.
    if (const std::optional<int> status =
            CommandLine::Read(CommandLine::ArgumentTexts(argc, argv)).Answered())
        return *status;
    return runWindowProgram(argv);
}
