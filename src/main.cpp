#include "dotwright.h"

#include <QApplication>

#include <cstdio>

namespace {

QStringList rawArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

int main(int argc, char* argv[]) {
    KeepPictureMemory();
    // Help and version are answered before the toolkit looks for a display.
    const CommandLine early = CommandLine::Read(rawArguments(argc, argv));
    if (early.Asked == CommandLine::Request::Help || early.Asked == CommandLine::Request::Version) {
        print(stdout, early.Message);
        return 0;
    }
    QApplication application(argc, argv);
    const CommandLine line = CommandLine::Read(QApplication::arguments());
    if (line.Asked == CommandLine::Request::Refuse) {
        print(stderr, line.Message);
        return 2;
    }
    frm_Dotwright window;
    window.show();
    if (!line.File.isEmpty()) window.OpenFileLater(line.File);
    return application.exec();
}
