#pragma once

#include <QString>
#include <QStringList>

// What the program was asked for on its command line, once the toolkit has taken its own
// options out of it.
struct CommandLine {
    enum class Request { Run, Help, Version, Refuse };
    Request Asked = Request::Run;
    QString File;     // the file to open, as an absolute path; empty for none
    QString Message;  // the text to print: help, version, or why the line is refused

    // The arguments, the program's name first, as texts of their bytes (TextOfNativePath). A
    // relative file is taken from the current folder.
    static CommandLine Read(const QStringList& arguments);
    // The message for a line that cannot be run, with its reason.
    static QString Refusal(const QString& why);
};
