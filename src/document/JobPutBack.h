#pragma once

#include "document/JobGraphicSplice.h"
#include "document/Refusal.h"
#include "files/ExclusiveFile.h"

#include <QString>

#include <optional>

// The label job a graphic came out of, and where the graphic stands in it.
struct JobOrigin {
    QString JobPath;
    FileStamp Seen;  // the job as it was read, or as the last put-back wrote it
    qint64 Place = 0;  // among the job's graphics, from 1
    qint64 CommandStart = 0;
    bool IsField = false;
};

// A job's bytes and the version of the file they are.
struct JobVersion {
    QByteArray Bytes;
    FileStamp Stamp;
};

namespace Functions {

// The job the document came out of, while the document is its graphic; none for any other.
const std::optional<JobOrigin>& DocumentJobOrigin();
void SetDocumentJobOrigin(std::optional<JobOrigin> origin);

// The origin of one of the job's graphics, in the job's version seen.
JobOrigin OriginOf(const QString& jobPath, const FileStamp& seen, const JobGraphic& graphic);

// Reads the whole job as the readers read a file. Throws Failure when it cannot be read.
JobVersion ReadWholeJob(const QString& path);

// The graphic of the origin in the job's bytes: the one at its place, of its kind, whose command
// starts where it started; none when the job holds no such graphic, or one whose data cannot be
// written again.
std::optional<JobGraphic> GraphicAtItsPlace(const QByteArray& job, const JobOrigin& origin);

// Why the job at path may not be written, a file missing or protected; none when it may, and
// then checked is the version the check saw.
std::optional<Refusal> JobRefusal(const QString& path, FileStamp& checked);
// The question before a job changed since it was seen is replaced.
Refusal JobChangedQuestion(const QString& path);

// The job read again, under the busy sign, with its graphic replaced: the graphic's refusal
// when it is no longer at its place or the job would not give back the replacement as written
// (a name holding the job's delimiter or a prefix). Throws Failure when it cannot be read.
struct JobRewrite {
    std::optional<JobGraphic> Graphic;
    QByteArray Bytes;
    std::optional<Refusal> Refused;
};
JobRewrite RewriteJob(const JobOrigin& origin, const GraphicReplacement& replacement);

}  // namespace Functions
