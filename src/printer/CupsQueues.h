#pragma once

#include "printer/RawPrinter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

// A queue of the configured CUPS server, as the server describes it.
struct CupsQueue {
    QString Name;
    bool Raw = false;     // takes jobs as they are, without a driver
    QString State;        // "idle", "printing" or "stopped"
    QStringList Reasons;  // what the server says of the printer, in words
    QString Message;      // the printer's last message, as the server gives it
    bool Accepting = true;  // the queue takes new jobs

    // Whether a job sent now would print: not stopped, and taking jobs.
    bool Ready() const { return State != QStringLiteral("stopped") && Accepting; }

    QString StatusText() const;   // the state and the reasons, for a person
    QStringList KeyLines() const; // "ready", "queue", "state", "accepting jobs" and "reasons"
};

struct CupsQueueList {
    QString Reason;  // why the server could not be asked; empty when it answered
    bool TimedOut = false;  // the server did not answer within the limit
    QList<CupsQueue> Queues;
};

struct CupsLimits {
    int ConnectMs = 2000;    // the whole of each exchange with the server: connection, request
    int CompleteMs = 30000;  // for the job to be handed over and complete once it was created
};

// The queues of the configured server only; never looks for printers on the network.
CupsQueueList ListCupsQueues(const std::atomic<bool>& cancelled, const CupsLimits& limits = {});

// Sends the bytes as one raw job and follows it: sent only when the server says it completed.
// A job given up on is cancelled, so that it cannot print later.
SendOutcome SendToCupsQueue(const QString& queue, const QByteArray& bytes, const QString& title,
                            const std::atomic<bool>& cancelled, const CupsLimits& limits = {});
