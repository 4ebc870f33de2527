#pragma once

#include <QString>

// What a core procedure that refuses hands back for the user: a message's text, its style and
// its title. The window layers show it in a message box; the command line prints its text.
struct Refusal {
    static constexpr int Critical = 16;       // error icon, OK
    static constexpr int CriticalYesNo = 20;  // error icon, Yes and No: a question

    QString Text;
    int Style = Critical;
    QString Title;

    bool operator==(const Refusal&) const = default;
};
