#pragma once

#include "forms/Forms.h"

#include <QList>
#include <QStringList>

// Answers the program's message boxes while it lives, and keeps what each one said.
class MessageRecorder {
public:
    MessageRecorder() {
        Forms::SetMsgBoxHandler([this](const QString& prompt, int style, const QString& title) {
            Messages << QStringLiteral("%1|%2|%3").arg(prompt).arg(style).arg(title);
            return Answers.isEmpty() ? Forms::ResultOK : Answers.takeFirst();
        });
    }
    ~MessageRecorder() { Forms::SetMsgBoxHandler({}); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList Messages;  // prompt|style|title, in order
    QList<int> Answers;    // the buttons pressed, in order; OK when none are left
};
