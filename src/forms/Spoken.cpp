/*
 * Finds each control by object name among the window's descendants and sets its accessible texts;
 * an unknown name trips the assertion in debug builds and is otherwise skipped.
 */
#include "forms/Spoken.h"

#include <QWidget>

namespace Forms {

void SetSpoken(QWidget* window, std::initializer_list<SpokenControl> controls) {
    for (const SpokenControl& spoken : controls) {
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(spoken.control));
        Q_ASSERT(control);
        if (!control) continue;
        control->setAccessibleDescription(QString::fromLatin1(spoken.description));
        if (spoken.name) control->setAccessibleName(QString::fromLatin1(spoken.name));
    }
}

}  // namespace Forms
