/*
 * Builds the commands that list, fetch and delete a printer's graphics, sends them and turns the
 * answer into a result or a sentence saying why there is none. Each operation gives ExchangeRaw()
 * a reader that takes the bytes as they come, then passes the outcome to unanswered(), and only
 * when that finds no reason asks the reader what it holds. Listing and deleting share listingOf(),
 * since a delete is answered by a new list.
 */
#include "printer/PrinterGraphics.h"

#include "printer/GraphicReply.h"
#include "printer/PrinterJob.h"

namespace {

// The address is filled in before the text is added, so a %1 in the text is left for the caller's
// own arg().
QString atPrinter(const char* text, const PrinterAddress& printer) {
    return QStringLiteral("The printer at %1 ").arg(printer.Text()) + QLatin1String(text);
}

// Why an answer that is not whole came to nothing, or empty when it may be read.
QString unanswered(const ExchangeOutcome& outcome, const PrinterAddress& printer,
                   const RawLimits& limits) {
    if (!outcome.Reason.isEmpty()) return outcome.Reason;
    if (outcome.End == ReplyEnd::TooLong)
        return atPrinter("sent more than any answer holds.", printer);
    // Whatever came is left to the reader to judge, even after a time-out.
    if (outcome.Received > 0) return QString();
    // Part seconds round up: 1500 ms is told as 2 seconds.
    if (outcome.End == ReplyEnd::TimedOut)
        return atPrinter("did not answer within %1 seconds.", printer)
            .arg((limits.AnswerMs + 999) / 1000);
    return atPrinter("closed the connection without an answer.", printer);
}

ListingOutcome listingOf(const QByteArray& request, const PrinterAddress& printer,
                         const std::atomic<bool>& cancelled, const RawLimits& limits) {
    ListingReader reader;
    const ExchangeOutcome outcome = ExchangeRaw(printer, request, reader, cancelled, limits);
    if (const QString reason = unanswered(outcome, printer, limits); !reason.isEmpty())
        return {std::nullopt, reason};
    // Listing() would still return what was kept, so dropped graphics and an open frame must be
    // ruled out before it is asked.
    if (reader.TooMany())
        return {std::nullopt, atPrinter("lists more graphics than any printer stores.", printer)};
    if (reader.Cut()) return {std::nullopt, atPrinter("sent only part of its list.", printer)};
    const std::optional<GraphicListing> listing = reader.Listing();
    if (!listing) return {std::nullopt, atPrinter("sent no list of its graphics.", printer)};
    return {listing, QString()};
}

}  // namespace

QByteArray ListRequest() { return "^XA^HW*:*.GRF^XZ"; }

QByteArray FetchRequest(const StoredGraphicName& name) {
    return "^XA^HG" + name.Text().toLatin1() + "^XZ";
}

QByteArray DeleteRequest(const StoredGraphicName& name) {
    return "^XA^ID" + name.Text().toLatin1() + "^FS^XZ";
}

GraphicsPrinter GraphicsPrinterNamed(const QString& typed, const std::atomic<bool>& cancelled,
                                     const CupsLimits& limits) {
    const PrinterTarget target = ResolvePrinter(typed, cancelled, limits);
    // A queue gives a reason and no address; an unresolved target passes on its own reason.
    if (target.Queue) return {std::nullopt, kQueueCannotList};
    return {target.Address, target.Reason};
}

ListingOutcome ListStoredGraphics(const PrinterAddress& printer,
                                  const std::atomic<bool>& cancelled, const RawLimits& limits) {
    return listingOf(ListRequest(), printer, cancelled, limits);
}

ListingOutcome DeleteStoredGraphic(const PrinterAddress& printer, const StoredGraphicName& name,
                                   const std::atomic<bool>& cancelled, const RawLimits& limits) {
    // The delete goes ahead of the list request in the same bytes. The outcome does not say
    // whether the graphic went: the caller must look for the name in the listing.
    return listingOf(DeleteRequest(name) + ListRequest(), printer, cancelled, limits);
}

FetchOutcome FetchStoredGraphic(const PrinterAddress& printer, const StoredGraphicName& name,
                                const std::atomic<bool>& cancelled, const RawLimits& limits) {
    GraphicReplyReader reader;
    const ExchangeOutcome outcome =
        ExchangeRaw(printer, FetchRequest(name), reader, cancelled, limits);
    if (const QString reason = unanswered(outcome, printer, limits); !reason.isEmpty())
        return {reason, {}};
    if (!reader.Began()) return {atPrinter("sent no graphic.", printer), {}};
    GrfParseResult parsed = reader.Finish();
    // A refused graphic with messages goes on to the end with an empty Reason, so a caller must
    // check Parsed.Record too.
    if (!parsed.Record && parsed.Messages.isEmpty())
        return {atPrinter("sent no whole graphic.", printer), {}};
    if (parsed.Record) {
        // The printer's own spelling of the name it was asked for is kept.
        const QString sent = parsed.Record->InternalName;
        // Only the part before the dot is compared: "logo.GRF" is kept for LOGO, while a different
        // name is replaced by "LOGO.GRF".
        if (sent.section(u'.', 0, 0).compare(name.Name, Qt::CaseInsensitive) != 0)
            parsed.Record->InternalName = name.Name + QStringLiteral(".GRF");
        parsed.Record->DeviceCode = name.Device;
    }
    return {QString(), parsed};
}

QString NotListedText(const PrinterAddress& printer, const StoredGraphicName& name) {
    return QStringLiteral("The printer at %1 does not list %2.").arg(printer.Text(), name.Text());
}

QString StillListedText(const PrinterAddress& printer, const StoredGraphicName& name) {
    return QStringLiteral("The printer at %1 still lists %2.").arg(printer.Text(), name.Text());
}
