#pragma once

#include "document/DataEncoding.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// Decoded hex digits past this many are counted, not kept: far more than a 600 x 600 image holds.
constexpr qint64 kMaxKeptDigits = 1024 * 1024;
// Compressed data is decoded at most this far, whatever the total says.
constexpr qint64 kMaxDecodedBytes = 16 * 1024 * 1024;

// What the data of a graphic holds.
struct DecodedData {
    DataEncoding Encoding = DataEncoding::Hex;
    // Base64 or zlib data that cannot be decoded, or whose CRC does not match.
    bool Undecodable = false;
    // The hex digits the data stands for. Compressed data stops being decoded once it holds
    // more bytes than the total, so the count is then just past the total.
    qint64 Digits = 0;
    // The first kMaxKeptDigits of them: Hex data as written, all others in upper case.
    QByteArray Hex;
};

// Decodes the data field of a graphic fed in pieces, split anywhere: the result does not depend
// on where. Carriage returns, line feeds, blanks and tabs are dropped wherever they stand. Memory
// and time stay bounded for any data.
class GraphicDataDecoder {
public:
    // Repeat data fills and copies rows of 2 x bytesPerRow digits (none when it is below 1);
    // total is the byte count the data should have.
    GraphicDataDecoder(qint16 bytesPerRow, qint32 total);
    ~GraphicDataDecoder();
    GraphicDataDecoder(GraphicDataDecoder&&) noexcept;
    GraphicDataDecoder& operator=(GraphicDataDecoder&&) noexcept;

    void Feed(const char* bytes, qsizetype count);
    DecodedData Finish() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// A whole data field, decoded.
DecodedData DecodeGraphicData(QByteArrayView data, qint16 bytesPerRow, qint32 total);
