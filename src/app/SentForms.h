#pragma once

#include "printer/SendBytes.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The document as a send in the form gives it to the printer: the very bytes that the Save type
// of that form writes.
QByteArray GraphicInSendForm(SendForm form);

// The form the command line names after --as: hex, z64 or repeat.
std::optional<SendForm> SendFormNamed(const QString& name);
