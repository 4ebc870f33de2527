#pragma once

#include <initializer_list>

class QWidget;

namespace Forms {

// What a screen reader says of a control beyond its text and tooltip: a name where the control
// shows none (a field, a picture), and what it does.
struct SpokenControl {
    const char* control;  // its object name
    const char* description;
    const char* name = nullptr;  // none: its text or tooltip names it
};

void SetSpoken(QWidget* window, std::initializer_list<SpokenControl> controls);

}  // namespace Forms
