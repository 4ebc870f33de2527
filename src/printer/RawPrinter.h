#pragma once

#include "printer/PrinterAddress.h"
#include "printer/PrinterStatus.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <optional>

// How long each step of talking to a printer may take.
struct RawLimits {
    int ConnectMs = 5000;  // the name lookup and the connection
    int StallMs = 5000;    // the printer takes none of the data that is still to go
    int CloseMs = 2000;    // after the data, for the printer to close or to stay quiet
    int StatusMs = 2000;   // for the status replies
    int AnswerMs = 5000;   // for a whole answer to a request, once connected
    int SettleMs = 300;    // quiet after an answer that may be whole, before it is taken as whole
};

struct SendOutcome {
    bool Sent = false;
    QString Reason;  // why not, when not sent
};

struct StatusOutcome {
    QString Reason;  // why the printer could not be asked; empty when it was
    std::optional<PrinterStatus> Status;  // none when it did not answer
    bool Whole = false;  // every frame of both replies came
};

// Sends the bytes over a connection of their own. They count as sent only when every byte was
// acknowledged by the printer and the connection ended without a reset. Every wait is bounded;
// cancelled is looked at several times a second, from any thread.
SendOutcome SendRaw(const PrinterAddress& printer, const QByteArray& bytes,
                    const std::atomic<bool>& cancelled, const RawLimits& limits = {});

// Reads an answer as it arrives, in pieces of any size.
class ReplyReader {
public:
    virtual ~ReplyReader() = default;
    virtual void Feed(QByteArrayView bytes) = 0;
    // What came may be the whole answer: a little quiet then ends it.
    virtual bool MayBeWhole() const = 0;
};

// How an answer ended.
enum class ReplyEnd { Quiet, Closed, TimedOut, TooLong };

struct ExchangeOutcome {
    QString Reason;  // why the printer could not be asked; empty when it was
    ReplyEnd End = ReplyEnd::Closed;
    qint64 Received = 0;  // bytes of the answer
};

// Sends the request on a connection of its own and feeds the answer to the reader until the
// printer closes or resets the connection, stays quiet for SettleMs after an answer that may be
// whole, or AnswerMs have passed since the connection was made.
ExchangeOutcome ExchangeRaw(const PrinterAddress& printer, const QByteArray& request,
                            ReplyReader& reader, const std::atomic<bool>& cancelled,
                            const RawLimits& limits = {});

// Asks for the host status and the identity on a connection of their own.
StatusOutcome AskRawStatus(const PrinterAddress& printer, const std::atomic<bool>& cancelled,
                           const RawLimits& limits = {});
