#include "document/GraphicDataClassifier.h"

#include "document/ByteRuns.h"
#include "document/DataCharacters.h"

using namespace DataCharacters;

static_assert(kZlib64Prefix.size() == kBase64Prefix.size());

bool GraphicDataClassifier::decided() const {
    // Base64 is told by its head alone; otherwise another character makes it plain hex.
    if (!headComplete()) return false;
    return m_otherCharacters || head() == kBase64Prefix || head() == kZlib64Prefix;
}

void GraphicDataClassifier::Feed(const char* bytes, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) {
        if (decided()) return;
        // Once the head is known, only the first repeat mark and the first other character
        // change anything.
        if (headComplete()) {
            i += m_repeatMarks ? ByteRuns::LeadingRepeatRun(bytes + i, count - i)
                               : ByteRuns::LeadingDigitRun(bytes + i, count - i).Length;
            if (i == count) return;
        }
        const Kind kind = ClassOf(bytes[i]).kind;
        if (kind == Kind::Dropped) continue;
        if (!headComplete()) addToHead(bytes[i]);
        m_otherCharacters = m_otherCharacters || kind == Kind::Other;
        m_repeatMarks = m_repeatMarks || kind == Kind::Count || kind == Kind::RowMark;
    }
}

void GraphicDataClassifier::PassOverDigits(const char* bytes, qsizetype count) {
    for (qsizetype i = 0; i < count && !headComplete(); ++i)
        if (ClassOf(bytes[i]).kind != Kind::Dropped) addToHead(bytes[i]);
}

DataEncoding GraphicDataClassifier::Result() const {
    if (head() == kBase64Prefix) return DataEncoding::Base64;
    if (head() == kZlib64Prefix) return DataEncoding::Zlib64;
    return m_repeatMarks && !m_otherCharacters ? DataEncoding::Repeat : DataEncoding::Hex;
}

DataEncoding ClassifyGraphicData(QByteArrayView data) {
    GraphicDataClassifier classifier;
    classifier.Feed(data.data(), data.size());
    return classifier.Result();
}
