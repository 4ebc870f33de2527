#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One run of one side of a pair: its time in milliseconds, or nothing when it went wrong (the
// side then says what in its error).
using TimedRun = std::function<std::optional<double>(std::string& error)>;

// Pairs of our command and its reference, run in turn so that the machine getting slower or
// faster for a while weighs on both alike; each run's ratio counts, and the table shows the
// median ratio with the quartiles around it.
class PairTable {
public:
    explicit PairTable(std::string title) : m_title(std::move(title)) {}

    // A limit of nothing shows the pair without judging it.
    void Add(std::string name, std::optional<double> limit, std::string note = {});
    // Records one run of each side of the pair added last under name; the side that runs first
    // changes from one call to the next.
    void Run(const std::string& name, const TimedRun& ours, const TimedRun& reference);
    // A check beside the times, shown in the pair's note; a pair whose check fails is outside
    // its limit.
    void Check(const std::string& name, bool holds, const std::string& what);
    // A limit of another kind than a ratio, shown in the pair's note; the pair is judged by it.
    void Limit(const std::string& name, bool holds, const std::string& what);
    // A pair that could not be measured, and why; it counts as outside its limit.
    void Fail(const std::string& name, const std::string& why);
    // A pair left out on this machine, and why; it is not judged.
    void Skip(std::string name, std::string why);

    // Prints the table and returns whether every judged pair kept within its limit.
    bool Print() const;
    // Whether a pair could not be measured: the benchmark itself no longer works.
    bool Broken() const;

private:
    struct Pair {
        std::string name;
        std::optional<double> limit;
        std::string note;
        std::vector<double> ours;
        std::vector<double> reference;
        std::vector<double> ratios;
        std::string error;
        bool checksHold = true;
        bool judged = false;  // by a limit that is no ratio
        bool skipped = false;
        bool oursFirst = true;
    };
    Pair& find(const std::string& name);
    static void printPair(const Pair& pair, bool within);

    std::string m_title;
    std::vector<Pair> m_pairs;
};

// The value at fraction (0 to 1) of the sorted values.
double Quantile(std::vector<double> values, double fraction);
