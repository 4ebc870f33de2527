// A printer's answers on any bytes, as a directory listing and as a graphic sent back: neither
// reader may crash, and feeding the answer in pieces must read as feeding it whole. A listing
// holds only names that could be asked for, sorted by device and then name.
#include "GrfResults.h"
#include "printer/GraphicListing.h"
#include "printer/GraphicReply.h"

#include <cstdint>
#include <cstdlib>

namespace {

template <typename Reader>
Reader fed(const QByteArray& answer, qsizetype step) {
    Reader reader;
    for (qsizetype at = 0; at < answer.size(); at += step)
        reader.Feed(QByteArrayView(answer).sliced(at, qMin(step, answer.size() - at)));
    return reader;
}

void checkListing(const QByteArray& answer, qsizetype step) {
    const ListingReader whole = fed<ListingReader>(answer, answer.size() + 1);
    const ListingReader pieces = fed<ListingReader>(answer, step);
    const std::optional<GraphicListing> listing = whole.Listing();
    const std::optional<GraphicListing> again = pieces.Listing();
    if (whole.MayBeWhole() != pieces.MayBeWhole() || whole.Cut() != pieces.Cut() ||
        listing.has_value() != again.has_value())
        std::abort();
    if (!listing) return;
    if (listing->Lines() != again->Lines()) std::abort();
    for (qsizetype at = 0; at < listing->Graphics.size(); ++at) {
        const StoredGraphicName& name = listing->Graphics.at(at).Name;
        if (!StoredGraphicName::Parse(name.Text())) std::abort();
        if (at > 0 && name < listing->Graphics.at(at - 1).Name) std::abort();
    }
}

void checkGraphic(const QByteArray& answer, qsizetype step) {
    const GraphicReplyReader whole = fed<GraphicReplyReader>(answer, answer.size() + 1);
    const GraphicReplyReader pieces = fed<GraphicReplyReader>(answer, step);
    if (whole.Began() != pieces.Began() || whole.MayBeWhole() != pieces.MayBeWhole()) std::abort();
    const GrfParseResult read = whole.Finish();
    const GrfParseResult again = pieces.Finish();
    if (read.Messages != again.Messages || read.Record.has_value() != again.Record.has_value())
        std::abort();
    if (read.Record && (!(*read.Record == *again.Record) || !KeepsGrfPromises(*read.Record)))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray answer(reinterpret_cast<const char*>(data), qsizetype(size));
    // The piece length comes from the first byte, so the fuzzer explores the splits as well.
    const qsizetype step = size ? 1 + data[0] % 7 : 1;
    checkListing(answer, step);
    checkGraphic(answer, step);
    return 0;
}
