#include "document/GraphicDataDecoder.h"

#include "document/Crc16.h"
#include "document/DataCharacters.h"
#include "document/HexCodec.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

using namespace DataCharacters;
using HexCodec::kUpperDigits;

namespace {

// The data as written: kept up to the limit, counted past it.
class WrittenDigits {
public:
    // Takes the characters of text that are not dropped, in runs between the dropped ones.
    void Take(const char* text, qsizetype length) {
        const auto dropped = [](char c) { return ClassOf(c).kind == Kind::Dropped; };
        const char* const end = text + length;
        for (const char* run = std::find_if_not(text, end, dropped); run < end;) {
            const char* const runEnd = std::find_if(run, end, dropped);
            const qint64 keptLength = std::min<qint64>(runEnd - run, kMaxKeptDigits - m_count);
            if (keptLength > 0) m_kept.append(run, qsizetype(keptLength));
            m_count += runEnd - run;
            run = std::find_if_not(runEnd, end, dropped);
        }
    }
    qint64 Count() const { return m_count; }
    const QByteArray& Kept() const { return m_kept; }

private:
    QByteArray m_kept;
    qint64 m_count = 0;
};

// Decoded hex digits: kept up to the limit, counted up to the cap, where decoding stops. They
// are kept in a buffer made once, at the first digit, as large as they can come.
class DecodedDigits {
public:
    explicit DecodedDigits(qint64 capDigits) : m_cap(capDigits) {}

    bool Full() const { return m_count >= m_cap; }
    qint64 Count() const { return m_count; }
    QByteArray Kept() const { return QByteArray(m_buffer.get(), qsizetype(m_kept)); }

    // Starts with the count digits of which kept, in upper case, are the first.
    void Seed(const QByteArray& kept, qint64 count) {
        m_count = std::min(count, m_cap);
        m_kept = std::min(m_count, keepLimit());
        char* const out = buffer();
        for (qint64 i = 0; i < m_kept; ++i)
            out[i] = kUpperDigits[ClassOf(kept[qsizetype(i)]).value];
    }
    void Repeat(char digit, qint64 times) {
        const qint64 added = std::min(times, m_cap - m_count);
        const qint64 kept = keptOf(added);
        if (kept > 0) std::memset(buffer() + m_kept, digit, size_t(kept));
        m_kept += kept;
        m_count += added;
    }
    // Appends the length digits that stand at from, which lies at least length digits before
    // the end.
    void Copy(qint64 from, qint64 length) {
        const qint64 added = std::min(length, m_cap - m_count);
        const qint64 kept = keptOf(added);
        if (kept > 0) std::memcpy(buffer() + m_kept, m_buffer.get() + from, size_t(kept));
        m_kept += kept;
        m_count += added;
    }
    // Appends hex digits, in upper case.
    void Digits(const char* digits, qint64 length) {
        const qint64 added = std::min(length, m_cap - m_count);
        const qint64 kept = keptOf(added);
        char* const out = kept > 0 ? buffer() + m_kept : nullptr;
        for (qint64 i = 0; i < kept; ++i) out[i] = kUpperDigits[ClassOf(digits[i]).value];
        m_kept += kept;
        m_count += added;
    }
    // Appends the two digits of each byte. The cap is even, and so is the count of digits.
    void Bytes(const quint8* bytes, qint64 length) {
        const qint64 added = std::min(length, (m_cap - m_count) / 2);
        const qint64 kept = keptOf(2 * added) / 2;
        if (kept > 0)
            HexCodec::WriteUpperDigits(
                QByteArrayView(reinterpret_cast<const char*>(bytes), qsizetype(kept)),
                buffer() + m_kept);
        m_kept += 2 * kept;
        m_count += 2 * added;
    }

private:
    qint64 keepLimit() const { return std::min(m_cap, kMaxKeptDigits); }
    // How many of added digits are kept: none once some were only counted.
    qint64 keptOf(qint64 added) const {
        return m_kept == m_count ? std::min(added, keepLimit() - m_kept) : 0;
    }
    char* buffer() {
        if (!m_buffer) m_buffer = std::make_unique_for_overwrite<char[]>(size_t(keepLimit()));
        return m_buffer.get();
    }

    std::unique_ptr<char[]> m_buffer;
    qint64 m_kept = 0;
    qint64 m_count = 0;
    qint64 m_cap;
};

// Hex digits with repeat counts and the row marks, decoded into one stream of digits that rows
// of rowDigits each divide.
class RepeatDecoder {
public:
    RepeatDecoder(qint64 rowDigits, qint64 capDigits)
        : m_rowDigits(rowDigits), m_digits(capDigits) {}

    // Goes on from the count digits that came before the first count letter or row mark, the
    // first of what was written.
    void Begin(const WrittenDigits& written, qint64 count) { m_digits.Seed(written.Kept(), count); }

    // A run of hex digits: the first takes the counts before it.
    void TakeDigits(const char* digits, qsizetype length) {
        Take(digits[0], ClassOf(digits[0]));
        m_digits.Digits(digits + 1, length - 1);
    }
    void Take(char c, Class what) {
        if (what.kind == Kind::Count) {
            m_pending = std::min<qint64>(m_pending + what.value, kMaxDecodedBytes * 2);
            return;
        }
        const qint64 times = std::exchange(m_pending, 0);
        if (what.kind == Kind::Digit)
            return m_digits.Repeat(kUpperDigits[what.value], std::max<qint64>(times, 1));
        if (m_rowDigits < 1) return;
        const qint64 restOfRow = m_rowDigits - m_digits.Count() % m_rowDigits;
        if (c == ',') m_digits.Repeat('0', restOfRow);
        else if (c == '!') m_digits.Repeat('F', restOfRow);
        else if (m_digits.Count() < m_rowDigits) m_digits.Repeat('0', restOfRow);  // no row above
        else m_digits.Copy(m_digits.Count() - m_rowDigits, restOfRow);
    }
    const DecodedDigits& Digits() const { return m_digits; }

private:
    qint64 m_rowDigits;
    DecodedDigits m_digits;
    qint64 m_pending = 0;  // the counts before the next digit, added up
};

constexpr auto kBase64Values = [] {
    std::array<qint8, 256> table{};
    table.fill(-1);
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) table[quint8(alphabet[i])] = qint8(i);
    return table;
}();

// Base64 text, then ":" and four hex digits of its CRC. Each byte comes out as soon as its bits
// are in, so nothing waits for the end.
class Base64Reader {
public:
    // Returns the byte that c completes, or -1.
    int Take(char c) {
        if (m_inCrc) {
            if (m_crcText.size() <= 4) m_crcText += c;
            return -1;
        }
        if (c == ':') {
            m_inCrc = true;
            return -1;
        }
        m_crc = Crc16::Step(m_crc, c);
        const int value = kBase64Values[quint8(c)];
        if (c == '=') ++m_padding;
        else if (value < 0 || m_padding > 0) m_broken = true;
        if (m_broken || c == '=') return -1;
        m_bits = (m_bits << 6 | quint32(value)) & 0xFFFF;
        m_bitCount += 6;
        ++m_characters;
        if (m_bitCount < 8) return -1;
        m_bitCount -= 8;
        return int(m_bits >> m_bitCount) & 0xFF;
    }
    // Takes at least the first character of text, and all the base64 characters that follow it,
    // and appends the bytes they complete.
    qsizetype TakeRun(const char* text, qsizetype length, std::string& bytes) {
        if (m_inCrc || m_padding > 0 || m_broken || kBase64Values[quint8(text[0])] < 0) {
            if (const int byte = Take(text[0]); byte >= 0) bytes += char(byte);
            return 1;
        }
        // In locals, which the appends to bytes cannot touch, so they stay in registers.
        quint16 crc = m_crc;
        quint32 bits = m_bits;
        int bitCount = m_bitCount;
        qsizetype used = 0;
        while (used < length) {
            // Four characters at a time while they make whole bytes.
            if (bitCount == 0 && length - used >= 4) {
                const char* const four = text + used;
                const int values[] = {
                    kBase64Values[quint8(four[0])], kBase64Values[quint8(four[1])],
                    kBase64Values[quint8(four[2])], kBase64Values[quint8(four[3])]};
                if ((values[0] | values[1] | values[2] | values[3]) >= 0) {
                    crc = Crc16::FourSteps(crc, four);
                    const quint32 quad = quint32(values[0]) << 18 | quint32(values[1]) << 12 |
                                         quint32(values[2]) << 6 | quint32(values[3]);
                    bytes += char(quad >> 16);
                    bytes += char(quad >> 8);
                    bytes += char(quad);
                    used += 4;
                    continue;
                }
            }
            const int value = kBase64Values[quint8(text[used])];
            if (value < 0) break;
            crc = Crc16::Step(crc, text[used]);
            bits = (bits << 6 | quint32(value)) & 0xFFFF;
            bitCount += 6;
            if (bitCount >= 8) {
                bitCount -= 8;
                bytes += char(bits >> bitCount);
            }
            ++used;
        }
        m_crc = crc;
        m_bits = bits;
        m_bitCount = bitCount;
        m_characters += used;
        return used;
    }
    // Whether the text was whole and its CRC matches.
    bool Sound() const {
        const qint64 missing = (4 - m_characters % 4) % 4;
        return !m_broken && m_inCrc && m_characters % 4 != 1 && m_padding <= missing &&
               writtenCrc() == m_crc;
    }

private:
    // The four hex digits after the text, in either case; -1 for anything else.
    int writtenCrc() const {
        if (m_crcText.size() != 4) return -1;
        int value = 0;
        for (const char c : m_crcText) {
            const Class what = ClassOf(c);
            if (what.kind != Kind::Digit) return -1;
            value = value * 16 + what.value;
        }
        return value;
    }

    quint32 m_bits = 0;
    int m_bitCount = 0;
    qint64 m_characters = 0;
    int m_padding = 0;
    bool m_broken = false;
    bool m_inCrc = false;
    quint16 m_crc = 0;
    QByteArray m_crcText;  // at most five characters: one past the four of a sound CRC
};

// A zlib stream inflated into digits as its bytes come.
class Inflater {
public:
    Inflater() {
        if (inflateInit(&m_stream) != Z_OK) m_broken = true;
    }
    ~Inflater() { inflateEnd(&m_stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    void Take(const quint8* bytes, qsizetype count, DecodedDigits& digits) {
        if (count == 0 || m_broken || digits.Full()) return;
        if (m_ended) {
            m_broken = true;  // bytes after the end of the stream
            return;
        }
        m_stream.next_in = const_cast<quint8*>(bytes);
        m_stream.avail_in = uInt(count);
        for (;;) {
            std::array<quint8, 16384> out;
            m_stream.next_out = out.data();
            m_stream.avail_out = uInt(out.size());
            const int status = inflate(&m_stream, Z_NO_FLUSH);
            const size_t produced = out.size() - m_stream.avail_out;
            digits.Bytes(out.data(), qint64(produced));
            // Past the cap the size is wrong, whatever the rest of the stream holds.
            if (digits.Full()) return;
            if (status == Z_STREAM_END) {
                m_ended = true;
                m_broken = m_stream.avail_in > 0;
                return;
            }
            // Short of input: the next bytes go on from here.
            if (status == Z_BUF_ERROR) return;
            if (status != Z_OK) {
                m_broken = true;
                return;
            }
            if (m_stream.avail_in == 0 && m_stream.avail_out > 0) return;
        }
    }
    bool Sound() const { return m_ended && !m_broken; }

private:
    z_stream m_stream{};
    bool m_ended = false;
    bool m_broken = false;
};

// Base64 bytes go on to the digits or the inflater in pieces of this size at most.
constexpr size_t kPendingBytes = 64 * 1024;

qint64 capDigits(qint32 total) { return 2 * (std::clamp<qint64>(total, 0, kMaxDecodedBytes) + 1); }

}  // namespace

struct GraphicDataDecoder::State {
    State(qint16 bytesPerRow, qint32 total)
        : repeat(bytesPerRow > 0 ? 2 * qint64(bytesPerRow) : 0, capDigits(total)),
          decoded(capDigits(total)) {}

    qsizetype takeRun(const char* text, qsizetype length);
    void take(char c, Class what);
    void takeDigits(const char* text, qsizetype length);
    void decideEncoding(char c);
    qsizetype digitRun(const char* text, qsizetype length) const;
    qsizetype takeCompressed(const char* text, qsizetype length);
    void inflatePending();

    DataEncoding encoding = DataEncoding::Hex;
    bool decided = false;  // whether the first characters have told whether it is compressed
    QByteArray head;       // the first characters, up to a prefix's length
    WrittenDigits written;
    RepeatDecoder repeat;
    bool repeatMarks = false;  // a count letter or a row mark came
    qint64 digitsBefore = 0;   // the digits before the first of them
    bool otherCharacters = false;
    Base64Reader base64;
    DecodedDigits decoded;  // of compressed data
    std::unique_ptr<Inflater> inflater;
    std::string pendingBytes;  // base64 bytes on their way to the decoded digits or the inflater
};

// Takes at least the first character of text, and the run of like characters after it.
qsizetype GraphicDataDecoder::State::takeRun(const char* text, qsizetype length) {
    const Class first = ClassOf(text[0]);
    if (first.kind == Kind::Dropped) return 1;
    if (encoding == DataEncoding::Base64 || encoding == DataEncoding::Zlib64)
        return takeCompressed(text, length);
    // Once another character came, the data is only written, and that is done.
    if (otherCharacters && decided) return length;
    const qsizetype run = decided ? digitRun(text, length) : 0;
    if (run == 0) {
        take(text[0], first);
        if (!decided) decideEncoding(text[0]);
        return 1;
    }
    takeDigits(text, run);
    return run;
}

void GraphicDataDecoder::State::decideEncoding(char c) {
    head += c;
    const bool base64 = head == kBase64Prefix;
    if (base64 || head == kZlib64Prefix) {
        encoding = base64 ? DataEncoding::Base64 : DataEncoding::Zlib64;
        if (!base64) inflater = std::make_unique<Inflater>();
        pendingBytes.reserve(kPendingBytes);
    }
    decided = head.size() == kBase64Prefix.size() ||
              !(kBase64Prefix.startsWith(head) || kZlib64Prefix.startsWith(head));
}

// Until the first count letter or row mark, the digits decode to themselves: the repeat decoder
// starts only then, from the digits written so far.
void GraphicDataDecoder::State::take(char c, Class what) {
    if (what.kind == Kind::Other) otherCharacters = true;
    else if (what.kind == Kind::Digit) takeDigits(&c, 1);
    else {
        if (!repeatMarks) repeat.Begin(written, digitsBefore);
        repeatMarks = true;
        repeat.Take(c, what);
    }
}

void GraphicDataDecoder::State::takeDigits(const char* text, qsizetype length) {
    if (repeatMarks) repeat.TakeDigits(text, length);
    else digitsBefore += length;
}

// The length of the run of hex digits at the start of text.
qsizetype GraphicDataDecoder::State::digitRun(const char* text, qsizetype length) const {
    qsizetype run = 0;
    while (run < length && ClassOf(text[run]).kind == Kind::Digit) ++run;
    return run;
}

qsizetype GraphicDataDecoder::State::takeCompressed(const char* text, qsizetype length) {
    const qsizetype used = base64.TakeRun(text, length, pendingBytes);
    if (pendingBytes.size() >= kPendingBytes) inflatePending();
    return used;
}

// The bytes decoded so far go on to the digits, through the inflater for Z64 data.
void GraphicDataDecoder::State::inflatePending() {
    const auto* bytes = reinterpret_cast<const quint8*>(pendingBytes.data());
    if (inflater) inflater->Take(bytes, qsizetype(pendingBytes.size()), decoded);
    else decoded.Bytes(bytes, qint64(pendingBytes.size()));
    pendingBytes.clear();
}

GraphicDataDecoder::GraphicDataDecoder(qint16 bytesPerRow, qint32 total)
    : m_state(std::make_unique<State>(bytesPerRow, total)) {}
GraphicDataDecoder::~GraphicDataDecoder() = default;
GraphicDataDecoder::GraphicDataDecoder(GraphicDataDecoder&&) noexcept = default;
GraphicDataDecoder& GraphicDataDecoder::operator=(GraphicDataDecoder&&) noexcept = default;

void GraphicDataDecoder::Feed(const char* bytes, qsizetype count) {
    State& s = *m_state;
    // Kept as written too, unless it is compressed: data with any other character is read as
    // it stands. The first characters tell.
    qsizetype i = 0;
    for (; i < count && !s.decided; ++i) {
        s.written.Take(bytes + i, 1);
        s.takeRun(bytes + i, 1);
    }
    if (s.encoding == DataEncoding::Hex) s.written.Take(bytes + i, count - i);
    while (i < count) i += s.takeRun(bytes + i, count - i);
    // Decoded to the end of each piece, so that Finish has nothing left to do.
    s.inflatePending();
}

DecodedData GraphicDataDecoder::Finish() const {
    const State& s = *m_state;
    DecodedData result;
    result.Encoding = s.encoding;
    if (s.encoding == DataEncoding::Base64 || s.encoding == DataEncoding::Zlib64) {
        const bool inflated = !s.inflater || s.decoded.Full() || s.inflater->Sound();
        result.Undecodable = !s.base64.Sound() || !inflated;
        result.Digits = s.decoded.Count();
        result.Hex = s.decoded.Kept();
    } else if (s.repeatMarks && !s.otherCharacters) {
        result.Encoding = DataEncoding::Repeat;
        result.Digits = s.repeat.Digits().Count();
        result.Hex = s.repeat.Digits().Kept();
    } else {
        result.Digits = s.written.Count();
        result.Hex = s.written.Kept();
    }
    return result;
}

DecodedData DecodeGraphicData(QByteArrayView data, qint16 bytesPerRow, qint32 total) {
    GraphicDataDecoder decoder(bytesPerRow, total);
    decoder.Feed(data.data(), data.size());
    return decoder.Finish();
}
