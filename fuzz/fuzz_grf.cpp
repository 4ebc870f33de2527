// The GRF text parse on any bytes: it must not crash, and feeding the text in pieces must give
// the same result as feeding it whole. An accepted document must keep the reader's promises.
// The bytes are also decoded as a data field of their own, which must agree in the same ways.
#include "GrfResults.h"
#include "document/GraphicDataClassifier.h"
#include "document/GraphicDataDecoder.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool sameData(const DecodedData& a, const DecodedData& b) {
    return a.Encoding == b.Encoding && a.Undecodable == b.Undecodable && a.Digits == b.Digits && a.Hex == b.Hex;
}

// The same bytes as a data field on their own, whole and in pieces, and their encoding told
// without decoding.
void checkDataField(const QByteArray& text, qsizetype step) {
    const qint16 bytesPerRow = qint16(text.isEmpty() ? 1 : quint8(text[0]) % 80);
    const qint32 total = text.size() < 2 ? 0 : quint8(text[1]) * 100;
    const DecodedData whole = DecodeGraphicData(text, bytesPerRow, total);
    if (ClassifyGraphicData(text) != whole.Encoding) std::abort();
    if (whole.Hex.size() > whole.Digits || whole.Digits > 2 * (qint64(total) + 1) + text.size()) std::abort();
    GraphicDataDecoder decoder(bytesPerRow, total);
    for (qsizetype at = 0; at < text.size(); at += step) decoder.Feed(text.constData() + at, qMin(step, text.size() - at));
    if (!sameData(whole, decoder.Finish())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const GrfParseResult whole = ParseGrfText(text);
    if (whole.Record && !KeepsGrfPromises(*whole.Record)) std::abort();

    // The piece length comes from the first byte, so the fuzzer explores the splits as well.
    const qsizetype step = size ? 1 + data[0] % 7 : 1;
    GrfParser parser;
    for (qsizetype at = 0; at < text.size(); at += step)
        parser.Feed(text.constData() + at, qMin(step, text.size() - at));
    if (!SameGrfResult(whole, parser.Finish())) std::abort();
    checkDataField(text, step);
    return 0;
}
