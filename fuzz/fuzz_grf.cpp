// The GRF text parse on any bytes: it must not crash, and feeding the text in pieces must give
// the same result as feeding it whole. An accepted document must keep the reader's promises.
#include "document/GrfParser.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool sameResult(const GrfParseResult& a, const GrfParseResult& b) {
    if (a.Messages != b.Messages || a.Stopped != b.Stopped || bool(a.Record) != bool(b.Record)) return false;
    if (!a.Record) return true;
    const GrfRecord& x = *a.Record;
    const GrfRecord& y = *b.Record;
    return x.DeviceCode == y.DeviceCode && x.InternalName == y.InternalName && x.HexData == y.HexData &&
           x.DataBytes == y.DataBytes && x.BytesPerRow == y.BytesPerRow && x.ImageWidth == y.ImageWidth &&
           x.ImageHeight == y.ImageHeight;
}

bool keepsPromises(const GrfRecord& r) {
    return r.ImageWidth >= 8 && r.ImageWidth <= 600 && r.ImageHeight >= 0 && r.ImageHeight <= 600 &&
           r.HexData.size() == 2 * qsizetype(r.DataBytes) && r.ImageWidth == 8 * r.BytesPerRow;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const GrfParseResult whole = ParseGrfText(text);
    if (whole.Record && !keepsPromises(*whole.Record)) std::abort();

    // The piece length comes from the first byte, so the fuzzer explores the splits as well.
    const qsizetype step = size ? 1 + data[0] % 7 : 1;
    GrfParser parser;
    for (qsizetype at = 0; at < text.size(); at += step)
        parser.Feed(text.constData() + at, qMin(step, text.size() - at));
    if (!sameResult(whole, parser.Finish())) std::abort();
    return 0;
}
