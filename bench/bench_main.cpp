// Times the program's operations on 600 x 600 documents beside Qt's own equivalents and a
// memcpy of the pixels, then its start-up beside an empty Qt window, and its command line's
// beside a Qt program without widgets.
#include "BatchConversion.h"
#include "CommandLineStartup.h"
#include "FileSpeed.h"
#include "JobScans.h"
#include "Operations.h"
#include "PairTable.h"
#include "PeerConversion.h"
#include "PutBackSpeed.h"
#include "RatioReporter.h"
#include "SendSpeed.h"
#include "Startup.h"
#include "WholeCommands.h"
#include "dotwright.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <string>
#include <vector>

namespace {

// How many times each start-up and each pair of the tables runs, and where the npm modules
// are; set by our own flags.
struct Options {
    int Startup = 31;
    int Pairs = 31;
    QString Modules = QStringLiteral(DOTWRIGHT_NPM_MODULES);
    QStringList Tables{"commands", "files", "startup"};  // which of the tables after Google's

    bool Wants(const char* table) const { return Tables.contains(QLatin1String(table)); }
};

const char* valueOf(const char* argument, const char* flag) {
    const size_t length = std::strlen(flag);
    return std::strncmp(argument, flag, length) == 0 ? argument + length : nullptr;
}

bool takeOption(const char* argument, Options& options) {
    if (const char* value = valueOf(argument, "--startup_runs="))
        options.Startup = std::max(1, std::stoi(value));
    else if (const char* value = valueOf(argument, "--pair_runs="))
        options.Pairs = std::max(1, std::stoi(value));
    else if (const char* value = valueOf(argument, "--npm_modules="))
        options.Modules = QString::fromLocal8Bit(value);
    else if (const char* value = valueOf(argument, "--tables="))
        options.Tables = QString::fromLatin1(value).split(u',', Qt::SkipEmptyParts);
    else
        return false;
    return true;
}

// Seven repetitions shown as aggregates unless the command line says otherwise; our own flags
// are taken out.
std::vector<char*> benchmarkArguments(int argc, char* argv[], Options& options) {
    static char repetitions[] = "--benchmark_repetitions=7";
    static char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    std::vector<char*> arguments{argv[0], repetitions, aggregatesOnly};
    for (int index = 1; index < argc; ++index)
        if (!takeOption(argv[index], options)) arguments.push_back(argv[index]);
    return arguments;
}

QtMessageHandler previousHandler = nullptr;

// The offscreen platform says this for every window that is resized.
void dropSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        previousHandler(type, context, message);
}

void measureFiles(const Fixtures& fixtures, const QString& textJob, qint64 textJobGraphics,
                  PairTable& files, const Options& options) {
    MeasureOpens(fixtures, files, options.Pairs);
    MeasureJobScans(fixtures, textJob, textJobGraphics, files, options.Pairs);
    MeasureWrites(fixtures, files, options.Pairs);
    MeasureSaves(fixtures, files, options.Pairs);
    MeasurePutBack(fixtures, files, options.Pairs);
    MeasurePeerConversion(fixtures, options.Modules, files, options.Pairs);
    MeasureBatchConversion(fixtures, files, std::min(options.Pairs, 5));
    // Each send waits for the status the printer never gives.
    MeasureSend(fixtures, files, std::min(options.Pairs, 5));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepPictureMemory();
    QApplication application(argc, argv);
    previousHandler = qInstallMessageHandler(dropSizeHintNotes);
    Options options;
    std::vector<char*> arguments = benchmarkArguments(argc, argv, options);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;

    frm_Dotwright window;
    window.show();
    QApplication::processEvents();
    const QTemporaryDir folder;
    const Fixtures fixtures = MakeFixtures(folder.path());
    RegisterOperations(fixtures);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool operationsWithin = reporter.PrintRatios();
    PairTable commands("whole commands until painted, beside a plain Qt editor: median of "
                       "interleaved pairs");
    if (options.Wants("commands")) MeasureWholeCommands(fixtures, commands, options.Pairs);
    const bool commandsWithin = commands.Print();
    PairTable files("the Open and Save commands and the label-job scan, beside plain reads and "
                    "writes: median of interleaved pairs");
    qint64 textJobGraphics = 0;
    const QString textJob = options.Wants("files") || options.Wants("startup")
                                ? WriteTextHeavyJob(folder.path(), textJobGraphics)
                                : QString();
    if (options.Wants("files")) measureFiles(fixtures, textJob, textJobGraphics, files, options);
    const bool filesWithin = files.Print();
    bool startupWithin = true;
    if (options.Wants("startup")) {
        const bool windowsWithin = MeasureStartup(options.Startup, fixtures.StartupGrf,
                                                  fixtures.StartupPng, fixtures.SmallGrf);
        const bool pickerWithin =
            MeasurePickerMemory(std::min(options.Startup, 5), textJob, textJobGraphics);
        startupWithin = windowsWithin && pickerWithin;
        MeasureCommandLineStartup(options.Startup);
    }
    std::printf("\nnproc: %d\n", QThread::idealThreadCount());
    const bool allWithin = operationsWithin && commandsWithin && filesWithin && startupWithin;
    std::printf("all within limits: %s\n", allWithin ? "yes" : "no");
    // Slow is only reported; a pair that could not be measured fails the run.
    return commands.Broken() || files.Broken() ? 1 : 0;
}
