#include "document/GraphicData.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace {

constexpr QByteArrayView kBase64Prefix(":B64:");
constexpr QByteArrayView kZlib64Prefix(":Z64:");

enum class CharKind : quint8 { Other, Dropped, Digit, Count, RowMark };

struct CharClass {
    CharKind kind = CharKind::Other;
    qint16 value = 0;  // a digit's value, or a count letter's repeat count
};

constexpr auto kCharClasses = [] {
    std::array<CharClass, 256> table{};
    for (const char c : {'\r', '\n', ' ', '\t'}) table[quint8(c)] = {CharKind::Dropped, 0};
    for (int i = 0; i < 10; ++i) table[quint8('0' + i)] = {CharKind::Digit, qint16(i)};
    for (int i = 0; i < 6; ++i) {
        table[quint8('A' + i)] = {CharKind::Digit, qint16(10 + i)};
        table[quint8('a' + i)] = {CharKind::Digit, qint16(10 + i)};
    }
    for (int i = 0; i < 19; ++i) table[quint8('G' + i)] = {CharKind::Count, qint16(1 + i)};
    for (int i = 0; i < 20; ++i) table[quint8('g' + i)] = {CharKind::Count, qint16(20 * (1 + i))};
    for (const char c : {',', '!', ':'}) table[quint8(c)] = {CharKind::RowMark, 0};
    return table;
}();

constexpr CharClass classOf(char c) { return kCharClasses[quint8(c)]; }

constexpr char kUpperDigits[] = "0123456789ABCDEF";

// The data as written: kept up to the limit, counted past it.
class WrittenDigits {
public:
    void Take(char c) {
        if (m_count++ < kMaxKeptDigits) m_kept += c;
    }
    qint64 Count() const { return m_count; }
    const QByteArray& Kept() const { return m_kept; }

private:
    QByteArray m_kept;
    qint64 m_count = 0;
};

// Decoded hex digits: kept up to the limit, counted up to the cap, where decoding stops.
class DecodedDigits {
public:
    explicit DecodedDigits(qint64 capDigits) : m_cap(capDigits) {}

    bool Full() const { return m_count >= m_cap; }
    qint64 Count() const { return m_count; }
    const QByteArray& Kept() const { return m_kept; }
    bool AllKept() const { return m_kept.size() == m_count; }

    void Repeat(char digit, qint64 times) {
        const qint64 added = std::min(times, m_cap - m_count);
        if (AllKept()) m_kept.append(qsizetype(std::min(added, kMaxKeptDigits - m_count)), digit);
        m_count += added;
    }
    // Appends the length digits that stand at from, which lies before the end.
    void Copy(qint64 from, qint64 length) {
        const qint64 added = std::min(length, m_cap - m_count);
        if (AllKept()) m_kept.append(m_kept.mid(from, std::min(added, kMaxKeptDigits - m_count)));
        m_count += added;
    }
    // The cap is even, and so is the count of digits that bytes add.
    void Byte(quint8 byte) {
        if (Full()) return;
        if (AllKept() && m_count < kMaxKeptDigits) {
            m_kept += kUpperDigits[byte >> 4];
            m_kept += kUpperDigits[byte & 15];
        }
        m_count += 2;
    }

private:
    QByteArray m_kept;
    qint64 m_count = 0;
    qint64 m_cap;
};

// Hex digits with repeat counts and the row marks, decoded into one stream of digits that rows
// of rowDigits each divide.
class RepeatDecoder {
public:
    RepeatDecoder(qint64 rowDigits, qint64 capDigits) : m_rowDigits(rowDigits), m_digits(capDigits) {}

    void Take(char c, CharClass what) {
        if (what.kind == CharKind::Count) {
            m_pending = std::min<qint64>(m_pending + what.value, kMaxDecodedBytes * 2);
            return;
        }
        const qint64 times = std::exchange(m_pending, 0);
        if (what.kind == CharKind::Digit) return m_digits.Repeat(kUpperDigits[what.value], std::max<qint64>(times, 1));
        if (m_rowDigits < 1) return;
        const qint64 restOfRow = m_rowDigits - m_digits.Count() % m_rowDigits;
        if (c == ',') m_digits.Repeat('0', restOfRow);
        else if (c == '!') m_digits.Repeat('1', restOfRow);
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

// CRC-16 with polynomial 0x1021, starting from 0, without reflection.
quint16 crc16Step(quint16 crc, char c) {
    crc ^= quint16(quint8(c) << 8);
    for (int bit = 0; bit < 8; ++bit) crc = quint16(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    return crc;
}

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
        m_crc = crc16Step(m_crc, c);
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
    bool Broken() const { return m_broken; }
    // Whether the text was whole and its CRC matches.
    bool Sound() const {
        const qint64 missing = (4 - m_characters % 4) % 4;
        return !m_broken && m_inCrc && m_characters % 4 != 1 && m_padding <= missing && writtenCrc() == m_crc;
    }

private:
    // The four hex digits after the text, in either case; -1 for anything else.
    int writtenCrc() const {
        if (m_crcText.size() != 4) return -1;
        int value = 0;
        for (const char c : m_crcText) {
            const CharClass what = classOf(c);
            if (what.kind != CharKind::Digit) return -1;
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
            for (size_t i = 0; i < produced && !digits.Full(); ++i) digits.Byte(out[i]);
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

qint64 capDigits(qint32 total) { return 2 * (std::clamp<qint64>(total, 0, kMaxDecodedBytes) + 1); }

}  // namespace

struct GraphicDataDecoder::State {
    State(qint16 bytesPerRow, qint32 total)
        : repeat(bytesPerRow > 0 ? 2 * qint64(bytesPerRow) : 0, capDigits(total)), decoded(capDigits(total)) {}

    void take(char c, CharClass what);
    void takeCompressed(char c);
    void inflatePending();

    DataEncoding encoding = DataEncoding::Hex;
    bool decided = false;  // whether the first characters have told whether it is compressed
    QByteArray head;       // the first characters, up to a prefix's length
    WrittenDigits written;
    RepeatDecoder repeat;
    bool repeatMarks = false;  // a count letter or a row mark came
    bool otherCharacters = false;
    Base64Reader base64;
    DecodedDigits decoded;  // of compressed data
    std::unique_ptr<Inflater> inflater;
    QByteArray pendingBytes;  // base64 bytes on their way to the inflater
};

void GraphicDataDecoder::State::take(char c, CharClass what) {
    written.Take(c);
    if (otherCharacters) return;
    if (what.kind == CharKind::Other) {
        otherCharacters = true;
        return;
    }
    repeatMarks = repeatMarks || what.kind != CharKind::Digit;
    repeat.Take(c, what);
}

void GraphicDataDecoder::State::takeCompressed(char c) {
    const int byte = base64.Take(c);
    if (byte < 0) return;
    if (!inflater) return decoded.Byte(quint8(byte));
    pendingBytes += char(byte);
    if (pendingBytes.size() >= 64 * 1024) inflatePending();
}

void GraphicDataDecoder::State::inflatePending() {
    inflater->Take(reinterpret_cast<const quint8*>(pendingBytes.constData()), pendingBytes.size(), decoded);
    pendingBytes.resize(0);
}

GraphicDataDecoder::GraphicDataDecoder(qint16 bytesPerRow, qint32 total)
    : m_state(std::make_unique<State>(bytesPerRow, total)) {}
GraphicDataDecoder::~GraphicDataDecoder() = default;
GraphicDataDecoder::GraphicDataDecoder(GraphicDataDecoder&&) noexcept = default;
GraphicDataDecoder& GraphicDataDecoder::operator=(GraphicDataDecoder&&) noexcept = default;

void GraphicDataDecoder::Feed(const char* bytes, qsizetype count) {
    State& s = *m_state;
    for (qsizetype i = 0; i < count; ++i) {
        const char c = bytes[i];
        const CharClass what = classOf(c);
        if (what.kind == CharKind::Dropped) continue;
        if (s.encoding == DataEncoding::Base64 || s.encoding == DataEncoding::Zlib64) {
            s.takeCompressed(c);
            continue;
        }
        s.take(c, what);
        if (s.decided) continue;
        s.head += c;
        const bool base64 = s.head == kBase64Prefix;
        if (base64 || s.head == kZlib64Prefix) {
            s.encoding = base64 ? DataEncoding::Base64 : DataEncoding::Zlib64;
            if (!base64) s.inflater = std::make_unique<Inflater>();
        }
        s.decided = s.head.size() == kBase64Prefix.size() ||
                    !(kBase64Prefix.startsWith(s.head) || kZlib64Prefix.startsWith(s.head));
    }
    // Inflated at the end of each piece, so that Finish has nothing left to do.
    if (s.inflater) s.inflatePending();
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

DataEncoding ClassifyGraphicData(QByteArrayView data) {
    QByteArray head;
    for (qsizetype i = 0; i < data.size() && head.size() < kBase64Prefix.size(); ++i)
        if (classOf(data[i]).kind != CharKind::Dropped) head += data[i];
    if (head == kBase64Prefix) return DataEncoding::Base64;
    if (head == kZlib64Prefix) return DataEncoding::Zlib64;
    bool repeatMarks = false;
    for (const char c : data) {
        const CharKind kind = classOf(c).kind;
        if (kind == CharKind::Other) return DataEncoding::Hex;
        repeatMarks = repeatMarks || kind == CharKind::Count || kind == CharKind::RowMark;
    }
    return repeatMarks ? DataEncoding::Repeat : DataEncoding::Hex;
}

DecodedData DecodeGraphicData(QByteArrayView data, qint16 bytesPerRow, qint32 total) {
    GraphicDataDecoder decoder(bytesPerRow, total);
    decoder.Feed(data.data(), data.size());
    return decoder.Finish();
}
