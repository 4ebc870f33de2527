/*
 * Keeps one subject for the whole process, which MessageSubject objects set and put back like a
 * stack and MessagePrefix reads for each message.
 */
#include "app/BatchMessages.h"

#include "document/OneLineText.h"

#include <QJsonDocument>

#include <cstdio>

namespace {

QString g_subject;

}  // namespace

MessageSubject::MessageSubject(const QByteArray& argument) : m_before(g_subject) {
    // The initialiser has saved the outer subject by now.
    g_subject = OneLineText(QString::fromLocal8Bit(argument));
}

MessageSubject::~MessageSubject() { g_subject = m_before; }

QString MessagePrefix() {
    const QString program = QStringLiteral("dotwright: ");
    return g_subject.isEmpty() ? program : program + g_subject + QStringLiteral(": ");
}

void PrintJson(const QJsonDocument& document) {
    std::fputs(document.toJson(QJsonDocument::Indented).constData(), stdout);
}
