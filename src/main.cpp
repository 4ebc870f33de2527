#include "dotwright.h"
#include "files/NativePath.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

QStringList argumentTexts(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << TextOfNativePath(argv[i]);
    return arguments;
}

// The toolkit takes its options wherever they stand; what follows "--" is the program's alone.
int toolkitArgumentCount(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--") == 0) return i;
    return argc;
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// The status to end with at once, when the command line asks for no window.
std::optional<int> answered(const CommandLine& line) {
    switch (line.Asked) {
    case CommandLine::Request::Help:
    case CommandLine::Request::Version:
        print(stdout, line.Message);
        return 0;
    case CommandLine::Request::Refuse:
        print(stderr, line.Message);
        return 2;
    case CommandLine::Request::Run:
        break;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A write past the file-size limit then fails as a full disk does, and the save puts the old
    // content back and says so, instead of the program being killed half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    KeepPictureMemory();
    if (const std::optional<int> status = RunBatchCommandLine(argc, argv)) return *status;
    // Help, version and a wrong line are answered before the toolkit looks for a display; after
    // the toolkit has taken its own options, the rest is read again.
    if (const std::optional<int> status = answered(CommandLine::Read(argumentTexts(argc, argv))))
        return *status;
    const int ownStart = toolkitArgumentCount(argc, argv);
    int toolkitArgc = ownStart;
    std::vector<char*> toolkitArgv(argv, argv + ownStart);
    toolkitArgv.push_back(nullptr);
    QApplication application(toolkitArgc, toolkitArgv.data());
    const CommandLine line =
        CommandLine::Read(argumentTexts(toolkitArgc, toolkitArgv.data()) +
                          argumentTexts(argc - ownStart, argv + ownStart));
    if (const std::optional<int> status = answered(line)) return *status;
    Forms::KeepWindowsOnScreen();
    frm_Dotwright window;
    window.ShowWithFile(line.File);
    return application.exec();
}
