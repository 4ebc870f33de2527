// Builds documents with the program's own procedures and writes each as NAME.grf through
// WriteGrfFile, in Z64 and the repeat scheme, and as a label NAME_label.zpl, with NAME.dots beside
// them: the dots that GraphArea showed, "width height" and then
// one line of 0 and 1 per row. Compressed files that other programs would write are opened and
// given to the renderer as they are, with the dots the program showed for them. An independent
// renderer reads the files back and compares.
// usage: grf_interop_driver FOLDER
#include "dotwright.h"
#include "support/CompressedData.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

// Asymmetric, with a white margin on every side, a height that is no multiple of 8 and a last
// byte column that is partly white, so that turns, crops and padding all show.
QStringList arrowRows() {
    return {
        QStringLiteral("........................"),
        QStringLiteral("..##########............"),
        QStringLiteral("..##...................."),
        QStringLiteral("..##......##............"),
        QStringLiteral("..########.##..........."),
        QStringLiteral("..##.........##........."),
        QStringLiteral("..##..........##..#....."),
        QStringLiteral("..##.........##...##...."),
        QStringLiteral("..##......###.....###..."),
        QStringLiteral("..##..............####.."),
        QStringLiteral("........................"),
    };
}

// The widest picture there is, slanted stripes with a black last column, so that a wrong row
// length or a lost byte shears it.
QStringList wideRows() {
    QStringList rows;
    for (int y = 0; y < 24; ++y) {
        QString row;
        for (int x = 0; x < 600; ++x)
            row += (x + 3 * y) % 37 < 5 || x == 599 || (y == 0 && x < 300) ? u'#' : u'.';
        rows << row;
    }
    return rows;
}

// Rows of # (black) and . as upper-case hex digits.
QByteArray hexOf(const QStringList& rows) {
    QByteArray hex;
    for (const QString& row : rows)
        for (qsizetype start = 0; start < row.size(); start += 4) {
            int nibble = 0;
            for (int bit = 0; bit < 4; ++bit)
                if (row[start + bit] == u'#') nibble |= 8 >> bit;
            hex += QByteArray::number(nibble, 16).toUpper();
        }
    return hex;
}

QString grfWith(const QString& deviceAndName, qsizetype dataBytes, qsizetype bytesPerRow, const QByteArray& data) {
    return QStringLiteral("~DG%1,%2,%3,%4\r\n")
        .arg(deviceAndName)
        .arg(dataBytes, 5, 10, QChar(u'0'))
        .arg(bytesPerRow, 3, 10, QChar(u'0'))
        .arg(QString::fromLatin1(data));
}

// Rows of # (black) and . as GRF text of the test's own making, with a line break and a blank
// inside the data, which the reader drops.
QString grfText(const QString& deviceAndName, const QStringList& rows) {
    QByteArray hex = hexOf(rows);
    const qsizetype dataBytes = hex.size() / 2;
    hex.insert(hex.size() / 2 + 1, "\r\n ");
    return grfWith(deviceAndName, dataBytes, rows.constFirst().size() / 8, hex);
}

// The rows in the repeat scheme, B64 or Z64, with line ends every 76 characters as converters
// write them.
QString compressedGrf(const QString& deviceAndName, const QStringList& rows, const QByteArray& data) {
    QByteArray lines;
    for (qsizetype start = 0; start < data.size(); start += 76) lines += data.mid(start, 76) + "\r\n";
    return grfWith(deviceAndName, hexOf(rows).size() / 2, rows.constFirst().size() / 8, lines);
}

// Hex letters in lower case; the count letters stay as they are, since none of them is "A"-"F".
QByteArray lowerHexLetters(QByteArray data) {
    for (char& c : data)
        if (c >= 'A' && c <= 'F') c = char(c - 'A' + 'a');
    return data;
}

void writeLatin1(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toLatin1()) != text.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QString shownDots() {
    const PictureBox& area = *frm_Dotwright::Instance()->GraphArea();
    const int width = int(VarGlobais::ImageWidth);
    const int height = VarGlobais::ImageHeight;
    QString text = QStringLiteral("%1 %2\n").arg(width).arg(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) text += area.Point(x, y) == kBlack ? u'1' : u'0';
        text += u'\n';
    }
    return text;
}

void readGrf(const QString& path) {
    VarGlobais::FilePath = path;
    Functions::ReadGrfFile();
}

void resize(double widthPercent, double heightPercent) {
    if (!Functions::AcceptNewSize(widthPercent, heightPercent))
        throw std::runtime_error("the resize was refused");
    Functions::ResizeImage(widthPercent, heightPercent);
    Functions::ShowChangedDocument();  // as the Resize button does once the dialog has closed
}

// A converted picture 45 pixels wide, so that its rows are padded, with pixels near black that
// do not count as black.
void importBadge(const QString& folder) {
    PictureBox picture;
    picture.SetPixelSize(45, 13);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 45; ++x)
            picture.PSet(x, y, (x - 10) * (x - 10) + (y - 6) * (y - 6) < 30 || (x > 30 && y < 4)
                                   ? kBlack
                               : x + y == 30 ? 0x010101
                                             : kWhite);
    VarGlobais::FilePath = folder + QStringLiteral("/fixtures/badge.bmp");
    Functions::TransferPicture(picture);
    Functions::ShowChangedDocument();
    // An import names the graphic without an extension, which the renderer refuses to read; the
    // internal name editor gives it the .GRF extension.
    VarGlobais::InternalName = InternalNames::WithExtension(
        InternalNames::BaseName(VarGlobais::InternalName), InternalNames::Extension::Grf);
}

struct Case {
    const char* name;
    std::function<void()> build;  // makes the document that is written
};

// A file the program opens, and the same picture as the renderer is given it.
struct CompressedCase {
    const char* name;
    QString opened;
    QString rendered;
};

// A file that the renderer reads otherwise than the program does, and the dots it must show.
struct TableCase {
    const char* name;
    const char* why;
    QString opened;
    QStringList rows;  // # black, . white
};

// The compressed GRF forms and the label, written as the Save command writes them, with the
// dots shown beside each.
void writeOtherForms(const QString& base, const QString& dots) {
    for (const auto& [suffix, form] : {std::pair{"_z64", GraphicForm::Z64},
                                       std::pair{"_repeat_scheme", GraphicForm::Repeat}}) {
        const QString path = base + QLatin1String(suffix) + QStringLiteral(".grf");
        if (Functions::WriteGrfText(path, Functions::DocumentInForm(form)) != 0)
            throw std::runtime_error("cannot write " + path.toStdString());
        writeLatin1(base + QLatin1String(suffix) + QStringLiteral(".dots"), dots);
    }
    const QString label = base + QStringLiteral("_label");
    if (!Functions::ExportText(label + QStringLiteral(".zpl"),
                               Functions::DocumentInForm(GraphicForm::Label)))
        throw std::runtime_error("cannot write " + label.toStdString() + ".zpl");
    // The label places the graphic at its origin.
    const qsizetype sizeEnd = dots.indexOf(u'\n');
    writeLatin1(label + QStringLiteral(".g1.dots"), dots.left(sizeEnd) + QStringLiteral(" 0 0") + dots.mid(sizeEnd));
}

void writeCase(const QString& folder, const Case& document) {
    document.build();
    const QString base = folder + u'/' + QString::fromLatin1(document.name);
    if (Functions::WriteGrfFile(base + QStringLiteral(".grf")) != 0)
        throw std::runtime_error(std::string("WriteGrfFile failed for ") + document.name);
    writeLatin1(base + QStringLiteral(".dots"), shownDots());
    writeOtherForms(base, shownDots());
    std::printf("wrote %s.grf in every form (%d x %d dots)\n", document.name,
                int(VarGlobais::ImageWidth), int(VarGlobais::ImageHeight));
}

void writeCompressedCase(const QString& folder, const CompressedCase& compressed) {
    const QString base = folder + u'/' + QString::fromLatin1(compressed.name);
    const QString fixture = folder + QStringLiteral("/fixtures/") + QString::fromLatin1(compressed.name) + QStringLiteral(".grf");
    writeLatin1(fixture, compressed.opened);
    readGrf(fixture);
    writeLatin1(base + QStringLiteral(".grf"), compressed.rendered);
    writeLatin1(base + QStringLiteral(".dots"), shownDots());
    std::printf("opened %s.grf (%d x %d dots)\n", compressed.name, int(VarGlobais::ImageWidth),
                int(VarGlobais::ImageHeight));
}

void checkTableCase(const QString& folder, const TableCase& table) {
    const QString fixture = folder + QStringLiteral("/fixtures/") + QString::fromLatin1(table.name) + QStringLiteral(".grf");
    writeLatin1(fixture, table.opened);
    readGrf(fixture);
    QString expected = QStringLiteral("%1 %2\n").arg(table.rows.constFirst().size()).arg(table.rows.size());
    for (const QString& row : table.rows) expected += QString(row).replace(u'#', u'1').replace(u'.', u'0') + u'\n';
    if (shownDots() != expected)
        throw std::runtime_error(std::string(table.name) + ": the dots shown differ from our own table");
    std::printf("ok: %s.grf: checked against our own table, not the renderer, which reads %s otherwise\n",
                table.name, table.why);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: grf_interop_driver FOLDER\n");
        return 2;
    }
    Forms::SetMsgBoxHandler([](const QString& prompt, int, const QString& title) -> int {
        throw std::runtime_error("unexpected message \"" + prompt.toStdString() + "\" in " +
                                 title.toStdString());
    });
    frm_Dotwright window;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString arrow = folder + QStringLiteral("/fixtures/arrow.grf");
    const QString wide = folder + QStringLiteral("/fixtures/wide.grf");
    const Case cases[] = {
        {"arrow_read_back", [&] { readGrf(arrow); }},
        {"arrow_turned_left", [&] { readGrf(arrow); Functions::RotateLeft(); }},
        {"arrow_turned_right", [&] { readGrf(arrow); Functions::RotateRight(); }},
        {"arrow_cropped", [&] { readGrf(arrow); Functions::AutoCrop(); }},
        {"arrow_resized", [&] { readGrf(arrow); resize(150, 75); }},
        {"arrow_cropped_turned_enlarged",
         [&] {
             readGrf(arrow);
             Functions::AutoCrop();
             Functions::RotateRight();
             resize(300, 200);
         }},
        {"wide_read_back", [&] { readGrf(wide); }},
        {"wide_turned_left", [&] { readGrf(wide); Functions::RotateLeft(); }},
        {"imported", [&] { importBadge(folder); }},
    };
    const QStringList arrowDots = arrowRows();
    const QStringList wideDots = wideRows();
    const QByteArray arrowHex = hexOf(arrowDots);
    const QByteArray wideHex = hexOf(wideDots);
    const QString arrowZ64 = compressedGrf(QStringLiteral("R:ARROW.GRF"), arrowDots, Zlib64Data(arrowHex));
    const QString marks = QStringLiteral("~DGMARKS.GRF,00008,002,,\r\n:\r\nIF8\r\nF,\r\n");
    const CompressedCase compressedCases[] = {
        {"arrow_repeat_scheme", compressedGrf(QStringLiteral("R:ARROW.GRF"), arrowDots, RepeatSchemeData(arrowHex, 3)), {}},
        {"arrow_z64", arrowZ64, arrowZ64},
        // The renderer cannot read B64: it gets the same picture in Z64.
        {"arrow_b64", compressedGrf(QStringLiteral("R:ARROW.GRF"), arrowDots, Base64Data(arrowHex)), arrowZ64},
        {"wide_repeat_scheme_lower_case",
         compressedGrf(QStringLiteral("WIDE.GRF"), wideDots, lowerHexLetters(RepeatSchemeData(wideHex, 75))), {}},
        {"wide_z64", compressedGrf(QStringLiteral("WIDE.GRF"), wideDots, Zlib64Data(wideHex)), {}},
        {"marks_at_row_starts", marks, marks},
    };
    const TableCase tableCases[] = {
        {"colon_mid_row", "a \":\" in the middle of a row", QStringLiteral("~DGMID.GRF,4,2,F00F1:\r\n"),
         {"####........####", "...#........####"}},
        {"repeat_across_row_end", "a repeat across a row end before \",\" or \"!\"",
         QStringLiteral("~DGACROSS.GRF,10,2,K1,F!K0!\r\n"),
         {"...#...#...#...#", "...#............", "################", "................", "....############"}},
        {"black_to_row_end", "\"!\" as the digit 1 instead of black to the row's end",
         QStringLiteral("~DGBLACK.GRF,8,2,!\r\n:\r\n8!\r\nH0!\r\n"),
         {"################", "################", "#...############", "........########"}},
    };
    try {
        QDir().mkpath(folder + QStringLiteral("/fixtures"));
        writeLatin1(arrow, grfText(QStringLiteral("E:ARROW.GRF"), arrowDots));
        writeLatin1(wide, grfText(QStringLiteral("WIDE.GRF"), wideDots));
        for (const Case& document : cases) writeCase(folder, document);
        for (CompressedCase compressed : compressedCases) {
            if (compressed.rendered.isEmpty()) compressed.rendered = compressed.opened;
            writeCompressedCase(folder, compressed);
        }
        for (const TableCase& table : tableCases) checkTableCase(folder, table);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "FAIL: %s\n", failure.what());
        return 1;
    }
    return 0;
}
