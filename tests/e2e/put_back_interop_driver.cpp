// Writes label jobs of the test's own making as NAME.zpl, opens one graphic of each through the
// Open command, changes it (a turn, or other dots altogether) and puts it back into the job with
// the window's Put Back into Job. The job, rewritten in place, stays as NAME.zpl, with the dots
// GraphArea showed as NAME.g1.dots ("width height left 0", then a line of 0 and 1 per row). The
// driver opens the graphic again and checks that our reader gives those dots and that the job's
// other bytes stayed; an independent renderer prints the jobs and compares. The renderer reads no
// B64 data: it gets the job with the bytes of the B64 data, as Qt decodes them, in Z64.
// usage: put_back_interop_driver FOLDER
#include "dotwright.h"
#include "support/JobFixtureRows.h"
#include "support/JobGraphics.h"
#include "support/CompressedData.h"
#include "support/InteropDriver.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>

#include <cstdio>
#include <stdexcept>

namespace {

// size x size, rings and a diagonal, black to the last column and row.
QStringList squareRows(int size) {
    QStringList rows;
    for (int y = 0; y < size; ++y) {
        QString row;
        for (int x = 0; x < size; ++x) {
            const int dx = x - size / 3, dy = y - size / 2;
            row += (dx * dx + dy * dy) / 900 % 3 == 0 || x == y || x == size - 1 || y == size - 1 ? u'#' : u'.';
        }
        rows << row;
    }
    return rows;
}

// Bytes of printable characters only, none a prefix: the renderer reads binary data as text.
QStringList printableRows() {
    return RowsOfBytes("Put back, 2 times: (ok) [yes] {42} <=> +-*/ #@&%$ abcdefgh", 4);
}

QByteArray counts(const QStringList& rows) {
    const qsizetype rowBytes = rows.constFirst().size() / 8;
    return QByteArray::number(rowBytes * rows.size()) + ',' + QByteArray::number(rowBytes);
}

QByteArray storedGraphic(const QByteArray& name, const QStringList& rows, const QByteArray& data,
                         const char* lineEnd = "\r\n") {
    return "~DGR:" + name + ".GRF," + counts(rows) + ',' + data + lineEnd;
}

QByteArray field(const QStringList& rows, const QByteArray& type, const QByteArray& data) {
    const QByteArray b = type == "A" && (data.startsWith(":Z64:") || data.startsWith(":B64:"))
                             ? QByteArray::number(data.size())
                             : counts(rows).split(',').first();
    return "^GF" + type + ',' + b + ',' + counts(rows) + ',' + data + "^FS";
}

QByteArray recall(const QByteArray& name) { return "^XA^FO0,0^XGR:" + name + ".GRF,1,1^FS^XZ\r\n"; }

QByteArray manyGraphics() {
    const QStringList arrow = ArrowRows();
    QByteArray job;
    for (int n = 1; n <= 1000; ++n)
        job += storedGraphic("G" + QByteArray::number(n), arrow,
                             n % 2 ? HexOfRows(arrow) : RepeatSchemeData(HexOfRows(arrow), 3));
    return job + recall("G500");
}

enum class Edit { TurnRight, TurnLeft, NewDots };

struct Job {
    const char* name;
    QByteArray text;
    int place;       // of the graphic put back, from 1
    int graphics;    // in the job
    Edit edit;
    QStringList newDots;  // for NewDots
};

QList<Job> jobs() {
    const QStringList arrow = ArrowRows();
    const QStringList big = squareRows(600);
    const QStringList one = {QStringLiteral("########")};
    const QByteArray hex = HexOfRows(arrow);
    return {
        {"dg_hex_crlf", storedGraphic("ARROW", arrow, hex) + recall("ARROW"), 1, 1, Edit::TurnRight, {}},
        {"dg_hex_lower_lf", storedGraphic("ARROW", arrow, hex.toLower(), "\n") + "^XA^FO0,0^XGR:ARROW.GRF,1,1^FS^XZ\n", 1,
         1, Edit::TurnLeft, {}},
        {"dg_repeat", storedGraphic("ARROW", arrow, RepeatSchemeData(hex, 3)) + recall("ARROW"), 1, 1, Edit::TurnRight, {}},
        {"dg_b64", storedGraphic("ARROW", arrow, Base64Data(hex)) + recall("ARROW"), 1, 1, Edit::TurnRight, {}},
        {"dg_z64", storedGraphic("ARROW", arrow, Zlib64Data(hex)) + recall("ARROW"), 1, 1, Edit::TurnLeft, {}},
        {"field_hex", "^XA\r\n^FO0,0" + field(arrow, "A", hex) + "\r\n^XZ\r\n", 1, 1, Edit::TurnRight, {}},
        {"field_repeat", "^XA^FO0,0" + field(arrow, "A", RepeatSchemeData(hex, 3)) + "^XZ", 1, 1, Edit::TurnLeft, {}},
        {"field_z64", "^XA^FO0,0" + field(arrow, "A", Zlib64Data(hex)) + "^XZ", 1, 1, Edit::TurnRight, {}},
        {"field_binary", "^XA^FO0,0" + field(printableRows(), "B", PackedBytes(printableRows())) + "^XZ", 1, 1,
         Edit::NewDots, printableRows().mid(2) + printableRows().mid(0, 2)},
        {"graphic_500_of_1000", manyGraphics(), 500, 1000, Edit::TurnRight, {}},
        {"grows_to_600_by_600", "^XA^FO0,0" + field(one, "A", Zlib64Data(HexOfRows(one))) + "^XZ\r\n", 1, 1, Edit::NewDots,
         big},
        {"shrinks_from_600_by_600", storedGraphic("BIG", big, RepeatSchemeData(HexOfRows(big), 75)) + recall("BIG"), 1, 1,
         Edit::NewDots, arrow},
        {"changed_prefixes",
         "~CC+~CT#+XA+MMT+XZ\r\n#DGR:ARROW.GRF," + counts(arrow) + ',' + hex + "\r\n+XA+FO0,0+XGR:ARROW.GRF,1,1+FS+XZ\r\n",
         1, 1, Edit::TurnRight, {}},
    };
}

void showDots(const QStringList& rows) {
    using namespace VarGlobais;
    HexData = QString::fromLatin1(HexOfRows(rows));
    BytesPerRow = qint16(rows.constFirst().size() / 8);
    ImageWidth = 8.0 * BytesPerRow;
    ImageHeight = qint16(rows.size());
    DataBytes = qint32(HexData.size() / 2);
    Modified = 1;
    Functions::ShowChangedDocument();
}

void triggerPutBack(frm_Dotwright& window) {
    for (QAction* action : window.actions())
        if (action->text() == QStringLiteral("Put Back into Job")) return action->trigger();
    throw std::runtime_error("the window has no Put Back into Job");
}

// Opens the graphic, edits it and puts it back; returns the dots the document showed.
QString putBack(const Job& job) {
    frm_Dotwright window;
    OpenJobGraphic(window, job.name, job.graphics, job.place - 1);
    switch (job.edit) {
    case Edit::TurnRight: Functions::RotateRight(); break;
    case Edit::TurnLeft: Functions::RotateLeft(); break;
    case Edit::NewDots: showDots(job.newDots); break;
    }
    triggerPutBack(window);
    return ShownDotsText(0);
}

// The bytes before and after the graphic's command are the job's own.
void checkOtherBytes(const Job& job, const QByteArray& written) {
    const JobScan before = ScanLabelJobText(job.text, [&job](const JobGraphic& g) { return g.Place == job.place; });
    const JobCommandSpan span = GraphicCommandSpan(job.text, before.Graphics.constFirst());
    const qint64 after = job.text.size() - span.End;
    if (written.left(span.Start) != job.text.left(span.Start) || written.right(after) != job.text.right(after))
        throw std::runtime_error(std::string("bytes outside the graphic changed in ") + job.name);
}

QByteArray forTheRenderer(QByteArray job) {
    static const QRegularExpression b64(QStringLiteral(":B64:([A-Za-z0-9+/=]*):[0-9A-F]{4}"));
    const QRegularExpressionMatch found = b64.match(QString::fromLatin1(job));
    if (!found.hasMatch()) return job;
    const QByteArray bytes = QByteArray::fromBase64(found.captured(1).toLatin1());
    return job.replace(found.capturedStart(), found.capturedLength(), Zlib64Data(bytes.toHex().toUpper()));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: put_back_interop_driver FOLDER\n");
        return 2;
    }
    QStringList messages;
    Forms::SetMsgBoxHandler([&messages](const QString& prompt, int, const QString& title) {
        messages << prompt + QStringLiteral(" in ") + title;
        return Forms::ResultNo;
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
            const QString putDots = putBack(job);
            if (!messages.isEmpty()) throw std::runtime_error("unexpected message: " + messages.join(u'|').toStdString());
            checkOtherBytes(job, ReadDriverFile(chosenPath));
            WriteDriverFile(base + QStringLiteral(".g1.dots"), putDots.toLatin1());
            frm_Dotwright window;
            OpenJobGraphic(window, job.name, job.graphics, job.place - 1);
            if (ShownDotsText(0) != putDots) throw std::runtime_error(std::string("the graphic read back differs in ") + job.name);
            if (const QByteArray rendered = forTheRenderer(ReadDriverFile(chosenPath)); rendered != ReadDriverFile(chosenPath)) {
                WriteDriverFile(base + QStringLiteral(".b64.txt"), ReadDriverFile(chosenPath));
                WriteDriverFile(chosenPath, rendered);
            }
            std::printf("put back graphic %d of %s.zpl (%d x %d dots)\n", job.place, job.name,
                        int(VarGlobais::ImageWidth), int(VarGlobais::ImageHeight));
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "FAIL: %s\n", failure.what());
        return 1;
    }
    return 0;
}
