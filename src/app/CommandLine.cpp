/*
 * Reads the window program's command line into a request, without printing or ending anything
 * itself: the caller acts on Asked and prints Message. Read goes through the arguments in order,
 * steps over the toolkit's options and returns at once on help, version or an unknown option. The
 * batch commands are not understood here, but their help texts are gathered into the general help.
 */
#include "app/CommandLine.h"

#include "app/BatchCommands.h"
#include "files/NativePath.h"

namespace {

const QString kUsage = QStringLiteral(
    "Usage: dotwright [FILE]\n"
    "Opens FILE, a GRF graphic, a ZPL label job or a BMP, GIF or JPEG picture, in Dotwright 2.\n"
    "\n"
    "  -h, --help      show this help and exit\n"
    "  -V, --version   show the version and exit\n"
    "  --              take what follows as the file, even when it begins with -\n"
    "\n"
    "The options of the Qt toolkit, such as -platform NAME, are understood too.\n"
    "\n"
    "These commands run without a window or a display, and end with status 0 when done, 1 when\n"
    "they failed (with the program's messages on standard error, each beginning\n"
    "\"dotwright: FILE: \" for the file it is about), 2 for a wrong command line. A FILE of - is\n"
    "read from standard input and an OUT of - is written to standard output. --export and\n"
    "--convert take several FILEs with -o FOLDER/, a folder that exists: each is written there\n"
    "under its own name with the form's extension, and the status is 1 when any failed.\n"
    "--name NAME names the graphic, 1 to 8 letters, digits or _; a name cut from the file's\n"
    "is noted on standard error.\n");

QString helpText() {
    QString help = kUsage;
    // The usage text ends its last line, so this line break leaves a blank line before the
    // command's help.
    for (const BatchCommand& command : BatchCommands()) help += u'\n' + command.Help;
    return help;
}

CommandLine answer(CommandLine::Request asked, const QString& message) {
    return {asked, QString(), message};
}

// How many arguments from the one at index are an option of the toolkit, which it takes out of
// the line when it starts: 0 for none. Its options are also written with two dashes.
qsizetype toolkitOptionLength(const QStringList& arguments, qsizetype index) {
    static const QStringList withValue = {
        "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "style",
        "stylesheet", "session", "display", "geometry", "title", "name", "qwindowgeometry",
        "qwindowicon", "qwindowtitle", "font", "fn", "background", "bg", "foreground", "fg",
        "button", "btn", "im", "inputstyle", "visual", "ncols", "cmap", "dialogs"};
    static const QStringList flags = {"reverse", "widgetcount", "sync", "nograb", "dograb",
                                      "testability"};
    QString name = arguments[index];
    // Both spellings end as the same name: "--platform" loses one dash here and the other below,
    // while "-platform" loses its only one below.
    if (name.startsWith(QStringLiteral("--"))) name.remove(0, 1);
    name.remove(0, 1);
    if (flags.contains(name)) return 1;
    // An option that ends the line without its value counts as 1, which keeps the caller within
    // the list.
    if (withValue.contains(name)) return qMin<qsizetype>(2, arguments.size() - index);
    return 0;
}

CommandLine refusal(const QString& why) {
    return answer(CommandLine::Request::Refuse, CommandLine::Refusal(why));
}

}  // namespace

QString CommandLine::Refusal(const QString& why) {
    return QStringLiteral("dotwright: ") + why +
           QStringLiteral("\nTry 'dotwright --help' for more information.\n");
}

CommandLine CommandLine::Read(const QStringList& arguments) {
    QStringList files;
    bool optionsEnded = false;
    // The first thing that settles the answer wins: "--help -x" shows the help, while "-x --help"
    // is refused for -x. Too many files are noticed only after the loop, so "a.grf b.grf --help"
    // still gives the help.
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        if (optionsEnded || !argument.startsWith(u'-')) files << argument;
        else if (const qsizetype length = toolkitOptionLength(arguments, at)) at += length - 1;
        else if (argument == QStringLiteral("--")) optionsEnded = true;
        else if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h"))
            return answer(Request::Help, helpText());
        else if (argument == QStringLiteral("--version") || argument == QStringLiteral("-V"))
            return answer(Request::Version,
                          QStringLiteral("Dotwright 2 version " DOTWRIGHT_VERSION "\n"));
        else return refusal(QStringLiteral("unknown option '%1'").arg(argument));
    }
    if (files.size() > 1) return refusal(QStringLiteral("only one file can be opened at a time"));
    CommandLine line;
    // The defaults stand: run, with no file to open.
    if (files.isEmpty()) return line;
    // A blank name stays as it is, for the Open command's own message about it.
    const QString& file = files.constFirst();
    const bool asGiven = file.trimmed().isEmpty() || file.startsWith(u'/');
    // The two are joined as text, so a ".." in the file's name stays in the path.
    line.File = asGiven ? file : CurrentFolder() + u'/' + file;
    return line;
}
