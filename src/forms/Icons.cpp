/*
 * Looks the path up in a static table and builds the icon only on a miss.
 */
#include "forms/Icons.h"

#include <QHash>

namespace Forms {

const QIcon& IconOf(const QString& path) {
    static QHash<QString, QIcon> icons;
    auto found = icons.find(path);
    if (found == icons.end()) found = icons.insert(path, QIcon(path));
    return *found;
}

}  // namespace Forms
