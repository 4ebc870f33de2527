/*
 * Collects timings of paired runs and prints them as a table with a verdict. A pair is entered by
 * Add, filled by repeated Run calls and optionally given checks or an error; Print then judges the
 * median of its ratios. Pairs are looked up by name, so Add must come before the other calls on
 * that name, except Skip, which enters its own row.
 */
#include "PairTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

// Sorts its own copy and interpolates between the two nearest values. For 1, 2, 4, 8 and fraction
// 0.25 the place is 0.75, giving 1 + (2 - 1) * 0.75 = 1.75. No values give NaN.
double Quantile(std::vector<double> values, double fraction) {
    if (values.empty()) return std::nan("");
    std::sort(values.begin(), values.end());
    const double place = fraction * double(values.size() - 1);
    const size_t below = size_t(std::floor(place));
    // At fraction 1 there is no next value, so the last one is used twice.
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (place - double(below));
}

void PairTable::Add(std::string name, std::optional<double> limit, std::string note) {
    Pair& pair = m_pairs.emplace_back();
    pair.name = std::move(name);
    pair.limit = limit;
    pair.note = std::move(note);
}

// Searches from the back, so a repeated name means the newest pair. The reference holds only until
// the next Add or Skip, which may move the vector's elements.
PairTable::Pair& PairTable::find(const std::string& name) {
    for (auto pair = m_pairs.rbegin(); pair != m_pairs.rend(); ++pair)
        if (pair->name == name) return *pair;
    throw std::logic_error("no pair named " + name);
}

void PairTable::Run(const std::string& name, const TimedRun& ours, const TimedRun& reference) {
    Pair& pair = find(name);
    // After the first error the pair is not run again, and its message is kept for the table.
    if (!pair.error.empty()) return;
    std::optional<double> oursMs, referenceMs;
    if (pair.oursFirst) {
        oursMs = ours(pair.error);
        // The second side is not run once the first has failed, as there would be no ratio to
        // record.
        if (oursMs) referenceMs = reference(pair.error);
    } else {
        referenceMs = reference(pair.error);
        if (referenceMs) oursMs = ours(pair.error);
    }
    pair.oursFirst = !pair.oursFirst;
    if (!oursMs || !referenceMs) {
        if (pair.error.empty()) pair.error = "a run went wrong";
        return;
    }
    // The three lists grow together, so the same index means the same round in each.
    pair.ours.push_back(*oursMs);
    pair.reference.push_back(*referenceMs);
    // The floor avoids dividing by zero when the reference is too quick for the clock.
    pair.ratios.push_back(*oursMs / std::max(*referenceMs, 1e-9));
}

void PairTable::Check(const std::string& name, bool holds, const std::string& what) {
    Pair& pair = find(name);
    pair.note += (pair.note.empty() ? "" : "; ") + what + (holds ? "" : ": NO");
    // One failed check stays failed, whatever later checks say.
    pair.checksHold = pair.checksHold && holds;
}

void PairTable::Limit(const std::string& name, bool holds, const std::string& what) {
    Check(name, holds, what);
    find(name).judged = true;
}

void PairTable::Fail(const std::string& name, const std::string& why) {
    Pair& pair = find(name);
    // The first reason wins; later ones are often mere consequences.
    if (pair.error.empty()) pair.error = why;
}

void PairTable::Skip(std::string name, std::string why) {
    Pair& pair = m_pairs.emplace_back();
    pair.name = std::move(name);
    pair.note = std::move(why);
    pair.skipped = true;
}

void PairTable::printPair(const Pair& pair, bool within) {
    char limit[16] = "shown";
    if (pair.limit) std::snprintf(limit, sizeof limit, "%.2fx", *pair.limit);
    // A dash stands for a pair that is only shown: no limit of either kind and no failed check.
    std::printf("%-36s %9.3f %9.3f %7.2f %6.2f-%-6.2f %6zu %7s  %s", pair.name.c_str(),
                Quantile(pair.ours, 0.5), Quantile(pair.reference, 0.5),
                Quantile(pair.ratios, 0.5), Quantile(pair.ratios, 0.25),
                Quantile(pair.ratios, 0.75), pair.ratios.size(), limit,
                pair.limit || pair.judged || !pair.checksHold ? (within ? "yes" : "NO") : "-");
    if (!pair.note.empty()) std::printf("  (%s)", pair.note.c_str());
    std::printf("\n");
}

bool PairTable::Print() const {
    std::printf("\n%s\n", m_title.c_str());
    std::printf("%-36s %9s %9s %7s %13s %6s %7s  %s\n", "command/document", "ours ms", "ref ms",
                "ratio", "quartiles", "pairs", "limit", "within");
    bool allWithin = true;
    for (const Pair& pair : m_pairs) {
        if (pair.skipped) {
            std::printf("%-36s skipped: %s\n", pair.name.c_str(), pair.note.c_str());
            continue;
        }
        if (!pair.error.empty()) {
            std::printf("%-36s failed: %s  within: NO\n", pair.name.c_str(), pair.error.c_str());
            allWithin = false;
            continue;
        }
        // The verdict uses the median of the ratios, which can differ from the ratio of the two
        // medians printed. A pair with a limit but no runs has a NaN median, the comparison is
        // false, and it counts as outside.
        const bool within =
            pair.checksHold && (!pair.limit || Quantile(pair.ratios, 0.5) <= *pair.limit);
        allWithin = allWithin && within;
        printPair(pair, within);
    }
    return allWithin;
}

// Looks only at errors: a pair that is merely over its limit does not count as broken.
bool PairTable::Broken() const {
    return std::any_of(m_pairs.begin(), m_pairs.end(),
                       [](const Pair& pair) { return !pair.error.empty(); });
}
