#pragma once

#include "document/GrfParser.h"
#include "printer/CupsQueues.h"
#include "printer/GraphicListing.h"
#include "printer/PrinterAddress.h"
#include "printer/RawPrinter.h"
#include "printer/StoredGraphicName.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <optional>

inline const QString kQueueCannotList =
    QStringLiteral("A print queue cannot list what the printer stores; use the printer's address.");

// The requests: every graphic of every device; one graphic sent back; one graphic deleted.
QByteArray ListRequest();
QByteArray FetchRequest(const StoredGraphicName& name);
QByteArray DeleteRequest(const StoredGraphicName& name);

// The printer whose graphics are listed: an address; a CUPS queue cannot answer.
struct GraphicsPrinter {
    std::optional<PrinterAddress> Address;
    QString Reason;  // why there is none
};
GraphicsPrinter GraphicsPrinterNamed(const QString& typed, const std::atomic<bool>& cancelled,
                                     const CupsLimits& limits = {});

struct ListingOutcome {
    std::optional<GraphicListing> Listing;  // none when the printer sent no whole list
    QString Reason;                         // why not
};

ListingOutcome ListStoredGraphics(const PrinterAddress& printer,
                                  const std::atomic<bool>& cancelled, const RawLimits& limits = {});

// Deletes the graphic and lists again on the same connection: the listing is the one after.
ListingOutcome DeleteStoredGraphic(const PrinterAddress& printer, const StoredGraphicName& name,
                                   const std::atomic<bool>& cancelled,
                                   const RawLimits& limits = {});

struct FetchOutcome {
    QString Reason;  // why no graphic came at all
    GrfParseResult Parsed;  // what came, as the GRF reader reads it, with its messages
};

// Asks for the graphic; a record that passed the reader's checks names it as stored.
FetchOutcome FetchStoredGraphic(const PrinterAddress& printer, const StoredGraphicName& name,
                                const std::atomic<bool>& cancelled, const RawLimits& limits = {});

QString NotListedText(const PrinterAddress& printer, const StoredGraphicName& name);
QString StillListedText(const PrinterAddress& printer, const StoredGraphicName& name);
