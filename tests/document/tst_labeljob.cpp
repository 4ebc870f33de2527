/*
 * Scans label jobs for their graphics and checks what is listed about each one: name, counts,
 * encoding, data range, place and line. Rows from the _data methods supply the jobs, and helpers
 * turn a finished scan into strings so that a failure shows readable text. Several tests scan the
 * same job twice, once whole and once through a JobScanner fed in small pieces, and expect equal
 * results; Feed has to take the pieces in order before Finish gives the scan. The last test passes
 * a scanned graphic on to the parser together with the job its offsets refer to.
 */
#include "dotwright.h"

#include <QtTest>

namespace {

// The switch has no default, so a compiler that checks enum switches can point out an encoding
// added later.
QString encodingName(DataEncoding encoding) {
    switch (encoding) {
    case DataEncoding::Hex: return QStringLiteral("hex");
    case DataEncoding::Repeat: return QStringLiteral("acs");
    case DataEncoding::Base64: return QStringLiteral("b64");
    case DataEncoding::Zlib64: return QStringLiteral("z64");
    case DataEncoding::Binary: return QStringLiteral("binary");
    case DataEncoding::Compressed: return QStringLiteral("compressed");
    }
    // Reached only by a value outside the cases above; the empty name then fails the comparison
    // with an expected row.
    return {};
}

// kind|name|total|row width|encoding|data, a graphic a line; binary data as hex.
QStringList summary(const QByteArray& job, const JobScan& scan) {
    QStringList lines;
    for (const JobGraphic& g : scan.Graphics) {
        // DataEnd is one past the last data byte. Cutting the data out of the job checks both
        // offsets along with the content.
        const QByteArray data = job.mid(g.DataStart, g.DataEnd - g.DataStart);
        const bool binary = g.Encoding == DataEncoding::Binary || g.Encoding == DataEncoding::Compressed;
        // One arg call with all six strings fills the markers in a single pass, so a percent sign
        // in a name or in data is not taken for a marker.
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(g.IsField ? QStringLiteral("GF%1").arg(g.FieldNumber) : QStringLiteral("DG"),
                          QString::fromLatin1(g.NameField), QString::fromLatin1(g.TotalField),
                          QString::fromLatin1(g.RowWidthField), encodingName(g.Encoding),
                          QString::fromLatin1(binary ? data.toHex() : data));
    }
    return lines;
}

// Bytes with NULs in them, all of the literal.
template <qsizetype N>
QByteArray bytes(const char (&text)[N]) {
    // N counts the literal's closing NUL, which is left off; zero bytes inside the text are kept.
    return QByteArray(text, N - 1);
}

// Holds a recall but no graphic, so appending it adds commands without changing the expected list,
// and the job is no longer a bare GRF.
const QByteArray kLabel = "^XA^FO20,20^XGR:LOGO.GRF,1,1^FS^XZ\r\n";

}  // namespace

// Finding the graphics of a label job, and reading one of them as the GRF reader reads a file.
class TestLabelJob : public QObject {
    Q_OBJECT

private slots:
    void scanFindsTheGraphics_data() {
        QTest::addColumn<QByteArray>("job");
        QTest::addColumn<QStringList>("graphics");
        // True where the job is one ~DG and nothing else that counts; a label, a byte order mark
        // or a leading blank makes it false.
        QTest::addColumn<bool>("bare");
        QTest::newRow("a GRF file") << QByteArray("~DGR:LOGO.GRF,00004,002,FF0000FF\r\n")
                                    << QStringList{"DG|R:LOGO.GRF|00004|002|hex|FF0000FF"} << true;
        QTest::newRow("a lone prefix after the data starts no command")
            << QByteArray("~dgA,1,1,FF~") << QStringList{"DG|A|1|1|hex|FF"} << true;
        QTest::newRow("~DG and a label") << "~DGR:LOGO.GRF,4,2,FF0000FF\r\n" + kLabel
                                         << QStringList{"DG|R:LOGO.GRF|4|2|hex|FF0000FF"} << false;
        // The line end before the first digit belongs to the data. The range stops at the eighth
        // digit, which meets the total of 4 bytes, so the last line end is outside.
        QTest::newRow("setup block first")
            << "^XA^MMT^PW812^LL1218^LS0^XZ\r\n~DGLOGO.GRF,4,2,\r\nFF00\r\n00FF\r\n" + kLabel
            << QStringList{"DG|LOGO.GRF|4|2|hex|\r\nFF00\r\n00FF"} << false;
        QTest::newRow("field, hex") << QByteArray("^XA^FO0,0^GFA,4,4,2,FF0000FF^FS^XZ")
                                    << QStringList{"GF1||4|2|hex|FF0000FF"} << false;
        QTest::newRow("field, lower-case hex") << QByteArray("^XA^GFA,4,4,2,ff0000ff^FS^XZ")
                                               << QStringList{"GF1||4|2|hex|ff0000ff"} << false;
        QTest::newRow("field, repeat scheme") << QByteArray("^XA^GFA,4,4,2,HFJ0HF^FS^XZ")
                                              << QStringList{"GF1||4|2|acs|HFJ0HF"} << false;
        QTest::newRow("field, B64") << QByteArray("^XA^GFA,4,4,2,:B64:/wAA/w==:1234^FS")
                                    << QStringList{"GF1||4|2|b64|:B64:/wAA/w==:1234"} << false;
        // The line end before the :Z64: head stays in the data range and does not hide the
        // encoding.
        QTest::newRow("field, Z64 with a line break")
            << QByteArray("^XA^GFA,4,4,2,\r\n:Z64:eJz7/w8AA/8B/w==:ABCD^FS")
            << QStringList{"GF1||4|2|z64|\r\n:Z64:eJz7/w8AA/8B/w==:ABCD"} << false;
        // The # fits no encoding, and the scan falls back to hex with the data left whole.
        QTest::newRow("field, text that is no encoding is hex")
            << QByteArray("^XA^GFA,4,4,2,FF##00FF^FS") << QStringList{"GF1||4|2|hex|FF##00FF"} << false;
        // The count of 4 takes in ^, ~, CR and LF as image bytes. Without it the ^ would begin a
        // command and cut the data short.
        QTest::newRow("field, binary counted in bytes")
            << QByteArray("^XA^GFB,4,4,2,^~\r\n^FS^GFA,1,1,1,F0^XZ")
            << QStringList{"GF1||4|2|binary|5e7e0d0a", "GF2||1|1|hex|F0"} << false;
        // The count promises 99999 bytes, but the range ends with the job, after the two that are
        // there.
        QTest::newRow("field, binary count past the end")
            << bytes("^XA^GFB,99999,4,2,\xFF\x00") << QStringList{"GF1||4|2|binary|ff00"} << false;
        // Three of the four carets are data by the count of 3; the fourth is the prefix of the
        // next field.
        QTest::newRow("field, compressed binary is listed and passed over")
            << QByteArray("^XA^GFC,3,4,2,^^^^GFA,1,1,1,0F")
            << QStringList{"GF1||4|2|compressed|5e5e5e", "GF2||1|1|hex|0F"} << false;
        QTest::newRow("field, unknown type") << QByteArray("^XA^GFQ,4,4,2,FF0000FF^FS") << QStringList() << false;
        // Line ends, blanks and tabs may stand between ^GF and its type letter. The q field is of
        // no known type, so it is not listed.
        QTest::newRow("field, types after line ends and blanks, in either case")
            << QByteArray("^XA^GF\r\n b,2,4,2,^~^GF c,1,1,1,^^GF\ta,1,1,1,0F^GF q,1,1,1,FF^FS")
            << QStringList{"GF1||4|2|binary|5e7e", "GF2||1|1|compressed|5e", "GF3||1|1|hex|0F"} << false;
        // Field numbers count fields alone, so the field between two stored graphics is GF1
        // although it is the second graphic.
        QTest::newRow("two graphics in file order")
            << "~DGB:ONE.GRF,1,1,80\r\n^XA^GFA,1,1,1,01^FS\r\n~DGTWO.GRF,1,1,FF\r\n" + kLabel
            << QStringList{"DG|B:ONE.GRF|1|1|hex|80", "GF1||1|1|hex|01", "DG|TWO.GRF|1|1|hex|FF"} << false;
        // The changes take effect one after another: once ~CT# is read, the delimiter has to be
        // set with #CD and no longer with ~CD.
        QTest::newRow("changed prefixes and delimiter")
            << QByteArray("~CC+~CT##CD;+XA+GFA;1;1;1;F0+FS#DGX.GRF;1;1;0F+XZ")
            << QStringList{"GF1||1|1|hex|F0", "DG|X.GRF|1|1|hex|0F"} << false;
        // After ^CC! the caret is ordinary text, so the second ^GFA is not a command and is not
        // listed.
        QTest::newRow("format prefix changed by its own command")
            << QByteArray("^CC!!XA!GFA,1,1,1,AA!FS^GFA,1,1,1,BB")
            << QStringList{"GF1||1|1|hex|AA"} << false;
        // The control byte stands in for the prefix of the first command, here a CT that sets the
        // control prefix to ~.
        QTest::newRow("control byte before the first command")
            << QByteArray("\x10" "CT~~CD,~CC^^XA^GFA,1,1,1,C3^FS^XZ") << QStringList{"GF1||1|1|hex|C3"} << false;
        QTest::newRow("control byte that sets the control prefix")
            << QByteArray("\x10" "CT+\r\n+DGA.GRF,1,1,FF") << QStringList{"DG|A.GRF|1|1|hex|FF"} << false;
        QTest::newRow("byte order mark, then a control byte")
            << QByteArray("\xEF\xBB\xBF\x10" "CT+\r\n+DGA.GRF,1,1,FF") << QStringList{"DG|A.GRF|1|1|hex|FF"}
            << false;
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF~DGA.GRF,1,1,FF")
                                         << QStringList{"DG|A.GRF|1|1|hex|FF"} << false;
        QTest::newRow("blank before the command") << QByteArray(" ~DGA.GRF,1,1,FF")
                                                  << QStringList{"DG|A.GRF|1|1|hex|FF"} << false;
        // The ^ arrives before the header has its last delimiter, so the unfinished ~DG is dropped
        // instead of listed.
        QTest::newRow("header cut by a command") << QByteArray("~DGA.GRF,1^XA^XZ") << QStringList() << false;
        QTest::newRow("header field too long")
            << "~DG" + QByteArray(2000, 'N') + ",1,1,FF" << QStringList() << false;
        QTest::newRow("header field one byte too long")
            << "~DG" + QByteArray(1025, 'N') + ",1,1,FF" << QStringList() << false;
        // 1024 bytes is the longest header field accepted; the row above shows that one byte more
        // drops the graphic.
        QTest::newRow("header field as long as it may be")
            << "~DG" + QByteArray(1024, 'N') + ",1,1,FF"
            << QStringList{"DG|" + QString(1024, u'N') + "|1|1|hex|FF"} << true;
        // Giving up on an overlong header must not lose the rest of the job: the next ~DG is found
        // as usual.
        QTest::newRow("graphic after a header field too long")
            << "~DGA," + QByteArray(1030, '1') + ",1,FF\r\n~DGB,1,1,0F" << QStringList{"DG|B|1|1|hex|0F"}
            << false;
        QTest::newRow("no graphic") << QByteArray("^XA^FO50,50^A0N,30,30^FDHello^FS^XZ") << QStringList() << false;
    }
    void scanFindsTheGraphics() {
        QFETCH(QByteArray, job);
        QFETCH(QStringList, graphics);
        QFETCH(bool, bare);
        const JobScan whole = ScanLabelJobText(job);
        QCOMPARE(summary(job, whole), graphics);
        QCOMPARE(whole.GraphicCount, graphics.size());
        QCOMPARE(whole.IsBareGrf(), bare);

        // Fed this way, every header, count and encoding head is split between calls, so the
        // scanner has to carry all of its state from one Feed to the next.
        JobScanner byteByByte;
        // The pointer is to the loop's own copy of the byte, so Feed must be finished with it when
        // it returns.
        for (const char c : job) byteByByte.Feed(&c, 1);
        QCOMPARE(summary(job, byteByByte.Finish()), graphics);
    }

    // A ~DG's total says how many of its hex digits are its data, read as the GRF reader reads
    // a number: line ends and blanks dropped, halves rounded to even, other forms of numbers.
    void totalsReadAsTheReaderReadsThem_data() {
        QTest::addColumn<QByteArray>("total");
        // Twice the total when the total is reached, as a byte takes two digits: 4 gives 8.
        // Otherwise it is the 40 digits and the line feed before ^XA, 41 in all.
        QTest::addColumn<int>("dataLength");  // 41: up to the next command, the total not reached
        QTest::newRow("digits") << QByteArray("4") << 8;
        QTest::newRow("leading zeros") << QByteArray("00012") << 24;
        QTest::newRow("fifteen digits") << QByteArray("000000000000019") << 38;
        QTest::newRow("sixteen digits") << QByteArray("0000000000000019") << 38;
        QTest::newRow("more digits than the data") << QByteArray("999999999999999") << 41;
        QTest::newRow("more digits than a number holds") << QByteArray(40, '9') << 41;
        // The line end inside the number is dropped, so it reads as 12 and claims 24 digits.
        QTest::newRow("broken by a line end") << QByteArray("1\r\n2") << 24;
        QTest::newRow("after a blank") << QByteArray(" 7") << 14;
        // 4.5 rounds to 4 and claims 8 digits, while 5.5 below rounds to 6 and claims 12.
        QTest::newRow("half rounded to even") << QByteArray("4.5") << 8;
        QTest::newRow("half rounded up to even") << QByteArray("5.5") << 12;
        QTest::newRow("exponent") << QByteArray("1e1") << 20;
        QTest::newRow("hexadecimal") << QByteArray("&HA") << 20;
        QTest::newRow("digits then letters") << QByteArray("3x") << 6;
        // A total of zero cuts nothing, and neither does a negative or an empty one: the data then
        // runs to the next command.
        QTest::newRow("zero") << QByteArray("0") << 41;
        QTest::newRow("negative") << QByteArray("-3") << 41;
        QTest::newRow("empty") << QByteArray() << 41;
    }
    void totalsReadAsTheReaderReadsThem() {
        QFETCH(QByteArray, total);
        QFETCH(int, dataLength);
        const QByteArray job = "~DGA," + total + ",1," + QByteArray(40, 'F') + "\n^XA^XZ";
        JobScanner byteByByte;
        for (const char c : job) byteByByte.Feed(&c, 1);
        for (const JobScan& scan : {ScanLabelJobText(job), byteByByte.Finish()}) {
            QCOMPARE(scan.Graphics.size(), 1);
            QCOMPARE(scan.Graphics[0].DataEnd - scan.Graphics[0].DataStart, dataLength);
        }
    }

    // Each graphic's place among all, and the line its command starts on, however it is fed.
    void placesAndLines_data() {
        QTest::addColumn<QByteArray>("job");
        QTest::addColumn<QStringList>("graphics");  // place:line
        QTest::newRow("line feeds") << "~DGA,1,1,FF\n\n^XA^GFA,1,1,1,0F^FS\n~DGB,1,1,\n00\n" + kLabel
                                    << QStringList{"1:1", "2:3", "3:4"};
        QTest::newRow("carriage returns and line feeds")
            << QByteArray("^XA\r\n^GFA,1,1,1,FF^FS\r\n\r\n^GFA,1,1,1,00^FS") << QStringList{"1:2", "2:4"};
        QTest::newRow("carriage returns alone count where no line feed is")
            << QByteArray("~DGA,1,1,FF\r\r~DGB,1,1,00\r~DGC,1,1,0F") << QStringList{"1:1", "2:3", "3:4"};
        // The single line feed comes after both graphics and still changes the second one's line
        // from 3 to 1. Which line ends count is therefore known only once the whole job has been
        // fed.
        QTest::newRow("a line feed anywhere makes carriage returns no line ends")
            << QByteArray("~DGA,1,1,FF\r\r~DGB,1,1,00\r\n") << QStringList{"1:1", "2:1"};
        QTest::newRow("line ends in data and binary data")
            << bytes("^XA^GFB,2,2,1,\n\n^FS^GFA,1,1,1,\nFF\n^FS\n~DGC,1,1,FF") << QStringList{"1:1", "2:3", "3:6"};
        QTest::newRow("unknown field types take no place")
            << QByteArray("^XA^GFQ,1,1,1,FF\n^GFA,1,1,1,FF") << QStringList{"1:2"};
        QTest::newRow("no line ends") << QByteArray("~DGA,1,1,FF~DGB,1,1,FF") << QStringList{"1:1", "2:1"};
    }
    void placesAndLines() {
        QFETCH(QByteArray, job);
        QFETCH(QStringList, graphics);
        const auto placesAndLines = [](const JobScan& scan) {
            QStringList got;
            for (const JobGraphic& g : scan.Graphics) got << QStringLiteral("%1:%2").arg(g.Place).arg(scan.LineOf(g));
            return got;
        };
        QCOMPARE(placesAndLines(ScanLabelJobText(job)), graphics);
        // The piece sizes make CR LF pairs and headers break at different points; none of these
        // breaks may move a line or a place.
        for (const qsizetype piece : {1, 2, 5}) {
            JobScanner scanner;
            // The last piece may be shorter than the others, and qMin keeps the read inside the
            // job.
            for (qsizetype at = 0; at < job.size(); at += piece) scanner.Feed(job.constData() + at, qMin(piece, job.size() - at));
            QCOMPARE(placesAndLines(scanner.Finish()), graphics);
        }
    }

    // Long data passes through the scan's block-wise searches: what they find is what a scan fed
    // a byte at a time finds, and each graphic's encoding is the one its data has.
    void longDataScansAsFedByteByByte_data() {
        QTest::addColumn<QByteArray>("job");
        QTest::addColumn<QStringList>("encodings");
        // 22 digits repeated 20 times make 440, just what the first row's total of 220 bytes asks
        // for.
        const QByteArray digits = QByteArray("0123456789ABCDEFabcdef").repeated(20);
        const QByteArray rows = QByteArray("00FFA5C3E7\r\n").repeated(40);
        QTest::newRow("plain hex on one line")
            << "~DGR:A.GRF,220,10," + digits + "\n" + kLabel << QStringList{"hex"};
        QTest::newRow("plain hex in rows") << "~DGR:A.GRF,200,5," + rows + kLabel << QStringList{"hex"};
        // The total of 4 is met after 8 of the 440 digits, so a search over a block of digits has
        // to stop in the middle of it.
        QTest::newRow("digits past the total")
            << "~DGA,4,1," + digits + "\n^XA^XZ" << QStringList{"hex"};
        QTest::newRow("another character before the total")
            << "~DGA,400,1," + digits.left(100) + "Z" + digits + kLabel << QStringList{"hex"};
        QTest::newRow("repeat scheme")
            << "^XA^GFA,400,400,10," + QByteArray("GFHA,!:zY0\n").repeated(30) + "^FS^XZ"
            << QStringList{"acs"};
        // The head alone settles these encodings: the second graphic stays b64 although its data
        // holds dots, commas and exclamation marks.
        QTest::newRow("Z64 with other characters after its head")
            << "^XA^GFA,9,9,1,:Z64:" + QByteArray("eJzT0NDU1NLR1dMHAA+/=").repeated(20) +
                   ":1A2B^FS^XZ~DGB,2,1,:B64:" + QByteArray("QUJD.,!").repeated(30) + "\n"
            << QStringList{"z64", "b64"};
        // 5 is a hex digit and the control prefix at once here, so a search that skips over digits
        // must still stop at it.
        QTest::newRow("control prefix changed to a digit")
            << "~CT5\n5DGA,400,1," + digits.left(60) + "5XA" + digits << QStringList{"hex"};
        QTest::newRow("format prefix changed to a dropped character")
            << "^CC\t\t\tXA~DGA,400,1," + rows.left(100) + "\tXZ" << QStringList{"hex"};
        // Text passes a block at a time up to a command that changes a prefix or begins a
        // graphic, wherever it stands in a block, in either case, after a prefix or not.
        const QByteArray fields = QByteArray("^FO12,34^A0N,28,28^FD1234567^FS\r\n").repeated(3);
        // Each text is paired with the number of graphics it adds. Those that change a prefix or
        // the delimiter set it back at their end, so the text that follows is read by the usual
        // ones.
        const std::pair<QByteArray, int> specials[] = {
            {"~DGR:A.GRF,2,1,FFFF\n", 1}, {"^gfa,2,2,1,FFFF^FS", 1}, {"~dgB,1,1,0F", 1},
            {"^^GFA,1,1,1,F0^FS", 1},       {"~CT+\n+DGC,1,1,FF+CT~", 1}, {"^cc!!xa!fs!CC^", 0},
            {"^CD;^FO1;2^CD,", 0},          {"^~^1~2^ ^DG~GF~^D", 0},
            {"^CCQ" + QByteArray("QFO1,2QQA0QQQFDxQFS\r\n").repeated(4) + "QCC^", 0}};
        QByteArray text;
        QStringList textEncodings;
        // The filler grows by one byte a round, which shifts the special text against the scan's
        // blocks. Of the 40 rounds, 24 add a graphic.
        for (int filler = 0; filler < 40; ++filler) {
            const auto& [special, graphics] = specials[filler % std::size(specials)];
            text += fields + QByteArray(filler, 'x') + special;
            for (int graphic = 0; graphic < graphics; ++graphic) textEncodings << "hex";
        }
        QTest::newRow("text of plain commands about the others") << text << textEncodings;
    }
    void longDataScansAsFedByteByByte() {
        QFETCH(QByteArray, job);
        QFETCH(QStringList, encodings);
        // Adds the offsets, the lines and the counts of commands and line feeds to the summary, so
        // two scans that list the same data at different offsets do not compare equal.
        const auto described = [&job](const JobScan& scan) {
            QStringList lines = summary(job, scan);
            for (const JobGraphic& g : scan.Graphics)
                lines << QStringLiteral("%1-%2 line %3")
                             .arg(g.DataStart)
                             .arg(g.DataEnd)
                             .arg(scan.LineOf(g));
            return lines << QStringLiteral("%1 commands, %2 line feeds")
                                .arg(scan.CommandCount)
                                .arg(scan.LineFeeds);
        };
        const JobScan whole = ScanLabelJobText(job);
        QStringList found;
        for (const JobGraphic& g : whole.Graphics) found << encodingName(g.Encoding);
        QCOMPARE(found, encodings);
        // Every line feed counts, wherever it stands, so blocks that are skipped over in one step
        // must have theirs counted too.
        QCOMPARE(whole.LineFeeds, job.count('\n'));
        for (const qsizetype piece : {1, 7, 33}) {
            JobScanner scanner;
            for (qsizetype at = 0; at < job.size(); at += piece)
                scanner.Feed(job.constData() + at, qMin(piece, job.size() - at));
            QCOMPARE(described(scanner.Finish()), described(whole));
        }
    }

    // The picker's filter: names in any case, fields by their number, places in decimal.
    void filterKeepsNameOrPlace_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<qint64>>("places");
        QTest::newRow("blank keeps all") << "  " << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QTest::newRow("name in another case") << "logo" << QList<qint64>{1, 11};
        QTest::newRow("device and name") << "b:logo" << QList<qint64>{11};
        // The stored name is broken by CR LF between SPL and IT2; the filter matches it as if it
        // were unbroken.
        QTest::newRow("name broken by a line end") << "SPLIT" << QList<qint64>{12};
        // Two stored graphics come before the fields, so field 3 is at place 5.
        QTest::newRow("field by its number") << "field 3" << QList<qint64>{5};
        QTest::newRow("place") << "10" << QList<qint64>{10};
        // Place 2 matches by its number, 4 as field 2, and 12 by its place and by the 2 in its
        // name.
        QTest::newRow("digits in a place or a name") << "2" << QList<qint64>{2, 4, 12};
        // The euro sign has no Latin-1 form. It may not simply be dropped, or the filter would
        // find the two LOGO graphics.
        QTest::newRow("outside Latin-1 matches no name") << QStringLiteral("LOGO\u20AC") << QList<qint64>{};
        QTest::newRow("nothing") << "nothing" << QList<qint64>{};
    }
    void filterKeepsNameOrPlace() {
        QFETCH(QString, filter);
        QFETCH(QList<qint64>, places);
        // The places come out as two stored graphics at 1 and 2, eight fields at 3 to 10, and two
        // more stored graphics at 11 and 12.
        const QByteArray job = "~DGR:LOGO.GRF,1,1,FF\n~DGR:2D.GRF,1,1,FF\n" +
                               QByteArray("^XA^GFA,1,1,1,FF^FS").repeated(8) +
                               "~DGB:LOGO.GRF,1,1,FF~DGSPL\r\nIT2,1,1,FF";
        const JobScan scan = ScanLabelJobText(job, NameOrPlaceFilter(filter));
        QList<qint64> got;
        for (const JobGraphic& g : scan.Graphics) got << g.Place;
        QCOMPARE(got, places);
        QCOMPARE(scan.KeptCount, places.size());
        // The filter limits what is kept, not what is counted, so the total stays 12 in all rows.
        QCOMPARE(scan.GraphicCount, 12);
    }

    // The list stops at 1000 entries, while KeptCount goes on counting the graphics that pass the
    // filter.
    void onlyTheFirstThousandAreKept() {
        const JobScan scan = ScanLabelJobText(QByteArray("^XA^GFA,1,1,1,FF^FS").repeated(1003));
        QCOMPARE(scan.GraphicCount, 1003);
        QCOMPARE(scan.Graphics.size(), 1000);
        QCOMPARE(scan.Graphics.constLast().FieldNumber, 1000);
        QCOMPARE(scan.KeptCount, 1003);
        // With fields alone in the job, place and field number are the same, so both searches for
        // the digit 1 hit the same graphics.
        const JobScan kept = ScanLabelJobText(QByteArray("^XA^GFA,1,1,1,FF^FS").repeated(3000), NameOrPlaceFilter("1"));
        QCOMPARE(kept.Graphics.size(), 1000);
        // Of 1 to 3000, 1542 numbers hold the digit 1; the thousandth of them is 1728.
        QCOMPARE(kept.KeptCount, 1542);
        // Up to 999 there are 271 such numbers, and from 1000 on each one has the digit, so 729
        // more are needed: 1000 to 1728.
        QCOMPARE(kept.Graphics.constLast().Place, 1728);
    }

    void graphicReadAsGrf_data() {
        QTest::addColumn<QByteArray>("job");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("record");  // device|name|total|row|width x height|hex; empty: none
        const QString large = QStringLiteral("GRF size over 600x600.");
        const QString size = QStringLiteral("Invalid internal file size.");
        // Line ends and the blank between the digits are dropped. Two bytes a row give 16 dots,
        // and 4 bytes in all give 2 rows.
        QTest::newRow("~DG with its device") << "~DGR:LOGO.GRF,00004,002,\r\nFF00 00FF\r\n" + kLabel << QStringList()
                                             << "R:|LOGO.GRF|4|2|16 x 2|FF0000FF";
        // The ! fills the first row to 8FFF, and the colon repeats that row as the second.
        QTest::newRow("field, ! fills the row with black") << QByteArray("^XA^GFA,4,4,2,8!:^FS") << QStringList()
                                                         << "||4|2|16 x 2|8FFF8FFF";
        QTest::newRow("field has no name") << QByteArray("^XA^GFA,4,4,2,FF0000FF^FS") << QStringList()
                                           << "||4|2|16 x 2|FF0000FF";
        QTest::newRow("binary as hex") << QByteArray("^XA^GFB,4,4,2,\xFF^\n~^FS") << QStringList()
                                       << "||4|2|16 x 2|FF5E0A7E";
        QTest::newRow("own delimiter") << QByteArray("^XA^CD;^GFA;4;4;2;FF0000FF^FS") << QStringList()
                                       << "||4|2|16 x 2|FF0000FF";
        // With ; as the delimiter the comma does not end the name field, but it is left out of the
        // record's name.
        QTest::newRow("comma in a name under its own delimiter")
            << QByteArray("~CD;~DGR:A,B.GRF;1;1;FF^XA") << QStringList() << "R:|AB.GRF|1|1|8 x 1|FF";
        // The field announces 5 bytes and holds 4; the mismatch gives a message and no record.
        QTest::newRow("wrong size") << QByteArray("^XA^GFA,5,5,2,FF0000FF^FS") << QStringList{size} << QString();
        QTest::newRow("binary cut by the end of the file") << bytes("^XA^GFB,4,4,2,\xFF\x00")
                                                           << QStringList{size} << QString();
        // 76 bytes a row make 608 dots, the first whole byte past 600; 152 digits match the count,
        // so the width is the one fault reported.
        QTest::newRow("over 600 dots") << "^XA^GFA,76,76,76," + QByteArray(152, 'F') + "^FS" << QStringList{large}
                                       << QString();
        // The total of 1 byte is met by F and 0 across a line end, so the words after them never
        // reach the reader.
        QTest::newRow("text after a ~DG's hex data")
            << QByteArray("~DGR:A.GRF,1,1,F\r\n0\r\nprinted by host 42\r\n^XA^XZ") << QStringList()
            << "R:|A.GRF|1|1|8 x 1|F0";
        QTest::newRow("hex digits past a ~DG's total") << QByteArray("~DGA.GRF,1,1,FF00^XA") << QStringList()
                                                      << "|A.GRF|1|1|8 x 1|FF";
        QTest::newRow("a ~DG's hex data short of its total") << QByteArray("~DGA.GRF,2,1,FF^XA") << QStringList{size}
                                                            << QString();
        // Repeat data is not cut at the total as plain hex is: the text after it is read along and
        // the size no longer fits.
        QTest::newRow("repeat data keeps its end") << QByteArray("~DGA.GRF,2,1,IF text^XA") << QStringList{size}
                                                   << QString();
        // The cut at the total applies to a ~DG, not to a field. FFFF alone would fit the 2 bytes,
        // but the text behind it is kept and fails the size check.
        QTest::newRow("a field keeps its end") << QByteArray("^XA^GFA,2,2,1,FFFF text^FS") << QStringList{size}
                                               << QString();
        // The scan lists such a field, but parsing it gives this message and no record.
        QTest::newRow("compressed binary") << QByteArray("^XA^GFC,2,4,2,xx^FS")
                                           << QStringList{"Graphic field format C is not supported."} << QString();
    }
    void graphicReadAsGrf() {
        QFETCH(QByteArray, job);
        QFETCH(QStringList, messages);
        QFETCH(QString, record);
        const JobScan scan = ScanLabelJobText(job);
        QCOMPARE(scan.GraphicCount, 1);
        const GrfParseResult result = ParseJobGraphic(job, scan.Graphics.constFirst());
        QCOMPARE(result.Messages, messages);
        // A rejected graphic is reported through its messages; Stopped stays false in those rows
        // too.
        QVERIFY(!result.Stopped);
        QString got;
        // Without a record the string stays empty, which is what the rows with an error message
        // expect.
        if (const std::optional<GrfRecord>& r = result.Record)
            got = QStringLiteral("%1|%2|%3|%4|%5 x %6|%7")
                      .arg(r->DeviceCode, r->InternalName)
                      .arg(r->DataBytes)
                      .arg(r->BytesPerRow)
                      .arg(r->ImageWidth)
                      .arg(r->ImageHeight)
                      .arg(r->HexData);
        QCOMPARE(got, record);
    }
};

// As a guiless main it needs no display, and the moc include after it supplies the meta-object
// code for the class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestLabelJob)
#include "tst_labeljob.moc"
