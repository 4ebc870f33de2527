#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The program run as a script runs it, in a folder, with neither a display nor a platform named.
struct ProgramRun {
    bool Ended = false;  // on its own, within the wait, and not by a signal
    int Status = -1;
    QByteArray Output;
    QString Errors;
};

inline ProgramRun RunProgram(const QString& folder, const QStringList& arguments,
                             const QByteArray& standardInput = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    // A private runtime folder, so that the toolkit has nothing to warn about.
    const QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(DOTWRIGHT_PROGRAM), arguments);
    ProgramRun run;
    if (!program.waitForStarted(10000)) return run;
    program.write(standardInput);
    program.closeWriteChannel();
    run.Ended = program.waitForFinished(60000) && program.exitStatus() == QProcess::NormalExit;
    run.Status = program.exitCode();
    run.Output = program.readAllStandardOutput();
    run.Errors = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}
