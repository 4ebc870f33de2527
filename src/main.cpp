#include "dotwright.h"

#include <QApplication>

#include <cstdio>
#include <optional>

namespace {

QStringList rawArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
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
    KeepPictureMemory();
    KeepArgumentBytes(argc, argv);
    if (const std::optional<int> status = RunBatchCommandLine(argc, argv)) return *status;
    // Help, version and a wrong line are answered before the toolkit looks for a display; after
    // the toolkit has taken its own options, the rest is read again.
    if (const std::optional<int> status = answered(CommandLine::Read(rawArguments(argc, argv))))
        return *status;
    QApplication application(argc, argv);
    const CommandLine line = CommandLine::Read(QApplication::arguments());
    if (const std::optional<int> status = answered(line)) return *status;
    frm_Dotwright window;
    window.ShowWithFile(line.File);
    return application.exec();
}
