/*
 * Sorts a data field into plain hex, repeat-coded hex or one of two compressed forms by its
 * opening characters and two flags. Feed may be called repeatedly, since head and flags carry over
 * between pieces, and Result can be read after any of them.
 */
#include "document/GraphicDataClassifier.h"

#include "document/ByteRuns.h"
#include "document/DataCharacters.h"

using namespace DataCharacters;

bool GraphicDataClassifier::decided() const {
    // Base64 is told by its head alone; otherwise another character makes it plain hex.
    if (m_head.size() < kBase64Prefix.size()) return false;
    return m_otherCharacters || m_head == kBase64Prefix || m_head == kZlib64Prefix;
}

void GraphicDataClassifier::Feed(const char* bytes, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) {
        if (decided()) return;
        // Once the head is known, only the first repeat mark and the first other character
        // change anything.
        if (m_head.size() >= kBase64Prefix.size()) {
            // Skipping a run may reach the end of the piece, so the index is checked before the
            // next byte is read.
            i += m_repeatMarks ? ByteRuns::LeadingRepeatRun(bytes + i, count - i)
                               : ByteRuns::LeadingDigitRun(bytes + i, count - i).Length;
            if (i == count) return;
        }
        const Kind kind = ClassOf(bytes[i]).kind;
        // Dropped characters never enter the head, so a line break inside a prefix does not hide
        // it.
        if (kind == Kind::Dropped) continue;
        if (m_head.size() < kBase64Prefix.size()) m_head += bytes[i];
        m_otherCharacters = m_otherCharacters || kind == Kind::Other;
        m_repeatMarks = m_repeatMarks || kind == Kind::Count || kind == Kind::RowMark;
    }
}

void GraphicDataClassifier::PassOverDigits(const char* bytes, qsizetype count) {
    for (qsizetype i = 0; i < count && m_head.size() < kBase64Prefix.size(); ++i)
        if (ClassOf(bytes[i]).kind != Kind::Dropped) m_head += bytes[i];
}

DataEncoding GraphicDataClassifier::Result() const {
    // Prefixes come first because their characters go through the flags too. Without one, a single
    // other character outweighs any repeat marks, and empty data is Hex.
    if (m_head == kBase64Prefix) return DataEncoding::Base64;
    if (m_head == kZlib64Prefix) return DataEncoding::Zlib64;
    return m_repeatMarks && !m_otherCharacters ? DataEncoding::Repeat : DataEncoding::Hex;
}

DataEncoding ClassifyGraphicData(QByteArrayView data) {
    GraphicDataClassifier classifier;
    classifier.Feed(data.data(), data.size());
    return classifier.Result();
}
