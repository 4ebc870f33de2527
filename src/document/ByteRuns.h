#pragma once

#include <QtGlobal>

// Searches over the bytes of a label job, sixteen at a time where the processor allows.
namespace ByteRuns {

struct LineEnds {
    qint64 Feeds = 0;
    qint64 Returns = 0;
};
LineEnds CountLineEnds(const char* bytes, qsizetype count);

// Where the first byte that is a or b stands, count when there is none; adds the line ends
// before it to endsBefore.
qsizetype FindEither(const char* bytes, qsizetype count, char a, char b, LineEnds& endsBefore);

// The leading bytes that are hex digits (either case) or dropped characters (carriage return,
// line feed, blank, tab), and how many of them are digits.
struct DigitRun {
    qsizetype Length = 0;
    qsizetype Digits = 0;
};
DigitRun LeadingDigitRun(const char* bytes, qsizetype count);

// How many leading bytes may stand in repeat-scheme data: hex digits, the count letters G-Y and
// g-z, the row marks "," "!" ":", and dropped characters.
qsizetype LeadingRepeatRun(const char* bytes, qsizetype count);

}  // namespace ByteRuns
