#pragma once

#include <optional>
#include <string>
#include <vector>

// Runs the command, its output thrown away, and returns how long it took from its start to its
// end, or nothing, with why in error, when it could not start, did not end within longestMs (it
// is killed then), or ended with a status other than 0.
std::optional<double> RunTimed(const std::vector<std::string>& command, double longestMs,
                               std::string& error);
