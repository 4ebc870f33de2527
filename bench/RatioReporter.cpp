#include "RatioReporter.h"

#include <cstdio>

namespace {

constexpr double kMaxTimesQt = 3;
constexpr double kMaxMs = 5;
// A compressed graphic opens within this many times the same graphic in plain hex.
constexpr double kMaxTimesPlain = 2;

double toMs(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // One repetition comes as a plain run; several as aggregates, of which the median counts.
        if (run.run_type == Run::RT_Iteration) m_medianMs[run.run_name.function_name] = toMs(run);
        else if (run.aggregate_name == "median") m_medianMs[run.run_name.function_name] = toMs(run);
    }
}

bool RatioReporter::PrintRatios() const {
    const auto floor = m_medianMs.find("floor/memcpy");
    if (floor == m_medianMs.end()) return true;
    std::printf("\nmedians in ms; floor: memcpy of 600 x 600 RGB32 pixels = %.3f ms\n", floor->second);
    std::printf("%-34s %9s %9s %8s %9s  %s\n", "operation/document", "ours", "Qt|plain", "ours/ref",
                "ours/floor", "within limits");
    bool allWithin = true;
    for (const auto& [name, ours] : m_medianMs) {
        const std::string suffix = "/ours";
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string operation = name.substr(0, name.size() - suffix.size());
        // Beside Qt's equivalent, or beside the plain form of the same file.
        const auto qt = m_medianMs.find(operation + "/qt");
        const auto plain = m_medianMs.find(operation + "/plain");
        const bool besideQt = qt != m_medianMs.end();
        if (!besideQt && plain == m_medianMs.end()) continue;
        const double reference = (besideQt ? qt : plain)->second;
        const double times = ours / reference;
        const bool within = besideQt ? times <= kMaxTimesQt && ours <= kMaxMs : times <= kMaxTimesPlain;
        allWithin = allWithin && within;
        std::printf("%-34s %9.3f %9.3f %8.2f %9.2f  %s\n", operation.c_str(), ours, reference, times,
                    ours / floor->second, within ? "yes" : "NO");
    }
    return allWithin;
}
