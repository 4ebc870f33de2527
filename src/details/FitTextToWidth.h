#pragma once

#include <QString>

namespace Functions {

// The printed weight of a text, from the width class of each character. Long folders weigh far
// more than a 16-bit integer holds.
qint64 TextWeight(const QString& text);

// The text, or its first three characters, "..." and as much of its end as fits a label of the
// given width in characters; the text unchanged when even that does not fit.
QString FitTextToWidth(const QString& text, qint16 width);

}  // namespace Functions
