#pragma once

#include "document/GrfParser.h"
#include "document/LabelJobScan.h"

// Parses one graphic of a label job as the GRF reader parses a GRF text made of its header and
// data, so that a job's graphic is read and checked as a GRF file is. Binary data goes to the
// reader as hex. A graphic field gets no name or device from its header.
class JobGraphicParser {
public:
    explicit JobGraphicParser(const JobGraphic& graphic);
    void Feed(const char* bytes, qsizetype count);  // the job's bytes from the graphic's data on
    bool NeedsMore() const;
    GrfParseResult Finish() const;

private:
    JobGraphic m_graphic;
    GrfParser m_parser;
};

GrfParseResult ParseJobGraphic(const QByteArray& job, const JobGraphic& graphic);
