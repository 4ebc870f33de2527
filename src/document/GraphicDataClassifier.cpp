#include "document/GraphicDataClassifier.h"

#include "document/DataCharacters.h"

using namespace DataCharacters;

void GraphicDataClassifier::Feed(const char* bytes, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) {
        // Once another character came and the head is known, nothing can change any more.
        if (m_otherCharacters && m_head.size() >= kBase64Prefix.size()) return;
        const Kind kind = ClassOf(bytes[i]).kind;
        if (kind == Kind::Dropped) continue;
        if (m_head.size() < kBase64Prefix.size()) m_head += bytes[i];
        m_otherCharacters = m_otherCharacters || kind == Kind::Other;
        m_repeatMarks = m_repeatMarks || kind == Kind::Count || kind == Kind::RowMark;
    }
}

DataEncoding GraphicDataClassifier::Result() const {
    if (m_head == kBase64Prefix) return DataEncoding::Base64;
    if (m_head == kZlib64Prefix) return DataEncoding::Zlib64;
    return m_repeatMarks && !m_otherCharacters ? DataEncoding::Repeat : DataEncoding::Hex;
}

DataEncoding ClassifyGraphicData(QByteArrayView data) {
    GraphicDataClassifier classifier;
    classifier.Feed(data.data(), data.size());
    return classifier.Result();
}
