/*
 * Lists the graphics of a file for --list, as tab-separated rows or as a JSON array. BatchDocument
 * scans the file and hands the JobScan to listAll, which feeds the graphics one by one to a
 * GraphicRows. Rows go to the output as they come, so the start is written by the constructor and
 * the end by Finish, which has to follow the last Print.
 */
#include "app/BatchCommands.h"
#include "app/BatchDocument.h"
#include "app/BatchInputs.h"
#include "app/BatchRunner.h"
#include "document/JobGraphicInfo.h"
#include "document/LabelJobFile.h"
#include "document/OneLineText.h"
#include "document/VarGlobais.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// The columns stand in the order of the fields in GraphicRows::Print; change both together.
const QString kHeader = QStringLiteral("place\tline\tname\twidth\theight\tencoding\tlimit");
const QString kTooLarge = QStringLiteral("too-large");

// Prints the rows of the picker as they come: tab-separated lines under a header, or the
// members of one JSON array.
class GraphicRows {
public:
    // Constructing the object already writes, so it is made just before the first row.
    explicit GraphicRows(bool asJson) : m_asJson(asJson) {
        if (m_asJson) std::fputs("[", stdout);
        else PrintLine(kHeader);
    }

    void Print(const JobScan& job, const JobGraphic& graphic) {
        const JobGraphicSize size = JobGraphicHeaderSize(graphic);
        const QString name = OneLineText(JobGraphicName(graphic));
        const QString encoding = JobGraphicEncodingText(graphic.Encoding);
        const bool tooLarge = JobGraphicTooLarge(graphic);
        if (!m_asJson) {
            const QStringList fields{QString::number(graphic.Place),
                                     QString::number(job.LineOf(graphic)),
                                     name,
                                     QString::number(size.Width),
                                     QString::number(size.Height),
                                     encoding,
                                     tooLarge ? kTooLarge : QString()};
            // The last field is empty for a graphic within the limit, so its row ends in a tab and
            // still has seven fields.
            PrintLine(fields.join(u'\t'));
            return;
        }
        const QJsonObject row{{QStringLiteral("place"), double(graphic.Place)},
                              {QStringLiteral("line"), double(job.LineOf(graphic))},
                              {QStringLiteral("name"), name},
                              {QStringLiteral("width"), double(size.Width)},
                              {QStringLiteral("height"), double(size.Height)},
                              {QStringLiteral("encoding"), encoding},
                              {QStringLiteral("too_large"), tooLarge}};
        // The comma goes before a row, not after it, because a row cannot know whether another
        // follows: the first gets a line break alone, later ones a comma and a line break.
        std::fputs(m_printed ? ",\n" : "\n", stdout);
        std::fputs(QJsonDocument(row).toJson(QJsonDocument::Compact).constData(), stdout);
        m_printed = true;
    }

    void Finish() {
        // With no graphic printed this still closes a valid, empty array.
        if (m_asJson) std::fputs("\n]\n", stdout);
    }

private:
    bool m_asJson;
    bool m_printed = false;
};

// Every graphic, those past the scan's list too: a job may hold millions, so they are printed
// as a second scan comes to them rather than kept.
void listAll(const JobScan& job, bool asJson) {
    GraphicRows rows(asJson);
    // The scan counts every graphic but may list fewer; equal numbers mean the list is complete
    // and no second read is needed.
    if (job.Graphics.size() == job.GraphicCount) {
        for (const JobGraphic& graphic : job.Graphics) rows.Print(job, graphic);
    } else {
        // Reads the file at VarGlobais::FilePath again. The line numbers still come from the first
        // scan, so both scans must see the same content.
        Functions::ScanLabelJob(VarGlobais::FilePath, [&](const JobGraphic& graphic) {
            rows.Print(job, graphic);
            return false;
        });
    }
    rows.Finish();
}

int listGraphics(const BatchArguments& arguments) {
    const QByteArray argument = BatchOptions::OnlyArgument(arguments);
    const bool asJson = arguments.Flags.contains("--json");
    return RunReportingErrorsAbout(argument, [&] {
        const InputFile file(argument);
        const bool listed = BatchDocument::ListGraphics(
            file.Path(), [asJson](const JobScan& job) { listAll(job, asJson); });
        // A file that could not be listed ends the command with 1; nothing is added to the output
        // here.
        return listed ? 0 : 1;
    });
}

}  // namespace

BatchCommand ListCommand() {
    return {"--list", {}, {}, {"--json"},
            QStringLiteral(
                "  --list [--json] FILE\n"
                "      prints the graphics of FILE, a label job or a GRF file, as the list of a\n"
                "      job's graphics shows them: a header line, then one line a graphic of its\n"
                "      place, line, device and name, width, height, encoding, and too-large\n"
                "      where it is over 600 x 600, separated by tabs; with --json, one JSON\n"
                "      array of an object a graphic.\n"
                "      Example: dotwright --list job.zpl\n"),
            &listGraphics};
}
