/*
 * Sends a file's graphic to a printer and asks a printer for its status, as two commands of the
 * command line. The functions at the end each describe one command and point to the handler that
 * runs it. The send handler reads its options, opens the input as the program's document, names it
 * and builds the bytes from that document, so these steps must stay in this order. Both handlers
 * resolve the typed printer to a queue or an address before they talk to it, and their return
 * value is the exit status.
 */
#include "batch/BatchCommands.h"
#include "batch/BatchDocument.h"
#include "batch/BatchInputs.h"
#include "batch/BatchMessages.h"
#include "batch/BatchRunner.h"
#include "batch/SentForms.h"
#include "document/OneLineText.h"
#include "document/VarGlobais.h"
#include "printer/PrinterJob.h"
#include "printer/PrinterSettings.h"
#include "printer/SendBytes.h"
#include "printer/SendNotice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>

namespace {

// Nothing cancels a command of the command line but the end of the program.
const std::atomic<bool> kNeverCancelled = false;

// Starts from the defaults of CupsLimits and replaces only the completion time, which is read from
// the printer settings at each call.
CupsLimits limits() {
    CupsLimits chosen;
    chosen.CompleteMs = PrinterSettings::CupsJobMs();
    return chosen;
}

// Splits the text so that each line passes through PrintLine on its own. An empty text still
// prints one empty line, because split then returns a single empty part.
void printLines(const QString& text) {
    for (const QString& line : text.split(u'\n')) PrintLine(line);
}

// Plain hex unless --as names another form.
SendForm formOf(const BatchArguments& arguments) {
    const std::optional<QString> name = arguments.Text("--as");
    if (!name) return SendForm::Hex;
    const std::optional<SendForm> form = SendFormNamed(*name);
    // An unknown name is a usage error, not a fallback to hex. sendTo calls this before it opens
    // the input, so a mistyped form stops the command before anything is sent.
    if (!form) throw UsageError("--as takes hex, z64 or repeat");
    return *form;
}

// The printer's answer without a status: 0 ready, 3 not ready, 1 answered only in part.
int readiness(const PrinterReport& report) {
    // This tests whether the optional holds an answer at all, not whether the answer is yes. The
    // dereference below is valid only after it.
    if (!report.Ready) {
        PrintFailure(QStringLiteral("The printer answered only in part."));
        return 1;
    }
    return *report.Ready ? 0 : 3;
}

// Whether the printer is asked how it is after the send.
enum class AfterSend { Done, AskStatus };

// Sends the document; returns the exit status.
int sendDocument(const QString& printer, SendForm form, TestLabel testLabel, AfterSend after) {
    const PrinterTarget target = ResolvePrinter(printer, kNeverCancelled, limits());
    // With neither a queue nor an address the printer was not resolved, and Reason is what the
    // user sees. Past this point an empty Queue means a raw TCP address, which skips the check of
    // the driver below.
    if (!target.Queue && !target.Address) {
        PrintFailure(target.Reason);
        return 1;
    }
    // The question is printed and answered No: a queue with a driver is not sent to from here.
    if (target.Queue && !target.Queue->Raw) {
        PrintRefusal(RawQueueQuestion(*target.Queue));
        PrintFailure(QStringLiteral("The queue %1 is not raw.").arg(target.Queue->Name));
        return 1;
    }
    // The graphic is not a parameter: GraphicInSendForm receives only the form, and the name comes
    // from VarGlobais, so the document must already be open and named when this runs.
    const PrinterReport sent =
        SendToPrinter(target, BytesToSend(GraphicInSendForm(form), testLabel),
                      VarGlobais::InternalName, kNeverCancelled, limits());
    if (!sent.Done) {
        PrintFailure(sent.Text);
        return 1;
    }
    // Reached only after a send that is done, and placed before the status question, so the notice
    // does not depend on how the printer answers.
    TellOtherPrograms();
    if (after == AfterSend::Done) {
        PrintLine(sent.Text);
        return 0;
    }
    // The bytes arrived, so the send is done; what the printer reports is for the user to see.
    const PrinterReport report = StatusAfterSend(target, sent, kNeverCancelled, limits());
    if (!report.Warning.isEmpty()) PrintFailure(report.Warning);
    printLines(report.Text);
    return 0;
}

// Reads every option before the input is opened, so a usage error thrown by one of them leaves the
// document and the printer untouched. The work itself runs inside the lambda, where errors are
// reported about the file named.
int sendTo(const BatchArguments& arguments) {
    const QByteArray argument = BatchOptions::OnlyArgument(arguments);
    const std::optional<int> graphic = BatchOptions::GraphicNumber(arguments);
    const std::optional<QString> name = BatchOptions::InternalName(arguments);
    const TestLabel testLabel =
        arguments.Flags.contains("--test-label") ? TestLabel::With : TestLabel::Without;
    const AfterSend after =
        arguments.Flags.contains("--status") ? AfterSend::AskStatus : AfterSend::Done;
    const SendForm form = formOf(arguments);
    // A send that fails is told as the file's, as a batch of sends needs.
    return RunReportingErrorsAbout(argument, [&] {
        const InputFile file(argument);
        if (!BatchDocument::OpenGraphic(file.Path(), graphic)) return 1;
        // The name can only be given once the graphic is open, and must be given before the send,
        // which passes VarGlobais::InternalName on.
        NameGraphic(name, file.Path());
        return sendDocument(*arguments.Text({}), form, testLabel, after);
    });
}

// The value of a "key: value" line of the status as JSON: a name stays text, whatever it
// holds; "yes" and "no" are true and false, whole numbers numbers, the reasons an array.
QJsonValue statusValue(const QString& key, const QString& value) {
    // These keys are tested before the conversions below, so a firmware of "60" stays the text
    // "60" and a model called "no" does not turn into false.
    static const QStringList names = {QStringLiteral("model"), QStringLiteral("firmware"),
                                      QStringLiteral("options"), QStringLiteral("queue"),
                                      QStringLiteral("state")};
    // "none" gives an empty array, and "a, b" gives ["a", "b"], so a reader of the JSON finds an
    // array in either case.
    if (key == QStringLiteral("reasons"))
        return value == QStringLiteral("none")
                   ? QJsonArray()
                   : QJsonArray::fromStringList(value.split(QStringLiteral(", ")));
    if (names.contains(key)) return value;
    if (value == QStringLiteral("yes") || value == QStringLiteral("no"))
        return value == QStringLiteral("yes");
    bool isNumber = false;
    const qint64 number = value.toLongLong(&isNumber);
    // toLongLong also takes a sign or leading spaces, so the first character must be a digit too:
    // "12" becomes the number 12, while "+12" and "-12" stay text. JSON numbers are held as
    // doubles, exact for whole numbers up to 2^53.
    if (isNumber && !value.isEmpty() && value[0].isDigit()) return double(number);
    return value;
}

// Cuts each line at its first ": " and writes spaces in the key as underscores: "paper out: yes"
// becomes "paper_out": true. Later separators stay in the value, so "model: A: B" has the value
// "A: B". A line without a separator becomes a key with an empty text, and a repeated key keeps
// its last value. statusValue gets the key as it was, before the underscores.
QJsonObject statusObject(const QStringList& keyLines) {
    QJsonObject status;
    for (const QString& line : keyLines) {
        const QString key = line.section(QStringLiteral(": "), 0, 0);
        const QString value = OneLineText(line.section(QStringLiteral(": "), 1));
        status.insert(QString(key).replace(u' ', u'_'), statusValue(key, value));
    }
    return status;
}

int printerStatus(const BatchArguments& arguments) {
    // Refused before the printer is resolved, so a stray file name causes no traffic.
    if (!arguments.Files.isEmpty()) throw UsageError("--printer-status takes no FILE");
    const PrinterTarget target = ResolvePrinter(*arguments.Text({}), kNeverCancelled, limits());
    const PrinterReport report = AskPrinterStatus(target, kNeverCancelled, limits());
    if (!report.Done) {
        PrintFailure(report.Text);
        return 1;
    }
    if (arguments.Flags.contains("--json")) PrintJson(QJsonDocument(statusObject(report.KeyLines)));
    else for (const QString& line : report.KeyLines) PrintLine(OneLineText(line));
    // The lines are printed first, so an answer in part is still shown before readiness reports it
    // and gives status 1.
    return readiness(report);
}

}  // namespace

// The first list holds the options that take a value and the second the flags without one; sendTo
// and formOf look them up by these same spellings, so both places must change together.
BatchCommand SendToCommand() {
    return {"--send-to", "PRINTER", {"--graphic", "--name", "--as"}, {"--test-label", "--status"},
            QStringLiteral(
                "  --send-to PRINTER [--as hex|z64|repeat] [--test-label] [--status]\n"
                "            [--graphic N] [--name NAME] FILE\n"
                "      sends the graphic of FILE to PRINTER, as a GRF save of that type writes it\n"
                "      (plain hex without --as), and with --test-label a label that prints it.\n"
                "      PRINTER is a CUPS queue, or HOST or HOST:PORT for raw TCP (port 9100 when\n"
                "      none; IPv6 in brackets); a numeric address never asks the print server.\n"
                "      It says when the graphic was sent, with status 0. With --status it then\n"
                "      asks the printer how it is (a queue, its state) and prints the answer; a\n"
                "      problem the printer reports is told on standard error, still with status\n"
                "      0: the graphic arrived.\n"
                "      Example: dotwright --send-to 192.168.1.40 --as z64 --test-label logo.grf\n"),
            &sendTo};
}

// The statuses 0, 3 and 1 promised in this help come from readiness and from the failure branch of
// printerStatus, so a change there must be made here as well.
BatchCommand PrinterStatusCommand() {
    return {"--printer-status", "PRINTER", {}, {"--json"},
            QStringLiteral(
                "  --printer-status PRINTER [--json]\n"
                "      prints what the printer says of itself, one \"key: value\" a line, or with\n"
                "      --json as one JSON object; for a CUPS queue, its state. The first line is\n"
                "      \"ready: yes\" or \"ready: no\" (no when paper out, paused, head open,\n"
                "      ribbon out, too cold or too hot is set; for a CUPS queue, when it is\n"
                "      stopped or not accepting jobs). Status 0 when ready, 3 when it answered\n"
                "      and is not ready, 1 when it did not answer or answered only in part.\n"
                "      Example: dotwright --printer-status 192.168.1.40:9100\n"),
            &printerStatus};
}
