#include "document/FastPaths.h"

#include <QByteArray>

bool FastPathsAllowed() {
    static const bool allowed = qgetenv("DOTWRIGHT_PLAIN_PATHS") != "1";
    return allowed;
}
