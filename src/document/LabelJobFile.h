#pragma once

#include "document/GrfParser.h"
#include "document/LabelJobScan.h"

#include <QString>

namespace Functions {

// A label job is scanned this far; graphics beyond stay unseen.
constexpr qint64 kMaxJobScanBytes = 64 * 1024 * 1024;

// The graphics of the file named by path as a label job, those that the filter keeps. Throws
// Failure when it cannot be read.
JobScan ScanLabelJob(const QString& path, JobGraphicFilter filter = {});

// One graphic of that job, read and checked as the GRF reader reads a file. Throws Failure when
// the job cannot be read.
GrfParseResult ReadJobGraphic(const QString& path, const JobGraphic& graphic);

}  // namespace Functions
