/*
 * Turns the raw bytes of the arguments into paths, text, numbers and forms, lists the commands
 * that run without the window, and prints their lines. Missing or wrong values leave as
 * UsageError, so a command can read its arguments here before it does anything. Results go to
 * standard output and failures to standard error, both in the local 8-bit encoding.
 */
#include "batch/BatchCommands.h"

#include "batch/BatchMessages.h"
#include "files/NativePath.h"
#include "raster/FormFiles.h"

#include <cstdio>

QString BatchArguments::FileNamed(const QByteArray& argument) {
    // An absolute path stands as it is; with the current folder /home, "a.grf" becomes
    // "/home/a.grf".
    if (argument.startsWith('/')) return TextOfNativePath(argument);
    return CurrentFolder() + u'/' + TextOfNativePath(argument);
}

std::optional<QString> BatchArguments::Text(const QByteArray& option) const {
    if (option.isEmpty()) return QString::fromLocal8Bit(CommandValue);
    // An absent option gives nullopt, one given with an empty value an empty string, so callers
    // can tell them apart.
    if (!Values.contains(option)) return std::nullopt;
    return QString::fromLocal8Bit(Values.value(option));
}

namespace BatchOptions {

QByteArray OnlyArgument(const BatchArguments& arguments) {
    if (arguments.Files.size() != 1) throw UsageError("give one FILE");
    return arguments.Files.constFirst();
}

std::optional<int> GraphicNumber(const BatchArguments& arguments) {
    const std::optional<QString> text = arguments.Text("--graphic");
    if (!text) return std::nullopt;
    bool isNumber = false;
    const int number = text->toInt(&isNumber);
    // toInt also accepts "+5" or a leading space, which the digit test turns away. at(0) is
    // reached only after a successful conversion, so the text is not empty there.
    if (!isNumber || number < 1 || !text->at(0).isDigit())
        throw UsageError("--graphic takes a number from 1");
    return number;
}

GraphicForm Form(const QString& name) {
    const std::optional<GraphicForm> form = Functions::FormNamed(name);
    if (!form)
        throw UsageError(("unknown form '" + name.toStdString() +
                          "': hex, z64, repeat, zpl, bmp or gf"));
    return *form;
}

}  // namespace BatchOptions

const QList<BatchCommand>& BatchCommands() {
    static const QList<BatchCommand> commands = {
        ExportCommand(),          ConvertCommand(),      InfoCommand(),
        ListCommand(),            SendToCommand(),       PrinterStatusCommand(),
        PutBackCommand(),         PrinterGraphicsCommand(), FetchGraphicCommand(),
        DeleteGraphicCommand()};
    return commands;
}

void PrintLine(const QString& line) {
    std::fputs((line.toLocal8Bit() + '\n').constData(), stdout);
}

void PrintFailure(const QString& line) {
    std::fputs((MessagePrefix() + ShownText(line) + u'\n').toLocal8Bit().constData(), stderr);
}

void PrintRefusal(const Refusal& refusal) { PrintFailure(refusal.Text); }
