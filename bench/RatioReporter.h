#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Shows the runs as usual and keeps each benchmark's median time, to set our figures beside
// Qt's (or the plain file's) and the floor's. Names are "operation/document/ours", ".../qt" or
// ".../plain", and "floor/memcpy".
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Returns whether every operation kept within the limits.
    bool PrintRatios() const;

private:
    std::map<std::string, double> m_medianMs;
};
