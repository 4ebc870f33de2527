#pragma once

#include <QByteArray>
#include <QString>

class QJsonDocument;

// The file that the messages printed meanwhile are about, as the command line names it; the one
// named before is the subject again at the end.
class MessageSubject {
public:
    explicit MessageSubject(const QByteArray& argument);
    ~MessageSubject();
    MessageSubject(const MessageSubject&) = delete;
    MessageSubject& operator=(const MessageSubject&) = delete;

private:
    QString m_before;
};

// What begins every message on standard error: "dotwright: ", and the subject and ": " while
// there is one.
QString MessagePrefix();

// Prints the document, an object or an array, on standard output.
void PrintJson(const QJsonDocument& document);
