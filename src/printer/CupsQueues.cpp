/*
 * Asks the configured CUPS server for its queues, and sends raw bytes to one as a job that it then
 * polls until it ends, is cancelled or runs out of time. Each public function opens one connection
 * and uses it for all its requests. Replies are read by walking their attributes into CupsQueue
 * values. The calls block, and the cancelled flag is looked at only while a job is being followed.
 */
#include "printer/CupsQueues.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cups/cups.h>

#include <memory>

namespace {

// A poll's wait is slept in slices so that a cancel is seen within about 20 ms instead of 200.
constexpr int kPollMs = 200;
constexpr int kSliceMs = 20;

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

// A request that would need a password is refused, never asked on a terminal.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// Gives up a slow exchange at once: the timeout set is the whole wait.
int giveUp(http_t*, void*) { return 0; }

Http connectToServer(const CupsLimits& limits, QString& reason) {
    // CUPS keeps the password callback per thread, so it is set on whichever thread connects.
    cupsSetPasswordCB2(noPassword, nullptr);
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                limits.ConnectMs, nullptr);
    if (!http) {
        reason = QStringLiteral("The print server %1 does not answer.")
                     .arg(QString::fromLocal8Bit(cupsServer()));
        return nullptr;
    }
    // The wait above is in milliseconds but this one is in seconds: 2000 becomes 2.0.
    httpSetTimeout(http, limits.ConnectMs / 1000.0, giveUp, nullptr);
    return Http(http);
}

// The coding escapes characters a URI cannot hold, such as a space in the queue's name, which
// becomes %20. The host here only names the queue; the request goes to the server already
// connected.
QString printerUri(const QString& queue) {
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.toUtf8().constData());
    return QString::fromUtf8(uri);
}

QString stringOf(ipp_attribute_t* attribute) {
    return attribute ? QString::fromUtf8(ippGetString(attribute, 0, nullptr)) : QString();
}

// "media-empty-error" reads "media empty".
QStringList reasonWords(ipp_attribute_t* reasons) {
    QStringList words;
    for (int i = 0; reasons && i < ippGetCount(reasons); ++i) {
        QString reason = QString::fromUtf8(ippGetString(reasons, i, nullptr));
        if (reason == QStringLiteral("none")) continue;
        // The level is cut before the hyphens become spaces, since its own hyphen is part of the
        // match: "toner-low-warning" gives "toner low".
        for (const char* level : {"-error", "-warning", "-report"})
            if (reason.endsWith(QLatin1String(level))) reason.chop(qstrlen(level));
        words << reason.replace(u'-', u' ');
    }
    return words;
}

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

// These are the names that describe looks for, so a name added to one must be added to the other.
const char* const kQueueAttributes[] = {"printer-name", "printer-state", "printer-state-reasons",
                                        "printer-state-message", "printer-make-and-model"};

// The model goes to the caller, not into the queue, because it serves just to settle Raw once the
// whole group is read. The attribute must have a name.
void describe(CupsQueue& queue, QString& model, ipp_attribute_t* attribute) {
    const QByteArray name = ippGetName(attribute);
    if (name == "printer-name") queue.Name = stringOf(attribute);
    else if (name == "printer-state") queue.State = printerState(ippGetInteger(attribute, 0));
    else if (name == "printer-state-reasons") queue.Reasons = reasonWords(attribute);
    else if (name == "printer-state-message") queue.Message = stringOf(attribute);
    else if (name == "printer-make-and-model") model = stringOf(attribute);
}

// One queue for each group of printer attributes; a group ends at an attribute without a name.
QList<CupsQueue> queuesIn(ipp_t* response) {
    QList<CupsQueue> queues;
    CupsQueue queue;
    QString model;
    // Closes the group read so far and starts an empty one. A group without a printer name is
    // dropped, so calling this for attributes outside the printer groups, or twice in a row, adds
    // nothing.
    const auto finish = [&] {
        // A queue without a driver is described so by the server.
        queue.Raw = model == QStringLiteral("Local Raw Printer");
        if (!queue.Name.isEmpty()) queues << queue;
        queue = CupsQueue();
        model.clear();
    };
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute;
         attribute = ippNextAttribute(response)) {
        if (ippGetGroupTag(attribute) != IPP_TAG_PRINTER || !ippGetName(attribute)) finish();
        else describe(queue, model, attribute);
    }
    // No separator follows the last group, so it is closed here.
    finish();
    return queues;
}

// Sends one request and returns its reply, or null when there was none or its status is an error.
// An empty queue leaves out the printer's URI, as for the list of all queues, and a job id of 0
// leaves out the job.
Ipp askFor(http_t* http, ipp_op_t operation, const QString& queue, int jobId = 0) {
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
    // cupsDoRequest frees the request, so it must not be deleted here.
    Ipp response(cupsDoRequest(http, request, resource));
    if (response && ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        response.reset();
    return response;
}

std::optional<CupsQueue> queueNamed(http_t* http, const QString& name) {
    const Ipp response = askFor(http, IPP_OP_GET_PRINTER_ATTRIBUTES, name);
    if (!response) return std::nullopt;
    const QList<CupsQueue> queues = queuesIn(response.get());
    if (queues.isEmpty()) return std::nullopt;
    return queues.constFirst();
}

QString lastError() { return QString::fromUtf8(cupsLastErrorString()); }

// Asks for the printer's state once more, so that the reason can say, for instance, that the media
// is empty; when that fails, the text stands as given.
QString notSentBecause(http_t* http, const QString& queue, const QString& what) {
    const std::optional<CupsQueue> state = queueNamed(http, queue);
    return state ? what + QStringLiteral(" The printer: ") + state->StatusText() : what;
}

// Sleeps for a poll's time, or less when cancelled.
void pause(const std::atomic<bool>& cancelled) {
    for (int slept = 0; slept < kPollMs && !cancelled; slept += kSliceMs)
        QThread::msleep(kSliceMs);
}

// Follows the job until it ends or the limit passes; cancels it when it is given up.
SendOutcome followJob(http_t* http, const QString& queue, int jobId,
                      const std::atomic<bool>& cancelled, const CupsLimits& limits) {
    const QDeadlineTimer deadline(limits.CompleteMs);
    QString state = QStringLiteral("pending");
    for (;;) {
        // A poll that brings no reply is not a failure: the loop asks again until the deadline.
        // The state is read before the cancel and the deadline are tested, so a job that completed
        // meanwhile counts as sent.
        if (const Ipp job = askFor(http, IPP_OP_GET_JOB_ATTRIBUTES, queue, jobId)) {
            const int now =
                ippGetInteger(ippFindAttribute(job.get(), "job-state", IPP_TAG_ENUM), 0);
            if (now == IPP_JSTATE_COMPLETED) return {true, QString()};
            state = jobState(now);
            // IPP numbers the job states in order, with completed the highest. That one has
            // returned above, so this leaves stopped, canceled and aborted.
            if (now >= IPP_JSTATE_STOPPED) {
                const QString ended = QStringLiteral("The job on %1 was %2.").arg(queue, state);
                return {false, notSentBecause(http, queue, ended)};
            }
        }
        if (cancelled) {
            cupsCancelJob2(http, queue.toUtf8().constData(), jobId, 0);
            return {false, QStringLiteral("The job on %1 was cancelled.").arg(queue)};
        }
        // The message rounds the limit up to whole seconds: 1500 ms gives (1500 + 999) / 1000 = 2.
        // The limit is tested between requests, so a slow reply can carry the wait past it.
        if (deadline.hasExpired()) {
            // The printer is described before the cancel, which ends what it was doing.
            const QString reason = notSentBecause(
                http, queue,
                QStringLiteral("The job on %1 was not completed within %2 seconds (it was %3), "
                               "and it was cancelled.")
                    .arg(queue)
                    .arg((limits.CompleteMs + 999) / 1000)
                    .arg(state));
            cupsCancelJob2(http, queue.toUtf8().constData(), jobId, 0);
            return {false, reason};
        }
        pause(cancelled);
    }
}

}  // namespace

// An idle printer with the message Ready and the reason media empty gives: idle, "Ready", media
// empty. An empty message or list of reasons adds nothing.
QString CupsQueue::StatusText() const {
    QStringList parts{State};
    if (!Message.isEmpty()) parts << u'"' + Message + u'"';
    parts << Reasons;
    return parts.join(QStringLiteral(", "));
}

QStringList CupsQueue::KeyLines() const {
    return {QStringLiteral("queue: ") + Name, QStringLiteral("state: ") + State,
            QStringLiteral("reasons: ") +
                (Reasons.isEmpty() ? QStringLiteral("none") : Reasons.join(QStringLiteral(", ")))};
}

CupsQueueList ListCupsQueues(const CupsLimits& limits) {
    CupsQueueList list;
    const Http http = connectToServer(limits, list.Reason);
    if (!http) return list;
    const Ipp response = askFor(http.get(), IPP_OP_CUPS_GET_PRINTERS, QString());
    // CUPS answers not found when it has no queues at all, so that gives an empty list and no
    // Reason.
    if (response) list.Queues = queuesIn(response.get());
    else if (cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) list.Reason = lastError();
    return list;
}

SendOutcome SendToCupsQueue(const QString& queue, const QByteArray& bytes, const QString& title,
                            const std::atomic<bool>& cancelled, const CupsLimits& limits) {
    QString reason;
    const Http http = connectToServer(limits, reason);
    if (!http) return {false, reason};
    const QByteArray name = queue.toUtf8();
    const int jobId = cupsCreateJob(http.get(), name.constData(), title.toUtf8().constData(), 0,
                                    nullptr);
    // CUPS gives 0 for a job it could not create, so the job id is positive from here on.
    if (jobId <= 0)
        return {false, QStringLiteral("The queue %1 refused the job: %2").arg(queue, lastError())};
    // The raw format asks the server to pass the bytes on without filtering, and the final 1 marks
    // this as the job's last document.
    bool written =
        cupsStartDocument(http.get(), name.constData(), jobId, "graphic", CUPS_FORMAT_RAW, 1) ==
        HTTP_STATUS_CONTINUE;
    written = written && cupsWriteRequestData(http.get(), bytes.constData(),
                                              size_t(bytes.size())) == HTTP_STATUS_CONTINUE;
    // The finish stands first in the test so that it runs even after a failed write. A job that
    // was created but not fully taken is cancelled.
    if (cupsFinishDocument(http.get(), name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE ||
        !written) {
        cupsCancelJob2(http.get(), name.constData(), jobId, 0);
        return {false,
                QStringLiteral("The queue %1 did not take the job: %2").arg(queue, lastError())};
    }
    return followJob(http.get(), queue, jobId, cancelled, limits);
}
