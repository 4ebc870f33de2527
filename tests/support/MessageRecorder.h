#pragma once

#include "dotwright.h"

#include <QList>
#include <QStringList>

#include <functional>

// Stands in for the message box while it lives: notes each message as "prompt|style|title" and
// answers with the buttons queued, OK once none are left. The real box is back when it goes.
class MessageRecorder {
public:
    MessageRecorder() {
        Forms::SetMsgBoxHandler([this](const QString& prompt, int style, const QString& title) {
            m_lines << prompt + u'|' + QString::number(style) + u'|' + title;
            if (m_look) m_look();
            return m_answers.isEmpty() ? Forms::ResultOK : m_answers.takeFirst();
        });
    }
    ~MessageRecorder() { Forms::SetMsgBoxHandler({}); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const QStringList& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }
    // The buttons pressed for the next messages, in order.
    void Answer(const QList<int>& buttons) { m_answers << buttons; }
    // Runs look as each message shows, to see what the user sees behind it.
    void WhenShown(std::function<void()> look) { m_look = std::move(look); }

private:
    QStringList m_lines;
    QList<int> m_answers;
    std::function<void()> m_look;
};
