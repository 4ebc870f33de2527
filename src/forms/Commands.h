#pragma once

#include <QString>

#include <functional>

namespace Forms {

// What the user is told when there was not enough memory to finish a command.
QString NotEnoughMemory();

// Runs what the user asked for to its end, so that no exception leaves an event handler. A
// Failure ends it quietly, as any other error does; running out of memory is told, once. The
// commands change the document only once all they need is built, so it stays as it was. Returns
// whether the command ran to its end.
bool RunCommand(const std::function<void()>& command);

}  // namespace Forms
