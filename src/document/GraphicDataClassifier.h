#pragma once

#include "document/DataCharacters.h"
#include "document/DataEncoding.h"

#include <QByteArrayView>

#include <array>

// Tells the encoding of a data field fed in pieces, split anywhere, without decoding it.
class GraphicDataClassifier {
public:
    void Feed(const char* bytes, qsizetype count);
    // Feeds bytes known to be hex digits and dropped characters, of which only a head that is
    // not yet complete takes anything.
    void PassOverDigits(const char* bytes, qsizetype count);
    DataEncoding Result() const;

private:
    // Whether what is still to come can no longer change the result.
    bool decided() const;
    bool headComplete() const { return m_headLength == qsizetype(m_head.size()); }
    void addToHead(char c) { m_head[m_headLength++] = c; }
    QByteArrayView head() const { return QByteArrayView(m_head.data(), m_headLength); }

    // The first characters that are not dropped, as long as a prefix; held in place, since a
    // job may hold millions of graphics.
    std::array<char, DataCharacters::kBase64Prefix.size()> m_head = {};
    qsizetype m_headLength = 0;
    bool m_repeatMarks = false;
    bool m_otherCharacters = false;
};

// The encoding of a whole data field, without decoding it.
DataEncoding ClassifyGraphicData(QByteArrayView data);
