/*
 * Builds a job text with 220 stored graphics, then times replacing the one whose Place is 110 in
 * two ways that share a row of the table: the program's own PutGraphicBack, and a plain read and
 * save with Qt. Each way works on its own copy of the job in the fixtures folder. What both need,
 * from the scan to the finished new bytes, is prepared before the first timed run, and the copies
 * are removed at the end.
 */
#include "PutBackSpeed.h"

#include "FileSpeed.h"
#include "Operations.h"
#include "PairTable.h"
#include "PaintTimer.h"
#include "dotwright.h"

#include <QFile>

namespace {

constexpr int kGraphics = 220;
constexpr int kPlace = kGraphics / 2;

// Stored graphics of the half-size document, each printed by a label of its own.
QByteArray jobOf(const BenchDocument& document) {
    const QByteArray hex = document.Hex.toLatin1();
    const QByteArray row = QByteArray::number(document.BytesPerRow);
    QByteArray job;
    for (int n = 1; n <= kGraphics; ++n) {
        const QByteArray name = "G" + QByteArray::number(n) + ".GRF";
        // The size field counts bytes, and two hex digits make one byte, so 90,000 digits are
        // announced as 45,000.
        job += "~DGR:" + name + ',' + QByteArray::number(hex.size() / 2) + ',' + row + ",\n" + hex +
               "\n^XA^FO40,40^XGR:" + name + ",1,1^FS^XZ\n";
    }
    return job;
}

GraphicReplacement replacementOf(const BenchDocument& document) {
    return {QByteArray::fromHex(document.Hex.toLatin1()), document.BytesPerRow,
            QStringLiteral("R:"), QStringLiteral("NEW.GRF")};
}

std::optional<double> putBack(JobOrigin& origin, const GraphicReplacement& replacement,
                              std::string& error) {
    const Clock::time_point start = Clock::now();
    const std::optional<JobOrigin> written = Functions::PutGraphicBack(origin, replacement);
    const double ms = MsSince(start);
    if (!written) return error = "the job was not written", std::nullopt;
    // The next run starts from the origin that this put-back returned, since the one passed in
    // describes the file before it was rewritten.
    origin = *written;
    return ms;
}

// Reads the job and writes the new bytes in its place.
std::optional<double> rewriteWithQt(const QString& path, const QString& folder,
                                    const QByteArray& rewritten, std::string& error) {
    const Clock::time_point start = Clock::now();
    QFile job(path);
    if (!job.open(QIODevice::ReadOnly) || job.readAll().isEmpty())
        return error = "the job cannot be read", std::nullopt;
    const std::optional<double> saved = SaveWithQt(path, rewritten, folder, error);
    // The value in saved only tells success; the time returned runs from before the read to after
    // the save.
    return saved ? std::optional(MsSince(start)) : std::nullopt;
}

}  // namespace

void MeasurePutBack(const Fixtures& fixtures, PairTable& table, int runs) {
    const std::string name = "put_back/5MB_job";
    const BenchDocument& graphic = fixtures.Half.front();
    const QString path = fixtures.Folder + QStringLiteral("/put-back.zpl");
    const QString reference = fixtures.Folder + QStringLiteral("/put-back-reference.zpl");
    const QByteArray job = jobOf(graphic);
    const GraphicReplacement replacement = replacementOf(fixtures.Half.back());
    const JobScan scan =
        ScanLabelJobText(job, [](const JobGraphic& found) { return found.Place == kPlace; });
    for (const QString& file : {path, reference}) {
        QFile written(file);
        if (!written.open(QIODevice::WriteOnly) || written.write(job) != job.size())
            qFatal("cannot write %s", qPrintable(file));
    }
    const JobGraphic& placed = scan.Graphics.constFirst();
    JobOrigin origin = Functions::OriginOf(path, StampOfPath(path).value_or(FileStamp()), placed);
    // Made once outside the timed calls, so the Qt side is charged for reading and saving but not
    // for building the new bytes.
    const QByteArray rewritten = JobWithGraphicReplaced(job, placed, replacement);
    RecordMessages();
    TakeMessages();  // those of the commands before
    table.Add(name, std::nullopt, "beside QFile::readAll and QSaveFile of the new bytes");
    for (int run = 0; run < runs; ++run)
        table.Run(
            name, [&](std::string& error) { return putBack(origin, replacement, error); },
            [&](std::string& error) {
                return rewriteWithQt(reference, fixtures.Folder, rewritten, error);
            });
    // Whatever was shown since the list was emptied above fails the row, even when each run
    // returned a time.
    if (const QStringList messages = TakeMessages(); !messages.isEmpty())
        table.Fail(name, "the put-back showed " + messages.join(u'|').toStdString());
    QFile::remove(path);
    QFile::remove(reference);
}
