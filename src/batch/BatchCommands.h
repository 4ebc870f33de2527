#pragma once

#include "document/Refusal.h"
#include "raster/DocumentForms.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

// What a command of the command line was given, as the bytes of each argument.
struct BatchArguments {
    QByteArray CommandValue;            // the value after the command's name, when it takes one
    QHash<QByteArray, QByteArray> Values;  // an option's value by its name, "-o" -> OUT
    QSet<QByteArray> Flags;             // the options without a value that were given
    QList<QByteArray> Files;

    // A file argument as the program names files: an absolute path, its bytes kept.
    static QString FileNamed(const QByteArray& argument);
    // The value of an option, or of the command itself for an empty name, as text.
    std::optional<QString> Text(const QByteArray& option) const;
};

// A command line that cannot be run as it stands: exit 2 with its reason.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command that the program runs without its window and ends with an exit status: 0 done, 1
// failed. It may throw UsageError before it has done anything.
struct BatchCommand {
    QByteArray Name;  // "--export"
    QByteArray CommandValueName;  // what follows the name, as help shows it ("FORM"); empty: none
    QList<QByteArray> ValueOptions;  // options that take a value
    QList<QByteArray> FlagOptions;   // options that take none
    QString Help;                    // the usage lines and an example, for --help
    std::function<int(const BatchArguments&)> Run;
};

// What the commands read alike, each throwing UsageError when it is missing or wrong.
namespace BatchOptions {
QByteArray OnlyArgument(const BatchArguments& arguments);                // the one FILE
std::optional<int> GraphicNumber(const BatchArguments& arguments);       // --graphic N, from 1
GraphicForm Form(const QString& name);                                   // hex, z64, ... gf
}  // namespace BatchOptions

// Each command in its own file.
BatchCommand ConvertCommand();
BatchCommand ExportCommand();
BatchCommand InfoCommand();
BatchCommand ListCommand();
BatchCommand SendToCommand();
BatchCommand PrinterStatusCommand();
BatchCommand PutBackCommand();
BatchCommand PrinterGraphicsCommand();
BatchCommand FetchGraphicCommand();
BatchCommand DeleteGraphicCommand();

// Every command, in the order that help lists them.
const QList<BatchCommand>& BatchCommands();

// Prints a line on standard output or standard error.
void PrintLine(const QString& line);
void PrintFailure(const QString& line);  // MessagePrefix() and the line, on standard error
// Prints what a refusal tells, as PrintFailure; a question so printed is taken as answered No.
void PrintRefusal(const Refusal& refusal);
