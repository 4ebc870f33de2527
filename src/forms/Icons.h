#pragma once

#include <QIcon>
#include <QString>

namespace Forms {

// The icon drawn in the file at path, read once for the whole run: each window that shows it
// again takes the same icon and the pictures already drawn of it.
const QIcon& IconOf(const QString& path);

}  // namespace Forms
