/*
 * Picks one batch command out of the raw argument bytes, sorts the rest into its options and
 * files, and runs it on a core application. Parsing and running both happen inside
 * RunReportingErrors, so a wrong line and a failed command reach the same handlers, which turn
 * exceptions into a message and an exit status. A line without a command comes back as no status
 * at all, leaving it to the caller.
 */
#include "app/BatchRunner.h"

#include "app/BatchCommands.h"
#include "app/BatchMessages.h"
#include "app/CommandLine.h"
#include "forms/Commands.h"
#include "forms/Forms.h"
#include "raster/HeadlessView.h"

#include <QCoreApplication>

#include <cstdio>
#include <new>

namespace {

struct ParsedLine {
    const BatchCommand* Command = nullptr;
    BatchArguments Arguments;
    bool Help = false;
    bool Version = false;
};

// The pointer is to the element in BatchCommands() itself, so that list has to outlive the parsed
// line.
const BatchCommand* commandNamed(const QByteArray& name) {
    for (const BatchCommand& command : BatchCommands())
        if (command.Name == name) return &command;
    return nullptr;
}

// The command is looked for before anything else is read, because it decides which options are
// valid and which take a value. Naming the same command again passes here, since both names lead
// to the same element.
const BatchCommand* commandOf(const QList<QByteArray>& arguments) {
    const BatchCommand* found = nullptr;
    for (const QByteArray& argument : arguments) {
        if (argument == "--") break;
        const BatchCommand* named = commandNamed(argument);
        if (named && found && named != found) throw UsageError("give one command at a time");
        if (named) found = named;
    }
    return found;
}

void take(QByteArray& value, const QByteArray& option, const QList<QByteArray>& arguments,
          qsizetype& at) {
    // Null means not given yet. An empty argument is empty but not null, so it counts as a value
    // and a second one is still refused.
    if (!value.isNull()) throw UsageError(option.toStdString() + " is given twice");
    // Moves the caller's index onto the value, so that its loop does not read the value as an
    // argument of its own, even when it begins with a dash.
    if (++at >= arguments.size()) throw UsageError(option.toStdString() + " needs a value");
    value = arguments[at];
}

// Throws UsageError for a line that names a command but cannot be its line.
ParsedLine parse(const QList<QByteArray>& arguments) {
    ParsedLine line;
    line.Command = commandOf(arguments);
    if (!line.Command) return line;
    const BatchCommand& command = *line.Command;
    BatchArguments& given = line.Arguments;
    bool optionsEnded = false;
    // For "--export hex -o out.grf logo.grf", the command takes hex, -o takes out.grf, and only
    // logo.grf is left to become a file.
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QByteArray& argument = arguments[at];
        if (optionsEnded || argument == "-" || !argument.startsWith('-')) given.Files << argument;
        else if (argument == "--") optionsEnded = true;
        else if (argument == "--help" || argument == "-h") line.Help = true;
        else if (argument == "--version" || argument == "-V") line.Version = true;
        else if (argument == command.Name && command.CommandValueName.isEmpty())
            continue;
        else if (argument == command.Name) take(given.CommandValue, argument, arguments, at);
        else if (command.ValueOptions.contains(argument))
            take(given.Values[argument], argument, arguments, at);
        else if (command.FlagOptions.contains(argument)) given.Flags << argument;
        else throw UsageError("unknown option '" + argument.toStdString() + "'");
    }
    return line;
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// What the toolkit says for itself is not the program's to report; only a fatal error ends it.
void keepQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) print(stderr, message + u'\n');
}

// Every message the window would show goes to standard error, as it stands; a question is
// answered No, which changes nothing.
int printMessage(const QString& prompt, int style, const QString&) {
    print(stderr, MessagePrefix() + prompt + u'\n');
    return style == Forms::StyleCriticalYesNo ? Forms::ResultNo : Forms::ResultOK;
}

// On the core alone: no window, no display, no platform plugin; the application object only
// finds the picture plugins.
int runWithoutWindow(const BatchCommand& command, const BatchArguments& arguments,
                     char* program) {
    // Installed before the application object exists, so that what the toolkit says while starting
    // is filtered too.
    qInstallMessageHandler(keepQuiet);
    // The application keeps referring to argc and argv, so both must live as long as it does. Only
    // the program's name is passed; the command's options do not reach the toolkit.
    int argc = 1;
    char* argv[] = {program, nullptr};
    // Pictures are written at 96 dots per inch, the resolution a screen of its own would give.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    const QCoreApplication application(argc, argv);
    Forms::SetMsgBoxHandler(printMessage);
    const HeadlessView view;
    return command.Run(arguments);
}

}  // namespace

std::optional<int> RunBatchCommandLine(int argc, char* argv[]) {
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i) arguments << QByteArray(argv[i]);
    // The callback can only return a number, and 0 already means done, so this flag carries the
    // third outcome out of it.
    bool namesNoCommand = false;
    const int status = RunReportingErrors([&] {
        const ParsedLine line = parse(arguments);
        if (!line.Command) {
            namesNoCommand = true;
            return 0;
        }
        if (line.Help || line.Version) {
            // Read skips the first text as the program's name, so an empty one stands in its
            // place. Help wins when both were asked for.
            const CommandLine answer = CommandLine::Read(
                {QString(), line.Help ? QStringLiteral("--help") : QStringLiteral("--version")});
            print(stdout, answer.Message);
            return 0;
        }
        return runWithoutWindow(*line.Command, line.Arguments, argv[0]);
    });
    if (namesNoCommand) return std::nullopt;
    return status;
}

// The bad_alloc handler must stand before the one for std::exception, its base, or it would not be
// reached. Whatever matches none of the handlers passes on to the caller.
int RunReportingErrors(const std::function<int()>& run) {
    try {
        return run();
    } catch (const UsageError& wrong) {
        print(stderr, CommandLine::Refusal(QString::fromLocal8Bit(wrong.what())));
        return 2;
    } catch (const std::bad_alloc&) {
        print(stderr, MessagePrefix() + Forms::NotEnoughMemory() + u'\n');
        return 1;
    } catch (const std::exception& failure) {
        PrintFailure(QString::fromLocal8Bit(failure.what()));
        return 1;
    }
}

int RunReportingErrorsAbout(const QByteArray& argument, const std::function<int()>& run) {
    // Lives outside the try block of RunReportingErrors, so the subject is still set when a
    // handler there prints why the run failed.
    const MessageSubject about(argument);
    return RunReportingErrors(run);
}
