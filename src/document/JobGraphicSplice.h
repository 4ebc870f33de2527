#pragma once

#include "document/LabelJobScan.h"

#include <QByteArray>
#include <QString>

// The graphic that takes the place of one of a label job's: its image's bytes, rows of
// BytesPerRow bytes one after the other, and the device and name a ~DG stores it under.
struct GraphicReplacement {
    QByteArray ImageBytes;
    qint16 BytesPerRow = 1;
    QString DeviceCode;
    QString InternalName;
};

// Where a graphic's command stands in the job's bytes: from its prefix to the last character
// of its data. Line ends and blanks after text data belong to the job.
struct JobCommandSpan {
    qint64 Start = 0;
    qint64 End = 0;  // just past it
};
JobCommandSpan GraphicCommandSpan(const QByteArray& job, const JobGraphic& graphic);

// Whether a graphic's data can be written again in the encoding it came in: all but the
// printer's own binary compression.
bool CanRewriteGraphic(const JobGraphic& graphic);

// The graphic's command written for the replacement. It keeps the prefix and the command's
// letters as the job wrote them, the job's delimiter, and a field's format letter; a ~DG takes
// the replacement's device and name. The data is in the encoding the graphic came in, plain hex
// in the case it was, with the counts for the new data: the total and the row's bytes, and a
// field's b as the characters of B64 and Z64 data and the bytes otherwise.
QByteArray RewrittenGraphicCommand(const QByteArray& job, const JobGraphic& graphic,
                                   const GraphicReplacement& replacement);

// The job with the graphic's command rewritten, every other byte as it was.
QByteArray JobWithGraphicReplaced(const QByteArray& job, const JobGraphic& graphic,
                                  const GraphicReplacement& replacement);
