/*
 * Runs a command and turns its exceptions into a false result, with a message for exhausted memory
 * alone.
 */
#include "forms/Commands.h"

#include "files/Failure.h"
#include "forms/Forms.h"

#include <new>

namespace Forms {

QString NotEnoughMemory() { return NotEnoughMemoryText(); }

bool RunCommand(const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const Failure&) {
    } catch (const std::bad_alloc&) {
        // bad_alloc is a std::exception, so its handler must stay above that one.
        MsgBox(NotEnoughMemory(), StyleCritical, QStringLiteral("Dotwright 2"));
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace Forms
