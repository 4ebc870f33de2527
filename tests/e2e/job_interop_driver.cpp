// Writes label jobs of the test's own making as NAME.zpl, opens each graphic of each through the
// Open command, and writes the dots that GraphArea showed beside the job as NAME.gK.dots:
// "width height left top", where the job places graphic K on its label, then one line of 0 and
// 1 per row. An independent renderer prints the jobs and compares.
// usage: job_interop_driver FOLDER
#include "dotwright.h"
#include "support/JobFixtureRows.h"
#include "support/JobGraphics.h"
#include "support/CompressedData.h"
#include "support/InteropDriver.h"

#include <QApplication>

#include <cstdio>
#include <stdexcept>

namespace {

// 600 dots wide, slanted stripes and long white and black runs, rows in pairs and rows that end
// in white, so that a wrong row length or a lost repeat count shears it.
QStringList wideRows() {
    QStringList rows;
    for (int y = 0; y < 20; ++y) {
        QString row;
        for (int x = 0; x < 600; ++x)
            row += (x + 5 * (y / 2)) % 53 < 9 && x < 590 || (y < 3 && x < 400) || (x == 599 && y % 4 == 0) ? u'#' : u'.';
        rows << row;
    }
    return rows;
}

// Binary data of printable characters only: the renderer reads binary data as text, to the next
// command prefix and through a character encoding, so bytes that a text scan takes for commands
// or line ends, and bytes above 127, are checked by the unit tests instead.
QStringList binaryRows() { return RowsOfBytes("Dotwright 2, @#$%&*()[]{}|<>?/=+", 4); }

QByteArray numbers(const QStringList& rows, char delimiter = ',') {
    const qsizetype rowBytes = rows.constFirst().size() / 8;
    const QByteArray total = QByteArray::number(rowBytes * rows.size());
    return total + delimiter + QByteArray::number(rowBytes);
}

struct Placed {
    QStringList rows;
    int left = 0;  // where the job's label places it
};

struct Job {
    const char* name;
    QByteArray text;
    QList<Placed> graphics;  // in the job's order
};

QList<Job> jobs() {
    const QStringList arrow = ArrowRows();
    const QStringList wide = wideRows();
    const QByteArray arrowDg = "~DGR:ARROW.GRF," + numbers(arrow) + ",\r\n" + HexOfRows(arrow) + "\r\n";
    const auto field = [](const QStringList& rows, const QByteArray& type, const QByteArray& data) {
        return "^GF" + type + ',' + numbers(rows).split(',').first() + ',' + numbers(rows) + ',' + data + "^FS";
    };
    return {
        {"dg_then_label", arrowDg + "^XA^FO0,0^XGR:ARROW.GRF,1,1^FS^XZ\r\n", {{arrow}}},
        {"setup_block_first", "^XA^MMT^LS0^XZ\r\n" + arrowDg + "^XA^FO0,0^XGR:ARROW.GRF,1,1^FS^XZ\r\n", {{arrow}}},
        {"field_hex", "^XA^FO0,0" + field(arrow, "A", HexOfRows(arrow)) + "^XZ", {{arrow}}},
        {"field_lower_hex", "^XA^FO0,0" + field(arrow, "A", HexOfRows(arrow).toLower()) + "^XZ", {{arrow}}},
        {"field_repeat_scheme", "^XA^FO0,0" + field(wide, "A", RepeatSchemeData(HexOfRows(wide), 75)) + "^XZ", {{wide}}},
        {"field_z64", "^XA\r\n\t^FO0,0" + field(wide, "A", Zlib64Data(HexOfRows(wide))) + "\r\n^XZ", {{wide}}},
        {"field_binary", "^XA^FO0,0" + field(binaryRows(), "B", PackedBytes(binaryRows())) + "^XZ",
         {{binaryRows()}}},
        {"changed_prefixes",
         "^CC+~CT#+XA+FO0,0+GFA," + numbers(arrow).split(',').first() + ',' + numbers(arrow) + ',' + HexOfRows(arrow) +
             "+FS+XZ#CT~+CC^",
         {{arrow}}},
        {"byte_order_mark_and_control_byte",
         "\xEF\xBB\xBF\x10" "CT~~CD,~CC^^XA^FO0,0" + field(arrow, "A", HexOfRows(arrow)) + "^XZ", {{arrow}}},
        {"two_graphics",
         arrowDg + "^XA^FO0,0^XGR:ARROW.GRF,1,1^FS^FO40,0" + field(binaryRows(), "B", PackedBytes(binaryRows())) +
             "^XZ",
         {{arrow, 0}, {binaryRows(), 40}}},
    };
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: job_interop_driver FOLDER\n");
        return 2;
    }
    Forms::SetMsgBoxHandler([](const QString& prompt, int, const QString& title) -> int {
        throw std::runtime_error("unexpected message \"" + prompt.toStdString() + "\" in " + title.toStdString());
    });
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QString chosenPath;
    Forms::SetFileDialogHandler([&chosenPath](CommonDialog& dialog, bool) {
        dialog.FileName = chosenPath;
        return true;
    });
    try {
        for (const Job& job : jobs()) {
            const QString base = folder + u'/' + QString::fromLatin1(job.name);
            chosenPath = base + QStringLiteral(".zpl");
            WriteDriverFile(chosenPath, job.text);
            for (qsizetype k = 0; k < job.graphics.size(); ++k) {
                frm_Dotwright window;
                OpenJobGraphic(window, job.name, job.graphics.size(), int(k));
                WriteDriverFile(base + QStringLiteral(".g%1.dots").arg(k + 1), ShownDotsText(job.graphics[k].left).toLatin1());
                std::printf("opened graphic %lld of %s.zpl (%d x %d dots)\n", k + 1, job.name,
                            int(VarGlobais::ImageWidth), int(VarGlobais::ImageHeight));
            }
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "FAIL: %s\n", failure.what());
        return 1;
    }
    return 0;
}
