/*
 * Scans the raw bytes of a job for delimiters, line ends, digit runs, repeat data and plain
 * commands. Most searches narrow in steps: blocks of 32 bytes where the processor has them, then
 * blocks of 16, then single bytes, each step taking over the position and counts of the one before
 * so that no byte is counted twice. The steps must agree on what a byte is, so a change to the
 * classes in DataCharacters has to be repeated in the block tests here. LeadingPlainCommands
 * differs: it works in windows of 64 bytes and leaves the tail to its caller.
 */
#include "document/ByteRuns.h"

#include "document/DataCharacters.h"
#include "document/FastPaths.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DOTWRIGHT_WIDE_RUNS 1
// Compiles a single function for AVX2 and POPCNT while the rest of the file keeps the ordinary
// target. Such a function may run only after hasWide() has returned true; elsewhere its
// instructions could be illegal.
#define WIDE __attribute__((target("avx2,popcnt")))
#endif

namespace {

using DataCharacters::ClassOf;
using DataCharacters::Kind;

#ifdef __SSE2__
// The address needs no alignment, but all sixteen bytes must be readable.
__m128i load(const char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }

// A matching lane becomes 0xFF, which is -1 as a signed byte; the counting loops rely on that.
__m128i equal(__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); }

// Bytes from low to high, both included; the bytes above 0x7F compare as negative and lie
// outside every range asked for here.
__m128i within(__m128i bytes, char low, char high) {
    // Both comparisons are strict, so the bounds move out by one: '0' to '9' is tested as above
    // '/' and below ':'.
    return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(char(low - 1))),
                         _mm_cmplt_epi8(bytes, _mm_set1_epi8(char(high + 1))));
}

__m128i hexDigits(__m128i bytes) {
    // The letters A-F and a-f, and only they, become a-f with the 0x20 bit set.
    const __m128i lower = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
    // Decimal digits are tested on the unchanged bytes, because setting the 0x20 bit would turn
    // control bytes 0x10 to 0x19 into '0' to '9'.
    return _mm_or_si128(within(bytes, '0', '9'), within(lower, 'a', 'f'));
}

__m128i dropped(__m128i bytes) {
    return _mm_or_si128(_mm_or_si128(equal(bytes, '\r'), equal(bytes, '\n')),
                        _mm_or_si128(equal(bytes, ' '), equal(bytes, '\t')));
}

__m128i repeatCharacters(__m128i bytes) {
    // Upper case ends at Y, since the counts G to Y run from 1 to 19; lower case goes on to z,
    // which stands for 400.
    const __m128i digitsAndLetters = _mm_or_si128(
        within(bytes, '0', '9'), _mm_or_si128(within(bytes, 'A', 'Y'), within(bytes, 'a', 'z')));
    const __m128i marks =
        _mm_or_si128(equal(bytes, ','), _mm_or_si128(equal(bytes, '!'), equal(bytes, ':')));
    return _mm_or_si128(_mm_or_si128(digitsAndLetters, marks), dropped(bytes));
}

// Bit n of the result belongs to byte n, so 0xFFFF means that all sixteen bytes match.
int mask(__m128i bytes) { return _mm_movemask_epi8(bytes); }

// The bytes of sixteen lanes of counts, each at most 255, added up.
qint64 sum(__m128i counts) {
    // Adds up each half of eight lanes separately. A half is at most 8 * 255 = 2040, so reading
    // its low 32 bits loses nothing.
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
}

// Counts the line ends of whole blocks of sixteen from at, up to the first block in which stop
// finds a byte; returns where it stopped.
template <typename Stop>
qsizetype countLineEndsUntil(const char* bytes, qsizetype count, qsizetype at,
                             ByteRuns::LineEnds& ends, Stop stop) {
    // Each lane counts at most 255 line ends before the lanes are added up.
    constexpr qsizetype kRound = 255 * 16;
    while (at + 16 <= count) {
        __m128i feeds = _mm_setzero_si128();
        __m128i returns = _mm_setzero_si128();
        // Relies on at being a multiple of sixteen, as it is when it starts at 0 or comes from the
        // 32-byte loop. With count 5000 and at 0, the rounds end at 4080 and 4992, and the last 8
        // bytes are left to the caller.
        const qsizetype roundEnd = std::min(count - count % 16, at + kRound);
        for (; at < roundEnd; at += 16) {
            const __m128i sixteen = load(bytes + at);
            if (stop(sixteen) != 0) break;
            // Subtracting -1 for a match adds one to that lane.
            feeds = _mm_sub_epi8(feeds, equal(sixteen, '\n'));
            returns = _mm_sub_epi8(returns, equal(sixteen, '\r'));
        }
        ends.Feeds += sum(feeds);
        ends.Returns += sum(returns);
        // Ending short of the round means stop found a byte. The blocks before it have just been
        // added, and its own block stays uncounted for the caller to go through.
        if (at < roundEnd) break;
    }
    return at;
}
#endif

#ifdef DOTWRIGHT_WIDE_RUNS
// Thirty-two bytes at a time where the processor has them; each wide loop stops at the first
// block it cannot pass over whole, and the sixteen-byte loop goes on from there.
bool hasWide() {
    // Worked out on the first call and kept, so a later change in what FastPathsAllowed returns
    // does not reach the wide loops.
    static const bool has = FastPathsAllowed() && __builtin_cpu_supports("avx2") &&
                            __builtin_cpu_supports("popcnt");
    return has;
}

WIDE __m256i wideLoad(const char* bytes) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

WIDE __m256i wideEqual(__m256i bytes, char c) {
    return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c));
}

WIDE __m256i wideWithin(__m256i bytes, char low, char high) {
    // The upper bound is tested with the operands swapped, as AVX2 has only equal and greater-than
    // comparisons for signed bytes.
    return _mm256_and_si256(_mm256_cmpgt_epi8(bytes, _mm256_set1_epi8(char(low - 1))),
                            _mm256_cmpgt_epi8(_mm256_set1_epi8(char(high + 1)), bytes));
}

WIDE qint64 wideSum(__m256i counts) {
    const __m256i sums = _mm256_sad_epu8(counts, _mm256_setzero_si256());
    return _mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
           _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3);
}

WIDE qsizetype wideFindEither(const char* bytes, qsizetype count, char a, char b,
                              ByteRuns::LineEnds& endsBefore) {
    constexpr qsizetype kRound = 255 * 32;
    qsizetype at = 0;
    while (at + 32 <= count) {
        __m256i feeds = _mm256_setzero_si256();
        __m256i returns = _mm256_setzero_si256();
        const qsizetype roundEnd = std::min(count - count % 32, at + kRound);
        for (; at < roundEnd; at += 32) {
            const __m256i block = wideLoad(bytes + at);
            // The block that holds a or b is left whole and uncounted; FindEither goes through it
            // again from its start in smaller steps.
            if (_mm256_movemask_epi8(_mm256_or_si256(wideEqual(block, a), wideEqual(block, b))))
                break;
            feeds = _mm256_sub_epi8(feeds, wideEqual(block, '\n'));
            returns = _mm256_sub_epi8(returns, wideEqual(block, '\r'));
        }
        endsBefore.Feeds += wideSum(feeds);
        endsBefore.Returns += wideSum(returns);
        if (at < roundEnd) break;
    }
    return at;
}

WIDE ByteRuns::DigitRun wideLeadingDigitRun(const char* bytes, qsizetype count) {
    ByteRuns::DigitRun run;
    for (; run.Length + 32 <= count; run.Length += 32) {
        const __m256i block = wideLoad(bytes + run.Length);
        const __m256i lower = _mm256_or_si256(block, _mm256_set1_epi8(0x20));
        const __m256i digits =
            _mm256_or_si256(wideWithin(block, '0', '9'), wideWithin(lower, 'a', 'f'));
        const int digitMask = _mm256_movemask_epi8(digits);
        // As a signed int, -1 has all 32 bits set: the block is digits throughout.
        if (digitMask == -1) {
            run.Digits += 32;
            continue;
        }
        const __m256i dropped =
            _mm256_or_si256(_mm256_or_si256(wideEqual(block, '\r'), wideEqual(block, '\n')),
                            _mm256_or_si256(wideEqual(block, ' '), wideEqual(block, '\t')));
        // Leaves before Length or Digits takes in the block, so both describe only whole blocks
        // already passed.
        if (_mm256_movemask_epi8(_mm256_or_si256(digits, dropped)) != -1) break;
        // Dropped characters lengthen the run without counting as digits: 30 digits and a line end
        // of two bytes add 32 to Length and 30 to Digits.
        run.Digits += std::popcount(unsigned(digitMask));
    }
    return run;
}
#endif

}  // namespace

namespace ByteRuns {

qsizetype FindEither(const char* bytes, qsizetype count, char a, char b, LineEnds& endsBefore) {
    qsizetype at = 0;
#ifdef DOTWRIGHT_WIDE_RUNS
    if (hasWide()) at = wideFindEither(bytes, count, a, b, endsBefore);
#endif
#ifdef __SSE2__
    if (FastPathsAllowed())
        at = countLineEndsUntil(bytes, count, at, endsBefore, [a, b](__m128i sixteen) {
            return mask(_mm_or_si128(equal(sixteen, a), equal(sixteen, b)));
        });
#endif
    // Finds the exact position within the block where the wider loops stopped, or covers the last
    // few bytes. Without fast paths it does the whole search.
    for (; at < count && bytes[at] != a && bytes[at] != b; ++at) {
        endsBefore.Feeds += bytes[at] == '\n';
        endsBefore.Returns += bytes[at] == '\r';
    }
    return at;
}

LineEnds CountLineEnds(const char* bytes, qsizetype count) {
    LineEnds ends;
    qsizetype at = 0;
#ifdef __SSE2__
    if (FastPathsAllowed())
        at = countLineEndsUntil(bytes, count, at, ends, [](__m128i) { return 0; });
#endif
    ends.Feeds += std::count(bytes + at, bytes + count, '\n');
    ends.Returns += std::count(bytes + at, bytes + count, '\r');
    return ends;
}

DigitRun LeadingDigitRun(const char* bytes, qsizetype count) {
    DigitRun run;
#ifdef DOTWRIGHT_WIDE_RUNS
    if (hasWide()) run = wideLeadingDigitRun(bytes, count);
#endif
#ifdef __SSE2__
    for (; FastPathsAllowed() && run.Length + 16 <= count; run.Length += 16) {
        const __m128i sixteen = load(bytes + run.Length);
        const int digits = mask(hexDigits(sixteen));
        if (digits == 0xFFFF) {
            run.Digits += 16;
            continue;
        }
        const int taken = digits | mask(dropped(sixteen));
        if (taken != 0xFFFF) {
            // The run ends inside this block. For "12 4Q", taken has its low four bits set and the
            // fifth clear, so before is 4; three of those four bytes are digits. As taken is not
            // 0xFFFF, before is at most 15 and the shift below stays in range.
            const int before = std::countr_one(unsigned(taken));
            run.Digits += std::popcount(unsigned(digits) & ((1u << before) - 1));
            run.Length += before;
            return run;
        }
        run.Digits += std::popcount(unsigned(digits));
    }
#endif
    for (; run.Length < count; ++run.Length) {
        const Kind kind = ClassOf(bytes[run.Length]).kind;
        if (kind == Kind::Digit) ++run.Digits;
        else if (kind != Kind::Dropped) break;
    }
    return run;
}

namespace {

// What the scan of commands asks of each of 64 bytes, a bit a byte: which are prefixes, letters,
// and the first letters of the commands it follows (C, D and G, in either case), and which end
// lines.
struct ByteClasses {
    // Bit n stands for byte n of the 64, so a shift to the right by one lines each byte up with
    // the one after it.
    quint64 Prefix = 0;
    quint64 Letter = 0;
    quint64 FirstLetter = 0;
    quint64 Feed = 0;
    quint64 Return = 0;
};

// Whether the command whose name begins at name may change a prefix or begin a graphic: C then
// C, D or T; D then G; G then F; in either case, its second letter no prefix.
bool mayChangeWhatIsFollowed(const char* name, char format, char control) {
    const char first = char(name[0] | 0x20);
    const char second = char(name[1] | 0x20);
    // Compared without folding the case, since a prefix is one exact byte. A prefix here starts a
    // command of its own, which cuts the present name to one letter.
    if (name[1] == format || name[1] == control) return false;
    return (first == 'c' && (second == 'c' || second == 'd' || second == 't')) ||
           (first == 'd' && second == 'g') || (first == 'g' && second == 'f');
}

// Counts the commands and the line ends in the 64 bytes of the window at bytes, with the
// classes of the 64 after it in after, up to the first command that may change a prefix or
// begin a graphic; returns whether there was one.
[[gnu::always_inline]] inline bool passWindow(const char* bytes, const ByteClasses& window,
                                              const ByteClasses& after, char format, char control,
                                              ByteRuns::PlainCommands& passed) {
    // Bit n of the result tells about byte n + 1. For byte 63 that is the first byte of the
    // following window, whose bit 0 moves in at the top.
    const auto next = [](quint64 here, quint64 following) { return here >> 1 | following << 63; };
    // Of two prefixes in a row only the second can name a command.
    const quint64 named = window.Prefix & ~next(window.Prefix, after.Prefix);
    quint64 candidates = named & next(window.FirstLetter, after.FirstLetter);
    int stop = 64;
    // Clearing the lowest set bit each time visits the candidates in text order, so the first hit
    // is the earliest. The check reads two bytes past the prefix, at most byte 65, which lies in
    // the window after.
    for (; candidates != 0; candidates &= candidates - 1) {
        const int at = std::countr_zero(candidates);
        if (mayChangeWhatIsFollowed(bytes + at + 1, format, control)) {
            stop = at;
            break;
        }
    }
    // Shifting a 64-bit value by 64 is undefined, so a window without a stop gets its full mask
    // separately. A stop at 3 gives binary 111, which leaves out the stopping prefix itself.
    const quint64 before = stop == 64 ? ~quint64(0) : (quint64(1) << stop) - 1;
    passed.Commands += std::popcount(named & next(window.Letter, after.Letter) & before);
    passed.Ends.Feeds += std::popcount(window.Feed & before);
    passed.Ends.Returns += std::popcount(window.Return & before);
    passed.Length += stop;
    return stop < 64;
}

// Passes window after window while the window after each is whole too.
template <typename Classify>
[[gnu::always_inline]] inline void passWindows(const char* bytes, qsizetype count, char format,
                                               char control, Classify classify,
                                               ByteRuns::PlainCommands& passed) {
    // Classifying a window and the one after it reads 128 bytes, so a shorter rest is not touched
    // at all.
    if (passed.Length + 128 > count) return;
    ByteClasses window = classify(bytes + passed.Length);
    while (passed.Length + 128 <= count) {
        const char* const at = bytes + passed.Length;
        const ByteClasses after = classify(at + 64);
        if (passWindow(at, window, after, format, control, passed)) return;
        // Reusing the classes means each 64 bytes are classified once, though they serve first as
        // the window after and then as the window.
        window = after;
    }
}

#ifdef __SSE2__
ByteClasses classesOf64(const char* bytes, char format, char control) {
    ByteClasses classes;
    for (int sixteen = 0; sixteen < 4; ++sixteen) {
        const __m128i block = load(bytes + 16 * sixteen);
        const __m128i lower = _mm_or_si128(block, _mm_set1_epi8(0x20));
        const int shift = 16 * sixteen;
        const auto add = [shift](quint64& into, __m128i found) {
            into |= quint64(unsigned(mask(found))) << shift;
        };
        add(classes.Prefix, _mm_or_si128(equal(block, format), equal(block, control)));
        add(classes.Letter, within(lower, 'a', 'z'));
        add(classes.FirstLetter, _mm_or_si128(_mm_or_si128(equal(lower, 'c'), equal(lower, 'd')),
                                              equal(lower, 'g')));
        add(classes.Feed, equal(block, '\n'));
        add(classes.Return, equal(block, '\r'));
    }
    return classes;
}
#endif

#ifdef DOTWRIGHT_WIDE_RUNS
[[gnu::always_inline]] WIDE inline ByteClasses wideClassesOf64(const char* bytes, char format,
                                                                char control) {
    ByteClasses classes;
    for (int half = 0; half < 2; ++half) {
        const __m256i block = wideLoad(bytes + 32 * half);
        const __m256i lower = _mm256_or_si256(block, _mm256_set1_epi8(0x20));
        const int shift = 32 * half;
        const auto add = [shift](quint64& into, __m256i found) WIDE {
            // The mask is a negative int when its last byte matches. Going through unsigned keeps
            // the widening from filling the upper 32 bits with ones.
            into |= quint64(unsigned(_mm256_movemask_epi8(found))) << shift;
        };
        add(classes.Prefix, _mm256_or_si256(wideEqual(block, format), wideEqual(block, control)));
        add(classes.Letter, wideWithin(lower, 'a', 'z'));
        add(classes.FirstLetter,
            _mm256_or_si256(_mm256_or_si256(wideEqual(lower, 'c'), wideEqual(lower, 'd')),
                            wideEqual(lower, 'g')));
        add(classes.Feed, wideEqual(block, '\n'));
        add(classes.Return, wideEqual(block, '\r'));
    }
    return classes;
}

WIDE void widePlainCommands(const char* bytes, qsizetype count, char format, char control,
                            ByteRuns::PlainCommands& passed) {
    // The lambda is a function of its own and needs the target stated again, while passWindows is
    // forced inline and so is compiled with the target of this function.
    passWindows(bytes, count, format, control, [format, control](const char* window) WIDE {
        return wideClassesOf64(window, format, control);
    }, passed);
}
#endif

}  // namespace

PlainCommands LeadingPlainCommands(const char* bytes, qsizetype count, char format, char control) {
    PlainCommands passed;
#ifdef DOTWRIGHT_WIDE_RUNS
    if (hasWide()) {
        widePlainCommands(bytes, count, format, control, passed);
        // The sixteen-byte version uses the same windows and would stop at the same place, so
        // there is nothing for it to add.
        return passed;
    }
#endif
#ifdef __SSE2__
    passWindows(bytes, count, format, control, [format, control](const char* window) {
        return classesOf64(window, format, control);
    }, passed);
#endif
    // Where neither block version is compiled in, Length stays 0 and the caller starts at the
    // first byte.
    return passed;
}

qsizetype LeadingRepeatRun(const char* bytes, qsizetype count) {
    qsizetype at = 0;
#ifdef __SSE2__
    for (; FastPathsAllowed() && at + 16 <= count; at += 16) {
        const int taken = mask(repeatCharacters(load(bytes + at)));
        // The number of low set bits is the offset of the first byte that does not belong: 5 for a
        // block starting "FFh8,Z".
        if (taken != 0xFFFF) return at + std::countr_one(unsigned(taken));
    }
#endif
    while (at < count && ClassOf(bytes[at]).kind != Kind::Other) ++at;
    return at;
}

}  // namespace ByteRuns
