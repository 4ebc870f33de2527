/*
 * Lists, fetches and deletes the graphics that a printer stores, as three commands of the command
 * line. Each handler checks its arguments first, throwing UsageError, then turns the typed printer
 * into an address, and only then asks the printer about its graphics. A failure from there on is
 * printed and returned as status 1. A fetched graphic becomes the program's open document before
 * it is written, while listing and deleting leave the document alone.
 */
#include "batch/BatchCommands.h"
#include "batch/BatchInputs.h"
#include "batch/BatchMessages.h"
#include "printer/FetchedGraphic.h"
#include "printer/PrinterGraphics.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>

namespace {

// Nothing cancels a command of the command line but the end of the program.
const std::atomic<bool> kNeverCancelled = false;

// Turns a typed name such as R:LOGO.GRF into its parsed form, or throws with the accepted pattern
// in the message. The handlers call it before they look for the printer, so a mistyped name is
// refused without any connection.
StoredGraphicName storedName(const QString& text) {
    const std::optional<StoredGraphicName> name = StoredGraphicName::Parse(text);
    if (!name)
        throw UsageError(("'" + text + "' names no stored graphic: give a device R:, E:, B: or "
                          "A:, a name of 1 to 8 letters, digits or _, and .GRF")
                             .toStdString());
    return *name;
}

// Prints the reason itself when there is no address, so a caller that gets an empty result just
// returns 1 and must not report it again.
std::optional<PrinterAddress> printerOf(const QString& typed) {
    const GraphicsPrinter printer = GraphicsPrinterNamed(typed, kNeverCancelled);
    if (!printer.Address) PrintFailure(printer.Reason);
    return printer.Address;
}

// Checks what fetching and deleting have in common: no FILE, and a --from that is present. It only
// returns the typed text; printerOf resolves it.
QString fromPrinter(const BatchArguments& arguments) {
    if (!arguments.Files.isEmpty()) throw UsageError("a printer's graphic takes no FILE");
    const std::optional<QString> printer = arguments.Text("--from");
    if (!printer) throw UsageError("give --from PRINTER");
    return *printer;
}

// {"graphics": [{"device": "R:", "name": "LOGO", "bytes": 12345}], "free": [{"device": "R:",
// "bytes": 1234567}]}
QJsonObject listingObject(const GraphicListing& listing) {
    QJsonArray graphics;
    for (const StoredGraphic& graphic : listing.Graphics)
        graphics.append(QJsonObject{{"device", graphic.Name.Device},
                                    {"name", graphic.Name.Name},
                                    {"bytes", graphic.Bytes}});
    // Free memory is kept in its own array, one entry for each device, because several graphics
    // can share a device.
    QJsonArray free;
    for (const DeviceMemory& memory : listing.Free)
        free.append(QJsonObject{{"device", memory.Device}, {"bytes", memory.FreeBytes}});
    return {{"graphics", graphics}, {"free", free}};
}

// Prints the listing either as one JSON object or as the lines that the listing makes of itself. A
// printer that stores nothing is no failure: any listing obtained gives status 0.
int listGraphics(const BatchArguments& arguments) {
    if (!arguments.Files.isEmpty()) throw UsageError("--printer-graphics takes no FILE");
    const std::optional<PrinterAddress> printer = printerOf(*arguments.Text({}));
    if (!printer) return 1;
    const ListingOutcome listed = ListStoredGraphics(*printer, kNeverCancelled);
    if (!listed.Listing) {
        PrintFailure(listed.Reason);
        return 1;
    }
    if (arguments.Flags.contains("--json")) PrintJson(QJsonDocument(listingObject(*listed.Listing)));
    else
        for (const QString& line : listed.Listing->Lines()) PrintLine(line);
    return 0;
}

// The name, --from, -o and the form are all examined before the printer is contacted, so a command
// that could not write its result does not fetch first.
int fetchGraphic(const BatchArguments& arguments) {
    const StoredGraphicName name = storedName(*arguments.Text({}));
    const QString typed = fromPrinter(arguments);
    if (!arguments.Values.contains("-o")) throw UsageError("give -o OUT");
    GraphicOutput output;
    // Without --as the form is hex. Origin and Name in the output keep their defaults, as this
    // command accepts no option for them.
    output.Form = BatchOptions::Form(arguments.Text("--as").value_or(QStringLiteral("hex")));
    const std::optional<PrinterAddress> printer = printerOf(typed);
    if (!printer) return 1;
    const FetchOutcome fetched = FetchStoredGraphic(*printer, name, kNeverCancelled);
    // Here success is an empty Reason. It only says that the fetch worked; whether the answer held
    // a usable graphic is tested separately through Parsed.Record.
    if (!fetched.Reason.isEmpty()) {
        PrintFailure(fetched.Reason);
        return 1;
    }
    // The messages are printed whether or not a record came out of the parsing, so a graphic read
    // with remarks is still written, and one that could not be read has its explanation before the
    // status 1.
    for (const QString& message : fetched.Parsed.Messages) PrintFailure(message);
    if (!fetched.Parsed.Record) return 1;
    // WriteOutput is given no graphic, as it writes the open document. The fetched record must
    // therefore become that document first.
    Functions::OpenFetchedGraphic(*fetched.Parsed.Record);
    return WriteOutput(arguments.Values.value("-o"), output) ? 0 : 1;
}

// Lists, deletes and then checks a second listing, so success rests on what the printer lists
// afterwards and not on the command having been sent.
int deleteGraphic(const BatchArguments& arguments) {
    const StoredGraphicName name = storedName(*arguments.Text({}));
    const std::optional<PrinterAddress> printer = printerOf(fromPrinter(arguments));
    if (!printer) return 1;
    const ListingOutcome before = ListStoredGraphics(*printer, kNeverCancelled);
    if (!before.Listing) {
        PrintFailure(before.Reason);
        return 1;
    }
    // A name that is not in the first listing ends here with status 1, without a delete being
    // sent. Otherwise a mistyped name would pass the check after the deletion, since it would not
    // be listed then either.
    if (!before.Listing->Lists(name)) {
        PrintFailure(NotListedText(*printer, name));
        return 1;
    }
    const ListingOutcome after = DeleteStoredGraphic(*printer, name, kNeverCancelled);
    // Two failures meet here: no listing came back, and then Reason tells why, or one came back
    // that still holds the name. The first test must stand first, because Lists can only be called
    // on a listing that exists.
    if (!after.Listing || after.Listing->Lists(name)) {
        PrintFailure(after.Listing ? StillListedText(*printer, name) : after.Reason);
        return 1;
    }
    PrintLine(
        QStringLiteral("Deleted %1 from the printer at %2.").arg(name.Text(), printer->Text()));
    return 0;
}

}  // namespace

// The JSON shape in this help is built by listingObject, so its keys must be changed in both
// places.
BatchCommand PrinterGraphicsCommand() {
    return {"--printer-graphics", "PRINTER", {}, {"--json"},
            QStringLiteral(
                "  --printer-graphics PRINTER [--json]\n"
                "      lists the graphics PRINTER stores, \"R:LOGO.GRF 12345\" (its size in\n"
                "      bytes) a line, then the free memory of each device listed,\n"
                "      \"bytes free R: 1234567\"; --json as one JSON object, {\"graphics\":\n"
                "      [{\"device\", \"name\", \"bytes\"}], \"free\": [{\"device\", \"bytes\"}]}.\n"
                "      PRINTER is HOST or HOST:PORT (raw TCP): a CUPS queue cannot answer.\n"
                "      Example: dotwright --printer-graphics 192.168.1.40\n"),
            &listGraphics};
}

// Only --as may be left out: fetchGraphic throws a usage error when --from or -o is missing,
// although both stand in the same list of options as --as.
BatchCommand FetchGraphicCommand() {
    return {"--fetch-graphic", "NAME", {"--from", "-o", "--as"}, {},
            QStringLiteral(
                "  --fetch-graphic NAME --from PRINTER -o OUT [--as FORM]\n"
                "      writes the graphic PRINTER stores as NAME (R:LOGO.GRF: a device R:, E:,\n"
                "      B: or A:, 1 to 8 letters, digits or _, and .GRF) to OUT as --export\n"
                "      writes, in FORM (hex when none); OUT - is standard output.\n"
                "      Example: dotwright --fetch-graphic R:LOGO.GRF --from printer -o logo.grf\n"),
            &fetchGraphic};
}

// Takes no flag, so nothing is asked for confirmation: the command deletes as soon as the name is
// found in the listing.
BatchCommand DeleteGraphicCommand() {
    return {"--delete-graphic", "NAME", {"--from"}, {},
            QStringLiteral(
                "  --delete-graphic NAME --from PRINTER\n"
                "      deletes the graphic NAME from PRINTER; done only when the printer no\n"
                "      longer lists it. A graphic it does not list is not asked for.\n"
                "      Example: dotwright --delete-graphic R:LOGO.GRF --from 192.168.1.40\n"),
            &deleteGraphic};
}
