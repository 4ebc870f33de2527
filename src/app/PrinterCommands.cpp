/*
 * Sends a graphic to a printer and asks a printer for its state, both from the command line. Each
 * command resolves the PRINTER text to a queue or an address, makes one request, and prints the
 * report or its failure. A send works on the document, so the file must be opened before the bytes
 * are built; the status request needs no document.
 */
#include "app/BatchCommands.h"
#include "app/BatchDocument.h"
#include "document/VarGlobais.h"
#include "printer/PrinterJob.h"
#include "printer/PrinterSettings.h"
#include "printer/SendBytes.h"
#include "printer/SendNotice.h"
#include "printer/frm_SendToPrinter.h"

#include <atomic>

namespace {

// Nothing cancels a command of the command line but the end of the program.
const std::atomic<bool> kNeverCancelled = false;

// Replaces the completion time alone by the one from the settings; the other limits stay as
// CupsLimits has them.
CupsLimits limits() {
    CupsLimits chosen;
    chosen.CompleteMs = PrinterSettings::CupsJobMs();
    return chosen;
}

// A report may hold several lines, so it is split and each goes through PrintLine.
void printLines(const QString& text) {
    for (const QString& line : text.split(u'\n')) PrintLine(line);
}

int sendTo(const BatchArguments& arguments) {
    // The optional is taken without a test, so the command must have been given its PRINTER.
    const QString printer = *arguments.Text({});
    const QString file = BatchOptions::OnlyFile(arguments);
    const std::optional<int> graphic = BatchOptions::GraphicNumber(arguments);
    const TestLabel testLabel =
        arguments.Flags.contains("--test-label") ? TestLabel::With : TestLabel::Without;
    // Opened before the printer is resolved: a file that fails ends the command before any printer
    // is looked for.
    if (!BatchDocument::OpenGraphic(file, graphic)) return 1;
    const PrinterTarget target = ResolvePrinter(printer, limits());
    // A resolved target has a queue or an address; with neither, Reason tells why.
    if (!target.Queue && !target.Address) {
        PrintFailure(target.Reason);
        return 1;
    }
    // The question is printed and answered No: a queue with a driver is not sent to from here.
    if (target.Queue && !target.Queue->Raw && !SendRawAnyway(*target.Queue)) {
        PrintFailure(QStringLiteral("The queue %1 is not raw.").arg(target.Queue->Name));
        return 1;
    }
    const PrinterReport report = SendToPrinter(target, BytesToSend(testLabel),
                                               VarGlobais::InternalName, kNeverCancelled, limits());
    if (!report.Done) {
        PrintFailure(report.Text);
        return 1;
    }
    printLines(report.Text);
    // Reached after a finished send only; the failures above have returned by then.
    TellOtherPrograms();
    return 0;
}

int printerStatus(const BatchArguments& arguments) {
    // The list of files would otherwise be ignored without a word, so one given by mistake is a
    // usage error.
    if (!arguments.Files.isEmpty()) throw UsageError("--printer-status takes no FILE");
    const PrinterTarget target = ResolvePrinter(*arguments.Text({}), limits());
    // The target goes on untested, unlike in sendTo; whether it could be asked is read from the
    // report.
    const PrinterReport report = AskPrinterStatus(target, kNeverCancelled, limits());
    if (!report.Done) {
        PrintFailure(report.Text);
        return 1;
    }
    for (const QString& line : report.KeyLines) PrintLine(line);
    return 0;
}

}  // namespace

// The second field names the value the command itself takes, the third lists options with a value,
// the fourth plain flags.
BatchCommand SendToCommand() {
    return {"--send-to", "PRINTER", {"--graphic"}, {"--test-label"},
            QStringLiteral(
                "  --send-to PRINTER [--test-label] [--graphic N] FILE\n"
                "      sends the graphic of FILE to PRINTER, as a GRF save writes it, and with\n"
                "      --test-label a label that prints it. PRINTER is a CUPS queue, or HOST or\n"
                "      HOST:PORT for raw TCP (port 9100 when none; IPv6 in brackets).\n"
                "      Example: dotwright --send-to 192.168.1.40 --test-label logo.grf\n"),
            &sendTo};
}

BatchCommand PrinterStatusCommand() {
    return {"--printer-status", "PRINTER", {}, {},
            QStringLiteral(
                "  --printer-status PRINTER\n"
                "      prints what the printer says of itself, one \"key: value\" a line; for a\n"
                "      CUPS queue, its state.\n"
                "      Example: dotwright --printer-status 192.168.1.40:9100\n"),
            &printerStatus};
}
