// Times the program's operations on 600 x 600 documents beside Qt's own equivalents and a
// memcpy of the pixels, then its start-up beside an empty Qt window.
#include "Operations.h"
#include "RatioReporter.h"
#include "Startup.h"
#include "dotwright.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kStartupRunsFlag = "--startup_runs=";

// Seven repetitions shown as aggregates unless the command line says otherwise; the start-up
// runs flag is ours and taken out.
std::vector<char*> benchmarkArguments(int argc, char* argv[], int& startupRuns) {
    static char repetitions[] = "--benchmark_repetitions=7";
    static char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    std::vector<char*> arguments{argv[0], repetitions, aggregatesOnly};
    for (int index = 1; index < argc; ++index) {
        if (std::strncmp(argv[index], kStartupRunsFlag, std::strlen(kStartupRunsFlag)) == 0)
            startupRuns = std::max(1, std::stoi(argv[index] + std::strlen(kStartupRunsFlag)));
        else
            arguments.push_back(argv[index]);
    }
    return arguments;
}

QtMessageHandler previousHandler = nullptr;

// The offscreen platform says this for every window that is resized.
void dropSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepPictureMemory();
    QApplication application(argc, argv);
    previousHandler = qInstallMessageHandler(dropSizeHintNotes);
    int startupRuns = 31;
    std::vector<char*> arguments = benchmarkArguments(argc, argv, startupRuns);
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
    const bool startupWithin = MeasureStartup(startupRuns);
    std::printf("\nnproc: %d\n", QThread::idealThreadCount());
    std::printf("all within limits: %s\n", operationsWithin && startupWithin ? "yes" : "no");
    return 0;
}
