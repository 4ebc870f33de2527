/*
 * Compares the block-wise byte searches with plain loops that do the same work one byte at a time.
 * Generated inputs put every byte value near block edges, and each input goes through all the
 * searches, so a mismatch points to block handling or to classification. The loops take their
 * classes from DataCharacters::ClassOf, so an error in that table itself would not show here. A
 * separate test feeds enough line ends to overflow a counter of one byte.
 */
#include "document/ByteRuns.h"
#include "document/DataCharacters.h"

#include <QtTest>

using DataCharacters::ClassOf;
using DataCharacters::Kind;

namespace {

// The searches spelled out a byte at a time, which the block-wise ones must match.
qsizetype findEitherByByte(const QByteArray& bytes, char a, char b, ByteRuns::LineEnds& ends) {
    // Only line ends before the match are counted, and they are added to what ends already holds.
    // Without a match the result is the size.
    qsizetype at = 0;
    for (; at < bytes.size() && bytes[at] != a && bytes[at] != b; ++at) {
        ends.Feeds += bytes[at] == '\n';
        ends.Returns += bytes[at] == '\r';
    }
    return at;
}

// Digit and Dropped bytes both lengthen the run but only digits are counted, so Digits can be less
// than Length; any other kind ends it.
ByteRuns::DigitRun digitRunByByte(const QByteArray& bytes) {
    ByteRuns::DigitRun run;
    for (; run.Length < bytes.size(); ++run.Length) {
        const Kind kind = ClassOf(bytes[run.Length]).kind;
        if (kind != Kind::Digit && kind != Kind::Dropped) break;
        run.Digits += kind == Kind::Digit;
    }
    return run;
}

// Everything but Kind::Other belongs to this run, so it can go on past the point where a digit run
// stops.
qsizetype repeatRunByByte(const QByteArray& bytes) {
    qsizetype at = 0;
    while (at < bytes.size() && ClassOf(bytes[at]).kind != Kind::Other) ++at;
    return at;
}

// The filler repeated to length, with every byte value in turn at each of a few places about
// the edges of sixteen- and thirty-two-byte blocks.
QList<QByteArray> variantsOf(const QByteArray& filler, qsizetype length) {
    // Whole fillers are appended and the excess cut: 22 hex digits go in six times for 132 bytes,
    // then 130 are kept. The filler must not be empty, or the loop would never end.
    QByteArray base;
    while (base.size() < length) base += filler;
    base.truncate(length);
    QList<QByteArray> variants{base};
    // At length 130 all 13 places fit, giving 13 * 256 variants and the untouched base, 3329 in
    // all. At length 13 only places 0 and 1 fit, and at length 0 the base is left alone.
    for (const qsizetype place : {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 96, 127})
        for (int value = 0; value < 256; ++value) {
            if (place >= length) continue;
            QByteArray variant = base;
            variant[place] = char(value);
            variants << variant;
        }
    return variants;
}

}  // namespace

class TestByteRuns : public QObject {
    Q_OBJECT

private slots:
    void searchesMatchTheByteByByteOnes_data() {
        QTest::addColumn<QByteArray>("filler");
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("hex digits") << QByteArray("0123456789ABCDEFabcdef") << qsizetype(130);
        QTest::newRow("hex rows with line ends") << QByteArray("FF00A5\r\n") << qsizetype(130);
        QTest::newRow("repeat scheme") << QByteArray("GF,!:zY0") << qsizetype(130);
        QTest::newRow("base64") << QByteArray("QUJD+/=xyz") << qsizetype(130);
        QTest::newRow("shorter than a block") << QByteArray("0A\n") << qsizetype(13);
        QTest::newRow("empty") << QByteArray("0") << qsizetype(0);
    }
    void searchesMatchTheByteByByteOnes() {
        QFETCH(QByteArray, filler);
        QFETCH(qsizetype, length);
        for (const QByteArray& bytes : variantsOf(filler, length)) {
            // Hex, because the variants hold null and unprintable bytes that would spoil a failure
            // message.
            const QByteArray shown = bytes.toHex();
            // No filler holds '^' or '~', so the first pair mostly searches to the end. In the
            // second, '0' stops early in most fillers and '\xFF' is negative where char is signed.
            for (const auto& [a, b] : {std::pair{'^', '~'}, std::pair{'\xFF', '0'}}) {
                // Fresh counts for each pair, since the byte-wise search adds to what it is given.
                ByteRuns::LineEnds expectedEnds, ends;
                QCOMPARE(ByteRuns::FindEither(bytes.constData(), bytes.size(), a, b, ends),
                         findEitherByByte(bytes, a, b, expectedEnds));
                QVERIFY2(ends.Feeds == expectedEnds.Feeds && ends.Returns == expectedEnds.Returns,
                         shown.constData());
            }
            const ByteRuns::LineEnds ends =
                ByteRuns::CountLineEnds(bytes.constData(), bytes.size());
            // Here the line ends of the whole input count, not just those before a match.
            QVERIFY2(ends.Feeds == bytes.count('\n') && ends.Returns == bytes.count('\r'),
                     shown.constData());
            const ByteRuns::DigitRun run =
                ByteRuns::LeadingDigitRun(bytes.constData(), bytes.size());
            const ByteRuns::DigitRun expected = digitRunByByte(bytes);
            QVERIFY2(run.Length == expected.Length && run.Digits == expected.Digits,
                     shown.constData());
            QVERIFY2(ByteRuns::LeadingRepeatRun(bytes.constData(), bytes.size()) ==
                         repeatRunByByte(bytes),
                     shown.constData());
        }
    }

    // Each block's lanes count at most 255 line ends before they are added up.
    void manyLineEndsAreAllCounted() {
        // The '^' stands at index 80000, after 40000 pairs. In blocks of thirty-two bytes a single
        // lane meets 2500 line feeds, so lanes that were not added up in time would wrap and give
        // too small a total.
        const QByteArray bytes = QByteArray("\r\n").repeated(40000) + "^";
        ByteRuns::LineEnds ends;
        QCOMPARE(ByteRuns::FindEither(bytes.constData(), bytes.size(), '^', '~', ends), 80000);
        QCOMPARE(ends.Feeds, 40000);
        QCOMPARE(ends.Returns, 40000);
        const ByteRuns::LineEnds counted = ByteRuns::CountLineEnds(bytes.constData(), bytes.size());
        QCOMPARE(counted.Feeds, 40000);
        QCOMPARE(counted.Returns, 40000);
    }
};

QTEST_APPLESS_MAIN(TestByteRuns)
#include "tst_byteruns.moc"
