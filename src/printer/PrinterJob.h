#pragma once

#include "document/Refusal.h"
#include "printer/CupsQueues.h"
#include "printer/PrinterAddress.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// What the user named: a queue of the print server, or a printer's address.
struct PrinterTarget {
    QString Typed;
    std::optional<CupsQueue> Queue;
    std::optional<PrinterAddress> Address;
    QString Reason;  // why it names neither
};

// A numeric address is the printer at that address, without asking the print server; a word
// that names a known queue is the queue; anything else is read as an address, unless the server
// did not answer in time.
PrinterTarget ResolvePrinter(const QString& typed, const std::atomic<bool>& cancelled,
                             const CupsLimits& limits = {});

// The question asked before sending raw to a queue that has a driver.
Refusal RawQueueQuestion(const CupsQueue& queue);

struct PrinterReport {
    bool Done = false;    // sent, or the printer answered
    QString Text;         // for the user: what happened and what the printer said
    QStringList KeyLines; // the printer's status, one "key: value" a line
    std::optional<bool> Ready;  // whether it can print; none when it answered only in part
    QString Warning;      // a problem the printer reports after a send, for the user to see first
};

inline const QString kNoStatus = QStringLiteral("No status from the printer.");

// Sends the bytes to the target; when done, the text is the line that says where they went.
PrinterReport SendToPrinter(const PrinterTarget& target, const QByteArray& bytes,
                            const QString& title, const std::atomic<bool>& cancelled,
                            const CupsLimits& limits = {});

// After a send, what to tell of the target, the send's own line first: a printer at an address
// is asked for its status on a new connection, and a problem it reports is a warning; a queue
// tells its state. Done whether or not the printer answered: the graphic was sent.
PrinterReport StatusAfterSend(const PrinterTarget& target, const PrinterReport& sent,
                              const std::atomic<bool>& cancelled, const CupsLimits& limits = {});

PrinterReport AskPrinterStatus(const PrinterTarget& target, const std::atomic<bool>& cancelled,
                               const CupsLimits& limits = {});
