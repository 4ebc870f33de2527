#include "app/CommandLine.h"

#include "files/NativePath.h"

#include <QDir>

#include <climits>
#include <unistd.h>

namespace {

const QString kHelp = QStringLiteral(
    "Usage: dotwright [FILE]\n"
    "Opens FILE, a GRF graphic, a ZPL label job or a BMP, GIF or JPEG picture, in Dotwright 2.\n"
    "\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "  --          take what follows as the file, even when it begins with -\n"
    "\n"
    "The options of the Qt toolkit, such as -platform NAME, are understood too.\n");

CommandLine answer(CommandLine::Request asked, const QString& message) {
    return {asked, QString(), message};
}

CommandLine refusal(const QString& why) {
    return answer(CommandLine::Request::Refuse,
                  QStringLiteral("dotwright: ") + why +
                      QStringLiteral("\nTry 'dotwright --help' for more information.\n"));
}

}  // namespace

CommandLine CommandLine::Read(const QStringList& arguments) {
    QStringList files;
    bool optionsEnded = false;
    for (const QString& argument : arguments.mid(1)) {
        if (optionsEnded || !argument.startsWith(u'-')) files << argument;
        else if (argument == QStringLiteral("--")) optionsEnded = true;
        else if (argument == QStringLiteral("--help")) return answer(Request::Help, kHelp);
        else if (argument == QStringLiteral("--version"))
            return answer(Request::Version,
                          QStringLiteral("Dotwright 2 version " DOTWRIGHT_VERSION "\n"));
        else return refusal(QStringLiteral("unknown option '%1'").arg(argument));
    }
    if (files.size() > 1) return refusal(QStringLiteral("only one file can be opened at a time"));
    CommandLine line;
    if (files.isEmpty()) return line;
    // A blank name stays as it is, for the Open command's own message about it.
    const QString& file = files.constFirst();
    line.File = file.trimmed().isEmpty() ? file : QDir::current().absoluteFilePath(file);
    return line;
}

void KeepArgumentBytes(int argc, char* argv[]) {
    char folder[PATH_MAX];
    if (!::getcwd(folder, sizeof folder)) return;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        TextOfNativePath(argument.startsWith('/') ? argument : folder + QByteArray("/") + argument);
    }
}
