#include "printer/PrinterJob.h"

#include "printer/RawPrinter.h"

namespace {

// A queue is looked for only where the text cannot be an address with a port.
bool mayNameQueue(const QString& typed) { return !typed.contains(u':') && !typed.contains(u'['); }

QString queueStatus(const CupsQueue& queue) {
    return QStringLiteral("Queue %1: %2").arg(queue.Name, queue.StatusText());
}

// The queue as the server describes it now, or as it was when it was resolved.
CupsQueue queueNow(const CupsQueue& queue, const CupsLimits& limits) {
    for (const CupsQueue& listed : ListCupsQueues(limits).Queues)
        if (listed.Name == queue.Name) return listed;
    return queue;
}

PrinterReport rawStatus(const PrinterAddress& address, const std::atomic<bool>& cancelled) {
    const StatusOutcome outcome = AskRawStatus(address, cancelled);
    if (!outcome.Reason.isEmpty()) return {false, outcome.Reason, {}};
    if (!outcome.Status) return {false, kNoStatus, {}};
    return {true, outcome.Status->Text(), outcome.Status->KeyLines()};
}

}  // namespace

Refusal RawQueueQuestion(const CupsQueue& queue) {
    return {QStringLiteral("The queue %1 has a driver, which would print the graphic's text "
                           "instead of storing the graphic.\nSend it raw anyway?")
                .arg(queue.Name),
            Refusal::CriticalYesNo, QStringLiteral("Send to Printer")};
}

PrinterTarget ResolvePrinter(const QString& typed, const CupsLimits& limits) {
    PrinterTarget target;
    target.Typed = typed.trimmed();
    if (target.Typed.isEmpty()) {
        target.Reason = QStringLiteral("Type a printer's address or choose a queue.");
        return target;
    }
    if (mayNameQueue(target.Typed))
        for (const CupsQueue& queue : ListCupsQueues(limits).Queues)
            if (queue.Name == target.Typed) {
                target.Queue = queue;
                return target;
            }
    target.Address = PrinterAddress::Parse(target.Typed);
    if (!target.Address)
        target.Reason = QStringLiteral("%1 is neither a printer's address nor a queue.")
                            .arg(target.Typed);
    return target;
}

PrinterReport SendToPrinter(const PrinterTarget& target, const QByteArray& bytes,
                            const QString& title, const std::atomic<bool>& cancelled,
                            const CupsLimits& limits) {
    if (target.Queue) {
        const SendOutcome sent =
            SendToCupsQueue(target.Queue->Name, bytes, title, cancelled, limits);
        if (!sent.Sent) return {false, sent.Reason, {}};
        const CupsQueue now = queueNow(*target.Queue, limits);
        return {true,
                QStringLiteral("Sent to the queue %1.\n").arg(now.Name) + queueStatus(now),
                now.KeyLines()};
    }
    if (!target.Address) return {false, target.Reason, {}};
    const SendOutcome sent = SendRaw(*target.Address, bytes, cancelled);
    if (!sent.Sent) return {false, sent.Reason, {}};
    const PrinterReport status = rawStatus(*target.Address, cancelled);
    const QString said = status.Done || status.Text == kNoStatus ? status.Text : kNoStatus;
    return {true,
            QStringLiteral("Sent to the printer at %1.\n").arg(target.Address->Text()) + said,
            status.KeyLines};
}

PrinterReport AskPrinterStatus(const PrinterTarget& target, const std::atomic<bool>& cancelled,
                               const CupsLimits& limits) {
    if (target.Queue) {
        const CupsQueue now = queueNow(*target.Queue, limits);
        return {true, queueStatus(now), now.KeyLines()};
    }
    if (!target.Address) return {false, target.Reason, {}};
    return rawStatus(*target.Address, cancelled);
}
