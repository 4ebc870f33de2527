#pragma once

#include <QString>

// Text that came from a file or a printer, as it is shown and printed: the bytes 0 to 31 and
// 127, and the controls 128 to 159 that some terminals obey as well, become U+FFFD, so that it
// never spans a line nor moves the cursor.
QString OneLineText(QString text);
