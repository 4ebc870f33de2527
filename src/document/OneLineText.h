#pragma once

#include <QString>
#include <QStringView>

// Text that came from a file or a printer, as it is shown and printed: every control character
// (0-31, 127 and 128-159) becomes U+FFFD, so that it cannot move a terminal's cursor, change its
// title or start a line of its own.
QString OneLineText(QStringView text);
