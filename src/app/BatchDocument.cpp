/*
 * Opens, converts, lists and writes the program's shared document for the command line, reporting
 * refusals as printed lines. Each opening function builds three branches, for a GRF file, a label
 * job and a picture in that order, and openCatchingFailures passes them to OpenCheckedFile. A
 * branch that does not suit the command refuses. The branches take the path from
 * VarGlobais::FilePath, not from the argument. WriteTo is given no document, so an open or a
 * conversion must have succeeded before it.
 */
#include "app/BatchDocument.h"

#include "app/BatchCommands.h"
#include "app/FileCommands.h"
#include "app/WrittenForms.h"
#include "document/DocumentView.h"
#include "document/FileTests.h"
#include "document/GrfFile.h"
#include "document/LabelJobFile.h"
#include "document/LabelJobScan.h"
#include "document/VarGlobais.h"
#include "files/SafeWrite.h"
#include "forms/Forms.h"
#include "forms/ShownProcedures.h"
#include "import/JobImport.h"
#include "tones/PictureToConvert.h"
#include "tones/PictureToGrf.h"

namespace {

// The result is false whatever the reason, so a caller can print and fail in one return statement.
bool refuse(const QString& why) {
    PrintFailure(why);
    return false;
}

bool noSuchGraphic(int number, qint64 count) {
    return refuse(
        QStringLiteral("there is no graphic %1; the file holds %2").arg(number).arg(count));
}

// A job longer than the scan reads may hold the graphic past what was read.
bool noSuchGraphicInJob(int number, qint64 count) {
    // Up to the limit the scan covered the whole file, so its count can be given as the file's;
    // the same answer serves when no stamp can be had.
    const std::optional<FileStamp> file = StampOfPath(VarGlobais::FilePath);
    if (!file || file->size <= Functions::kMaxJobScanBytes) return noSuchGraphic(number, count);
    return refuse(QStringLiteral("only the first %1 MiB are read; they hold %2 graphics")
                      .arg(Functions::kMaxJobScanBytes / (1024 * 1024))
                      .arg(count));
}

bool openJobGraphic(const JobScan& job, std::optional<int> graphicNumber) {
    // A job with no graphics passes this test, takes number 1 and is refused below, since 1 > 0.
    if (!graphicNumber && job.GraphicCount > 1)
        return refuse(QStringLiteral("the file holds %1 graphics; choose one with --graphic N")
                          .arg(job.GraphicCount));
    const int number = graphicNumber.value_or(1);
    // The count can exceed the list: with 5 counted and 3 listed, 4 goes on to the second scan,
    // while 6 is refused here.
    if (number > job.GraphicCount) return noSuchGraphicInJob(number, job.GraphicCount);
    const auto numbered = [number](const JobGraphic& graphic) { return graphic.Place == number; };
    // The scan lists only the first graphics of a long job; the file is scanned again for a
    // later one.
    const auto listed = std::find_if(job.Graphics.cbegin(), job.Graphics.cend(), numbered);
    if (listed != job.Graphics.cend()) return Functions::ImportThisJobGraphic(*listed);
    // Here the filter keeps only the wanted number, so the first entry is the one. The list can
    // still be empty, for instance if the file changed between the scans.
    const JobScan again = Functions::ScanLabelJob(VarGlobais::FilePath, numbered);
    if (again.Graphics.isEmpty()) return noSuchGraphicInJob(number, job.GraphicCount);
    return Functions::ImportThisJobGraphic(again.Graphics.constFirst());
}

// A failure that the window would pass over in silence is told in a line.
bool openCatchingFailures(const QString& file, const OpenBranches& branches) {
    if (BatchDocument::RefusedAsUnfinished(file)) return false;
    try {
        return OpenCheckedFile(file, branches, OpenedBy::Reader);
    } catch (const std::exception& failure) {
        return refuse(QString::fromUtf8(failure.what()));
    }
}

}  // namespace

namespace BatchDocument {

bool RefusedAsUnfinished(const QString& file) {
    // The line is printed only for an unfinished save; refuse gives false, which the negation
    // turns into true.
    return UnfinishedSaveOf(file) &&
           !refuse(QStringLiteral("The last save did not finish. Open it in the window to "
                                  "choose between it and the copy kept before it."));
}

bool OpenGraphic(const QString& file, std::optional<int> graphicNumber) {
    const OpenBranches branches{
        [graphicNumber] {
            // The value is read only when one was given: without it value_or yields 1 and the test
            // fails.
            if (graphicNumber.value_or(1) != 1) return noSuchGraphic(*graphicNumber, 1);
            return Functions::TryReadGrfFile();
        },
        [graphicNumber](const JobScan& job) { return openJobGraphic(job, graphicNumber); },
        [] { return refuse(QStringLiteral("a picture is converted with --convert")); }};
    return openCatchingFailures(file, branches);
}

bool ConvertPicture(const QString& file, const PictureConversion& convert) {
    const auto refuseGraphic = [] {
        return refuse(QStringLiteral("a graphic is written with --export"));
    };
    const OpenBranches branches{
        refuseGraphic, [refuseGraphic](const JobScan&) { return refuseGraphic(); },
        [&convert] {
            PictureToConvert picture;
            // A failed load returns before the conversion and the transfer, so neither sees a
            // half-loaded picture.
            if (const std::optional<Refusal> refused =
                    LoadPictureToConvert(VarGlobais::FilePath, picture)) {
                Forms::MsgBox(*refused);
                return false;
            }
            // The conversion changes the picture in place, so it must come before the transfer.
            convert(picture);
            Functions::TransferPicture(picture.Picture);
            DocumentView::ShowChangedDocument();
            return true;
        }};
    return openCatchingFailures(file, branches);
}

bool ListGraphics(const QString& file, const std::function<void(const JobScan&)>& list) {
    const OpenBranches branches{
        [&list] {
            // A file that cannot be read as a graphic is never listed; the scan afterwards gives
            // list the same type as a label job does.
            if (!Functions::TryReadGrfFile()) return false;
            list(Functions::ScanLabelJob(VarGlobais::FilePath));
            return true;
        },
        [&list](const JobScan& job) {
            list(job);
            return true;
        },
        [] { return refuse(QStringLiteral("a picture is converted with --convert")); }};
    return openCatchingFailures(file, branches);
}

bool WriteTo(GraphicForm form, const QString& path, FieldOrigin origin) {
    // The third argument is true only when FileIsMissing returns 0.
    return Functions::WriteDocumentToNamedPath(form, path, Functions::FileIsMissing(path) == 0,
                                               origin);
}

}  // namespace BatchDocument
