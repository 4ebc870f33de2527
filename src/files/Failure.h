#pragma once

#include <stdexcept>

// A failure that a procedure passes to the command that called it; the command ends silently.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
