/*
 * Resolves what the user typed to a queue or an address, sends bytes there and reports the
 * printer's state. ResolvePrinter() comes first, and its PrinterTarget is passed to the sending
 * and status calls, which take the CUPS path when Queue is set and the raw path otherwise.
 * failure() and answer() build the reports: the first leaves Done false and puts the reason in
 * Text, the second sets Done. StatusAfterSend() expects a target that SendToPrinter() has just
 * sent to.
 */
#include "printer/PrinterJob.h"

#include "printer/RawPrinter.h"

namespace {

// A queue is looked for only where the text cannot be an address with a port.
bool mayNameQueue(const QString& typed) { return !typed.contains(u':') && !typed.contains(u'['); }

PrinterReport failure(const QString& why) {
    PrinterReport report;
    report.Text = why;
    return report;
}

PrinterReport answer(const QString& text, const QStringList& keyLines, std::optional<bool> ready) {
    PrinterReport report;
    report.Done = true;
    report.Text = text;
    report.KeyLines = keyLines;
    report.Ready = ready;
    return report;
}

QString queueStatus(const CupsQueue& queue) {
    return QStringLiteral("Queue %1: %2").arg(queue.Name, queue.StatusText());
}

// The queue as the server describes it now, or as it was when it was resolved.
CupsQueue queueNow(const CupsQueue& queue, const std::atomic<bool>& cancelled,
                   const CupsLimits& limits) {
    // If the name is not in the new list, whether the queue has gone or the server did not answer,
    // the older description is used.
    for (const CupsQueue& listed : ListCupsQueues(cancelled, limits).Queues)
        if (listed.Name == queue.Name) return listed;
    return queue;
}

PrinterReport queueReport(const CupsQueue& queue, const QString& before = QString()) {
    return answer(before + queueStatus(queue), queue.KeyLines(), queue.Ready());
}

PrinterReport reportOf(const StatusOutcome& outcome) {
    if (!outcome.Reason.isEmpty()) return failure(outcome.Reason);
    if (!outcome.Status) return failure(kNoStatus);
    // A partial status is still shown, but without a verdict: the part that did not come could
    // hold a problem.
    if (!outcome.Whole)
        return answer(outcome.Status->Text(), outcome.Status->KeyLines(), std::nullopt);
    // Ready() is empty without the host part, so this relies on a whole status having one.
    const bool ready = *outcome.Status->Ready();
    return answer(outcome.Status->Text(),
                  QStringList{ready ? QStringLiteral("ready: yes") : QStringLiteral("ready: no")} +
                      outcome.Status->KeyLines(),
                  ready);
}

// A problem the printer reports after a send comes first, as a warning.
PrinterReport addressAfterSend(const PrinterAddress& address, const QString& sent,
                               const std::atomic<bool>& cancelled) {
    const StatusOutcome outcome = AskRawStatus(address, cancelled);
    PrinterReport report = reportOf(outcome);
    // A failed status request does not undo the send: its reason gives way to kNoStatus, and Done
    // is set to true.
    report.Text = sent + u'\n' + (report.Done ? report.Text : kNoStatus);
    report.Done = true;
    const QStringList problems = outcome.Status ? outcome.Status->Problems() : QStringList();
    if (!problems.isEmpty()) {
        report.Warning = QStringLiteral("Sent, but the printer reports: %1.")
                             .arg(problems.join(QStringLiteral(", ")));
        // The warning now names the problems, so the text drops to the description, which leaves
        // them out.
        report.Text = sent + u'\n' + outcome.Status->Description();
    }
    return report;
}

}  // namespace

Refusal RawQueueQuestion(const CupsQueue& queue) {
    return {QStringLiteral("The queue %1 has a driver, which would print the graphic's text "
                           "instead of storing the graphic.\nSend it raw anyway?")
                .arg(queue.Name),
            Refusal::CriticalYesNo, QStringLiteral("Send to Printer")};
}

PrinterTarget ResolvePrinter(const QString& typed, const std::atomic<bool>& cancelled,
                             const CupsLimits& limits) {
    PrinterTarget target;
    target.Typed = typed.trimmed();
    if (target.Typed.isEmpty()) {
        target.Reason = QStringLiteral("Type a printer's address or choose a queue.");
        return target;
    }
    // The text is parsed before the server is asked, so a numeric address costs no CUPS call. A
    // plain word such as "office" also parses, as a host name, and is held back until the queues
    // have been searched.
    const std::optional<PrinterAddress> address = PrinterAddress::Parse(target.Typed);
    if (address && address->IsNumeric()) {
        target.Address = address;
        return target;
    }
    if (mayNameQueue(target.Typed)) {
        const CupsQueueList list = ListCupsQueues(cancelled, limits);
        // A name the server did not get to say is its queue or not is not guessed at.
        if (list.TimedOut) {
            target.Reason = list.Reason;
            return target;
        }
        // The match is exact and case-sensitive. A queue wins over a host of the same name, and
        // Address then stays empty.
        for (const CupsQueue& queue : list.Queues)
            if (queue.Name == target.Typed) {
                target.Queue = queue;
                return target;
            }
    }
    // The address is empty when Parse() refused the text, as it does "my printer" for its blank.
    target.Address = address;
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
        if (!sent.Sent) return failure(sent.Reason);
        // Ready stays empty, as a send tells nothing of the printer's state; StatusAfterSend()
        // asks for that.
        return answer(QStringLiteral("Sent to the queue %1.").arg(target.Queue->Name), {},
                      std::nullopt);
    }
    if (!target.Address) return failure(target.Reason);
    const SendOutcome sent = SendRaw(*target.Address, bytes, cancelled);
    if (!sent.Sent) return failure(sent.Reason);
    return answer(QStringLiteral("Sent to the printer at %1.").arg(target.Address->Text()), {},
                  std::nullopt);
}

PrinterReport StatusAfterSend(const PrinterTarget& target, const PrinterReport& sent,
                              const std::atomic<bool>& cancelled, const CupsLimits& limits) {
    if (target.Queue)
        return queueReport(queueNow(*target.Queue, cancelled, limits), sent.Text + u'\n');
    // Q_ASSERT does nothing in a release build, so the caller must not pass a target that has
    // neither queue nor address.
    Q_ASSERT(target.Address);
    return addressAfterSend(*target.Address, sent.Text, cancelled);
}

PrinterReport AskPrinterStatus(const PrinterTarget& target, const std::atomic<bool>& cancelled,
                               const CupsLimits& limits) {
    if (target.Queue) return queueReport(queueNow(*target.Queue, cancelled, limits));
    if (!target.Address) return failure(target.Reason);
    return reportOf(AskRawStatus(*target.Address, cancelled));
}
