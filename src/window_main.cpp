#include "dotwright.h"

#include <QApplication>

#include <csignal>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The toolkit takes its options wherever they stand; what follows "--" is the program's alone.
int toolkitArgumentCount(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--") == 0) return i;
    return argc;
}

}  // namespace

// The window's program, which dotwright starts for a line that asks for no command.
int main(int argc, char* argv[]) {
    std::signal(SIGXFSZ, SIG_IGN);
    KeepPictureMemory();
    // Help, version and a wrong line are answered before the toolkit looks for a display; after
    // the toolkit has taken its own options, the rest is read again.
    if (const std::optional<int> status =
            CommandLine::Read(CommandLine::ArgumentTexts(argc, argv)).Answered())
        return *status;
    const int ownStart = toolkitArgumentCount(argc, argv);
    int toolkitArgc = ownStart;
    std::vector<char*> toolkitArgv(argv, argv + ownStart);
    toolkitArgv.push_back(nullptr);
    QApplication application(toolkitArgc, toolkitArgv.data());
    const CommandLine line = CommandLine::Read(
        CommandLine::ArgumentTexts(toolkitArgc, toolkitArgv.data()) +
        CommandLine::ArgumentTexts(argc - ownStart, argv + ownStart));
    if (const std::optional<int> status = line.Answered()) return *status;
    Forms::KeepWindowsOnScreen();
    frm_Dotwright window;
    window.ShowWithFile(line.File);
    return application.exec();
}
