/*
 * Talks to the configured CUPS server to list its queues, and to send a raw job and watch it to
 * its end. Both entry points open a ServerConnection; an exchange on it starts with Begin, which
 * sets its time limit and needs a connection that has not Ended. askFor builds and sends the
 * status requests, and queuesIn turns a printer answer into CupsQueue values. Sending runs in
 * order: create the job, write its document, then poll with followJob until the job ends, is
 * cancelled or runs out of time.
 */
#include "printer/CupsQueues.h"

#include "document/OneLineText.h"
#include "printer/ServerExchange.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <cups/cups.h>

#include <memory>

namespace {

// The pause between polls is cut into ten slices of 20 ms, so a cancel is noticed within about one
// slice.
constexpr int kPollMs = 200;
constexpr int kSliceMs = 20;

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

// For answers. A request is freed by cupsDoRequest, or by hand when it is not sent.
struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

// A request that would need a password is refused, never asked on a terminal.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// libcups asks this after each tenth of a second without progress.
int stillWaiting(http_t*, void* exchange) {
    // Zero makes libcups give up the exchange; anything else lets it wait on.
    return static_cast<const ServerExchange*>(exchange)->Waiting();
}

// Rounds up, so that a limit under a second is not told as 0: 200 gives 1, 2000 gives 2 and 2001
// gives 3.
QString seconds(int ms) { return QString::number((ms + 999) / 1000); }

QString noAnswerWithin(const CupsLimits& limits) {
    return QStringLiteral("The print server did not answer within %1 seconds.")
        .arg(seconds(limits.ConnectMs));
}

// A connection to the print server whose every exchange has a deadline.
class ServerConnection {
public:
    ServerConnection(const CupsLimits& limits, const std::atomic<bool>& cancelled)
        : m_limits(limits) {
        // libcups keeps this callback separately for each thread, so it is set anew with every
        // connection.
        cupsSetPasswordCB2(noPassword, nullptr);
        QElapsedTimer clock;
        clock.start();
        m_http.reset(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                  1, limits.ConnectMs, nullptr));
        if (!m_http) {
            // A refusal and a timeout both give null; the clock tells them apart. With a limit of
            // 2000, null after 5 ms is a refusal and null after 2000 ms a timeout.
            m_timedOut = clock.elapsed() >= limits.ConnectMs;
            m_reason = m_timedOut ? noAnswerWithin(limits)
                                  : QStringLiteral("The print server %1 does not answer.")
                                        .arg(QString::fromLocal8Bit(cupsServer()));
            return;
        }
        m_exchange = std::make_unique<ServerExchange>(httpGetFd(m_http.get()), cancelled);
        // libcups holds the bare pointer, so m_exchange must live as long as the connection is in
        // use.
        httpSetTimeout(m_http.get(), 0.1, stillWaiting, m_exchange.get());
    }

    http_t* Connection() const { return m_http.get(); }
    // Why there is no connection, or why the last exchange failed.
    QString Reason() const {
        // The time limit comes first, as libcups's own text would tell of a broken exchange
        // instead. That text belongs to the last libcups call on this thread, so Reason must be
        // read before another request is made.
        if (m_exchange && m_exchange->TimedOut()) return noAnswerWithin(m_limits);
        return m_reason.isEmpty() ? QString::fromUtf8(cupsLastErrorString()) : m_reason;
    }
    bool TimedOut() const { return m_timedOut || (m_exchange && m_exchange->TimedOut()); }
    // Without a connection there is no m_exchange either, so the order of the two tests matters.
    bool Ended() const { return !m_http || m_exchange->Ended(); }
    // The next exchange, within ms, or within the server's own limit.
    void Begin(qint64 ms = -1) const {
        // With the default limits Begin() allows 2000 ms, and Begin(500) allows 500.
        m_exchange->Begin(ms < 0 ? m_limits.ConnectMs : ms);
    }

private:
    CupsLimits m_limits;
    Http m_http;
    // Declared after the connection, so that it ends before the connection is closed.
    std::unique_ptr<ServerExchange> m_exchange;
    QString m_reason;
    bool m_timedOut = false;
};

// The host is put as localhost whichever server is connected to; the path names the queue. Coding
// all parts escapes the name, so the queue "a b" ends as /printers/a%20b.
QString printerUri(const QString& queue) {
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.toUtf8().constData());
    return QString::fromUtf8(uri);
}

QString stringOf(ipp_attribute_t* attribute) {
    return attribute ? OneLineText(QString::fromUtf8(ippGetString(attribute, 0, nullptr)))
                     : QString();
}

// "media-empty-error" reads "media empty".
QStringList reasonWords(ipp_attribute_t* reasons) {
    // A missing attribute gives an empty list, and so does the lone keyword "none".
    QStringList words;
    for (int i = 0; reasons && i < ippGetCount(reasons); ++i) {
        QString reason = OneLineText(QString::fromUtf8(ippGetString(reasons, i, nullptr)));
        if (reason == QStringLiteral("none")) continue;
        for (const char* level : {"-error", "-warning", "-report"})
            if (reason.endsWith(QLatin1String(level))) reason.chop(qstrlen(level));
        words << reason.replace(u'-', u' ');
    }
    return words;
}

// Any other number, including the 0 that stands for a value libcups could not read, counts as
// stopped, so such a queue is not Ready.
QString printerState(int state) {
    switch (state) {
    case IPP_PSTATE_IDLE: return QStringLiteral("idle");
    case IPP_PSTATE_PROCESSING: return QStringLiteral("printing");
    default: return QStringLiteral("stopped");
    }
}

QString jobState(int state) {
    switch (state) {
    case IPP_JSTATE_PENDING: return QStringLiteral("pending");
    case IPP_JSTATE_HELD: return QStringLiteral("held");
    case IPP_JSTATE_PROCESSING: return QStringLiteral("processing");
    case IPP_JSTATE_STOPPED: return QStringLiteral("stopped");
    case IPP_JSTATE_CANCELED: return QStringLiteral("canceled");
    case IPP_JSTATE_ABORTED: return QStringLiteral("aborted");
    default: return QStringLiteral("completed");
    }
}

// These must match the names that describe reads; a name added in one place alone has no effect.
const char* const kQueueAttributes[] = {"printer-name", "printer-state", "printer-state-reasons",
                                        "printer-state-message", "printer-make-and-model",
                                        "printer-is-accepting-jobs"};

// The model goes to a variable of its own, since it serves just to work out Raw when the group
// ends.
void describe(CupsQueue& queue, QString& model, ipp_attribute_t* attribute) {
    const QByteArray name = ippGetName(attribute);
    if (name == "printer-name") queue.Name = stringOf(attribute);
    else if (name == "printer-state") queue.State = printerState(ippGetInteger(attribute, 0));
    else if (name == "printer-state-reasons") queue.Reasons = reasonWords(attribute);
    else if (name == "printer-state-message") queue.Message = stringOf(attribute);
    else if (name == "printer-make-and-model") model = stringOf(attribute);
    else if (name == "printer-is-accepting-jobs") queue.Accepting = ippGetBoolean(attribute, 0);
}

// One queue for each group of printer attributes; a group ends at an attribute without a name.
QList<CupsQueue> queuesIn(ipp_t* response) {
    QList<CupsQueue> queues;
    CupsQueue queue;
    QString model;
    const auto finish = [&] {
        // A queue without a driver is described so by the server.
        queue.Raw = model == QStringLiteral("Local Raw Printer");
        // A group without a printer name is dropped. This also makes the finish calls harmless
        // that come from attributes before the first printer, such as those of the operation
        // group.
        if (!queue.Name.isEmpty()) queues << queue;
        queue = CupsQueue();
        model.clear();
    };
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute;
         attribute = ippNextAttribute(response)) {
        if (ippGetGroupTag(attribute) != IPP_TAG_PRINTER || !ippGetName(attribute)) finish();
        else describe(queue, model, attribute);
    }
    // The last group has no separator after it: with two printers, the first is added at the
    // separator and the second here.
    finish();
    return queues;
}

// Returns null when the connection has ended, the request failed or the server answered with an
// error. A jobId of 0 leaves the job out, and an empty queue leaves the printer out.
Ipp askFor(const ServerConnection& server, ipp_op_t operation, const QString& queue,
           int jobId = 0) {
    ipp_t* request = ippNewRequest(operation);
    if (!queue.isEmpty())
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     printerUri(queue).toUtf8().constData());
    if (jobId > 0) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    if (operation == IPP_OP_GET_JOB_ATTRIBUTES) {
        static const char* const jobAttributes[] = {"job-state", "job-state-reasons"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2,
                      nullptr, jobAttributes);
    } else {
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      int(std::size(kQueueAttributes)), nullptr, kQueueAttributes);
    }
    const char* resource = operation == IPP_OP_GET_JOB_ATTRIBUTES ? "/jobs/" : "/";
    if (server.Ended()) {
        // cupsDoRequest frees the request it sends; this one is not sent, so it is freed here.
        ippDelete(request);
        return nullptr;
    }
    server.Begin();
    Ipp response(cupsDoRequest(server.Connection(), request, resource));
    // Statuses up to this one are successes. The error stays readable through cupsLastError after
    // the answer is dropped.
    if (response && ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        response.reset();
    return response;
}

std::optional<CupsQueue> queueNamed(const ServerConnection& server, const QString& name) {
    const Ipp response = askFor(server, IPP_OP_GET_PRINTER_ATTRIBUTES, name);
    if (!response) return std::nullopt;
    const QList<CupsQueue> queues = queuesIn(response.get());
    if (queues.isEmpty()) return std::nullopt;
    return queues.constFirst();
}

QString notSentBecause(const ServerConnection& server, const QString& queue, const QString& what) {
    // For a printer out of paper this can give "The job on labels was aborted. The printer:
    // stopped, media empty". If the printer cannot be asked, the text stays as it came.
    const std::optional<CupsQueue> state = queueNamed(server, queue);
    return state ? what + QStringLiteral(" The printer: ") + state->StatusText() : what;
}

// Sleeps for a poll's time, or less when cancelled.
void pause(const std::atomic<bool>& cancelled) {
    for (int slept = 0; slept < kPollMs && !cancelled; slept += kSliceMs)
        QThread::msleep(kSliceMs);
}

// A job given up on is cancelled, on a connection of its own when the one it came by was cut.
void cancelJob(const ServerConnection& server, const QString& queue, int jobId,
               const CupsLimits& limits) {
    const QByteArray name = queue.toUtf8();
    if (!server.Ended()) {
        server.Begin();
        cupsCancelJob2(server.Connection(), name.constData(), jobId, 0);
        return;
    }
    // The caller's flag may already be set, so the new connection watches one that stays false.
    static const std::atomic<bool> notCancelled = false;
    const ServerConnection again(limits, notCancelled);
    if (again.Ended()) return;
    again.Begin();
    cupsCancelJob2(again.Connection(), name.constData(), jobId, 0);
}

// Follows the job until it ends or the limit passes; cancels it when it is given up.
SendOutcome followJob(const ServerConnection& server, const QString& queue, int jobId,
                      const std::atomic<bool>& cancelled, const QDeadlineTimer& deadline,
                      const CupsLimits& limits) {
    // Used in the time limit message if no status request is answered.
    QString state = QStringLiteral("pending");
    for (;;) {
        // A failed status request does not end the loop; it tries again until the deadline passes
        // or the connection has ended.
        if (const Ipp job = askFor(server, IPP_OP_GET_JOB_ATTRIBUTES, queue, jobId)) {
            const int now =
                ippGetInteger(ippFindAttribute(job.get(), "job-state", IPP_TAG_ENUM), 0);
            // Completed has the highest number, 9, so it must be tested before the check for 6 and
            // above, which then means stopped, canceled or aborted. A held job, 4, keeps the loop
            // waiting.
            if (now == IPP_JSTATE_COMPLETED) return {true, QString()};
            state = jobState(now);
            if (now >= IPP_JSTATE_STOPPED) {
                const QString ended = QStringLiteral("The job on %1 was %2.").arg(queue, state);
                return {false, notSentBecause(server, queue, ended)};
            }
        }
        // Looked at after the status, so a job that completed meanwhile is still reported as sent.
        if (cancelled) {
            cancelJob(server, queue, jobId, limits);
            return {false, QStringLiteral("The job on %1 was cancelled.").arg(queue)};
        }
        if (deadline.hasExpired() || server.Ended()) {
            // The printer is described before the cancel, which ends what it was doing.
            const QString reason = notSentBecause(
                server, queue,
                QStringLiteral("The job on %1 was not completed within %2 seconds (it was %3), "
                               "and it was cancelled.")
                    .arg(queue, seconds(limits.CompleteMs), state));
            cancelJob(server, queue, jobId, limits);
            return {false, reason};
        }
        pause(cancelled);
    }
}

// Hands the bytes to the server as the document of the job.
bool writeDocument(const ServerConnection& server, const QByteArray& name, int jobId,
                   const QByteArray& bytes, const QDeadlineTimer& deadline) {
    // The handover may use all the time left for the job instead of the limit of one exchange,
    // since a large document can take longer than a status request. An expired deadline has 0 ms
    // left, which is raised to 1.
    server.Begin(qMax<qint64>(deadline.remainingTime(), 1));
    http_t* http = server.Connection();
    bool written = cupsStartDocument(http, name.constData(), jobId, "graphic", CUPS_FORMAT_RAW,
                                     1) == HTTP_STATUS_CONTINUE;
    written = written && cupsWriteRequestData(http, bytes.constData(), size_t(bytes.size())) ==
                             HTTP_STATUS_CONTINUE;
    // Finishing stands first in the test so that it runs even when writing failed; it ends the
    // request and reads the server's answer.
    return cupsFinishDocument(http, name.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE && written;
}

}  // namespace

// The state "stopped", the message "Out of labels" and the reason "media empty" read: stopped,
// "Out of labels", media empty.
QString CupsQueue::StatusText() const {
    QStringList parts{State};
    if (!Message.isEmpty()) parts << u'"' + Message + u'"';
    parts << Reasons;
    return parts.join(QStringLiteral(", "));
}

QStringList CupsQueue::KeyLines() const {
    const auto yesNo = [](bool yes) { return yes ? QStringLiteral("yes") : QStringLiteral("no"); };
    // The lines keep this order, and the reasons line is there even without a reason, as "reasons:
    // none".
    return {QStringLiteral("ready: ") + yesNo(Ready()), QStringLiteral("queue: ") + Name,
            QStringLiteral("state: ") + State,
            QStringLiteral("accepting jobs: ") + yesNo(Accepting),
            QStringLiteral("reasons: ") +
                (Reasons.isEmpty() ? QStringLiteral("none") : Reasons.join(QStringLiteral(", ")))};
}

CupsQueueList ListCupsQueues(const std::atomic<bool>& cancelled, const CupsLimits& limits) {
    CupsQueueList list;
    const ServerConnection server(limits, cancelled);
    // The server may answer "not found" when it has no queues; on a live connection that is an
    // empty list, with no Reason given.
    if (const Ipp response = askFor(server, IPP_OP_CUPS_GET_PRINTERS, QString()))
        list.Queues = queuesIn(response.get());
    else if (server.Ended() || cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
        list.Reason = server.Reason();
    // Read after the request, as connecting and asking can each run out of time.
    list.TimedOut = server.TimedOut();
    return list;
}

SendOutcome SendToCupsQueue(const QString& queue, const QByteArray& bytes, const QString& title,
                            const std::atomic<bool>& cancelled, const CupsLimits& limits) {
    const ServerConnection server(limits, cancelled);
    if (server.Ended()) return {false, server.Reason()};
    const QByteArray name = queue.toUtf8();
    server.Begin();
    const int jobId = cupsCreateJob(server.Connection(), name.constData(), title.toUtf8().constData(),
                                    0, nullptr);
    if (jobId <= 0)
        return {false,
                QStringLiteral("The queue %1 refused the job: %2").arg(queue, server.Reason())};
    // Counts from the job's creation and covers both writing and following: if writing takes 12 of
    // the 30 seconds, followJob has 18 left.
    const QDeadlineTimer deadline(limits.CompleteMs);
    if (!writeDocument(server, name, jobId, bytes, deadline)) {
        // Taken before cancelJob, whose own exchange would replace the error that Reason reads.
        const QString reason = server.Reason();
        cancelJob(server, queue, jobId, limits);
        return {false, QStringLiteral("The queue %1 did not take the job: %2").arg(queue, reason)};
    }
    return followJob(server, queue, jobId, cancelled, deadline, limits);
}
