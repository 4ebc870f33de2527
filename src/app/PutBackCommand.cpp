/*
 * Replaces one graphic of a label job with the graphic of another file, for --put-back. The GRF is
 * opened first and becomes the document; then the job is read, the wanted graphic is found in it,
 * and PutGraphicBack writes the job with the document in its place. The document globals carry the
 * graphic from the first half to the second, so the order cannot be turned round.
 */
#include "app/BatchCommands.h"
#include "app/BatchDocument.h"
#include "app/BatchInputs.h"
#include "app/BatchRunner.h"
#include "app/PutBack.h"
#include "document/FileTests.h"
#include "document/JobPutBack.h"
#include "document/PathNames.h"
#include "files/Failure.h"
#include "forms/ShownProcedures.h"

namespace {

// Prints the reason and gives the empty result, so that a caller can refuse in one return
// statement.
std::optional<JobOrigin> refused(const QString& why) {
    PrintFailure(why);
    return std::nullopt;
}

// The origin of graphic number of the job as it is now; none, told, when it holds no such
// graphic or one that cannot be written again, or its last save did not finish.
std::optional<JobOrigin> originInJob(const QString& job, int number) {
    if (Functions::FileIsMissing(job) != 0)
        return refused(QStringLiteral("The file ") + Functions::FileNameOfPath(job) +
                       QStringLiteral(" does not exist."));
    if (BatchDocument::RefusedAsUnfinished(job)) return std::nullopt;
    try {
        // The scan and the stamp come from one read, so the origin describes the same bytes that
        // were searched.
        const JobVersion version = Functions::ReadWholeJob(job);
        // The test picks out the one wanted graphic while GraphicCount still counts all of them:
        // asked for 9 in a job of 3, the list is empty and the message can say that the file holds
        // 3.
        const JobScan scan = ScanLabelJobText(
            version.Bytes, [number](const JobGraphic& graphic) { return graphic.Place == number; });
        if (scan.Graphics.isEmpty())
            return refused(QStringLiteral("there is no graphic %1; the file holds %2")
                               .arg(number)
                               .arg(scan.GraphicCount));
        const JobGraphic& graphic = scan.Graphics.constFirst();
        if (!CanRewriteGraphic(graphic))
            return refused(
                QStringLiteral("graphic %1 is in a format that is not written").arg(number));
        return Functions::OriginOf(job, version.Stamp, graphic);
    } catch (const Failure& failure) {
        // A Failure is told here; other exceptions go on to the caller's RunReportingErrorsAbout.
        return refused(QString::fromUtf8(failure.what()));
    }
}

// The graphic comes from GRF, which may be standard input; the job is written in place.
int putBack(const BatchArguments& arguments) {
    const QByteArray grfArgument = arguments.CommandValue;
    const QByteArray jobArgument = BatchOptions::OnlyArgument(arguments);
    const std::optional<int> number = BatchOptions::GraphicNumber(arguments);
    // GraphicNumber leaves the option optional, but here a number is required, and it is asked for
    // before either file is opened.
    if (!number) throw UsageError("give --graphic N");
    if (jobArgument == "-") throw UsageError("JOB is written in place: name its file, not -");
    // Each file has its own reporting call, so that an error is told about the file it concerns.
    // The input may go when this one ends, as the graphic is by then the document.
    const int opened = RunReportingErrorsAbout(grfArgument, [&] {
        const InputFile grf(grfArgument);
        return BatchDocument::OpenGraphic(grf.Path(), std::nullopt) ? 0 : 1;
    });
    // A GRF that did not open leaves the job unread and unwritten.
    if (opened != 0) return opened;
    return RunReportingErrorsAbout(jobArgument, [&] {
        const std::optional<JobOrigin> origin =
            originInJob(BatchArguments::FileNamed(jobArgument), *number);
        return origin && Functions::PutGraphicBack(*origin, Functions::DocumentAsReplacement())
                   ? 0
                   : 1;
    });
}

}  // namespace

BatchCommand PutBackCommand() {
    return {"--put-back", "GRF", {"--graphic"}, {},
            QStringLiteral(
                "  --put-back GRF --graphic N JOB\n"
                "      replaces graphic N of the label job JOB, counted from 1 in file order,\n"
                "      with the graphic of GRF, in the encoding and form it had there; every\n"
                "      other byte of JOB stays as it was. GRF may be - for standard input.\n"
                "      Example: dotwright --put-back logo.grf --graphic 3 labels.zpl\n"),
            &putBack};
}
