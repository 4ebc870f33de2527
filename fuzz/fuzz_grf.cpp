// The GRF text parse on any bytes: it must not crash, and feeding the text in pieces must give
// the same result as feeding it whole. An accepted document must keep the reader's promises.
#include "GrfResults.h"

#include <cstdint>
#include <cstdlib>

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
    return 0;
}
