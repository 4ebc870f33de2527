/*
 * Builds label jobs in memory, writes them to files and times the program finding their graphics
 * and showing its picker. The writers count the graphics they put in, and a scan that finds
 * another number is an error, not a time. Graphic jobs of three sizes are written, scanned and
 * removed one after another. The job of mostly text comes from the caller, so WriteTextHeavyJob
 * and its count are needed before MeasureJobScans.
 */
#include "JobScans.h"

#include "Operations.h"
#include "PaintTimer.h"
#include "PairTable.h"
#include "dotwright.h"
#include "support/CompressedData.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <string>
#include <vector>

namespace {

constexpr qint64 kPiece = 1 << 20;
constexpr qint64 kTextJobBytes = qint64(64) << 20;
// The picker is to be shown within this much of the scan's own time.
constexpr double kPickerAfterScanMs = 20;

// A label of text fields, a stored graphic in plain hex and a field graphic in Z64, about
// 12 KiB.
QByteArray labelBlock(const BenchDocument& document, int number) {
    const QByteArray hex = document.Hex.toLatin1();
    // Two hex digits make a byte, so the size field is half the length of the hex.
    const QByteArray total = QByteArray::number(hex.size() / 2);
    const QByteArray row = QByteArray::number(document.BytesPerRow);
    // The remainder keeps the name at four digits: block 12345 is called LOGO2345.
    const QByteArray name = "LOGO" + QByteArray::number(number % 10000).rightJustified(4, '0');
    // The same picture goes in twice, once stored by ~DG and once in the label by ^GF; ^XG only
    // recalls the stored one.
    return "~DGR:" + name + ".GRF," + total + ',' + row + ',' + hex + "\n^XA\n^LH0,0\n" +
           "^FO40,40^A0N,36,36^FDShipment " + QByteArray::number(number) + "^FS\n" +
           "^FO40,90^BCN,80,Y,N,N^FD" + QByteArray::number(1000000 + number) + "^FS\n" +
           "^FO40,200^XGR:" + name + ".GRF,1,1^FS\n" + "^FO400,200^GFA," + total + ',' + total +
           ',' + row + ',' + Zlib64Data(hex) + "^FS\n^PQ1\n^XZ\n";
}

// Has to agree with labelBlock, since the expected result of the scan is summed from it.
constexpr int kGraphicsPerBlock = 2;

// A job of mostly graphic data: labels of a few fields, each with two graphics of 296 x 296.
QString writeGraphicJob(const Fixtures& f, int mebibytes, qint64& graphics) {
    const BenchDocument& picture = f.Half.front();
    QByteArray job;
    const qint64 size = qint64(mebibytes) << 20;
    for (int number = 1;; ++number) {
        const QByteArray block = labelBlock(picture, number);
        // Only whole blocks go in, so the job ends less than one block short of its size and no
        // graphic is cut off.
        if (job.size() + block.size() > size) break;
        job += block;
        // Adds to what the caller passes in, which must therefore start at 0.
        graphics += kGraphicsPerBlock;
    }
    const QString path = f.Folder + QStringLiteral("/job-%1.zpl").arg(mebibytes);
    WriteWhole(path, job);
    return path;
}

// A label as real jobs hold it, mostly text: a stored graphic of 216 x 50 dots in plain hex, and
// 115 text fields whose commands stand about every ten bytes; the graphic is 40 % of its bytes.
QByteArray textLabelBlock(int number) {
    constexpr int kRowBytes = 27;
    constexpr int kRows = 50;
    QByteArray hex;
    // Steps of 7 through 16 digits visit each digit before repeating, so neighbours always differ
    // and there are no runs. Label 1 begins 1, 8, F, 6, and each label starts one digit further
    // on.
    for (int digit = 0; digit < 2 * kRowBytes * kRows; ++digit)
        hex += "0123456789ABCDEF"[(number + digit * 7) % 16];
    // 27 bytes in 50 rows give the fields 01350 and 027, followed by 2700 hex digits.
    QByteArray block = "~DGR:T" + QByteArray::number(number).rightJustified(7, '0') + ".GRF," +
                       QByteArray::number(kRowBytes * kRows).rightJustified(5, '0') + ',' +
                       QByteArray::number(kRowBytes).rightJustified(3, '0') + ',' + hex +
                       "\r\n^XA\r\n";
    for (int field = 0; field < 115; ++field) {
        // Both coordinates stay between 100 and 999, so they take three digits in each field:
        // field 30 gets x = 100 + 1110 % 900 = 310.
        const QByteArray x = QByteArray::number(100 + (field * 37) % 900);
        const QByteArray y = QByteArray::number(100 + (field * 53) % 900);
        // Labels are 131 apart and have 115 fields, so no number occurs twice: label 1 runs from
        // 0000131 to 0000245 and label 2 starts at 0000262.
        block += "^FO" + x + ',' + y + "^A0N,28,28^FD" +
                 QByteArray::number(number * 131 + field).rightJustified(7, '0') + "^FS\r\n";
    }
    return block + "^XZ\r\n";
}

std::optional<double> readInPieces(const QString& path, std::string& error) {
    const Clock::time_point start = Clock::now();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return error = "the job cannot be read", std::nullopt;
    QByteArray piece(kPiece, Qt::Uninitialized);
    qint64 got = 0;
    // One byte of each piece is folded in here and handed to DoNotOptimize, so that the reading
    // has a result in use.
    unsigned char seen = 0;
    while ((got = file.read(piece.data(), kPiece)) > 0) seen ^= uchar(piece[got - 1]);
    const double ms = MsSince(start);
    // The loop ends on 0 at the end of the file and on -1 after an error; only the latter fails
    // the run.
    if (got < 0) return error = "the job cannot be read", std::nullopt;
    benchmark::DoNotOptimize(seen);
    return ms;
}

std::optional<double> scan(const QString& path, qint64 graphics, std::string& error) {
    const Clock::time_point start = Clock::now();
    const JobScan job = Functions::ScanLabelJob(path);
    const double ms = MsSince(start);
    if (job.GraphicCount != graphics) return error = "the scan found other graphics", std::nullopt;
    return ms;
}

void measureScan(const std::string& name, const QString& path, qint64 graphics, PairTable& table,
                 int runs) {
    table.Add(name, 4.0, "beside reading the same bytes");
    for (int run = 0; run < runs; ++run)
        table.Run(name, [&](std::string& error) { return scan(path, graphics, error); },
                  [&](std::string& error) { return readInPieces(path, error); });
}

// The moment the picker of a job's graphics first paints; it is closed then.
class PickerWatch : public QObject {
public:
    // The filter sits on the application because the picker does not exist yet when the watch is
    // made.
    PickerWatch() { qApp->installEventFilter(this); }
    ~PickerWatch() override { qApp->removeEventFilter(this); }
    std::optional<Clock::time_point> Painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first matching paint counts. Returning false here and below lets the event go
        // on to its widget.
        if (event->type() != QEvent::Paint || Painted || !watched->isWidgetType()) return false;
        // The paint may be that of a child widget, so the name is looked for on its top-level
        // window.
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window->objectName() != QLatin1String("frm_PickGraphic")) return false;
        Painted = Clock::now();
        // Closing waits for the event loop, since the window is still in the middle of its paint
        // event; with the window as context the timer does nothing if it is gone by then.
        QTimer::singleShot(0, window, &QWidget::close);
        return false;
    }
};

// The Open command on the job, through the dialog, until its picker is painted.
std::optional<double> openUntilPicker(const QString& path, std::string& error) {
    Forms::SetFileDialogHandler([path](CommonDialog& dialog, bool) {
        dialog.FileName = path;
        return true;
    });
    VarGlobais::Modified = 0;
    const PickerWatch watch;
    const Clock::time_point start = Clock::now();
    RunOpenCommand(*frm_Dotwright::Instance());
    Forms::SetFileDialogHandler({});
    if (!watch.Painted) return error = "the picker was not shown", std::nullopt;
    // The span ends at the paint seen by the watch, so closing the picker and returning from the
    // command are left out.
    return std::chrono::duration<double, std::milli>(*watch.Painted - start).count();
}

void measurePicker(const std::string& name, const QString& path, qint64 graphics,
                   PairTable& table, int runs) {
    table.Add(name, std::nullopt, "beside the scan alone");
    // The times are kept here as well because the limit is on a difference in milliseconds, not on
    // the ratio of the pair.
    std::vector<double> opens, scans;
    for (int run = 0; run < runs; ++run)
        table.Run(
            name,
            [&](std::string& error) {
                const std::optional<double> ms = openUntilPicker(path, error);
                if (ms) opens.push_back(*ms);
                return ms;
            },
            [&](std::string& error) {
                const std::optional<double> ms = scan(path, graphics, error);
                if (ms) scans.push_back(*ms);
                return ms;
            });
    // The medians are compared: opens at 95 ms and scans at 80 ms make the picker 15 ms late,
    // within the 20 allowed.
    const double late = Quantile(opens, 0.5) - Quantile(scans, 0.5);
    table.Limit(name, late <= kPickerAfterScanMs,
                "shown " + std::to_string(int(late)) + " ms after the scan's time, at most " +
                    std::to_string(int(kPickerAfterScanMs)));
}

}  // namespace

QString WriteTextHeavyJob(const QString& folder, qint64& graphics) {
    QByteArray job;
    // Reserving the full size at once spares copying the job each time it would grow.
    job.reserve(kTextJobBytes);
    graphics = 0;
    for (int number = 1;; ++number) {
        const QByteArray block = textLabelBlock(number);
        if (job.size() + block.size() > kTextJobBytes) break;
        job += block;
        ++graphics;
    }
    const QString path = folder + QStringLiteral("/text-job.zpl");
    WriteWhole(path, job);
    return path;
}

void MeasureJobScans(const Fixtures& fixtures, const QString& textJob, qint64 textJobGraphics,
                     PairTable& table, int runs) {
    for (const int mebibytes : {1, 16, 64}) {
        // A fresh count for each size, as writeGraphicJob adds to it.
        qint64 graphics = 0;
        const QString path = writeGraphicJob(fixtures, mebibytes, graphics);
        measureScan("job_scan/" + std::to_string(mebibytes) + "MiB", path, graphics, table, runs);
        // Each job is removed once scanned, so the sizes do not add up on the disk.
        QFile::remove(path);
    }
    measureScan("job_scan/64MiB, mostly text", textJob, textJobGraphics, table, runs);
    measurePicker("job_picker/64MiB, mostly text", textJob, textJobGraphics, table, runs);
}
