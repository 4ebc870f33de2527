/*
 * Writes a graphic's command anew and sets it into the job's bytes. The job is cut at the ends of
 * the command's span, and the rewritten command goes between the two parts. Nothing is kept
 * between calls, but the offsets in the JobGraphic must come from a scan of the very bytes passed
 * as the job, since they are used as indexes into them.
 */
#include "document/JobGraphicSplice.h"

#include "document/GraphicEncoders.h"
#include "document/HexCodec.h"

#include <algorithm>

namespace {

constexpr bool isDropped(char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; }

// The view refers to the job's own bytes, so the job must outlive it. Holding the start to the
// span's end makes data that would begin past the job's end an empty view instead of a negative
// length.
QByteArrayView dataOf(const QByteArray& job, const JobGraphic& graphic) {
    const JobCommandSpan span = GraphicCommandSpan(job, graphic);
    const qint64 start = qMin(graphic.DataStart, span.End);
    return QByteArrayView(job).sliced(start, span.End - start);
}

// The first letter among the digits decides for all: "00fA" counts as lower case, and data without
// a letter as upper case.
bool writtenInLowerCase(QByteArrayView data) {
    const auto letter = std::find_if(data.begin(), data.end(), [](char c) {
        return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
    return letter != data.end() && *letter >= 'a';
}

QByteArray hexDigits(QByteArrayView bytes, bool lowerCase) {
    QByteArray digits(2 * bytes.size(), Qt::Uninitialized);
    HexCodec::WriteUpperDigits(bytes, digits.data());
    return lowerCase ? digits.toLower() : digits;
}

// The old data matters for plain hex alone, where it sets the letter case. Compressed shares that
// branch just to complete the switch; callers rule it out with CanRewriteGraphic.
QByteArray encodedData(const GraphicReplacement& replacement, DataEncoding encoding,
                       QByteArrayView oldData) {
    const QByteArray& bytes = replacement.ImageBytes;
    switch (encoding) {
    case DataEncoding::Repeat:
        return RepeatEncoded(bytes, replacement.BytesPerRow);
    case DataEncoding::Base64:
        return B64Encoded(bytes);
    case DataEncoding::Zlib64:
        return Z64Encoded(bytes);
    case DataEncoding::Binary:
        return bytes;
    case DataEncoding::Hex:
    case DataEncoding::Compressed:
        break;
    }
    return hexDigits(bytes, writtenInLowerCase(oldData));
}

// Pads with zeros but does not cut: 10 at width 3 gives "010", 12345 stays whole.
QByteArray number(qint64 value, int width = 0) {
    return QByteArray::number(value).rightJustified(width, '0');
}

// The header's fields as the job wrote them, between the command's letters and its data.
QList<QByteArray> headerFields(const QByteArray& job, const JobGraphic& graphic, char delimiter) {
    // The 3 skips the prefix and two letters, and the delimiter before the data is left out.
    // "^GFA,100,100,10," at offset 0 has its data at 16, so the 12 characters from 3 on are split.
    const qint64 start = graphic.CommandStart + 3;
    return job.mid(start, graphic.DataStart - 1 - start).split(delimiter);
}

}  // namespace

JobCommandSpan GraphicCommandSpan(const QByteArray& job, const JobGraphic& graphic) {
    qint64 end = qMin<qint64>(graphic.DataEnd, job.size());
    // In binary data a byte equal to a blank or line end is part of the image, so the end stays
    // where the count put it.
    if (graphic.Encoding != DataEncoding::Binary)
        while (end > graphic.DataStart && isDropped(job[end - 1])) --end;
    return {graphic.CommandStart, end};
}

bool CanRewriteGraphic(const JobGraphic& graphic) {
    return graphic.Encoding != DataEncoding::Compressed;
}

QByteArray RewrittenGraphicCommand(const QByteArray& job, const JobGraphic& graphic,
                                   const GraphicReplacement& replacement) {
    Q_ASSERT(CanRewriteGraphic(graphic) && graphic.DataStart > graphic.CommandStart + 3);
    // The byte before the data is the delimiter in force at this command, which a job may have
    // changed from the comma.
    const char delimiter = job[graphic.DataStart - 1];
    const QByteArray data = encodedData(replacement, graphic.Encoding, dataOf(job, graphic));
    const qint64 total = replacement.ImageBytes.size();
    const QByteArray rowBytes = number(replacement.BytesPerRow, graphic.IsField ? 0 : 3);
    QList<QByteArray> fields;
    if (graphic.IsField) {
        const bool counted = graphic.Encoding == DataEncoding::Base64 ||
                             graphic.Encoding == DataEncoding::Zlib64;
        fields = {headerFields(job, graphic, delimiter).constFirst(),
                  number(counted ? data.size() : total), number(total), rowBytes};
    } else {
        // Characters outside Latin-1 are replaced here, so such a name does not read back equal
        // and RewriteJob refuses the result.
        fields = {(replacement.DeviceCode + replacement.InternalName).toLatin1(), number(total, 5),
                  rowBytes};
    }
    return job.mid(graphic.CommandStart, 3) + fields.join(delimiter) + delimiter + data;
}

QByteArray JobWithGraphicReplaced(const QByteArray& job, const JobGraphic& graphic,
                                  const GraphicReplacement& replacement) {
    const JobCommandSpan span = GraphicCommandSpan(job, graphic);
    return job.left(span.Start) + RewrittenGraphicCommand(job, graphic, replacement) +
           job.mid(span.End);
}
