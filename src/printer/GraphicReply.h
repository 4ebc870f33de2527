#pragma once

#include "document/GrfParser.h"
#include "printer/RawPrinter.h"

// Reads a printer's answer to a request for one of its graphics, a "~DG" command framed by STX
// and ETX or not, as it arrives in pieces of any size, and parses it as the GRF reader parses a
// file: its data in any encoding the reader knows. Bytes before "~DG" are passed over; a framed
// answer ends at ETX. Memory stays bounded whatever comes.
class GraphicReplyReader : public ReplyReader {
public:
    void Feed(QByteArrayView bytes) override;
    // A framed answer has ended, or an unframed one has begun.
    bool MayBeWhole() const override;
    bool Began() const { return m_began; }
    GrfParseResult Finish() const { return m_parser.Finish(); }

private:
    GrfParser m_parser;
    QByteArray m_before;  // the last bytes before "~DG", to find it across pieces
    bool m_framed = false;
    bool m_began = false;
    bool m_ended = false;
};
