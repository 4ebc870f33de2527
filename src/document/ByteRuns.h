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

// The plain commands at the head of a job's text, and its line ends, counted 64 bytes at a time:
// a command is a prefix (format or control) followed by a letter that is no prefix. Starts where
// no command is under way, and stops at a prefix whose command may change the prefixes or begin
// a graphic (C then C, D or T; D then G; G then F; in either case), or before the last bytes,
// where the reading command by command goes on as if no command were under way: one still under
// way there is a plain one, whose further bytes change nothing.
struct PlainCommands {
    qsizetype Length = 0;
    qint64 Commands = 0;
    LineEnds Ends;  // in the bytes passed
};
PlainCommands LeadingPlainCommands(const char* bytes, qsizetype count, char format, char control);

// How many leading bytes may stand in repeat-scheme data: hex digits, the count letters G-Y and
// g-z, the row marks "," "!" ":", and dropped characters.
qsizetype LeadingRepeatRun(const char* bytes, qsizetype count);

}  // namespace ByteRuns
