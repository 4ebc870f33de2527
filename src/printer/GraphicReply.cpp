/*
 * Skips to "~DG", then streams it and the bytes after it to the GRF parser, up to ETX if an STX
 * came first.
 */
#include "printer/GraphicReply.h"

namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;

}  // namespace

void GraphicReplyReader::Feed(QByteArrayView bytes) {
    if (m_ended) return;
    qsizetype at = 0;
    if (!m_began) {
        for (; at < bytes.size() && !m_began; ++at) {
            if (bytes[at] == kStx) m_framed = true;
            // The last three bytes are kept between calls, so "~D" in one piece and "G" in the
            // next still match.
            m_before = (m_before + bytes[at]).right(3);
            m_began = m_before.toUpper() == "~DG";
        }
        if (!m_began) return;
        m_parser.Feed(m_before.constData(), m_before.size());
    }
    const QByteArrayView rest = bytes.sliced(at);
    const qsizetype end = m_framed ? rest.indexOf(kEtx) : -1;
    m_ended = end >= 0;
    const QByteArrayView data = m_ended ? rest.first(end) : rest;
    m_parser.Feed(data.data(), data.size());
}

bool GraphicReplyReader::MayBeWhole() const { return m_framed ? m_ended : m_began; }
